// The authors' content tools as the build and the authors run them: `orun-tool scenario` and `map`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "graphics/picture_store.h"
#include "graphics/png_codec.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// Runs orun-tool in a fresh TempDir, capturing each run's output and exit code so a test can check
// both; each test makes its own Tool, so no files leak between tests.
struct Tool {
  TempDir work;
  std::string out;  // what the last run printed (stdout and stderr)

  // Builds a shell command, runs it, then reads the log back into out. The args go in unquoted, so
  // callers single-quote any path that may hold spaces. The result is the tool's exit code, or -1
  // when it did not exit normally, for example when killed by a signal.
  int Run(const std::string& args) {
    const std::string log = work.File("tool.log");
    // The cd makes every relative path in args, such as "game/ORUN.DAT" or "-o Orun.map", land
    // inside work. Both streams go to one file, so out interleaves errors with normal output.
    const std::string command = "cd '" + work.Path() + "' && " + ORUN_TOOL + " " + args + " >'" + log + "' 2>&1";
    int status = std::system(command.c_str());
    out = ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Binary mode keeps text byte for byte, so the "\r\n" endings written to Orun.ini reach the game
  // unchanged. Writing a name again replaces the earlier contents.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(work.File(name), std::ios::binary) << text;
  }
  // Searches only the output of the most recent Run.
  bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// The data folder in the source tree, read in place; none of the tests write into it.
const std::string kData = std::string(ORUN_SOURCE_DIR) + "/data";

// Returns each .txt file in the folder as " 'path'", concatenated. The leading space lets the
// result follow a command word directly, as in "map compile" + Sources("maps"). The order is
// whatever directory_iterator yields, and a folder with no .txt files gives "".
std::string Sources(const std::string& folder) {
  std::string list;
  for (const auto& e : fs::directory_iterator(kData + "/" + folder)) {
    if (e.path().extension() == ".txt") list += " '" + e.path().string() + "'";
  }
  return list;
}

// The maps the game ships: one "map N" statement each in the sources.
int ShippedMapCount() {
  // rfind(..., 0) == 0 is a prefix test, so only lines beginning exactly with "map " count; an
  // indented statement or a comment mentioning a map does not.
  int count = 0;
  for (const auto& e : fs::directory_iterator(kData + "/maps")) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) count += line.rfind("map ", 0) == 0;
  }
  return count;
}

// Uses EXPECT, not ASSERT, because ASSERT cannot return a value from a function that returns a
// Surface. On a decode failure the error is reported and the surface is returned as it stands.
Surface ReadPng(const std::string& path) {
  std::string bytes = ReadFile(path);
  Surface s;
  std::string error;
  EXPECT_TRUE(DecodePng(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), s, &error))
      << error;
  return s;
}

TEST(ContentTools, LintNamesEachFaultWithFileAndLine) {
  Tool t;
  // Lint needs a compiled map file to judge the AC map number, so the shipped maps are compiled
  // first.
  ASSERT_EQ(t.Run("map compile" + Sources("maps") + " -o Orun.map"), 0) << t.out;
  t.Write("story.txt",
          "# six faults\n"
          "2: A8;\n"
          "3: ZZ:A8;\n"
          "4: A3:A6>はい:A7:A4\n"
          "5: B5>99;\n"
          "6: AC>MAP99:A8;\n"
          "7: AP>1000>1:A8;\n"
          "8: A6>はい,そうです:A8;\n");
  EXPECT_EQ(t.Run("scenario lint story.txt --maps Orun.map"), 1);
  // The expected count comes from the sources, so adding a shipped map does not break this test.
  const std::string mapFault =
      "story.txt:6: error: AC loads map 99, but the map file holds " + std::to_string(ShippedMapCount()) + " maps";
  for (const char* line :
       {"story.txt:3: error: unknown command code 'ZZ'", "story.txt:4: error: the line does not end with ';'",
        "story.txt:5: error: B5 jumps to line 99, which is empty", mapFault.c_str(),
        "story.txt:7: error: AP: フラグ番号 1000 は 0～999 の範囲にありません。",
        "story.txt:8: error: a comma cannot be stored in a scenario line"}) {
    // A message may end the line or go on after a colon with more detail, so either ending is
    // accepted.
    EXPECT_TRUE(t.Has(std::string(line) + "\n") || t.Has(std::string(line) + ":")) << line << "\n" << t.out;
  }
  EXPECT_TRUE(t.Has("scenario lint: 6 error(s)")) << t.out;
  // Compile refuses the same errors and writes nothing.
  EXPECT_EQ(t.Run("scenario compile story.txt --maps Orun.map -o ORUN.DAT"), 1);
  EXPECT_TRUE(t.Has("story.txt:3: error: unknown command code 'ZZ'"));
  EXPECT_FALSE(fs::exists(t.work.File("ORUN.DAT")));
  // Without the map file the map number cannot be judged.
  EXPECT_EQ(t.Run("scenario lint story.txt"), 1);
  // Without --maps the map fault is left out; the other five still give exit code 1.
  EXPECT_FALSE(t.Has("MAP99")) << t.out;
  EXPECT_FALSE(t.Has("map 99")) << t.out;
}

