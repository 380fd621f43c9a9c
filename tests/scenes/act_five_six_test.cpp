// Acts 5 and 6 of the shipped story, played with `orun-tool sim` from a save a player would have
// at the core's door: the way in, the core's rooms and their battles, a save in the core and its
// load, the two fights against エリシオン, the staff roll and the end of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "save/save_files.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

struct Member {
  int no;
  const char* name;
  int hp, mp, speed, attack, defence, magic, level, hpUp, mpUp, exp, attackUp, defenceUp, magicUp;
};

// The party as a player has it when エリシオン reaches the core: zize at level 30 (her growth from
// level 1, experience on the way to 31), her spells 1-27 mastered; テリーザ with all four disk
// operations; ラティス, セイバー and りり as the later acts renew them.
constexpr Member kParty[] = {
    {1, "zize", 277, 136, 12, 68, 66, 101, 30, 8, 4, 23300, 2, 2, 3},
    {12, "テリーザ", 1400, 0, 14, 260, 240, 60, 1, 0, 0, 0, 0, 0, 0},
    {6, "ラティス", 1200, 700, 13, 180, 230, 320, 1, 0, 0, 0, 0, 0, 0},
    {5, "セイバー", 2200, 0, 16, 760, 380, 40, 1, 0, 0, 0, 0, 0, 0},
    {10, "りり", 1800, 0, 18, 520, 300, 90, 1, 0, 0, 0, 0, 0, 0},
};

// Slot 1 of a game folder: the party above at the core's door, resuming at the way in.
void WriteDoorSave(const std::string& dir) {
  CharacterTable table;
  std::string archive(static_cast<size_t>(20 * kChrRecord), '\0');
  CharacterTable blank;
  blank.ChrName[0] = "　　　　　　　　　　　　";
  auto blankRecord = EncodeChrRecord(blank, 0);
  for (int n = 0; n < 20; ++n) archive.replace(static_cast<size_t>(n * kChrRecord), kChrRecord, reinterpret_cast<const char*>(blankRecord.data()), kChrRecord);
  for (size_t k = 0; k < std::size(kParty); ++k) {
    const Member& m = kParty[k];
    table.ChrName[k] = m.name;
    table.ChrHP[k] = table.ChrMaxHP[k] = m.hp;
    table.ChrMP[k] = table.ChrMaxMP[k] = static_cast<int16_t>(m.mp);
    table.ChrSpeed[k] = static_cast<int16_t>(m.speed);
    table.ChrAttack[k] = static_cast<int16_t>(m.attack);
    table.ChrDefence[k] = static_cast<int16_t>(m.defence);
    table.ChrMagic[k] = static_cast<int16_t>(m.magic);
    table.ChrLevel[k] = static_cast<int16_t>(m.level);
    table.ChrHPUp[k] = static_cast<int16_t>(m.hpUp);
    table.ChrMPUp[k] = static_cast<int16_t>(m.mpUp);
    table.ChrExp[k] = m.exp;
    table.ChrNo[k] = static_cast<int16_t>(m.no);
    table.ChrAttackUp[k] = static_cast<int16_t>(m.attackUp);
    table.ChrDefenceUp[k] = static_cast<int16_t>(m.defenceUp);
    table.ChrMagicUp[k] = static_cast<int16_t>(m.magicUp);
    auto record = EncodeChrRecord(table, static_cast<int>(k));
    archive.replace(static_cast<size_t>((m.no - 1) * kChrRecord), kChrRecord, reinterpret_cast<const char*>(record.data()), kChrRecord);
  }

  SavedParty party;
  party.ResumeLine = 450;
  party.PartyLast = 4;
  party.chr = table;
  for (auto& column : party.Mastery) column.fill(-1);
  for (int spell = 1; spell <= 27; ++spell) party.Mastery[0][static_cast<size_t>(spell)] = 10000;
  for (int spell = 1; spell <= 26; ++spell) party.Mastery[1][static_cast<size_t>(spell)] = 10000;
  party.Flags.fill(0);
  party.Flags[flag::AnimationWait] = 70;
  party.Flags[flag::BattleTextWait] = 80;
  party.Flags[flag::WalkWait] = 70;
  party.Flags[flag::SkyScrollWait] = 70;
  party.Flags[flag::MusicOn] = 1;
  party.Flags[flag::ListMemory] = 1;
  party.Flags[flag::EdgeAssist] = 1;
  party.Flags[flag::EnemyNumbers] = 1;
  party.Flags[flag::SecondCaster] = 1;
  party.Flags[flag::SpecialAttackLevel] = 2;
  party.Flags[flag::MusicPiece] = 7;
  party.Flags[flag::BattleMusic] = 1;
  // The earlier acts are done: the village, the forest, the castle, the beacons.
  for (int f : {0, 2, 27, 29, 101, 102, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114, 201, 202, 203, 204, 205, 206, 212})
    party.Flags[static_cast<size_t>(f)] = 1;
  party.Flags[3] = party.Flags[5] = 2;
  party.SpecialLevel = 4;
  for (size_t i = 0; i < party.BattleOrder.size(); ++i) party.BattleOrder[i] = static_cast<uint8_t>(i);

  SlotDirectory slots;
  slots.SlotLevel[0] = 30;
  slots.SlotArea[0] = "エリシオン";
  slots.SlotPlace[0] = "コアの海";
  slots.SlotDate[0] = "06月01日 12:00";

  auto write = [&dir](const std::string& name, std::string bytes) {
    Scramble(bytes);
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  };
  write("CHR1.DAT", archive);
  write("PARTY1.DAT", EncodeParty(party));
  write("SAVE.DAT", EncodeSlotDirectory(slots));
}

