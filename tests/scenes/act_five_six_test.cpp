// Acts 5 and 6 of the shipped story, played with `orun-tool sim` in one run from a save a player
// would have where act 4 leads into act 5: the way in, the core's rooms and their battles, the
// saves in the core (and the load of the last one), the two fights against エリシオン, the staff
// roll and the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/flags.h"
#include "tests/support/test_game.h"

namespace orun::test {

namespace {

namespace fs = std::filesystem;

// The party as act 4 leaves it on its way to the core (line 441 renews the companions for it, 442
// teaches zize the last spells): zize at level 27 (her growth from level 1, experience 25*26*27)
// with the spells acts 1-4 give her; テリーザ with her four disk operations, ラティス, セイバー and
// りり in slots 1-4, while エルナ and the mechanic girl stay aboard. The flags of acts 1-4 are set,
// flag 70 (the special-attack level) is 2, and the save, made aboard, resumes at line 450.
const char* kActFourEndScene =
    "2: AE>1>zize>253>253>124>124>12>62>60>92>27>8>4>17550>0>0>0>0>0>2>2>3:"
    "AE>12>テリーザ>1400>1400>0>0>14>260>240>60>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>6>ラティス>1200>1200>700>700>13>180>230>320>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
    "3: AE>5>セイバー>2200>2200>0>0>16>760>380>40>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>10>りり>1800>1800>0>0>18>520>300>90>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>11>エルナ>1600>1600>300>300>15>480>300>150>1>0>0>0>0>0>0>0>0>0>0>0:B5>4;\n"
    "4: AE>7>整備士>900>900>0>0>12>150>160>40>1>0>0>0>0>0>0>0>0>0>0>0:AF>0>001:AF>1>012:"
    "AF>2>006:AF>3>005:AF>4>010:AJ>4:BE>4:DB:AZ>1:AZ>3:AZ>4:B5>5;\n"
    "5: AP>000>1:AP>002>1:AP>027>1:AP>029>1:AP>035>1:AP>036>1:AP>037>1:AP>038>1:AP>046>1:"
    "AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:"
    "AP>112>1:AP>113>1:AP>114>1:AP>201>1:AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:"
    "AP>212>1:AP>003>2:AP>005>2:B5>6;\n"
    "6: AP>300>1:AP>301>1:AP>302>1:AP>320>1:AP>321>1:AP>322>1:AP>323>1:AP>324>1:AP>330>1:"
    "AP>331>1:AP>332>1:AP>333>1:AP>334>1:AP>340>1:AP>341>1:AP>342>1:AP>343>1:AP>344>1:"
    "AP>350>1:AP>351>1:AP>352>1:AP>070>2:B5>7;\n"
    "7: A9>MAP03MG:AC>MAP09:BD>1:AD>X0>Y0:BG>7:DW>エリシオン:DX>艦橋:BH>1:AL>450:B8;\n"
    "450: A8;\n";

struct CoreSim {
  TempDir work;
  std::string game = work.File("game");
  CoreSim() {
    fs::create_directories(game);
    for (const char* name : {"ORUN.DAT", "Orun.map"})
      fs::copy_file(std::string(ORUN_GAME_DIR) + "/" + name, game + "/" + name);
    for (const char* folder : {"MidiGM", "MidiGS"}) {
      fs::copy(std::string(ORUN_GAME_DIR) + "/" + folder, game + "/" + folder, fs::copy_options::recursive);
    }
    std::ofstream(game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
    MakeSave();
  }
  // Slot 1 of the game folder: a new game of the fixture scene saves at once and ends.
  void MakeSave() {
    std::string fixture = work.File("fixture");
    fs::create_directories(fixture);
    std::ofstream(work.File("fixture.txt")) << kActFourEndScene;
    std::string compile = std::string(ORUN_TOOL) + " scenario compile '" + work.File("fixture.txt") + "' -o '" +
                          fixture + "/ORUN.DAT' --quiet 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    fs::copy_file(game + "/Orun.map", fixture + "/Orun.map");
    fs::copy_file(game + "/Orun.ini", fixture + "/Orun.ini");
    std::ofstream(work.File("fixture_input.txt")) << "key Enter\nkey Down\nkey Enter\n";
    std::string save = std::string(ORUN_TOOL) + " sim --data '" + fixture + "' --input '" +
                       work.File("fixture_input.txt") + "' 2>/dev/null";
    ASSERT_EQ(std::system(save.c_str()), 0);
    for (const char* name : {"SAVE.DAT", "PARTY1.DAT", "CHR1.DAT"})
      fs::copy_file(fixture + "/" + name, game + "/" + name);
  }
  // Plays an input file of tests/scenes; the state, shots and log land in `name`.
  int Run(const std::string& inputFile, const std::string& name, int seed) {
    std::string out = work.File(name);
    fs::create_directories(out);
    std::string command = std::string(ORUN_TOOL) + " sim --data '" + game + "' --input '" + ORUN_SOURCE_DIR +
                          "/tests/scenes/" + inputFile + "' --seed " + std::to_string(seed) + " --state '" + out +
                          "/state.json' --shots '" + out + "/shots' --log '" + out + "/log.txt' 2>'" + out +
                          "/stderr.txt'";
    int status = std::system(command.c_str());
    KeepSceneLog(out + "/log.txt", "acts-five-six-" + name);
    return status;
  }
  std::string Read(const std::string& name, const std::string& file) { return ReadFile(work.File(name + "/" + file)); }
};

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The value of a key of the state JSON up to the end of its line ("core", "flags", ...).
std::string Field(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? std::string() : json.substr(at, json.find('\n', at) - at);
}

std::vector<int> Flags(const std::string& json) {
  std::vector<int> values;
  std::string line = Field(json, "flags");
  size_t at = line.find('[');
  if (at == std::string::npos) return values;
  std::istringstream in(line.substr(at + 1));
  for (int v; in >> v;) {
    values.push_back(v);
    in.ignore(1);
  }
  return values;
}

// The five party rows of the state JSON's "chr" list, one record a line.
std::vector<std::string> PartyRows(const std::string& json) {
  std::vector<std::string> rows;
  size_t at = json.find("\"chr\": [\n");
  if (at == std::string::npos) return rows;
  std::istringstream in(json.substr(at));
  std::string row;
  std::getline(in, row);
  while (rows.size() < 5 && std::getline(in, row)) rows.push_back(row.substr(row.find_first_not_of(' ')));
  return rows;
}

// A number of a party row ("hp", "max_hp", ...).
int RowValue(const std::string& row, const std::string& key) {
  size_t at = row.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoi(row.substr(at + key.size() + 4));
}

// The scenario lines the log shows running, in order, a line run again at once counted once.
std::vector<int> LinesRun(const std::string& log) {
  std::vector<int> lines;
  std::istringstream in(log);
  for (std::string row; std::getline(in, row);) {
    std::istringstream fields(row);
    std::string t, line;
    if (!(fields >> t >> line) || line.find_first_not_of("0123456789") != std::string::npos) continue;
    int n = std::stoi(line);
    if (lines.empty() || lines.back() != n) lines.push_back(n);
  }
  return lines;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ActFiveSix, FromActFourIntoTheCoreThroughItsRoomsAndTheStoryToItsEnd) {
  CoreSim sim;
  ASSERT_TRUE(fs::exists(sim.game + "/PARTY1.DAT")) << "the fixture save";
  ASSERT_EQ(sim.Run("act_five_and_six.txt", "run", 3), 0);
  std::string log = sim.Read("run", "log.txt");

  // The load resumes at the start of act 5 with act 4's party.
  std::string loaded = sim.Read("run", "shots/loaded.json");
  ASSERT_FALSE(loaded.empty());
  EXPECT_TRUE(Has(loaded, "\"script_line\": 450,")) << Field(loaded, "script_line");
  EXPECT_TRUE(Has(loaded, "\"party_last\": 4,"));
  std::vector<std::string> party = PartyRows(loaded);
  ASSERT_EQ(party.size(), 5u);
  EXPECT_EQ(
      party[0],
      "{\"name\": \"zize\", \"hp\": 253, \"max_hp\": 253, \"mp\": 124, \"max_mp\": 124, \"speed\": 12, \"attack\": "
      "62, \"defence\": 60, \"magic\": 92, \"level\": 27, \"exp\": 17550, \"no\": 1},");
  const int members[] = {1, 12, 6, 5, 10};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(RowValue(party[k], "no"), members[k]) << party[k];

  // The way in is the first scene and ends by handing the core over to the player.
  std::vector<int> lines = LinesRun(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), 450);
  EXPECT_TRUE(Has(log, " 455 CZ\n"));
  // Each room scene runs once, in the order the rooms were reached; the third node opens the
  // locks; a save (449) follows every move; then the centre.
  std::vector<int> rooms;
  for (int line : lines) {
    if (line == 449 || line == 451 || line == 456 || (line >= 459 && line <= 462) || line == 466 || line == 468 ||
        line == 470 || line == 472 || line == 473 || line == 489)
      rooms.push_back(line);
  }
  EXPECT_EQ(rooms, (std::vector<int>{451, 449, 461, 462, 449, 456, 449, 459, 449, 460, 468, 449, 466, 449, 470, 472,
                                     473, 449, 489}))
      << log;
  // Nine moves: two battles on each that starts on the outer or middle ring, one on the two that
  // start on the inner ring, all of groups 11 and 12, and every one won.
  size_t centre = log.find(" 489 ");
  ASSERT_NE(centre, std::string::npos);
  std::string walk = log.substr(0, centre);
  EXPECT_EQ(Count(walk, " battle start group 11 ") + Count(walk, " battle start group 12 "), 16u) << walk;
  EXPECT_EQ(Count(walk, " battle start "), 16u);
  EXPECT_EQ(Count(walk, " battle victory exp "), 16u);
  EXPECT_EQ(Count(log, " battle defeat"), 0u);
  EXPECT_EQ(Count(log, " battle retreat"), 0u);