TEST(ContentTools, ScenarioCompilesDecompilesAndRunsInTheGame) {
  Tool t;
  const std::string source =
      "2: A5>012>テリーザ:A6>ようこそ。:A7:A4:B5>3;\n"
      "3: DK>　:A8;\n";
  t.Write("story.txt", "# a comment\n" + source);
  // The source has a comment line before the scenario lines, so the lines carry a different line
  // number in the source file than in the scenario.
  ASSERT_EQ(t.Run("scenario compile story.txt -o game/ORUN.DAT"), 0) << t.out;
  EXPECT_TRUE(t.Has("story.txt:3: warning: line 303 is empty")) << t.out;
  ASSERT_EQ(t.Run("scenario compile story.txt --quiet -o game/ORUN.DAT"), 0);
  // --quiet silences the warning from the previous compile entirely, so nothing at all is printed.
  EXPECT_EQ(t.out, "");
  ASSERT_EQ(t.Run("scenario decompile game/ORUN.DAT -o back.txt"), 0) << t.out;
  EXPECT_EQ(ReadFile(t.work.File("back.txt")), source);
  // A compiled file can be linted too; its places are records.
  EXPECT_EQ(t.Run("scenario lint game/ORUN.DAT"), 0) << t.out;
  // For a compiled file the place after the name is a record number, so its warning differs from
  // the source's.
  EXPECT_TRUE(t.Has("game/ORUN.DAT:3: warning: line 12 is empty")) << t.out;

  // The game starts on it and reaches the title menu without a complaint.
  ASSERT_EQ(t.Run("map compile" + Sources("maps") + " -o game/Orun.map"), 0) << t.out;
  // With no input file the sim stops at the title menu, which the state reports as "idle".
  ASSERT_EQ(t.Run("sim --data game --state state.json"), 0) << t.out;
  std::string state = ReadFile(t.work.File("state.json"));
  EXPECT_NE(state.find("\"end\": \"idle\""), std::string::npos) << state;
  EXPECT_TRUE(UnexpectedBoxes(state).empty()) << state;
}