struct CoreSim {
  TempDir work;
  std::string game = work.File("game");
  CoreSim() {
    fs::create_directories(game);
    for (const char* name : {"ORUN.DAT", "Orun.map"}) fs::copy_file(std::string(ORUN_GAME_DIR) + "/" + name, game + "/" + name);
    for (const char* folder : {"MidiGM", "MidiGS"}) {
      fs::copy(std::string(ORUN_GAME_DIR) + "/" + folder, game + "/" + folder, fs::copy_options::recursive);
    }
    std::ofstream(game + "/Orun.ini") << "[ORUN]\r\nMidiFile=GS\r\n";
    WriteDoorSave(game);
  }
  // Plays an input file of tests/scenes with seed 1; the state, shots and log land in `name`.
  int Run(const std::string& inputFile, const std::string& name) {
    std::string out = work.File(name);
    fs::create_directories(out);
    std::string command = std::string(ORUN_TOOL) + " sim --data '" + game + "' --input '" + ORUN_SOURCE_DIR +
                          "/tests/scenes/" + inputFile + "' --seed 1 --state '" + out + "/state.json' --shots '" + out +
                          "/shots' --log '" + out + "/log.txt' 2>'" + out + "/stderr.txt'";
    return std::system(command.c_str());
  }
  std::string Read(const std::string& name, const std::string& file) { return ReadFile(work.File(name + "/" + file)); }
};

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

// The scenario lines the log shows running, in order and each once.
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