  // At the inner ring's top node, with the left node still awake, the way down into the centre is
  // shut: the arrow key moves nothing and starts no battle.
  std::string sealed = sim.Read("run", "shots/sealed.json");
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(Field(sealed, "core"),
            "\"core\": {\"save_enabled\": 1, \"marker_x\": 100, \"marker_y\": 70, \"marker_mode\": 2, "
            "\"marker_sub\": 1},");
  std::vector<int> shut = Flags(sealed);
  ASSERT_EQ(shut.size(), 1000u);
  EXPECT_EQ(shut[74], 1) << "the locks are shut";

  // The last save, in the inner ring's left room with the locks open: the core's record has
  // rested the party before it wrote it.
  std::string saved = sim.Read("run", "shots/saved.json");
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(Has(saved, "\"last_slot\": 1,"));
  std::vector<int> flags = Flags(saved);
  ASSERT_EQ(flags.size(), 1000u);
  for (int f : {61, 71, 72, 73, 75, 76, 77, 78, 79}) EXPECT_EQ(flags[static_cast<size_t>(f)], 1) << "flag " << f;
  EXPECT_EQ(flags[74], 0) << "the locks are open";
  EXPECT_EQ(
      Field(saved, "core"),
      "\"core\": {\"save_enabled\": 1, \"marker_x\": 70, \"marker_y\": 100, \"marker_mode\": 2, \"marker_sub\": 4},");
  std::vector<std::string> rested = PartyRows(saved);
  ASSERT_EQ(rested.size(), 5u);
  for (const std::string& row : rested) {
    EXPECT_GT(RowValue(row, "max_hp"), 0) << row;
    EXPECT_EQ(RowValue(row, "hp"), RowValue(row, "max_hp")) << row;
  }
  EXPECT_GT(RowValue(rested[0], "level"), 27) << "zize has grown on the way: " << rested[0];

