#pragma once
// The map file Orun.map: 15050-byte records of little-endian int16. Record 1 holds the map count
// in its first field; map n is record n + 1: 3750 tile codes, 3750 tile events, 25 entry lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orun {

constexpr int kMapRecordBytes = 15050;
constexpr int kMapScreensAcross = 5;  // a map is 5 x 5 screens
constexpr int kScreenColumns = 15;    // a screen is 15 x 10 tiles
constexpr int kScreenRows = 10;
constexpr int kMapCells = kMapScreensAcross * kMapScreensAcross * kScreenColumns * kScreenRows;  // 3750
constexpr int kMapScreens = kMapScreensAcross * kMapScreensAcross;                               // 25
// The tile sheet holds 18 x 11 tiles; a code names sheet column code / 128 and row code % 128.
constexpr int kSheetColumns = 18;
constexpr int kSheetRows = 11;
constexpr int kFloorSheetRows = 3;  // sheet rows 0..2 are floor, the rest obstacles

// Element of a tile array: screen column varies fastest, tile row slowest.
constexpr int MapCellIndex(int screenX, int screenY, int column, int row) {
  return screenX + kMapScreensAcross * screenY + kMapScreens * column + kMapScreens * kScreenColumns * row;
}
constexpr int ScreenIndex(int screenX, int screenY) {
  return screenX + kMapScreensAcross * screenY;
}
constexpr int TileCode(int sheetColumn, int sheetRow) {
  return sheetColumn * 128 + sheetRow;
}
constexpr bool TileOnSheet(int code) {
  return code >= 0 && code / 128 < kSheetColumns && code % 128 < kSheetRows;
}
constexpr bool TileIsFloor(int code) {
  return code % 128 < kFloorSheetRows;
}

struct MapRecord {
  std::array<int16_t, kMapCells> tiles{};
  std::array<int16_t, kMapCells> events{};   // scenario line run on bumping into the tile; 0 = none
  std::array<int16_t, kMapScreens> entry{};  // scenario line run on entering the screen; 0 = none

  bool operator==(const MapRecord&) const = default;
};

// Maps in number order: maps[0] is map 1.
struct MapFile {
  std::vector<MapRecord> maps;
};

MapRecord DecodeMapRecord(const char* record);  // kMapRecordBytes bytes
std::string EncodeMapRecord(const MapRecord& map);

// The whole file from its bytes. False, with a reason naming the file, when the data is shorter
// than its header says, not a whole number of records, or counts a negative number of maps.
bool ParseMapFile(const std::string& bytes, const std::string& file, MapFile& out, std::string* error = nullptr);
bool ReadMapFile(const std::string& path, MapFile& out, std::string* error = nullptr);
std::string EncodeMapFile(const MapFile& maps);
bool WriteMapFile(const std::string& path, const MapFile& maps, std::string* error = nullptr);

// The map count of the header record alone, as the game reads it at start.
bool ReadMapCount(const std::string& path, int& count, std::string* error = nullptr);
// Map n (1-based) alone, as the game reads it when a scene loads a map.
bool ReadMapRecord(const std::string& path, int n, MapRecord& out, std::string* error = nullptr);

}  // namespace orun