TEST(ActFiveSix, TheCoreFromItsDoorToItsCentreAndTheStoryToItsEnd) {
  CoreSim sim;
  // Act 5: the way in, the rooms of the three rings with their battles, the locks, the save.
  ASSERT_EQ(sim.Run("core_door_to_the_seal.txt", "walk"), 0);
  std::string walk = sim.Read("walk", "state.json");
  std::string log = sim.Read("walk", "log.txt");
  EXPECT_NE(walk.find("\"end\": \"idle\""), std::string::npos) << walk;
  EXPECT_NE(walk.find("\"message_boxes\": []"), std::string::npos) << "no scenario error, no defeat\n" << walk;
  // The way in ends by handing the core over to the player, in the outer ring's bottom room.
  EXPECT_NE(log.find(" 455 CZ\n"), std::string::npos);
  // Each room scene runs once, in the order the rooms were reached; the third node opens the locks.
  std::vector<int> rooms;
  for (int line : LinesRun(log)) {
    if (line == 451 || line == 456 || (line >= 459 && line <= 462) || line == 466 || line == 468 || line == 470 ||
        line == 472 || line == 473 || line == 449)
      rooms.push_back(line);
  }
  EXPECT_EQ(rooms, (std::vector<int>{451, 461, 462, 456, 459, 460, 468, 466, 470, 472, 473, 449})) << log;
  // Nine moves: two battles on each that starts on the outer or middle ring, one on the two that
  // start on the inner ring; every one left by retreat.
  EXPECT_EQ(Count(log, " battle start group 1"), 16u) << log;
  EXPECT_EQ(Count(log, " battle retreat\n"), 16u) << log;
  std::vector<int> flags = Flags(walk);
  ASSERT_EQ(flags.size(), 1000u);
  for (int f : {61, 71, 72, 73, 75, 76, 77, 78, 79}) EXPECT_EQ(flags[static_cast<size_t>(f)], 1) << "flag " << f;
  EXPECT_EQ(flags[74], 0) << "the locks are open";
  EXPECT_EQ(Field(walk, "core"),
            "\"core\": {\"save_enabled\": 1, \"marker_x\": 70, \"marker_y\": 100, \"marker_mode\": 2, \"marker_sub\": 4},");
  std::string saved = sim.Read("walk", "shots/saved.json");
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.find("\"last_slot\": 1,"), std::string::npos);

  // The save loads back into the core, then the centre, both fights, the roll and the end.
  ASSERT_EQ(sim.Run("core_centre_to_the_end.txt", "end"), 0);
  std::string loaded = sim.Read("end", "shots/loaded.json");
  ASSERT_FALSE(loaded.empty());
  for (const char* key : {"core", "flags", "party_last", "area_name", "place_name"}) {
    EXPECT_FALSE(Field(saved, key).empty()) << key;
    EXPECT_EQ(Field(loaded, key), Field(saved, key)) << key;
  }
  EXPECT_NE(loaded.find("\"music\": {\"mode\": \"2\", \"track\": \"Gostcore\""), std::string::npos) << Field(loaded, "music");
  std::string end = sim.Read("end", "state.json");
  log = sim.Read("end", "log.txt");
  // The resume line shows the core again: its backdrop and streaks (D4), after the load.
  EXPECT_NE(log.find(" 498 D4\n"), std::string::npos) << log;
  // The centre, the fights in their places, then the roll's lines and the end.
  std::vector<int> story;
  for (int line : LinesRun(log)) {
    if (line == 489 || line == 492 || line == 500 || line == 502 || line == 503 || line == 506 || line == 507 || line >= 510)
      story.push_back(line);
  }
  EXPECT_EQ(story, (std::vector<int>{489, 492, 500, 502, 503, 506, 507, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519}))
      << log;
  size_t eleven = log.find(" battle start boss 11 40\n");
  size_t twelve = log.find(" battle start boss 12 50\n");
  ASSERT_NE(eleven, std::string::npos);
  ASSERT_NE(twelve, std::string::npos);
  // Boss 11 cannot be won: it stops after its fifth round and the story goes on.
  std::string first = log.substr(eleven, twelve - eleven);
  EXPECT_NE(first.find(" battle round 5\n"), std::string::npos);
  EXPECT_EQ(first.find(" battle round 7\n"), std::string::npos);
  EXPECT_NE(first.find(" battle scripted end\n"), std::string::npos) << first;
  EXPECT_EQ(first.find(" battle defeat"), std::string::npos);
  // zize, bound to the core, fights by the core's "？": none of its results is a plain blow.
  EXPECT_EQ(Count(log, " battle 0 1 1"), 0u);
  EXPECT_GE(Count(first, " battle 0 ") + Count(log.substr(twelve), " battle 0 "), 2u);
  // The last battle is won, and only after several rounds.
  std::string last = log.substr(twelve);
  EXPECT_NE(last.find(" battle victory exp 32000\n"), std::string::npos) << last;
  EXPECT_NE(last.find(" battle round 5\n"), std::string::npos);
  EXPECT_LT(last.find(" battle victory"), log.find(" 507 ") - twelve);
  EXPECT_NE(end.find("{\"name\": \"zize\", "), std::string::npos);
  EXPECT_NE(end.find(", \"no\": 13},"), std::string::npos);
  // The roll's 33 cues keep the music's time: the last one ends 140089 ms after line 512's start.
  auto timeOf = [&log](const std::string& what) {
    size_t at = log.find(what);
    if (at == std::string::npos) return -1L;
    size_t row = log.rfind('\n', at);
    return std::stol(log.substr(row == std::string::npos ? 0 : row + 1));
  };
  EXPECT_EQ(timeOf(" 518 AP\n") - timeOf(" 512 BG\n"), 140089);
  EXPECT_EQ(Count(log, " DZ\n"), 33u);
  // The staff picture with its credits (flag 82), and the end of the program through its box.
  EXPECT_EQ(Flags(end)[82], 1);
  EXPECT_NE(log.find(" 518 CU\n"), std::string::npos);
  EXPECT_NE(end.find("\"end\": \"exit\""), std::string::npos) << end;
  EXPECT_NE(end.find("\"exit_code\": 0"), std::string::npos);
  EXPECT_NE(end.find("\"text\": \"ゲーム終了します。\", \"caption\": \"ミルファーン\""), std::string::npos) << Field(end, "message_boxes");
  EXPECT_EQ(Count(end, "\"text\": "), 1u) << "no scenario error box on the way";
}

}  // namespace
}  // namespace orun::test