  // The centre, the fights in their places, then the roll's lines and the end.
  std::vector<int> story;
  for (int line : lines) {
    if (line == 489 || line == 492 || line == 500 || line == 502 || line == 503 || line == 506 || line == 507 ||
        line >= 510)
      story.push_back(line);
  }
  EXPECT_EQ(story,
            (std::vector<int>{489, 492, 500, 502, 503, 506, 507, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519}))
      << log;
  size_t eleven = log.find(" battle start boss 11 40\n");
  size_t twelve = log.find(" battle start boss 12 50\n");
  ASSERT_NE(eleven, std::string::npos);
  ASSERT_NE(twelve, std::string::npos);
  ASSERT_LT(eleven, twelve);
  // Boss 11 cannot be won: it stops after its fifth round and the story goes on.
  std::string first = log.substr(eleven, twelve - eleven);
  EXPECT_TRUE(Has(first, " battle round 5\n"));
  EXPECT_FALSE(Has(first, " battle round 7\n"));
  EXPECT_TRUE(Has(first, " battle scripted end\n")) << first;
  // The last battle is won by the party's blows, in more than one round, before the fall.
  std::string last = log.substr(twelve);
  EXPECT_TRUE(Has(last, " battle victory exp 32000\n")) << last;
  EXPECT_TRUE(Has(last, " battle round 2\n"));
  EXPECT_LT(last.find(" battle victory"), last.find(" 507 "));
  // zize fights both as the core's: character 13, with its record from line 492.
  std::string end = sim.Read("run", "state.json");
  std::vector<std::string> bound = PartyRows(end);
  ASSERT_EQ(bound.size(), 5u);
  EXPECT_EQ(RowValue(bound[0], "no"), 13) << bound[0];
  EXPECT_EQ(RowValue(bound[0], "max_hp"), 4800) << bound[0];
  // The roll's 33 cues keep the music's time: the last one ends 140089 ms after line 512's start.
  auto timeOf = [&log](const std::string& what) {
    size_t at = log.find(what);
    if (at == std::string::npos) return -1L;
    size_t row = log.rfind('\n', at);
    return std::stol(log.substr(row == std::string::npos ? 0 : row + 1));
  };
  EXPECT_EQ(timeOf(" 518 AP\n") - timeOf(" 512 BG\n"), 140089);
  EXPECT_EQ(Count(log, " DZ\n"), 33u);
  // Every credit stays on the hint line for a while before the next one takes its place, even where
  // the roll's cues have passed during a scene between them.
  std::vector<std::pair<long, int>> credits;  // when, and on which line
  std::istringstream rows(log);
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    long when = 0;
    int line = 0;
    std::string code;
    if (fields >> when >> line >> code && code == "DK" && line >= 512 && line <= 518) credits.emplace_back(when, line);
  }
  ASSERT_GT(credits.size(), 20u);
  for (size_t i = 1; i < credits.size(); ++i) {
    EXPECT_GE(credits[i].first - credits[i - 1].first, 1000)
        << "the credit of line " << credits[i - 1].second << " shown at " << credits[i - 1].first;
  }
  // The staff picture with its credits on the hint line, and the end of the program through its box.
  std::vector<int> endFlags = Flags(end);
  ASSERT_EQ(endFlags.size(), 1000u);
  EXPECT_EQ(endFlags[flag::ClosingCredits], 1);
  EXPECT_TRUE(Has(log, " 518 CU\n"));
  EXPECT_TRUE(Has(end, "\"end\": \"exit\"")) << end;
  EXPECT_TRUE(Has(end, "\"exit_code\": 0"));
  EXPECT_TRUE(Has(end, "\"text\": \"ゲーム終了します。\", \"caption\": \"ミルファーン\""))
      << Field(end, "message_boxes");
  EXPECT_EQ(UnexpectedBoxes(end).size(), 1u) << "no scenario error box, no reload after a defeat";

