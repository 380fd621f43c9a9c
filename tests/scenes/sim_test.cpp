// Whole-game runs of `orun-tool sim` on copies of the built game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/user_folder.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

struct Sim {
  TempDir work;
  std::string game = work.File("game");
  std::string environment;  // "NAME='value' ..." set for the tool's run
  Sim() {
    fs::create_directories(game);
    for (const char* name : {"ORUN.DAT", "Orun.map"}) {
      fs::copy_file(std::string(ORUN_GAME_DIR) + "/" + name, game + "/" + name);
    }
    for (const char* folder : {"MidiGM", "MidiGS"}) {
      fs::copy(std::string(ORUN_GAME_DIR) + "/" + folder, game + "/" + folder, fs::copy_options::recursive);
    }
  }
  // Runs the tool with an input script; returns its exit status and leaves the state JSON.
  int Run(const std::string& input, const std::string& extra = "") {
    std::ofstream(work.File("input.txt")) << input;
    std::string command = environment + " " + std::string(ORUN_TOOL) + " sim --data '" + game + "' --input '" +
                          work.File("input.txt") + "' --state '" + work.File("state.json") + "' --shots '" +
                          work.File("shots") + "' " + extra + " 2>'" + work.File("stderr.txt") + "'";
    return std::system(command.c_str());
  }
  std::string State() { return ReadFile(work.File("state.json")); }
  bool Has(const std::string& text) { return State().find(text) != std::string::npos; }
};

TEST(Sim, FirstStartOffersMusicSetUpOnceAndEnterStoresGs) {
  Sim sim;
  ASSERT_EQ(sim.Run("key Enter\n"), 0);
  EXPECT_TRUE(sim.Has("\"dialogs\": [{\"t\": 0, \"caption\": \"ミルファーン　音楽環境初期設定\"}]")) << sim.State();
  std::string ini = ReadFile(sim.game + "/Orun.ini");
  EXPECT_EQ(ini, "[ORUN]\r\nMidiFile=GS\r\n");
  EXPECT_TRUE(sim.Has("\"end\": \"idle\""));
  EXPECT_TRUE(sim.Has("\"panels_visible\": [1]"));

  ASSERT_EQ(sim.Run(""), 0);
  EXPECT_TRUE(sim.Has("\"dialogs\": []")) << sim.State();
}

TEST(Sim, MissingMapFileEndsWithTheWarningAndCreatesNothing) {
  Sim sim;
  fs::remove(sim.game + "/Orun.map");
  std::vector<std::string> before;
  for (const auto& e : fs::directory_iterator(sim.game)) before.push_back(e.path().filename().string());
  std::sort(before.begin(), before.end());
  ASSERT_EQ(sim.Run(""), 0);
  EXPECT_TRUE(sim.Has("\"text\": \"ゲームファイルが足りません。\\nインストールし直して下さい。\""));
  EXPECT_TRUE(sim.Has("\"icon\": \"warning\""));
  EXPECT_TRUE(sim.Has("\"end\": \"exit\""));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(sim.game)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, before);
}

TEST(Sim, ABoxTakesTheAnswerDeliveredBeforeItOpened) {
  Sim sim;
  // "answer cancel" arrives before the first box opens: it answers that box, and the "answer ok"
  // that follows the close stays for the second.
  ASSERT_EQ(sim.Run("key Enter\nanswer cancel\nwindow close\nanswer ok\nwindow close\n"), 0);
  std::string state = sim.State();
  size_t cancel = state.find("\"answer\": \"cancel\"");
  size_t ok = state.find("\"answer\": \"ok\"");
  ASSERT_NE(cancel, std::string::npos) << state;
  ASSERT_NE(ok, std::string::npos) << state;
  EXPECT_LT(cancel, ok);
  EXPECT_TRUE(sim.Has("\"end\": \"exit\"")) << state;
}

TEST(Sim, AScenarioThatSpinsWithoutWaitingEndsTheRunAsStuck) {
  for (const char* line : {"B5>2;", "AP>010>001:B5>2;", "AQ>000>000>2;"}) {
    Sim sim;
    WriteScenario(sim.game, {{2, line}});
    std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=0\r\n";
    ASSERT_EQ(sim.Run("key Enter\n", "--until-ms 600000"), 0) << line;
    EXPECT_TRUE(sim.Has("\"end\": \"stuck\"")) << line << sim.State();
  }
}

