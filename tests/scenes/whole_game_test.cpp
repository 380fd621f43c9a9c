// The whole game as a player plays it: from a new game at the title to the end of the program in
// one run, and the later acts again from saves a player makes on the way. The scene inputs of the
// acts are played one after the other: acts 1 and 2 (to_the_white_dragon.txt, its battles keyed by
// hand), act 3 (to_the_castle.txt) and the later inputs from their `battles auto` line on, so their
// own lines that load a save are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

std::string Scene(const std::string& name) {
  return ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/" + name);
}

// An input from its `battles auto` line on, or from the first line after `marker` when one is given.
std::string From(const std::string& name, const std::string& marker = "battles auto") {
  std::string text = Scene(name);
  size_t at = text.find("\n" + marker);
  EXPECT_NE(at, std::string::npos) << name << ": " << marker;
  return at == std::string::npos ? "" : text.substr(at + 1);
}

// Acts 1 to 3 as the scene tests play them, then act 4's first half. A player who rests a moment
// aboard before the boarding scene goes on meets other draws in the battles that follow; these
// one and a half seconds are the moment after which seed 1 wins every fight of the game.
std::string ToTheBlueBeacon() {
  return Scene("to_the_white_dragon.txt") + Scene("to_the_castle.txt") + "@+1500 state rest\n" +
         From("act_four_green_and_blue.txt");
}

struct Play {
  TempDir work;
  std::string game = work.File("game");
  explicit Play(const std::string& from = ORUN_GAME_DIR) {
    fs::create_directories(game);
    for (const auto& entry : fs::directory_iterator(from)) {
      if (entry.is_directory()) {
        fs::copy(entry.path(), game + "/" + entry.path().filename().string(), fs::copy_options::recursive);
      } else if (entry.path().extension() == ".DAT" || entry.path().extension() == ".map") {
        fs::copy_file(entry.path(), game + "/" + entry.path().filename().string());
      }
    }
    fs::remove(game + "/CHR0.DAT");
    std::ofstream(game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  }
  int Sim(const std::string& input, int seed) {
    std::ofstream(work.File("input.txt")) << input;
    std::string command = std::string(ORUN_TOOL) + " sim --data '" + game + "' --input '" + work.File("input.txt") +
                          "' --seed " + std::to_string(seed) + " --state '" + work.File("state.json") + "' --shots '" +
                          work.File("shots") + "' --log '" + work.File("log.txt") + "' 2>'" + work.File("stderr.txt") +
                          "'";
    return std::system(command.c_str());
  }
  std::string State() const { return ReadFile(work.File("state.json")); }
  std::string Shot(const std::string& name) const { return ReadFile(work.File("shots/" + name + ".json")); }
  std::string Log() const { return ReadFile(work.File("log.txt")); }
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// zize's level in a state JSON.
int ZizeLevel(const std::string& json) {
  size_t her = json.find("{\"name\": \"zize\", ");
  if (her == std::string::npos) return -1;
  size_t at = json.find("\"level\": ", her);
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + 9));
}

// The bosses the log started, in order, and whether any battle was lost or retreated from.
std::vector<int> Bosses(const std::string& log) {
  std::vector<int> bosses;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(" battle start boss ");
    if (at != std::string::npos) bosses.push_back(std::stoi(line.substr(at + 19)));
  }
  return bosses;
}

// The scenario line of the log's first line ("time line code").
int FirstLine(const std::string& log) {
  std::istringstream first(log.substr(0, log.find('\n')));
  std::string time;
  int line = 0;
  first >> time >> line;
  return line;
}

// Every battle the log started ended in a victory, but for boss 11, which ends by its script.
void ExpectEveryBattleWon(const std::string& log) {
  std::istringstream lines(log);
  int started = 0, won = 0, scripted = 0;
  for (std::string line; std::getline(lines, line);) {
    started += Has(line, " battle start ");
    won += Has(line, " battle victory ");
    scripted += Has(line, " battle scripted end");
    EXPECT_FALSE(Has(line, " battle defeat")) << line;
    EXPECT_FALSE(Has(line, " battle retreat")) << line;
    EXPECT_FALSE(Has(line, " battle start group 0")) << line;
  }
  EXPECT_GT(started, 0);
  EXPECT_EQ(won + scripted, started);
}

