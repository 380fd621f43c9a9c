// Any bytes as scenario records 2 to 7 (one per line of the input, raw as they would stand in
// ORUN.DAT before scrambling), run as a new game on the scripted desktop: the title's "new game",
// then a player pressing on through the scene for a while. The game folder is a copy of the built
// one (ORUN_FUZZ_GAME, build/game by default), restored before every run.
//
// Whatever the records hold, the program must end its own way: a scenario error's box, the idle
// or time-limit stop of the scripted run, or the orderly exit. A crash, a sanitizer report, a
// hang, or an exception that reaches the last guard ("予期しないエラー") is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/startup.h"
#include "base/files.h"
#include "base/scramble.h"
#include "core/game.h"
#include "platform/headless/headless_backend.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecord = 500;
constexpr int kFirstLine = 2;
constexpr int kLines = 6;

std::string folder;    // the copy the runs use
std::string scenario;  // the built ORUN.DAT as it stands

// The scripted player: new game, then presses that answer pages, walk and open menus.
const char* kInput =
    "key Enter\n"
    "@+500 key X\n@+500 key X\n@+500 key Enter\n@+500 key Right\n@+300 key Up\n"
    "@+500 key X\n@+500 key Escape\n@+500 key Enter\n@+500 key X\n@+500 click 300 200\n"
    "@+500 key X\n@+500 key Down\n@+500 key X\n@+500 key Left\n@+500 key X\n";

void Prepare() {
  const char* from = std::getenv("ORUN_FUZZ_GAME");
  fs::path game = fs::absolute(from ? from : "build/game");
  if (!orun::ReadWhole((game / "ORUN.DAT").string(), scenario)) {
    std::fprintf(stderr, "scene fuzz: no built game in %s (set ORUN_FUZZ_GAME)\n", game.string().c_str());
    std::exit(2);
  }
  folder = (fs::temp_directory_path() / ("orun-scene-fuzz-" + std::to_string(getpid()))).string();
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"Orun.map", "help", "MidiGM", "MidiGS"}) {
    fs::copy(game / name, fs::path(folder) / name, fs::copy_options::recursive);
  }
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
}

// ORUN.DAT with the input's lines as records 2..7, and nothing else of a former run left.
void Restore(const uint8_t* data, size_t size) {
  std::string bytes = scenario;
  size_t at = 0;
  for (int i = 0; i < kLines; ++i) {
    std::string record;
    if (at < size) {
      size_t end = at;
      while (end < size && data[end] != '\n') ++end;
      record.assign(reinterpret_cast<const char*>(data) + at, end - at);
      at = end + 1;
    }
    record.resize(kRecord, ' ');
    orun::Scramble(record);
    size_t place = static_cast<size_t>(kFirstLine - 1 + i) * kRecord;
    if (place + kRecord <= bytes.size()) bytes.replace(place, kRecord, record);
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "Orun.map") fs::remove(entry.path());
  }
  orun::WriteWhole(folder + "/ORUN.DAT", bytes);
  orun::WriteWhole(folder + "/Orun.ini", "[ORUN]\r\nMidiFile=GS\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Restore(data, size);
  orun::HeadlessBackend backend;
  backend.SetSeed(1);
  backend.SetUntil(20000);
  backend.SetInput(orun::ParseInputScript(kInput));
  orun::Game game(backend, folder);
  game.mci.Player().SetOutput(false);
  try {
    orun::RunGame(game);
  } catch (const orun::SimStop&) {
    // the run's own end: idle, the time limit or a scene that spins
  }
  for (const auto& box : backend.MessageBoxes()) {
    if (box.text.find("予期しないエラー") != std::string::npos) {
      std::fprintf(stderr, "scene fuzz: %s\n", box.text.c_str());
      std::abort();
    }
  }
  return 0;
}
