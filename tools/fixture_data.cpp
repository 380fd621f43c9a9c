// Builds a game folder's ORUN.DAT and Orun.map from a small fixture description:
//   scenario.txt  lines "NNN: commands;" ('#' starts a comment line)
//   maps.txt      "maps: N" — N empty maps after the header record
// usage: orun-fixture-data FIXTURE_DIR GAME_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/scramble.h"
#include "app/text_codec.h"

namespace {

// Each ORUN.DAT line is one record of 500 bytes; the map file's header and each map record have
// kMapRecord bytes.
constexpr int kRecord = 500;
constexpr int kMapRecord = 15050;

bool Fail(const std::string& why) {
  std::fprintf(stderr, "orun-fixture-data: %s\n", why.c_str());
  return false;
}

// Cuts or pads to exactly 500 bytes, padding with spaces, then scrambles the whole record, padding
// included: 12 bytes get 488 spaces.
std::string Record(const std::string& bytes) {
  std::string r = bytes.substr(0, kRecord);
  r.resize(kRecord, ' ');
  orun::Scramble(r);
  return r;
}

bool BuildScenario(const std::string& src, const std::string& out) {
  std::ifstream in(src);
  if (!in) return Fail("cannot read " + src);
  std::map<int, std::string> lines;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // number counts source lines, skipped ones included, so messages point at the right line.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) return Fail(src + ":" + std::to_string(number) + ": expected 'NNN: commands'");
    // atoi gives 0 for a non-numeric prefix, which the range check rejects.
    int n = std::atoi(line.substr(0, colon).c_str());
    if (n < 1 || n > 32767) return Fail(src + ":" + std::to_string(number) + ": bad line number");
    std::string text = line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    std::string bytes;
    if (!orun::ToCp932(text, bytes)) return Fail(src + ":" + std::to_string(number) + ": text the code page cannot hold");
    if (bytes.size() > kRecord) return Fail(src + ":" + std::to_string(number) + ": line longer than 500 bytes");
    // A repeated line number replaces the earlier text.
    lines[n] = bytes;
  }
  // The window place records start in the quoted form the game writes back.
  const char* place[] = {"\"0\"\r\n", "\"0\"\r\n", "\"0\"\r\n", "\"\"\r\n"};
  for (int i = 0; i < 4; ++i) lines.try_emplace(538 + i, place[i]);
  int last = lines.rbegin()->first;
  std::ofstream o(out, std::ios::binary | std::ios::trunc);
  // Gaps become blank records, so line n always starts at byte (n - 1) * 500; last is at least
  // 541.
  for (int n = 1; n <= last; ++n) {
    auto it = lines.find(n);
    o << Record(it == lines.end() ? "" : it->second);
  }
  return o ? true : Fail("cannot write " + out);
}

bool BuildMaps(const std::string& src, const std::string& out) {
  std::ifstream in(src);
  std::string word;
  int count = -1;
  if (!(in >> word >> count) || word != "maps:" || count < 0 || count > 1000) return Fail(src + ": expected 'maps: N'");
  std::string header(kMapRecord, '\0');
  // The map count is stored low byte first in the header's first two bytes; the 1000 limit fits.
  header[0] = static_cast<char>(count & 0xFF);
  header[1] = static_cast<char>((count >> 8) & 0xFF);
  std::ofstream o(out, std::ios::binary | std::ios::trunc);
  o << header;
  for (int i = 0; i < count; ++i) o << std::string(kMapRecord, '\0');
  return o ? true : Fail("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orun-fixture-data FIXTURE_DIR GAME_DIR\n");
    return 2;
  }
  std::string from = argv[1], to = argv[2];
  std::filesystem::create_directories(to);
  // The maps are built only when the scenario was written.
  bool ok = BuildScenario(from + "/scenario.txt", to + "/ORUN.DAT") && BuildMaps(from + "/maps.txt", to + "/Orun.map");
  return ok ? 0 : 1;
}