TEST(Sim, CloseBoxConfirmationAndOrderlyExit) {
  Sim sim;
  ASSERT_EQ(sim.Run("key Enter\nwindow close\nanswer cancel\nstate after_cancel\nwindow close\nanswer ok\n"), 0);
  EXPECT_TRUE(sim.Has("\"end\": \"exit\""));
  EXPECT_TRUE(sim.Has("\"exit_code\": 0"));
  EXPECT_TRUE(sim.Has("\"caption\": \"ゲームの終了\", \"icon\": \"none\", \"buttons\": \"okcancel\", \"answer\": \"cancel\""));
  EXPECT_TRUE(sim.Has("\"answer\": \"ok\""));
  std::string between = ReadFile(sim.work.File("shots/after_cancel.json"));
  EXPECT_NE(between.find("\"end\": \"running\""), std::string::npos);
  EXPECT_FALSE(fs::exists(sim.game + "/CHR0.DAT"));
  EXPECT_EQ(ScenarioRecord(sim.game, 538).substr(0, 3), "\"0 ");
}

TEST(Sim, TimeLimitShotsAndBadArguments) {
  Sim sim;
  ASSERT_EQ(sim.Run("@500 shot title\n", "--until-ms 300"), 0);
  EXPECT_TRUE(sim.Has("\"end\": \"until\""));
  EXPECT_TRUE(sim.Has("\"clock_ms\": 300"));
  EXPECT_FALSE(fs::exists(sim.work.File("shots/title.png")));

  ASSERT_EQ(sim.Run("key Enter\nshot title\n"), 0);
  EXPECT_TRUE(fs::exists(sim.work.File("shots/title.png")));

  EXPECT_NE(sim.Run("key Nowhere\n"), 0);
  EXPECT_NE(ReadFile(sim.work.File("stderr.txt")).find("input line 1"), std::string::npos);
  EXPECT_NE(std::system((std::string(ORUN_TOOL) + " sim 2>/dev/null").c_str()), 0);
}

TEST(Sim, SameSeedAndInputGiveTheSameRun) {
  Sim a, b;
  const char* input = "key Enter\nkey Down\nkey Enter\nkey Up\nshot s\nwindow close\nanswer ok\n";
  ASSERT_EQ(a.Run(input, "--seed 7"), 0);
  ASSERT_EQ(b.Run(input, "--seed 7"), 0);
  std::string sa = a.State(), sb = b.State();
  // The folder names differ; everything else matches.
  size_t pa = sa.find(a.game), pb = sb.find(b.game);
  while (pa != std::string::npos && pb != std::string::npos) {
    sa.replace(pa, a.game.size(), "GAME");
    sb.replace(pb, b.game.size(), "GAME");
    pa = sa.find(a.game);
    pb = sb.find(b.game);
  }
  EXPECT_EQ(sa, sb);
  EXPECT_EQ(ReadFile(a.work.File("shots/s.png")), ReadFile(b.work.File("shots/s.png")));
}

TEST(Sim, TheShippedOpeningWaitsForEnterZAndClicks) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  // Title, then the seven pages of the opening, answered in turn by Enter, Z and a click.
  std::string input = "key Enter\n";
  for (int page = 0; page < 7; ++page) input += page % 3 == 0 ? "key Enter\n" : page % 3 == 1 ? "key Z\n" : "click 300 300\n";
  ASSERT_EQ(sim.Run(input, "--log '" + sim.work.File("log.txt") + "'"), 0);
  std::string log = ReadFile(sim.work.File("log.txt"));
  EXPECT_EQ(log.substr(log.find(' ') + 1, 5), "2 AA\n") << log;
  // After the last page the village opens on the field.
  EXPECT_NE(log.find(" 6 CT\n"), std::string::npos) << log;
  EXPECT_TRUE(sim.Has("\"map_no\": 1,"));
  EXPECT_TRUE(sim.Has("\"area_name\": \"ミルン村\""));
  EXPECT_TRUE(sim.Has("\"track\": \"Open\", \"piece\": 5"));
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << "every speaker has a face";

  // One page short: the run ends waiting on the last page.
  input = "key Enter\n";
  for (int page = 0; page < 6; ++page) input += "key Enter\n";
  ASSERT_EQ(sim.Run(input, "--log '" + sim.work.File("log.txt") + "'"), 0);
  EXPECT_EQ(ReadFile(sim.work.File("log.txt")).find(" 6 A9\n"), std::string::npos);
}