TEST(WholeGame, FromANewGameToTheEndInOneRunAndAgainFromTheLastSaveOfActFour) {
  Play run;
  const std::string input = ToTheBlueBeacon() + From("act_four_golden_and_white.txt") + From("act_five_and_six.txt");
  ASSERT_EQ(run.Sim(input, 1), 0) << ReadFile(run.work.File("stderr.txt"));
  const std::string state = run.State(), log = run.Log();
  KeepSceneLog(run.work.File("log.txt"), "whole-game");

  // The program's own end: DP's closing box, exit code 0; no other box (no scenario error, no
  // reload after a lost battle), nothing on stderr.
  EXPECT_TRUE(Has(state, "\"end\": \"exit\"")) << state.substr(0, 300);
  EXPECT_TRUE(Has(state, "\"exit_code\": 0")) << state.substr(0, 300);
  EXPECT_EQ(UnexpectedBoxes(state), std::vector<std::string>{"ゲーム終了します。"});
  EXPECT_EQ(ReadFile(run.work.File("stderr.txt")), "");

  // Every boss in the story's order, every battle won.
  EXPECT_EQ(Bosses(log), (std::vector<int>{1, 3, 5, 4, 2, 6, 7, 8, 9, 10, 11, 12}));
  ExpectEveryBattleWon(log);

  // The staged scenes and the core's commands all ran: the named attacks, the sky battle, the
  // dragon mode, the scripted attacks, the core's rooms and the staff roll.
  for (const char* code : {" DD\n", " DE\n", " DF\n", " C1\n", " C8\n", " C9\n", " CA\n", " CB\n", " CG\n", " CO\n",
                           " BL\n", " CZ\n", " D1\n", " DR\n", " DZ\n", " DP\n"}) {
    EXPECT_TRUE(Has(log, code)) << code;
  }

  // zize grows with the battles she meets: about level 13-15 when act 3 ends, about 19 after the
  // blue beacon, about 27 at the start of act 5, and more in the core.
  std::string act3 = run.Shot("rest"), blue = run.Shot("ready"), act5 = run.Shot("act5");
  EXPECT_GE(ZizeLevel(act3), 13);
  EXPECT_LE(ZizeLevel(act3), 15);
  EXPECT_GE(ZizeLevel(blue), 17);
  EXPECT_LE(ZizeLevel(blue), 21);
  EXPECT_GE(ZizeLevel(act5), 24);
  EXPECT_LE(ZizeLevel(act5), 30);
  EXPECT_TRUE(Has(act5, "\"script_line\": 450,")) << act5.substr(0, 400);
  std::vector<int> flags = StateFlags(act5);
  ASSERT_EQ(flags.size(), 1000u);
  for (int beacon : {35, 36, 37, 38}) EXPECT_EQ(flags[static_cast<size_t>(beacon)], 1) << "beacon flag " << beacon;

  // Again from the last save of act 4 (slot 4, the mechanic girl's log in the white wasteland): the
  // captain, the end of the act, the core and the ending, to the same end.
  Play again(run.game);
  std::string load = "click 60 52\n";
  for (int i = 0; i < 10; ++i) load += "key Up\n";
  load += "key Down\nkey Down\nkey Down\nkey Enter\nstate loaded\n";
  // The load sets the party down one cell short of where the save was made; one step puts it there.
  const std::string rest = load + "battles auto\nkey Right\n" +
                           From("act_four_golden_and_white.txt", "# Back to the path and north through the gully") +
                           From("act_five_and_six.txt");
  ASSERT_EQ(again.Sim(rest, 3), 0) << ReadFile(again.work.File("stderr.txt"));
  const std::string end = again.State(), played = again.Log();
  KeepSceneLog(again.work.File("log.txt"), "whole-game-from-act-four");
  EXPECT_TRUE(Has(end, "\"end\": \"exit\"")) << end.substr(0, 300);
  EXPECT_TRUE(Has(end, "\"exit_code\": 0")) << end.substr(0, 300);
  EXPECT_EQ(FirstLine(played), 424) << "the load resumes at the girl's log";
  EXPECT_EQ(Bosses(played), (std::vector<int>{10, 11, 12}));
  ExpectEveryBattleWon(played);
}

