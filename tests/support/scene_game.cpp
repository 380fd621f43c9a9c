/*
 * Builds a game folder inside a temporary work folder from the shipped data at ORUN_GAME_DIR,
 * drives it with the ORUN_TOOL simulator through shell commands, and reads the flag list out of
 * the simulator's state JSON. MakeSave relies on Sim: it compiles a small scene into a second
 * folder, plays a new game there, and copies the save files that game writes into the game folder.
 */
#include "tests/support/scene_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orun::test {

namespace fs = std::filesystem;

SceneGame::SceneGame() {
  fs::create_directories(game);
  for (const char* name : {"ORUN.DAT", "Orun.map"}) {
    fs::copy_file(std::string(ORUN_GAME_DIR) + "/" + name, game + "/" + name);
  }
  for (const char* folder : {"MidiGM", "MidiGS"}) {
    fs::copy(std::string(ORUN_GAME_DIR) + "/" + folder, game + "/" + folder, fs::copy_options::recursive);
  }
  // Written after the copies, so the folder holds the shipped data plus this settings file
  // choosing GS music.
  std::ofstream(game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
}

int SceneGame::Sim(const std::string& dir, const std::string& input, const std::string& extra) {
  std::ofstream(work.File("input.txt")) << input;
  // Paths are wrapped in single quotes for the shell; `extra` is inserted as is, so callers pass
  // it as ready-made arguments.
  std::string command = std::string(ORUN_TOOL) + " sim --data '" + dir + "' --input '" + work.File("input.txt") +
                        "' --state '" + work.File("state.json") + "' --shots '" + work.File("shots") + "' " + extra +
                        " 2>'" + work.File("stderr.txt") + "'";
  // Returns std::system's value unchanged; 0 means the tool ran and succeeded.
  return std::system(command.c_str());
}

void SceneGame::MakeSave(const std::string& scene, int resumeLine) {
  std::string fixture = work.File("fixture");
  fs::create_directories(fixture);
  std::ofstream(work.File("fixture.txt"))
      << scene << (scene.empty() || scene.back() != '\n' ? "\n" : "") << resumeLine << ": A8;\n";
  std::string compile = std::string(ORUN_TOOL) + " scenario compile '" + work.File("fixture.txt") + "' -o '" + fixture +
                        "/ORUN.DAT' --quiet 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  // The map and settings file must be in the fixture folder before the new game is played there.
  fs::copy_file(game + "/Orun.map", fixture + "/Orun.map");
  fs::copy_file(game + "/Orun.ini", fixture + "/Orun.ini");
  // A new game of the fixture scene: the save list, slot 1.
  ASSERT_EQ(Sim(fixture, "key Enter\nkey Down\nkey Enter\n"), 0);
  for (const char* name : {"SAVE.DAT", "PARTY1.DAT", "CHR1.DAT"}) {
    fs::copy_file(fixture + "/" + name, game + "/" + name);
  }
}

std::vector<int> StateFlags(const std::string& json) {
  std::vector<int> values;
  size_t at = json.find("\"flags\": [");
  if (at == std::string::npos) return values;
  // at + 9 is the '[' of the key; the first digit after it starts the list.
  at = json.find_first_of("0123456789", at + 9);
  size_t end = json.find(']', at);
  while (at < end) {
    size_t used = 0;
    // stoi reports how many characters it read and the next search starts past them, so "[0, 12]"
    // yields 0 and then 12.
    values.push_back(std::stoi(json.substr(at), &used));
    at = json.find_first_of("0123456789", at + used);
  }
  return values;
}

}  // namespace orun::test