  // The last save loads back into the core, and its arrow leads on into the centre.
  ASSERT_EQ(sim.Run("core_save_reload.txt", "reload", 1), 0);
  std::string again = sim.Read("reload", "shots/loaded.json");
  ASSERT_FALSE(again.empty());
  for (const char* key : {"core", "flags", "party_last", "area_name", "place_name"}) {
    EXPECT_FALSE(Field(saved, key).empty()) << key;
    EXPECT_EQ(Field(again, key), Field(saved, key)) << key;
  }
  EXPECT_EQ(PartyRows(again), rested);
  EXPECT_TRUE(Has(again, "\"music\": {\"mode\": \"2\", \"track\": \"Gostcore\"")) << Field(again, "music");
  std::string reloadLog = sim.Read("reload", "log.txt");
  // The resume line shows the core again: its backdrop and streaks (D4), after the load.
  EXPECT_TRUE(Has(reloadLog, " 498 D4\n")) << reloadLog;
  std::vector<int> after = LinesRun(reloadLog);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), 498);
  EXPECT_NE(std::find(after.begin(), after.end(), 492), after.end()) << reloadLog;
  std::vector<std::string> taken = PartyRows(sim.Read("reload", "shots/bound.json"));
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(RowValue(taken[0], "no"), 13) << taken[0];
}

}  // namespace
}  // namespace orun::test