TEST(WholeGame, ActsThreeAndFourFromASaveAtTheEndOfActTwo) {
  // The party as act 2 leaves it at the forest ruin, saved by the game at a save point into slot 2
  // (resuming at the ruin's circle, line 112).
  Play fixture;
  std::ofstream(fixture.work.File("fixture.txt"))
      << "2: "
         "AE>1>zize>61>69>20>32>12>16>14>23>4>8>4>488>0>0>0>0>0>2>2>3:"
         "AE>12>テリーザ>40>40>24>24>11>8>9>13>1>0>0>0>0>0>0>0>0>0>0>0:"
         "AE>6>ラティス>64>64>40>80>6>9>10>30>12>0>0>0>0>0>0>0>0>0>0>0:AF>0>001:AF>1>012:AF>2>006:AJ>2:"
         "BE>2:AP>000>1:AP>002>1:AP>008>70:AP>012>8:AP>013>1:AP>014>80:AP>017>70:AP>034>70:AP>042>1:"
         "AP>046>1:AP>083>1:AP>084>1:AP>086>1:AP>101>1:AP>102>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:"
         "AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:DW>ミルンの森:DX>森の遺跡:AL>112:B8;"
      << "\n112: A8;\n";
  fs::remove(fixture.game + "/ORUN.DAT");
  ASSERT_EQ(std::system((std::string(ORUN_TOOL) + " scenario compile '" + fixture.work.File("fixture.txt") + "' -o '" +
                         fixture.game + "/ORUN.DAT' --quiet 2>/dev/null")
                            .c_str()),
            0);
  ASSERT_EQ(fixture.Sim("key Enter\nkey Down\nkey Down\nkey Enter\n", 1), 0);

  Play run;
  for (const char* name : {"SAVE.DAT", "PARTY2.DAT", "CHR2.DAT"}) {
    fs::copy_file(fixture.game + "/" + name, run.game + "/" + name);
  }
  // As in the whole run, a moment's rest aboard before the boarding: after it seed 3 wins every fight.
  const std::string input = "click 60 52\nkey Down\nkey Down\nkey Enter\n" + Scene("to_the_castle.txt") +
                            "@+1500 state rest\n" + From("act_four_green_and_blue.txt") +
                            From("act_four_golden_and_white.txt");
  ASSERT_EQ(run.Sim(input, 3), 0) << ReadFile(run.work.File("stderr.txt"));
  const std::string state = run.State(), log = run.Log();
  KeepSceneLog(run.work.File("log.txt"), "acts-three-and-four");
  EXPECT_TRUE(UnexpectedBoxes(state).empty()) << state.substr(0, 300);
  EXPECT_EQ(FirstLine(log), 112) << "the load resumes at the forest ruin";

  // The castle, エリシオン, each beacon site landed on and its boss won, to the sea of the core.
  EXPECT_EQ(Bosses(log), (std::vector<int>{3, 5, 4, 2, 6, 7, 8, 9, 10}));
  ExpectEveryBattleWon(log);
  for (const char* step :
       {" 250 AD\n", " 300 AP\n", " 340 AP\n", " 368 AG\n", " 381 ", " 400 AP\n", " 410 ", " 413 AE\n", " 441 AE\n"}) {
    EXPECT_TRUE(Has(log, step)) << step;
  }
  // The state act 5 starts from: line 450's first page, the four beacons out, the ship's heart
  // awake (special level 2), the party of five with りり, zize at about level 27.
  EXPECT_TRUE(Has(state, "\"script_line\": 450,")) << state.substr(0, 400);
  EXPECT_TRUE(Has(state, "\"party_last\": 4,")) << state.substr(0, 400);
  EXPECT_TRUE(Has(state, "\"name\": \"りり\"")) << state.substr(0, 400);
  std::vector<int> flags = StateFlags(state);
  ASSERT_EQ(flags.size(), 1000u);
  for (int f : {35, 36, 37, 38, 323, 333, 343, 352}) EXPECT_EQ(flags[static_cast<size_t>(f)], 1) << "flag " << f;
  EXPECT_EQ(flags[70], 2);
  EXPECT_GE(ZizeLevel(state), 24);
  EXPECT_LE(ZizeLevel(state), 30);
}

}  // namespace
}  // namespace orun::test