TEST(ContentTools, CoverageTellsWhatTheRunsReachedOfLinesCodesAndEventCells) {
  Tool t;
  t.Write("story.txt",
          "2: A9>MAP03MG:AC>MAP1:BD>1:AD>X2>Y2:BT>2:AH>X280Y240:A8;\n"
          "40: AP>150>1:A8;\n41: AP>151>1:A8;\n42: DK>　:A8;\n");
  std::string screen;
  for (int row = 0; row < 10; ++row) screen += "...............\n";
  t.Write("maps.txt", "map 1\nfill #\ntile . 0,0\ntile # 0,3\nscreen 2,2\n" + screen + "event 9,5 40\nevent 3,3 41\n");
  ASSERT_EQ(t.Run("scenario compile story.txt --quiet -o game/ORUN.DAT"), 0) << t.out;
  ASSERT_EQ(t.Run("map compile maps.txt -o game/Orun.map"), 0) << t.out;
  // A bare game folder also needs Orun.ini; the CRLF endings match the file as Write leaves it.
  t.Write("game/Orun.ini", "[ORUN]\r\nMidiFile=GS\r\n");
  // The party starts on cell 7,6 of screen 2,2: up one, right two bumps into the cell of line 40.
  t.Write("input.txt", "key Enter\nkey Up\nkey Right\nkey Right\n");
  ASSERT_EQ(t.Run("sim --data game --input input.txt --log run.log"), 0) << t.out;
  // The log line names the map, screen, cell and scenario line of the event that ran.
  EXPECT_NE(ReadFile(t.work.File("run.log")).find(" event 1 2 2 9 5 40\n"), std::string::npos);
  ASSERT_EQ(t.Run("coverage --data game run.log"), 0) << t.out;
  EXPECT_TRUE(t.Has("lines: 2 of 4 run (50.0 %)\n")) << t.out;
  EXPECT_TRUE(t.Has("lines never run: 41-42\n")) << t.out;
  EXPECT_TRUE(t.Has("command codes: 8 of the 9 the scenario uses run;")) << t.out;
  EXPECT_TRUE(t.Has("codes in the scenario never run: DK\n")) << t.out;
  EXPECT_TRUE(t.Has("event cells: 1 of 2 triggered (50.0 %)\n")) << t.out;
  EXPECT_TRUE(t.Has("event cell never triggered: map 1 screen 2,2 cell 3,3 -> 41\n")) << t.out;
  // Without logs, or with a log that is not there, it says so.
  EXPECT_EQ(t.Run("coverage --data game"), 2);
  EXPECT_EQ(t.Run("coverage --data game missing.log"), 1);
  EXPECT_TRUE(t.Has("cannot read missing.log")) << t.out;
}

TEST(ContentTools, TheGamesOwnDataPassesLint) {
  Tool t;
  std::string scenarioArgs;
  for (const auto& e : fs::directory_iterator(kData + "/scenario")) {
    if (e.path().extension() == ".txt") scenarioArgs += " --scenario '" + e.path().string() + "'";
  }
  // Map lint is given every scenario file, so it can check that each event cell's line exists.
  EXPECT_EQ(t.Run("map lint" + Sources("maps") + scenarioArgs), 0) << t.out;
  ASSERT_EQ(t.Run("map compile" + Sources("maps") + " -o Orun.map"), 0) << t.out;
  // The header record and one record per map.
  EXPECT_EQ(fs::file_size(t.work.File("Orun.map")), (1u + static_cast<unsigned>(ShippedMapCount())) * 15050u);
  EXPECT_EQ(t.Run("scenario lint" + Sources("scenario") + " --maps Orun.map"), 0) << t.out;
  EXPECT_FALSE(t.Has("error")) << t.out;
}