TEST(Sim, HoldingXSkipsEveryPageOfTheOpening) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  ASSERT_EQ(sim.Run("key Enter\n@+150 key X down\n@+20000 key X up\n", "--until-ms 30000"), 0);
  EXPECT_TRUE(sim.Has("\"track\": \"Open\", \"piece\": 5")) << sim.State();
}

TEST(Sim, TheShippedVillageOpensOnTheFieldAndItsStreetsCanBeWalked) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  // Skip the opening, then walk down from zize's door into the village street.
  ASSERT_EQ(sim.Run("key Enter\n@+150 key X down\n@+12000 key X up\n@+500 key Down down\n@+900 key Down up\n"), 0);
  EXPECT_TRUE(sim.Has("\"map_no\": 1,")) << sim.State();
  EXPECT_TRUE(sim.Has("\"screen\": [1, 2]")) << sim.State();
  EXPECT_TRUE(sim.Has("\"place_name\": \"村の通り\"")) << sim.State();
  EXPECT_TRUE(sim.Has("\"party_last\": 0")) << sim.State();
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << sim.State();
}

// A player's way through act 1: the elder's house (テリーザ joins), the square, the inn, a rest
// at the counter and a save in slot 1.
// The script lives in a file of its own: bench/ times the same run.
const std::string kToTheInnAndSave = ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/to_the_inn.txt");

// From the title: the load list, slot 1, then a walk out of the inn.
const char* kLoadSlotOne = R"(click 60 52
@+500 shot loadlist
key Down
key Enter
@+3000 shot loaded
state loaded
key Down
key Down
key Down
key Down
state walked
shot walked
key Down
@+3000 shot square
state square
)";

// The way of act 1 as far as the square, where the king's messenger and his men wait.
std::string ToTheSquare() {
  size_t at = 0;
  for (int line = 0; line < 38; ++line) at = kToTheInnAndSave.find('\n', at) + 1;
  return kToTheInnAndSave.substr(0, at);
}

TEST(Sim, TheMessengersMenMeetTheBattlePieceAndHisKingBringsTheCastlesTune) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  // His first page, the third (テリーザ knows the crest), then his name of the king, and the square.
  ASSERT_EQ(sim.Run(ToTheSquare() + "state armed\nkey Enter\nkey Enter\nstate crest\nkey Enter\nstate king\n" +
                    "@+100 key X down\n@+25000 key X up\nstate square\n"),
            0);
  auto track = [&](const char* shot) {
    std::string json = ReadFile(sim.work.File(std::string("shots/") + shot + ".json"));
    size_t at = json.find("\"track\": \"");
    return at == std::string::npos ? std::string("none") : json.substr(at + 10, json.find('"', at + 10) - at - 10);
  };
  EXPECT_EQ(track("armed"), "Battle");
  EXPECT_EQ(track("crest"), "Battle");
  EXPECT_EQ(track("king"), "Third");
  EXPECT_EQ(track("square"), "Open");
}

TEST(Sim, TheInnSavesAndTheTitleLoadsThatSaveBack) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  ASSERT_EQ(sim.Run(kToTheInnAndSave), 0);
  EXPECT_TRUE(sim.Has("\"party_last\": 1,")) << sim.State();
  EXPECT_TRUE(sim.Has("\"last_slot\": 1,")) << sim.State();
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << sim.State();
  for (const char* name : {"SAVE.DAT", "PARTY1.DAT", "CHR1.DAT"})
    EXPECT_TRUE(fs::exists(sim.game + "/" + name)) << name;
  std::string saved = ReadFile(sim.work.File("shots/p_saved.json"));
  ASSERT_FALSE(saved.empty());

  ASSERT_EQ(sim.Run(kLoadSlotOne), 0);
  std::string loaded = ReadFile(sim.work.File("shots/loaded.json"));
  ASSERT_FALSE(loaded.empty());
  // The party is back where it was saved, with テリーザ, and the flags are the saved ones.
  for (const char* field : {"\"members\":", "\"screen\":", "\"party_last\":", "\"flags\":"}) {
    auto line = [&](const std::string& json) {
      size_t at = json.find(field);
      return at == std::string::npos ? std::string() : json.substr(at, json.find('\n', at) - at);
    };
    EXPECT_FALSE(line(saved).empty()) << field;
    EXPECT_EQ(line(loaded), line(saved)) << field;
  }
  EXPECT_TRUE(sim.Has("\"last_slot\": 1,")) << sim.State();
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << sim.State();
}

