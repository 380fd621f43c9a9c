// Any mix of saves, staged copies, kept copies and commit records in a player's folder, as a crash
// at any moment (or a tampering hand) could leave them: the start-up recovery settles it, leaves no
// staged copy or record of ours behind (kept copies beside their files may be the player's own),
// and a second recovery finds nothing more to do.
//
// Input: one byte of choices, then entries of [name byte][length byte][content]. Bit 0 of the
// choices writes a commit record that matches the staged copies written (so whole commits are
// reached, not only records the fuzzer guesses).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "base/user_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const kNames[] = {"SAVE.DAT",        "SAVE.DAT.tmp", "SAVE.DAT.old",   "CHR3.DAT",       "CHR3.DAT.tmp",
                              "CHR3.DAT.old",    "PARTY3.DAT",   "PARTY3.DAT.tmp", "PARTY3.DAT.old", "ORUN.COMMIT",
                              "ORUN.COMMIT.tmp", "Orun.ini.tmp", "NOTES.tmp",      "save.dat.tmp",   "CHR0.DAT.old"};

bool Ours(const std::string& name) {
  return name == "SAVE.DAT" || name == "CHR3.DAT" || name == "PARTY3.DAT" || name == "Orun.ini" || name == "save.dat" ||
         name == "CHR0.DAT";
}

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> all;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    all.push_back(e.path().filename().string() + "=" + std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = "/tmp/orun_fuzz_recovery_" + std::to_string(::getpid());
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  if (size == 0) return 0;
  uint8_t choices = data[0];
  std::string record = "ORUN-COMMIT 1\n";
  for (size_t at = 1; at + 2 <= size;) {
    std::string name = kNames[data[at] % (sizeof kNames / sizeof kNames[0])];
    size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    std::string content(reinterpret_cast<const char*>(data + at + 2), length);
    at += 2 + length;
    std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << content;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 && name != "ORUN.COMMIT.tmp") {
      char line[64];
      std::snprintf(line, sizeof line, "%zu %016llx ", content.size(),
                    static_cast<unsigned long long>(orun::Fnv1a(content)));
      record += line + name.substr(0, name.size() - 4) + "\n";
    }
  }
  if (choices & 1) std::ofstream(dir + "/ORUN.COMMIT", std::ios::binary | std::ios::trunc) << record << "END\n";

  orun::RecoverFolder(dir, Ours);
  std::vector<std::string> once = Listing(dir);
  for (const std::string& entry : once) {
    std::string name = entry.substr(0, entry.find('='));
    bool staged = name.size() > 4 &&
                  (name.compare(name.size() - 4, 4, ".tmp") == 0 || name.compare(name.size() - 4, 4, ".old") == 0);
    if (name == "ORUN.COMMIT" || (staged && Ours(name.substr(0, name.size() - 4))) || name == "ORUN.COMMIT.tmp") {
      std::fprintf(stderr, "left behind: %s\n", name.c_str());
      std::abort();
    }
  }
  orun::RecoverFolder(dir, Ours);
  if (Listing(dir) != once) {
    std::fprintf(stderr, "a second recovery changed the folder\n");
    std::abort();
  }
  return 0;
}
