#pragma once
// A fresh game folder in a temporary directory, and a Game on the scripted desktop to run in it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless/headless_backend.h"

namespace orun::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Scenario lines (number -> text) written as a scrambled ORUN.DAT of `records` records at least
// (541 by default, so the window place records exist; they start as "0", "0", "0", "").
void WriteScenario(const std::string& dir, const std::map<int, std::string>& lines, int records = 541);
void WriteMaps(const std::string& dir, int count);
void WriteIni(const std::string& dir, const std::string& midiFile);
std::string ReadFile(const std::string& path);
// With ORUN_SCENE_LOGS set to a folder, a scene test keeps the log of its sim run there as
// NAME.log, so that `orun-tool coverage --data build/game FOLDER/*.log` tells what the tests
// reached together.
void KeepSceneLog(const std::string& logFile, const std::string& name);
// The texts of a state JSON's message boxes, less the question a player answers in play before a
// save over a slot that holds a game (上書きしますか？): what is left is a fault or a notice.
std::vector<std::string> UnexpectedBoxes(const std::string& state);
// Record n (1-based) of ORUN.DAT, unscrambled.
std::string ScenarioRecord(const std::string& dir, int n);

// A game folder with a scenario, a map file and a settled music choice, plus the Game on it.
struct GameFixture {
  explicit GameFixture(bool withIni = true);
  TempDir dir;
  HeadlessBackend backend;
  std::unique_ptr<Game> game;
  // Runs the whole program; "exit" when it ended, or the reason the scripted run stopped.
  std::string Run(int* exitCode = nullptr);
  // Runs the scene at scenario line `line` straight away; "ended", or the reason the program ended.
  std::string RunScene(int line);
  void Input(const std::string& script) { backend.SetInput(ParseInputScript(script)); }
};

}  // namespace orun::test