// Size and change time of every entry under a folder, the folder itself included.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
  entries["."] = {0, fs::last_write_time(dir)};
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    entries[fs::relative(e.path(), dir).string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
  }
  return entries;
}

// Sets the write permission of a folder and of everything under it.
void AllowWriting(const std::string& dir, bool allow) {
  const auto perms = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto how = allow ? fs::perm_options::add : fs::perm_options::remove;
  fs::permissions(dir, perms, how);
  for (const auto& e : fs::recursive_directory_iterator(dir)) fs::permissions(e.path(), perms, how);
}

// The line of the state JSON that holds `field`.
std::string Line(const std::string& json, const std::string& field) {
  size_t at = json.find("\"" + field + "\":");
  return at == std::string::npos ? std::string() : json.substr(at, json.find('\n', at) - at);
}

// A game folder nobody may write to (an install for the whole system): the game is played, saved at
// the inn and loaded back from the title, with every file of the player's in the XDG folders. Tests
// run as root, who may write anyway, so ORUN_READ_ONLY_GAME_DIR makes the game treat the folder as
// read-only, and the folder's snapshot shows that nothing was written into it.
TEST(Sim, AReadOnlyGameFolderIsPlayedSavedAndLoadedWithTheFilesInThePlayersFolders) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  const std::string data = sim.work.File("xdg-data/orun/" + UserFolderName(sim.game));
  const std::string config = sim.work.File("xdg-config/orun/" + UserFolderName(sim.game));
  sim.environment = "ORUN_READ_ONLY_GAME_DIR=1 XDG_DATA_HOME='" + sim.work.File("xdg-data") + "' XDG_CONFIG_HOME='" +
                    sim.work.File("xdg-config") + "'";
  AllowWriting(sim.game, false);
  const auto before = Snapshot(sim.game);

  ASSERT_EQ(sim.Run(kToTheInnAndSave), 0) << ReadFile(sim.work.File("stderr.txt"));
  EXPECT_TRUE(sim.Has("\"last_slot\": 1,")) << sim.State();
  // The only box is the notice, naming both places.
  std::string state = sim.State();
  size_t from = state.find("\"message_boxes\": [");
  std::string boxes = from == std::string::npos ? "" : state.substr(from, state.find("],\n", from) - from);
  EXPECT_EQ(boxes.find("\"text\""), boxes.rfind("\"text\"")) << boxes;
  EXPECT_NE(boxes.find("\\n" + data + "\\n"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find(config), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("書き込めない"), std::string::npos) << boxes;
  for (const char* name : {"SAVE.DAT", "PARTY1.DAT", "CHR1.DAT", "CHR0.DAT"}) {
    EXPECT_TRUE(fs::exists(data + "/" + name)) << name;
  }
  EXPECT_EQ(Snapshot(sim.game), before) << "the game folder was written to";
  std::string saved = ReadFile(sim.work.File("shots/p_saved.json"));
  ASSERT_FALSE(saved.empty());

  ASSERT_EQ(sim.Run(kLoadSlotOne), 0) << ReadFile(sim.work.File("stderr.txt"));
  std::string loaded = ReadFile(sim.work.File("shots/loaded.json"));
  for (const char* field : {"members", "screen", "party_last", "flags"}) {
    EXPECT_FALSE(Line(saved, field).empty()) << field;
    EXPECT_EQ(Line(loaded, field), Line(saved, field)) << field;
  }
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << "told only the first time\n" << sim.State();
  EXPECT_EQ(Snapshot(sim.game), before) << "the game folder was written to";

  // An orderly exit keeps the window place in the player's settings, started from the shipped ones.
  ASSERT_EQ(sim.Run("window close\nanswer ok\n"), 0);
  EXPECT_TRUE(sim.Has("\"exit_code\": 0")) << sim.State();
  std::string settings = ReadFile(config + "/Orun.ini");
  EXPECT_NE(settings.find("MidiFile=GS"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[WINDOW]"), std::string::npos) << settings;
  EXPECT_FALSE(fs::exists(data + "/CHR0.DAT"));
  EXPECT_EQ(Snapshot(sim.game), before) << "the game folder was written to";
  AllowWriting(sim.game, true);
}

// A whole-number array of the state JSON ("flags", or the first row of "mastery").
std::vector<int> Numbers(const std::string& json, const std::string& key) {
  std::vector<int> values;
  size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return values;
  at = json.find_first_of("-0123456789", at);
  size_t end = json.find(']', at);
  while (at < end) {
    size_t used = 0;
    values.push_back(std::stoi(json.substr(at), &used));
    at = json.find_first_of("-0123456789", at + used);
  }
  return values;
}

// Act 2 played from a new game (tests/scenes/to_the_white_dragon.txt, recorded with seed 1): the
// coast road's slimes, the forest edge, the ruin's rune circle into the deep forest, ラティス at the
// conduit, its terminal and control room, the white dragon, and the shaft's circle home.
const std::string kToTheWhiteDragon =
    ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/to_the_white_dragon.txt");

TEST(Sim, ActTwoFromANewGameToTheWhiteDragonAndBackToTheForestRuin) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  ASSERT_EQ(sim.Run(kToTheWhiteDragon, "--seed 1 --log '" + sim.work.File("log.txt") + "'"), 0);
  std::string state = sim.State();
  std::string log = ReadFile(sim.work.File("log.txt"));
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty()) << "no scenario error and no reload after a defeat\n" << state;

  // Every battle in order: what started it and how it ended.
  std::vector<std::pair<std::string, std::string>> battles;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(" battle start ");
    if (at != std::string::npos) battles.push_back({line.substr(at + 14), ""});
    for (const char* end : {" battle victory", " battle defeat", " battle retreat"}) {
      at = line.find(end);
      if (at != std::string::npos && !battles.empty()) battles.back().second = line.substr(at + 8);
    }
  }
  ASSERT_GE(battles.size(), 2u) << log;
  // The first is a random battle on the coast road, between the road's and the forest's loading
  // (lines 60 and 64), against slimes, and it is won.
  size_t road = log.find(" 60 AC\n"), forest = log.find(" 64 AC\n"), first = log.find(" battle start ");
  EXPECT_LT(road, first);
  EXPECT_LT(first, forest);
  EXPECT_EQ(battles.front().first.rfind("group 1 ", 0), 0u) << battles.front().first;
  EXPECT_EQ(battles.front().second.rfind("victory exp ", 0), 0u) << battles.front().second;
  // The last is boss battle 1 against the white dragon (monster 7) alone, won when it flies off.
  EXPECT_EQ(battles.back().first, "boss 1 7");
  EXPECT_EQ(battles.back().second, "victory exp 300");
  for (const auto& [start, end] : battles) EXPECT_EQ(end.rfind("victory", 0), 0u) << start << ": " << end;
  // Against the dragon the whole party's commands: zize's and ラティス's healing, テリーザ's DELETE
  // (which does nothing to a boss).
  size_t boss = log.find("battle start boss 1");
  for (const char* command : {" battle 0 cast 4\n", " battle 1 disk 2\n", " battle 2 cast 10\n"}) {
    EXPECT_NE(log.find(command, boss), std::string::npos) << command;
  }

  // The end of act 2: ラティス in the party, zize's first attack spells, テリーザ's DELETE open, the
  // dragon driven off, saves at the hut and in the control room.
  EXPECT_TRUE(sim.Has("\"party_last\": 2,")) << state;
  EXPECT_TRUE(sim.Has("{\"name\": \"ラティス\", ")) << state;
  EXPECT_TRUE(sim.Has(", \"no\": 6},")) << state;
  std::vector<int> flags = Numbers(state, "flags");
  ASSERT_EQ(flags.size(), 1000u);
  for (int f : {46, 107, 108, 109, 110, 111, 112, 113, 114}) EXPECT_EQ(flags[f], 1) << "flag " << f;
  std::vector<int> mastery = Numbers(state, "mastery");
  ASSERT_GE(mastery.size(), 4u);
  for (int spell : {1, 2, 3}) EXPECT_EQ(mastery[spell], 10000) << "spell " << spell;
  EXPECT_TRUE(sim.Has("\"last_slot\": 2,")) << state;
  for (const char* name : {"PARTY1.DAT", "PARTY2.DAT"}) EXPECT_TRUE(fs::exists(sim.game + "/" + name)) << name;
  EXPECT_TRUE(sim.Has("\"battle_result\": 0,")) << state;
  EXPECT_TRUE(sim.Has("\"battle\": {\"running\": false, ")) << state;
  // The way back: the shaft's circle has set the party down on the forest ruin's circle, where the
  // forest edge's random battles run again.
  EXPECT_TRUE(sim.Has("\"map_no\": 3,")) << state;
  EXPECT_TRUE(sim.Has("\"screen\": [2, 1]")) << state;
  EXPECT_TRUE(sim.Has("\"place_name\": \"森の遺跡\"")) << state;
  EXPECT_TRUE(sim.Has("\"encounter\": {\"base\": 26, \"countdown\": 26, \"group\": 2}")) << state;
  EXPECT_EQ(flags[106], 2);
  // Last, zize's ヒーリング from the command menu: her HP to its new maximum for 1 MP.
  EXPECT_TRUE(sim.Has("{\"name\": \"zize\", \"hp\": 69, \"max_hp\": 69, \"mp\": 25,")) << state;
  EXPECT_NE(log.find(" menu open\n"), std::string::npos);
  EXPECT_NE(log.find(" menu close\n"), std::string::npos);
  EXPECT_TRUE(sim.Has("\"panels_visible\": []")) << state;
}