TEST(ContentTools, MapsDecompileCompileAndRender) {
  Tool t;
  t.Write("town.txt",
          "map 1\nfill #\ntile . 0,0\ntile # 0,3\n"
          "screen 1,1 entry 7\n"
          "###############\n#.............#\n#.............#\n#.............#\n#.............#\n"
          "#.............#\n#.............#\n#.............#\n#.............#\n###############\n"
          "event 3,2 45\n");
  // The shipped sources already define map 1, so adding town.txt writes map 1 twice and
  // compilation fails.
  ASSERT_EQ(t.Run("map compile town.txt" + Sources("maps") + " -o Orun.map"), 1);
  EXPECT_TRUE(t.Has("map 1 is already written")) << t.out;
  ASSERT_EQ(t.Run("map compile town.txt -o Orun.map"), 0) << t.out;
  // The scenario does not hold the lines the map names.
  t.Write("story.txt", "2: A8;\n7: A8;\n");
  EXPECT_EQ(t.Run("map lint Orun.map --scenario story.txt"), 1);
  EXPECT_TRUE(t.Has("Orun.map (map 1): error: map 1, screen 1,1, cell 3,2: event line 45 is empty in the scenario"))
      << t.out;

  ASSERT_EQ(t.Run("map decompile Orun.map -o maps"), 0) << t.out;
  ASSERT_EQ(t.Run("map compile maps/map01.txt -o again.map"), 0) << t.out;
  EXPECT_EQ(ReadFile(t.work.File("again.map")), ReadFile(t.work.File("Orun.map")));

  ASSERT_EQ(t.Run("map render Orun.map -o whole.png"), 0) << t.out;
  Surface whole = ReadPng(t.work.File("whole.png"));
  // A screen is 15 by 10 cells of 40 pixels, 600 by 400, so the whole map spans 5 screens across
  // and 5 down.
  EXPECT_EQ(whole.Width(), 3000);
  EXPECT_EQ(whole.Height(), 2000);
  ASSERT_EQ(t.Run("map render town.txt --screen 1,1 -o screen.png"), 0) << t.out;
  Surface screen = ReadPng(t.work.File("screen.png"));
  ASSERT_EQ(screen.Width(), 600);
  ASSERT_EQ(screen.Height(), 400);
  // The event cell (3,2) is framed in red, the entry line sits on a yellow plate, floor and wall differ.
  EXPECT_EQ(screen.Get(3 * 40 + 2, 2 * 40 + 20), Rgb(255, 0, 0));
  // Pixel 5,5 sits in the top-left corner, where the entry line's plate is drawn.
  EXPECT_EQ(screen.Get(5, 5), Rgb(255, 220, 0));
  // Pixel 200,200 falls in floor cell 5,5; pixel 300,20 falls in cell 7,0, a wall in the top row.
  EXPECT_NE(screen.Get(200, 200), screen.Get(300, 0 + 20));
  // The same screen inside the whole map.
  EXPECT_EQ(whole.Get(600 + 3 * 40 + 2, 400 + 2 * 40 + 20), Rgb(255, 0, 0));
}

TEST(ContentTools, TheSampleCastleHallRendersWithTheTileSheet) {
  Tool t;
  const std::string castle = std::string(ORUN_SOURCE_DIR) + "/tests/fixtures/maps/castle.txt";
  EXPECT_EQ(t.Run("map lint '" + castle + "'"), 0) << t.out;
  ASSERT_EQ(t.Run("map render '" + castle + "' --screen 2,2 -o hall.png"), 0) << t.out;
  Surface hall = ReadPng(t.work.File("hall.png"));
  PictureStore pictures;
  const Surface* sheet = pictures.Find("MAP03MG");
  ASSERT_NE(sheet, nullptr);
  // The throne (sheet column 8, row 10) stands in cell 7,2; the gate (8,1) in cell 7,9.
  for (auto [cell, tile] : {std::pair{std::pair{7, 2}, std::pair{8, 10}}, {{7, 9}, {8, 1}}, {{1, 1}, {6, 9}}}) {
    // Three points along each cell's diagonal must match the same points of its tile on the sheet,
    // so the whole cell is drawn from the right tile.
    for (int d : {5, 20, 33}) {
      EXPECT_EQ(hall.Get(cell.first * 40 + d, cell.second * 40 + d), sheet->Get(tile.first * 40 + d, tile.second * 40 + d));
    }
  }
}

