// The binary map file: record layout, and clear refusals of damaged files.
#include "formats/map_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_game.h"

namespace orun::test {
namespace {

int Get16(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(MapFile, ElementOrderAndOffsets) {
  // Screen column varies fastest, tile row slowest: the three cells the game opens on map 8.
  EXPECT_EQ(MapCellIndex(2, 1, 6, 4), 1657);
  // With the screen column fastest and the tile row slowest over 5 x 5 screens of 15 x 10 cells,
  // the index is ((row * 15 + column) * 25) + screenRow * 5 + screenColumn: cell 6,4 of screen 2,1
  // gives (66 * 25) + 7 = 1657, and one cell further right adds 25.
  EXPECT_EQ(MapCellIndex(2, 1, 7, 4), 1682);
  EXPECT_EQ(MapCellIndex(2, 1, 8, 4), 1707);
  // The last cell, 14,9 of screen 4,4, gives 149 * 25 + 24 = 3749, so a map holds 3750 cells.
  EXPECT_EQ(MapCellIndex(4, 4, 14, 9), kMapCells - 1);

  MapRecord m;
  // 386 is 3 * 128 + 2, the same rule that gives code 2304 for sheet tile 18,0 in the map lint
  // test.
  m.tiles[MapCellIndex(2, 1, 6, 4)] = TileCode(3, 2);  // 386
  // A negative code must survive encoding, which Get16's signed read checks below.
  m.tiles[kMapCells - 1] = -2;
  m.events[MapCellIndex(1, 0, 0, 0)] = 284;
  m.entry[ScreenIndex(2, 3)] = 534;
  const std::string bytes = EncodeMapRecord(m);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kMapRecordBytes));
  EXPECT_EQ(Get16(bytes, 2 * 1657), 386);
  EXPECT_EQ(Get16(bytes, 2 * (kMapCells - 1)), -2);
  // The event array starts after the 3750 two-byte tiles, at byte 7500; MapCellIndex(1, 0, 0, 0)
  // is element 1.
  EXPECT_EQ(Get16(bytes, 7500 + 2 * 1), 284);
  // Entries start after both cell arrays, at byte 15000; ScreenIndex(2, 3) is 3 * 5 + 2 = 17.
  // Those 25 two-byte entries end the record at 15050 bytes.
  EXPECT_EQ(Get16(bytes, 15000 + 2 * 17), 534);
  EXPECT_EQ(DecodeMapRecord(bytes.data()), m);

  MapFile file;
  file.maps = {MapRecord{}, m};
  const std::string all = EncodeMapFile(file);
  ASSERT_EQ(all.size(), 3u * kMapRecordBytes);
  // The header record's first two bytes hold the map count, little-endian.
  EXPECT_EQ(Get16(all, 0), 2);  // the map count in the header record
  MapFile back;
  std::string error;
  ASSERT_TRUE(ParseMapFile(all, "Orun.map", back, &error)) << error;
  ASSERT_EQ(back.maps.size(), 2u);
  EXPECT_EQ(back.maps[1], m);
}

TEST(MapFile, DamagedFilesAreRefusedWithAReason) {
  // Builds a header counting `count`, followed by `records` all-zero map records; -1 is written as
  // two 0xFF bytes.
  auto header = [](int count, size_t records) {
    std::string b((records + 1) * kMapRecordBytes, '\0');
    b[0] = static_cast<char>(count & 0xFF);
    b[1] = static_cast<char>((count >> 8) & 0xFF);
    return b;
  };
  struct Case {
    std::string bytes;
    const char* expect;
  };
  const Case cases[] = {
      {"", "0 bytes, shorter than its 15050-byte header record"},
      {std::string(100, '\0'), "shorter than its 15050-byte header record"},
      {header(3, 1), "the header counts 3 maps, but the file holds only 1 map record"},
      {header(1, 1) + "xx", "is not a whole number of 15050-byte records"},
      {header(-1, 0), "the header counts -1 maps"},
  };
  for (const Case& c : cases) {
    MapFile maps;
    std::string error;
    EXPECT_FALSE(ParseMapFile(c.bytes, "Orun.map", maps, &error));
    // Every refusal begins with the file name the caller passed.
    EXPECT_EQ(error.rfind("Orun.map: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
  // More records than the header counts: the game reads only the counted ones.
  MapFile maps;
  // A header that counts fewer maps than the records present is accepted, and only the counted
  // maps are read.
  EXPECT_TRUE(ParseMapFile(header(1, 3), "Orun.map", maps));
  EXPECT_EQ(maps.maps.size(), 1u);
}

TEST(MapFile, ReadingPiecesAsTheGameDoes) {
  TempDir dir;
  MapFile file;
  file.maps.resize(2);
  file.maps[1].tiles[5] = 7;
  std::string error;
  ASSERT_TRUE(WriteMapFile(dir.File("Orun.map"), file, &error)) << error;
  int count = 0;
  ASSERT_TRUE(ReadMapCount(dir.File("Orun.map"), count, &error)) << error;
  EXPECT_EQ(count, 2);
  MapRecord m;
  // Maps are numbered from 1, and map n sits in record n + 1 because the header is record 1.
  ASSERT_TRUE(ReadMapRecord(dir.File("Orun.map"), 2, m, &error)) << error;
  EXPECT_EQ(m.tiles[5], 7);
  EXPECT_FALSE(ReadMapRecord(dir.File("Orun.map"), 3, m, &error));
  EXPECT_NE(error.find("map 3 (record 4) is missing or cut short"), std::string::npos) << error;
  // Map 0 is refused because numbering starts at 1.
  EXPECT_FALSE(ReadMapRecord(dir.File("Orun.map"), 0, m, &error));

  // A header plus 20 bytes cuts map 1's record short.
  Write(dir.File("short.map"), std::string(kMapRecordBytes + 20, '\0'));
  EXPECT_FALSE(ReadMapRecord(dir.File("short.map"), 1, m, &error));
  // One byte cannot hold the two-byte count.
  Write(dir.File("tiny.map"), "\x03");
  EXPECT_FALSE(ReadMapCount(dir.File("tiny.map"), count, &error));
  EXPECT_FALSE(ReadMapCount(dir.File("none.map"), count, &error));
  EXPECT_NE(error.find("cannot read the file"), std::string::npos);
  EXPECT_FALSE(ReadMapFile(dir.File("none.map"), file, &error));
}

}  // namespace
}  // namespace orun::test