// Act 3 played on from act 2 (tests/scenes/to_the_castle.txt after to_the_white_dragon.txt, seed 1,
// its battles fought by the runner): the coast road back to the inn, the messenger's carriage and
// the king's gifts, the pass and its bears, the castle and the captain's men, the night in the vault
// and エリシオン given, then a save in the guest room and the door to the ship's dock.
const std::string kToTheCastle =
    kToTheWhiteDragon + ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/to_the_castle.txt");

TEST(Sim, ActThreeFromTheForestRuinToTheCastleAndTheShipGiven) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
  ASSERT_EQ(sim.Run(kToTheCastle, "--seed 1 --log '" + sim.work.File("log.txt") + "'"), 0);
  std::string state = sim.State();
  std::string log = ReadFile(sim.work.File("log.txt"));
  EXPECT_TRUE(UnexpectedBoxes(sim.State()).empty())
      << "no scenario error, no group-0 battle and no reload after a defeat\n"
      << state;

  // The messenger at the inn takes over once the dragon is gone: the carriage scene loads map 6.
  // Line 83 leads to 201; then the carriage (205), the castle gate (225), the night (263), the key
  // (282) and エリシオン given (291).
  for (const char* step : {" 201 B1\n", " 205 AC\n", " 225 AC\n", " 263 B2\n", " 282 BE\n", " 291 AK\n"}) {
    ASSERT_NE(log.find(step), std::string::npos) << step;
  }
  size_t inn = log.find(" 201 B1\n"), carriage = log.find(" 205 AC\n"), gate = log.find(" 225 AC\n");
  size_t night = log.find(" 263 B2\n"), key = log.find(" 282 BE\n"), given = log.find(" 291 AK\n");
  EXPECT_LT(inn, carriage);
  // The king's gifts at the foot of the pass renew テリーザ's and ラティス's records.
  size_t gifts = log.find(" 297 AE\n", carriage);
  ASSERT_NE(gifts, std::string::npos);
  EXPECT_LT(gifts, log.find(" 207 A5\n", carriage));
  // The story's boss battles, each where its scene starts it and in the story's order: the two bears
  // on the pass (3) and the bear and the great bear at the edge of the town (5) before the castle
  // gate, the captain and his man in the throne room (4) before the night, and in the vault's garden
  // (2) after the key.
  struct Fight {
    const char* scene;
    const char* start;
    size_t after, before;
  };
  size_t last = gifts;
  for (const Fight& fight : {Fight{" 295 B4\n", " battle start boss 3 24 18\n", gifts, gate},
                             Fight{" 296 B4\n", " battle start boss 5 24 25\n", gifts, gate},
                             Fight{" 254 B4\n", " battle start boss 4 19 20\n", gate, night},
                             Fight{" 285 B4\n", " battle start boss 2 8 20\n", key, given}}) {
    size_t scene = log.find(fight.scene, fight.after), start = log.find(fight.start, fight.after);
    ASSERT_NE(start, std::string::npos) << fight.start;
    EXPECT_LT(scene, start) << fight.start;
    EXPECT_LT(start, fight.before) << fight.start;
    EXPECT_GT(start, last) << fight.start;
    last = start;
    // Won: its victory comes before any later battle starts.
    size_t victory = log.find(" battle victory exp ", start);
    ASSERT_NE(victory, std::string::npos) << fight.start;
    EXPECT_LT(victory, log.find(" battle start ", start + 1)) << fight.start;
  }
  // A random battle of the road (group 4 at the foot of the pass and on the pass) between the
  // carriage and the castle gate; the goddess statue in the town gives a rest before the castle.
  size_t road = log.find(" battle start group ", carriage);
  ASSERT_NE(road, std::string::npos) << log.substr(carriage);
  EXPECT_LT(road, gate);
  EXPECT_EQ(log.find(" battle start group 4 ", carriage), road);
  size_t statue = log.find(" 217 B2\n", carriage);
  EXPECT_LT(statue, gate);
  EXPECT_GT(statue, log.find(" battle start boss 5 ", carriage));
  // Every battle after the shaft's circle home (line 112) ends in victory.
  std::istringstream lines(log.substr(log.find(" 112 AC\n")));
  int started = 0, won = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" battle start ") != std::string::npos) ++started;
    if (line.find(" battle victory ") != std::string::npos) ++won;
    EXPECT_EQ(line.find(" battle defeat"), std::string::npos) << line;
    EXPECT_EQ(line.find(" battle retreat"), std::string::npos) << line;
    EXPECT_EQ(line.find(" battle start group 0"), std::string::npos) << line;
  }
  EXPECT_GE(started, 7);
  EXPECT_EQ(won, started);
  // エルナ at the archway (built-in line 298, then walking through it), テリーザ in the vault
  // (built-in line 283 and its cell's line 284), her RECOVER (BE>3) with the key.
  for (const char* step : {" 298 C3\n", " 241 A2\n", " 283 AK\n", " 284 A5\n", " 282 BE\n", " 291 AK\n"}) {
    EXPECT_NE(log.find(step), std::string::npos) << step;
  }

  // The end of act 3: the whole party, every story flag, the guest room's save in slot 3, and the
  // party at the door to the ship's dock in the entrance hall with the ship's music.
  EXPECT_TRUE(sim.Has("\"party_last\": 2,")) << state;
  // テリーザ and ラティス as the king's gifts left them, rested; zize at about level 13-15 from the
  // battles on the way.
  for (const char* member : {"{\"name\": \"テリーザ\", \"hp\": 570, \"max_hp\": 570, \"mp\": 40, \"max_mp\": 40, "
                             "\"speed\": 11, \"attack\": 97, \"defence\": 98, \"magic\": 20, \"level\": 1,",
                             "{\"name\": \"ラティス\", \"hp\": 480, \"max_hp\": 480, \"mp\": 240, \"max_mp\": 240, "
                             "\"speed\": 8, \"attack\": 58, \"defence\": 88, \"magic\": 120, \"level\": 12,"}) {
    EXPECT_TRUE(sim.Has(member)) << member;
  }
  size_t zize = state.find("{\"name\": \"zize\", ");
  ASSERT_NE(zize, std::string::npos) << state;
  size_t levelAt = state.find("\"level\": ", zize);
  ASSERT_NE(levelAt, std::string::npos);
  int level = std::stoi(state.substr(levelAt + std::string("\"level\": ").size()));
  EXPECT_GE(level, 13) << state.substr(zize, 200);
  EXPECT_LE(level, 15) << state.substr(zize, 200);
  std::vector<int> flags = Numbers(state, "flags");
  ASSERT_EQ(flags.size(), 1000u);
  for (int f : {27, 29, 112, 201, 202, 203, 204, 205, 206, 207, 210, 212}) EXPECT_EQ(flags[f], 1) << "flag " << f;
  EXPECT_EQ(flags[3], 2);
  EXPECT_EQ(flags[5], 2);
  EXPECT_EQ(flags[106], 0);
  EXPECT_TRUE(sim.Has("\"last_slot\": 3,")) << state;
  for (const char* name : {"PARTY3.DAT", "CHR3.DAT"}) EXPECT_TRUE(fs::exists(sim.game + "/" + name)) << name;
  std::string saved = ReadFile(sim.work.File("shots/saved.json"));
  EXPECT_NE(saved.find("\"map_no\": 7,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"place_name\": \"客室\""), std::string::npos) << saved;
  // The dock door in the entrance hall leads aboard: エリシオン's bridge, its first page waiting.
  EXPECT_NE(log.rfind(" 239 B5\n"), std::string::npos);
  EXPECT_NE(log.rfind(" 300 AP\n"), std::string::npos);
  EXPECT_TRUE(sim.Has("\"map_no\": 9,")) << state;
  EXPECT_TRUE(sim.Has("\"screen\": [0, 0]")) << state;
  EXPECT_TRUE(sim.Has("\"place_name\": \"艦橋\"")) << state;
  EXPECT_TRUE(sim.Has("\"track\": \"Erision\"")) << state;
  EXPECT_TRUE(sim.Has("\"panels_visible\": [11]")) << state;

  // The act is played by the runner's battles, so other seeds play it through as well: from a save
  // at the forest ruin with the party and the flags as act 2 leaves them (slot 2, resuming at the
  // ruin's circle, line 112), the battles on the way differ but the end does not.
  Sim fixture;
  std::ofstream(fixture.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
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
  ASSERT_EQ(fixture.Run("key Enter\nkey Down\nkey Down\nkey Enter\n"), 0);
  std::string act3 = ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/to_the_castle.txt");
  for (int seed : {2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Sim other;
    std::ofstream(other.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
    for (const char* name : {"SAVE.DAT", "PARTY2.DAT", "CHR2.DAT"}) {
      fs::copy_file(fixture.game + "/" + name, other.game + "/" + name);
    }
    ASSERT_EQ(other.Run("click 60 52\nkey Down\nkey Down\nkey Enter\n" + act3,
                        "--seed " + std::to_string(seed) + " --log '" + other.work.File("log.txt") + "'"),
              0);
    std::string end = other.State(), played = ReadFile(other.work.File("log.txt"));
    EXPECT_TRUE(UnexpectedBoxes(other.State()).empty()) << end;
    EXPECT_EQ(played.find(" battle defeat"), std::string::npos);
    size_t at = 0;
    for (const char* boss : {" battle start boss 3 24 18\n", " battle start boss 5 24 25\n",
                             " battle start boss 4 19 20\n", " battle start boss 2 8 20\n"}) {
      at = played.find(boss, at);
      ASSERT_NE(at, std::string::npos) << boss;
    }
    EXPECT_EQ(Numbers(end, "flags"), flags);
    for (const char* same : {"\"script_line\": 300,", "\"map_no\": 9,", "\"place_name\": \"艦橋\"", "\"last_slot\": 3,",
                             "\"panels_visible\": [11]", "\"track\": \"Erision\""}) {
      EXPECT_NE(end.find(same), std::string::npos) << same << "\n" << end;
    }
    size_t her = end.find("{\"name\": \"zize\", ");
    ASSERT_NE(her, std::string::npos) << end;
    int reached = std::stoi(end.substr(end.find("\"level\": ", her) + std::string("\"level\": ").size()));
    EXPECT_GE(reached, 13);
    EXPECT_LE(reached, 15);
  }
}

TEST(Sim, AudioOfTheVillagePieceIsMusic) {
  Sim sim;
  std::ofstream(sim.game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GM\r\n";
  // Skip the opening with X, then listen to the village for ten seconds.
  std::string wav = sim.work.File("out.wav");
  ASSERT_EQ(sim.Run("key Enter\n@+150 key X down\n@+12000 key X up\n@+12000 state done\n",
                    "--until-ms 26000 --audio '" + wav + "'"),
            0);
  EXPECT_TRUE(sim.Has("\"track\": \"Open\", \"piece\": 5")) << sim.State();
  std::string bytes = ReadFile(wav);
  ASSERT_GT(bytes.size(), 44u + 10u * 44100u * 4u);
  const int16_t* samples = reinterpret_cast<const int16_t*>(bytes.data() + 44);
  size_t frames = (bytes.size() - 44) / 4;
  // The last ten seconds: loud enough in every second, and not the same sound throughout.
  std::vector<double> rms, crossings;
  for (size_t second = frames / 44100 - 10; second < frames / 44100; ++second) {
    double sum = 0;
    int zero = 0;
    for (size_t i = second * 44100; i < (second + 1) * 44100; ++i) {
      double v = samples[2 * i];
      sum += v * v;
      if (i > second * 44100) zero += (samples[2 * i - 2] >= 0) != (samples[2 * i] >= 0);
    }
    rms.push_back(std::sqrt(sum / 44100));
    crossings.push_back(zero);
  }
  for (double r : rms) EXPECT_GT(r, 300.0);
  auto [lo, hi] = std::minmax_element(crossings.begin(), crossings.end());
  EXPECT_GT(*hi - *lo, 0.1 * *hi) << "the spectrum changes over time";
}

}  // namespace
}  // namespace orun::test
