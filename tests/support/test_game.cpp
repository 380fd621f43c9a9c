/*
 * Supplies the helpers tests build games from: a self-removing temporary folder, writers for the
 * scenario, map and settings files the game loads, readers for files and for the simulator's state
 * JSON, and GameFixture, which writes a minimal game folder and runs the game or one scene inside
 * the test process. WriteScenario and ScenarioRecord share one layout: records numbered from 1,
 * each 500 bytes, CP932-encoded and passed through Scramble.
 */
#include "tests/support/test_game.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "base/files.h"
#include "base/scramble.h"
#include "base/text_codec.h"
#include "core/program_end.h"
#include "script/run_script.h"

namespace orun::test {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "orun-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the template is a modifiable string.
  path_ = mkdtemp(templ.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

void WriteScenario(const std::string& dir, const std::map<int, std::string>& lines, int records) {
  std::map<int, std::string> all = lines;
  const char* place[] = {"\"0\"\r\n", "\"0\"\r\n", "\"0\"\r\n", "\"\"\r\n"};
  for (int i = 0; i < 4; ++i) {
    // try_emplace keeps any text the caller gave for records 538 to 541; filler goes only into
    // those that fall within `records`.
    if (538 + i <= records) all.try_emplace(538 + i, place[i]);
  }
  std::ofstream out(dir + "/ORUN.DAT", std::ios::binary | std::ios::trunc);
  for (int n = 1; n <= records; ++n) {
    auto it = all.find(n);
    std::string r = it == all.end() ? "" : ToCp932(it->second);
    // Pads with spaces or cuts to exactly 500 bytes, so record n always starts at byte (n - 1) *
    // 500.
    r.resize(500, ' ');
    Scramble(r);
    out << r;
  }
}

void KeepSceneLog(const std::string& logFile, const std::string& name) {
  const char* folder = std::getenv("ORUN_SCENE_LOGS");
  // An unset or empty variable means no log is kept; copy errors land in ec and are ignored.
  if (folder == nullptr || *folder == '\0') return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::copy_file(logFile, std::string(folder) + "/" + name + ".log",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

void WriteMaps(const std::string& dir, int count) {
  std::ofstream out(dir + "/Orun.map", std::ios::binary | std::ios::trunc);
  std::string header(15050, '\0');
  header[0] = static_cast<char>(count & 0xFF);
  // The count is stored low byte first: 3 gives bytes 3 and 0, and the whole file is 4 * 15050
  // bytes.
  header[1] = static_cast<char>(count >> 8);
  out << header;
  for (int i = 0; i < count; ++i) out << std::string(15050, '\0');
}

void WriteIni(const std::string& dir, const std::string& midiFile) {
  std::ofstream out(dir + "/Orun.ini", std::ios::binary | std::ios::trunc);
  out << "[ORUN]\r\nMidiFile=" << midiFile << "\r\n";
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  ReadWhole(path, bytes);
  return bytes;
}

std::vector<std::string> UnexpectedBoxes(const std::string& state) {
  std::vector<std::string> texts;
  size_t at = state.find("\"message_boxes\": [");
  if (at == std::string::npos) return texts;
  size_t end = state.find("],\n", at);  // a text's own line breaks are written as \n
  const std::string key = "\"text\": \"";
  // Only texts starting before the end of the list are taken; a backslash makes the character
  // after it be copied as is.
  for (at = state.find(key, at); at != std::string::npos && at < end; at = state.find(key, at)) {
    std::string text;
    for (at += key.size(); at < state.size() && state[at] != '"'; ++at) {
      if (state[at] == '\\' && at + 1 < state.size()) ++at;
      text += state[at];
    }
    // The one text compared here is left out; every other box text counts as unexpected.
    if (text != "上書きしますか？") texts.push_back(text);
  }
  return texts;
}

std::string ScenarioRecord(const std::string& dir, int n) {
  std::string all = ReadFile(dir + "/ORUN.DAT");
  // Returns empty when the file is too short to hold all of record n; otherwise applies the same
  // Scramble step WriteScenario used.
  if (all.size() < static_cast<size_t>(n) * 500) return "";
  std::string r = all.substr(static_cast<size_t>(n - 1) * 500, 500);
  Scramble(r);
  return r;
}

GameFixture::GameFixture(bool withIni) {
  WriteScenario(dir.Path(), {{2, "A8;"}});
  WriteMaps(dir.Path(), 3);
  if (withIni) WriteIni(dir.Path(), "GS");
  game = std::make_unique<Game>(backend, dir.Path());
  game->mci.Player().SetOutput(false);  // exact timing, no synthesizer
}

std::string GameFixture::Run(int* exitCode) {
  try {
    // A normal return reports "exit" and hands the code out through exitCode when one is given; a
    // SimStop reports its own reason.
    int code = RunGame(*game);
    if (exitCode) *exitCode = code;
    return "exit";
  } catch (const SimStop& stop) {
    return stop.reason;
  }
}

std::string GameFixture::RunScene(int line) {
  game->script.ScriptLine = static_cast<int16_t>(line);
  game->script.ScriptPos = 1;
  try {
    RunScript(*game);
    // A scene that returns normally reports "ended"; one that ends the program reports the reason
    // the ProgramEnd carried.
    return "ended";
  } catch (const ProgramEnd& end) {
    // The program finishes an asked-for exit once the loops have unwound; so does the fixture.
    if (end.reason == "exit") FinishExit(*game);
    return end.reason;
  }
}

}  // namespace orun::test