// A game folder whose slot 1 holds zize alone with the values given, made as a player makes a save.
void SaveZize(Tool& t, const std::string& dir, int hp, int attack, int defence) {
  // Builds zize's values in the AE field order that the saves above use, with hp as both current
  // and maximum HP.
  std::string values = std::to_string(hp) + ">" + std::to_string(hp) + ">20>20>12>" + std::to_string(attack) + ">" +
                       std::to_string(defence);
  t.Write(dir + ".txt", "2: AE>1>zize>" + values + ">14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:A9>MAP03MG:AC>MAP1:BD>1:" +
                            "AD>X2>Y2:BT>2:AH>X280Y240:AL>3:B8;\n3: A8;\n");
  std::string screen;
  for (int row = 0; row < 10; ++row) screen += "...............\n";
  // Every call overwrites maps.txt, but each folder gets its own Orun.map compiled from it before
  // the next call.
  t.Write("maps.txt", "map 1\nfill #\ntile . 0,0\ntile # 0,3\nscreen 2,2\n" + screen);
  ASSERT_EQ(t.Run("scenario compile " + dir + ".txt --quiet -o " + dir + "/ORUN.DAT"), 0) << t.out;
  ASSERT_EQ(t.Run("map compile maps.txt -o " + dir + "/Orun.map"), 0) << t.out;
  t.Write(dir + "/Orun.ini", "[ORUN]\r\nMidiFile=GS\r\n");
  t.Write("save.txt", "key Enter\nkey Down\nkey Enter\n");
  // Those three keys make the sim save, and the assertion below proves that slot 1 was written.
  ASSERT_EQ(t.Run("sim --data " + dir + " --input save.txt"), 0) << t.out;
  ASSERT_TRUE(fs::exists(t.work.File(dir + "/PARTY1.DAT")));
}

TEST(ContentTools, BalancePlaysEachFightManyTimesWithTheSavedParty) {
  Tool t;
  SaveZize(t, "strong", 3000, 500, 500);
  SaveZize(t, "weak", 10, 1, 0);
  const auto before = ReadFile(t.work.File("strong/PARTY1.DAT"));
  ASSERT_EQ(t.Run("balance --data strong --slot 1 --group 1 --runs 5"), 0) << t.out;
  EXPECT_TRUE(t.Has("party of slot 1: zize (level 1, HP 3000, attack 500, defence 500)")) << t.out;
  // The strong zize wins all 5 fights of group 1, so the line reads 5 runs, 5 wins, 0 losses and
  // 100%.
  EXPECT_TRUE(t.Has("group 1        5     5     0   100%")) << t.out;
  // The white dragon outlasts a zize of 10 HP every time; a second fight gets its own line.
  ASSERT_EQ(t.Run("balance --data weak --slot 1 --boss 1 --group 1 --runs 3 --seed 2"), 0) << t.out;
  // With --boss and --group together, balance prints a line for each fight: boss 1 is lost 3 times
  // of 3.
  EXPECT_TRUE(t.Has("boss 1         3     0     3     0%")) << t.out;
  EXPECT_TRUE(t.Has("\ngroup 1 ")) << t.out;
  // The author's folder is only read.
  EXPECT_EQ(ReadFile(t.work.File("strong/PARTY1.DAT")), before);
  EXPECT_FALSE(fs::exists(t.work.File("strong/PARTY2.DAT")));

  // A slot that cannot be read is a failed run (1), not a usage error.
  EXPECT_EQ(t.Run("balance --data strong --slot 2 --boss 1"), 1);
  EXPECT_TRUE(t.Has("slot 2 of strong cannot be read")) << t.out;
  // Each command lacks a required argument or garbles one, so each must print the usage and exit
  // with 2.
  for (const char* bad : {"balance --data strong --boss 1", "balance --data strong --slot 1", "balance --slot 1 --boss 13",
                          "balance --data strong --slot 1 --group x", "balance --data nowhere --slot 1 --boss 1"}) {
    EXPECT_EQ(t.Run(bad), 2) << bad;
    EXPECT_TRUE(t.Has("usage: orun-tool balance")) << bad << "\n" << t.out;
  }
}

