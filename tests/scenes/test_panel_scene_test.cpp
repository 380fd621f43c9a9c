// The authors' test panel in the shipped game, played with `orun-tool sim` on a copy of the built
// game folder: switched on by Orun.ini, it takes a new game from the title straight to the last
// battle; switched off, the menu has no way to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// The last battle's line of act 6: zize's call, then boss battle 12.
constexpr int kLastBattleLine = 506;

struct Shipped {
  TempDir work;
  std::string game = work.File("game");
  explicit Shipped(const std::string& ini) {
    fs::create_directories(game);
    for (const char* name : {"ORUN.DAT", "Orun.map"})
      fs::copy_file(std::string(ORUN_GAME_DIR) + "/" + name, game + "/" + name);
    for (const char* folder : {"MidiGM", "MidiGS"})
      fs::copy(std::string(ORUN_GAME_DIR) + "/" + folder, game + "/" + folder, fs::copy_options::recursive);
    std::ofstream(game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n" << ini;
  }
  int Sim(const std::string& input) {
    std::ofstream(work.File("input.txt")) << input;
    std::string command = std::string(ORUN_TOOL) + " sim --data '" + game + "' --input '" + work.File("input.txt") +
                          "' --seed 1 --state '" + work.File("state.json") + "' --shots '" + work.File("shots") +
                          "' --log '" + work.File("log.txt") + "' 2>'" + work.File("stderr.txt") + "'";
    return std::system(command.c_str());
  }
  std::string Log() const { return ReadFile(work.File("log.txt")); }
};

// A new game from the title; X held skips the opening's pages until the field is the player's.
// Then Escape opens the menu and Up wraps round from 魔法 to its last button.
const std::string kToTheMenu = "key Enter\n@+150 key X down\n@+14000 key X up\nkey Escape\nkey Up\n";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TestPanelScene, FromTheTitleStraightToTheLastBattle) {
  Shipped run("[DEBUG]\r\nTestPanel=1\r\n");
  // テスト opens the panel on its line box; the line typed, Enter jumps; the line's one page.
  std::string input = kToTheMenu + "key Enter\nstate panel\nkey Num5\nkey Num0\nkey Num6\nkey Enter\nkey Enter\n";
  ASSERT_EQ(run.Sim(input), 0) << ReadFile(run.work.File("stderr.txt"));
  EXPECT_EQ(ReadFile(run.work.File("stderr.txt")), "");

  std::string panel = ReadFile(run.work.File("shots/panel.json"));
  EXPECT_TRUE(Has(panel, "\"panels_visible\": [15]")) << panel;
  EXPECT_TRUE(Has(panel, "\"hint\": \"作者用のテストパネルです。\"")) << panel;

  std::string log = run.Log();
  EXPECT_TRUE(Has(log, " menu test jump 506\n")) << log;
  EXPECT_TRUE(Has(log, " " + std::to_string(kLastBattleLine) + " B4\n")) << log;
  EXPECT_TRUE(Has(log, " battle start boss 12 50\n")) << log;
  // The battle waits for the party's first command.
  std::string state = ReadFile(run.work.File("state.json"));
  EXPECT_TRUE(Has(state, "\"end\": \"idle\"")) << state;
  EXPECT_TRUE(Has(state, "\"panels_visible\": [8]")) << state;
  EXPECT_TRUE(UnexpectedBoxes(state).empty()) << state;
}

TEST(TestPanelScene, WithoutTheSwitchTheMenuEndsAtClose) {
  Shipped run("");
  // Up from 魔法 is 閉じる: Enter closes the menu, and nothing of the panel is in the log.
  ASSERT_EQ(run.Sim(kToTheMenu + "key Enter\n"), 0) << ReadFile(run.work.File("stderr.txt"));
  EXPECT_EQ(ReadFile(run.work.File("stderr.txt")), "");
  std::string log = run.Log();
  EXPECT_TRUE(Has(log, " menu open\n")) << log;
  EXPECT_TRUE(Has(log, " menu close\n")) << log;
  EXPECT_FALSE(Has(log, "test")) << log;
  EXPECT_FALSE(Has(log, "battle start")) << log;
}

}  // namespace
}  // namespace orun::test
