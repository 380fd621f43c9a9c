/*
 * Reads and writes the map file as fixed 15050-byte records of little-endian 16-bit values.
 * ReadMapFile hands the whole file to ParseMapFile, which decodes each map record with
 * DecodeMapRecord; EncodeMapFile and WriteMapFile go the other way. ReadMapCount and ReadMapRecord
 * instead seek into the file for the header count or a single map. Map n always starts at byte n *
 * 15050, after the header record. Every failure returns false and, when an error string is passed,
 * sets a message naming the file.
 */
#include "formats/map_file.h"

#include <fstream>
#include <sstream>

#include "base/files.h"

namespace orun {

namespace {

constexpr size_t kRecord = kMapRecordBytes;
// Within a record, tiles start at byte 0 with two bytes per cell, events at 2 * 3750 = 7500, and
// entry lines at 15000; the 25 entries end at byte 15050, which fills the record exactly.
constexpr size_t kEventsOffset = 2 * kMapCells;
constexpr size_t kEntryOffset = 4 * kMapCells;

// Each byte goes through uint8_t first so that a high byte in a signed char does not sign-extend;
// bytes FF FF give -1, and 00 80 give -32768.
int16_t Get16(const char* p) {
  return static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

// Writing through uint16_t keeps the two's-complement pattern, so -1 becomes FF FF; `at + 1` must
// lie inside `out`.
void Put16(std::string& out, size_t at, int16_t v) {
  out[at] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
  out[at + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
}

// Returns false so that callers can write `return Fail(...)`; a null `error` just drops the
// message.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

std::string Records(size_t n) {
  return std::to_string(n) + (n == 1 ? " map record" : " map records");
}

}  // namespace

// The caller must supply kMapRecordBytes readable bytes; nothing here checks the length.
MapRecord DecodeMapRecord(const char* record) {
  MapRecord m;
  for (int i = 0; i < kMapCells; ++i) {
    m.tiles[i] = Get16(record + 2 * i);
    m.events[i] = Get16(record + kEventsOffset + 2 * i);
  }
  for (int i = 0; i < kMapScreens; ++i) m.entry[i] = Get16(record + kEntryOffset + 2 * i);
  return m;
}

std::string EncodeMapRecord(const MapRecord& map) {
  std::string out(kRecord, '\0');
  for (int i = 0; i < kMapCells; ++i) {
    Put16(out, 2 * i, map.tiles[i]);
    Put16(out, kEventsOffset + 2 * i, map.events[i]);
  }
  for (int i = 0; i < kMapScreens; ++i) Put16(out, kEntryOffset + 2 * i, map.entry[i]);
  return out;
}

bool ParseMapFile(const std::string& bytes, const std::string& file, MapFile& out, std::string* error) {
  // The header record is required even for zero maps, so an empty file fails here.
  if (bytes.size() < kRecord) {
    return Fail(error, file + ": not a map file: " + std::to_string(bytes.size()) + " bytes, shorter than its " +
                           std::to_string(kRecord) + "-byte header record");
  }
  if (bytes.size() % kRecord != 0) {
    return Fail(error, file + ": not a map file: " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
                           std::to_string(kRecord) + "-byte records");
  }
  // Records beyond the count are accepted and ignored: 60200 bytes is a header plus 3 records, and
  // a count of 2 decodes only the first two.
  const int count = Get16(bytes.data());
  if (count < 0) return Fail(error, file + ": the header counts " + std::to_string(count) + " maps");
  const size_t records = bytes.size() / kRecord - 1;
  if (records < static_cast<size_t>(count)) {
    return Fail(error, file + ": the header counts " + std::to_string(count) + " maps, but the file holds only " +
                           Records(records));
  }
  MapFile result;
  result.maps.reserve(static_cast<size_t>(count));
  // n starts at 1 because record 0 is the header.
  for (int n = 1; n <= count; ++n)
    result.maps.push_back(DecodeMapRecord(bytes.data() + static_cast<size_t>(n) * kRecord));
  // `out` is assigned only on success; on any failure it keeps its old contents.
  out = std::move(result);
  return true;
}

bool ReadMapFile(const std::string& path, MapFile& out, std::string* error) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return Fail(error, path + ": cannot read the file");
  return ParseMapFile(bytes, path, out, error);
}

std::string EncodeMapFile(const MapFile& maps) {
  std::string out(kRecord, '\0');
  // The count fits a positive int16 only up to 32767, which WriteMapFile checks before encoding.
  Put16(out, 0, static_cast<int16_t>(maps.maps.size()));
  for (const MapRecord& m : maps.maps) out += EncodeMapRecord(m);
  return out;
}

bool WriteMapFile(const std::string& path, const MapFile& maps, std::string* error) {
  if (maps.maps.size() > 32767) return Fail(error, path + ": more maps than the header can count");
  if (!WriteWhole(path, EncodeMapFile(maps))) return Fail(error, path + ": cannot write the file");
  return true;
}

// Only the first two bytes and the file length are read, so this does not check that the file
// really holds `count` records.
bool ReadMapCount(const std::string& path, int& count, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path + ": cannot read the file");
  char header[2];
  if (!in.read(header, 2)) return Fail(error, path + ": the file is too short to hold a map count");
  in.seekg(0, std::ios::end);
  if (static_cast<size_t>(in.tellg()) < kRecord) {
    return Fail(error, path + ": the file is shorter than its " + std::to_string(kRecord) + "-byte header record");
  }
  count = Get16(header);
  if (count < 0) return Fail(error, path + ": the header counts " + std::to_string(count) + " maps");
  return true;
}

bool ReadMapRecord(const std::string& path, int n, MapRecord& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path + ": cannot read the file");
  if (n < 1) return Fail(error, path + ": there is no map " + std::to_string(n));
  std::string record(kRecord, '\0');
  // Map n sits at byte n * 15050; map 3 starts at 45150, which is record 4 when counting from 1.
  in.seekg(static_cast<std::streamoff>(n) * static_cast<std::streamoff>(kRecord));
  // A seek or read past the end of the file leaves the stream failed, and both cases give the same
  // error.
  if (!in || !in.read(record.data(), static_cast<std::streamsize>(kRecord))) {
    return Fail(
        error, path + ": map " + std::to_string(n) + " (record " + std::to_string(n + 1) + ") is missing or cut short");
  }
  out = DecodeMapRecord(record.data());
  return true;
}

}  // namespace orun