TEST(ContentTools, BalanceTakesThePartyARunMetABossWith) {
  // A run that meets boss 2 with zize strong and hurt keeps the game as the battle starts; balance
  // then fights that boss with that party, hurt as she was.
  Tool t;
  t.Write("story.txt",
          "2: AE>1>zize>2500>3000>20>20>12>500>500>14>7>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:A9>MAP03MG:AC>MAP1:"
          "BD>1:AD>X2>Y2:BT>2:AH>X280Y240:B4>2:A8;\n");
  std::string screen;
  for (int row = 0; row < 10; ++row) screen += "...............\n";
  t.Write("maps.txt", "map 1\nfill #\ntile . 0,0\ntile # 0,3\nscreen 2,2\n" + screen);
  ASSERT_EQ(t.Run("scenario compile story.txt --quiet -o game/ORUN.DAT"), 0) << t.out;
  ASSERT_EQ(t.Run("map compile maps.txt -o game/Orun.map"), 0) << t.out;
  t.Write("game/Orun.ini", "[ORUN]\r\nMidiFile=GS\r\n");
  t.Write("new.txt", "key Enter\nbattles auto\n");
  // --boss-states writes the game state into met/ each time a boss battle starts; the story's B4>2
  // meets boss 2.
  ASSERT_EQ(t.Run("sim --data game --input new.txt --boss-states met"), 0) << t.out;
  ASSERT_TRUE(fs::exists(t.work.File("met/boss-2.json")));

  ASSERT_EQ(t.Run("balance --data game --state met/boss-2.json --boss 2 --runs 4"), 0) << t.out;
  EXPECT_TRUE(t.Has("party of met/boss-2.json: zize (level 7, HP 3000, attack 500, defence 500)")) << t.out;
  // She wins in two rounds against the guard and his captain, barely touched: of the 2500 she came
  // with, 2460 of her 3000 are left.
  EXPECT_TRUE(t.Has("boss 2         4     4     0   100%   2.0 (2-2)      82%")) << t.out;

  // A cut or empty state is named with what it lacks, never taken for a save slot.
  t.Write("cut.json", ReadFile(t.work.File("met/boss-2.json")).substr(0, 300));
  t.Write("empty.json", "");
  for (const char* bad : {"cut.json", "empty.json"}) {
    EXPECT_EQ(t.Run(std::string("balance --data game --state ") + bad + " --boss 2"), 1) << bad;
    EXPECT_TRUE(t.Has(std::string("orun-tool balance: ") + bad + ": ")) << t.out;
  }
  // --slot and --state name two sources for the party, so giving both is a usage error.
  EXPECT_EQ(t.Run("balance --data game --state met/boss-2.json --slot 1 --boss 2"), 2);
  EXPECT_TRUE(t.Has("one of --slot and --state")) << t.out;
}

TEST(ContentTools, BadInputGivesAMessageNotACrash) {
  Tool t;
  // 15057 bytes is no whole multiple of 15050, and 57 bytes too many for 500-byte records as well,
  // so both the map and scenario readers reject it.
  t.Write("broken.map", std::string(15050 + 7, '\0'));
  struct Case {
    const char* args;
    const char* expect;
  };
  const Case cases[] = {
      {"map decompile broken.map -o out", "not a whole number of 15050-byte records"},
      {"map render broken.map -o x.png", "not a whole number of 15050-byte records"},
      {"map lint missing.txt", "missing.txt: error: cannot read the file"},
      {"scenario decompile broken.map -o x.txt", "not a whole number of 500-byte records"},
      {"scenario lint none.txt", "none.txt: error: cannot read the file"},
      {"scenario lint story.txt --maps missing.map", "missing.map: error: cannot read the file"},
      {"scenario lint story.txt --maps broken.map", "broken.map: error: not a map file"},
  };
  // Each bad file must produce exit code 1 together with its own message, never a crash.
  for (const Case& c : cases) {
    EXPECT_EQ(t.Run(c.args), 1) << c.args << "\n" << t.out;
    EXPECT_TRUE(t.Has(c.expect)) << c.args << "\n" << t.out;
  }
  // A missing or unknown subcommand prints that command's usage and exits with 2.
  EXPECT_EQ(t.Run("map render"), 2);
  EXPECT_TRUE(t.Has("usage: orun-tool map"));
  EXPECT_EQ(t.Run("scenario frobnicate"), 2);
  EXPECT_TRUE(t.Has("usage: orun-tool scenario"));
}

}  // namespace
}  // namespace orun::test
