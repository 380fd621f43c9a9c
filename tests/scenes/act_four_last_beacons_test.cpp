// The golden and the white beacon of act 4 from a save a player would have aboard after the blue
// beacon, played with `orun-tool sim` on a copy of the built game folder to the start of act 5.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The party after the blue beacon as the castle's gifts (line 368) and the cove (line 374) leave
// it: zize at level 20, テリーザ, ラティス, セイバー and the mechanic girl with her powder (flag 70),
// RECOVER found, every flag up to the blue beacon out, and the ship just west of the blue
// beacon's landing. The scene saves in slot 1 to resume at the ship's log (line 304) and ends the
// program; a record holds 500 bytes, so it goes on in line 3.
const char* kSkySaveScene =
    "2: AE>1>zize>197>197>96>96>12>48>46>71>20>8>4>9500>0>0>0>0>0>2>2>3:"
    "AE>12>テリーザ>700>700>0>0>12>120>120>45>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>6>ラティス>600>600>350>350>9>80>110>150>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>5>セイバー>1500>1500>0>0>15>520>260>30>1>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>7>整備士>900>900>0>0>12>150>160>40>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
    "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AF>4>007:AJ>4:BE>2:BE>3:AZ>1:AZ>2:"
    "AP>000>1:AP>002>1:AP>046>1:AP>110>1:AP>112>1:AP>300>1:AP>301>1:AP>302>1:AP>320>1:AP>321>1:"
    "AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>334>1:AP>036>1:"
    "AP>070>1:C7>643>122:DW>エリシオン:DX>艦橋:AL>304:B8;";

struct LastBeacons : SceneGame {
  LastBeacons() { MakeSave(kSkySaveScene, 304); }
};

bool Has(const std::string& json, const std::string& text) {
  return json.find(text) != std::string::npos;
}

// The flags a landmark must have set; a state without flags fails every one.
void ExpectFlags(const std::string& json, std::initializer_list<std::pair<int, int>> wanted, const char* where) {
  std::vector<int> flags = StateFlags(json);
  ASSERT_EQ(flags.size(), 1000u) << where;
  for (auto [number, value] : wanted)
    EXPECT_EQ(flags[static_cast<size_t>(number)], value) << where << ": flag " << number;
}

std::string Input(const char* name) {
  return ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/" + name);
}

TEST(ActFourLastBeacons, TheGoldenAndTheWhiteBeaconToTheCoresSea) {
  LastBeacons run;
  ASSERT_EQ(
      run.Sim(run.game, Input("act_four_golden_and_white.txt"), "--seed 1 --log '" + run.work.File("log.txt") + "'"),
      0);
  const std::string shots = run.work.File("shots/");

  // Landed on the golden island's beach, with the site's music and its battles; りり came along.
  std::string landed = ReadFile(shots + "landed.json");
  ASSERT_FALSE(landed.empty());
  EXPECT_TRUE(Has(landed, "\"map_no\": 12,")) << landed;
  EXPECT_TRUE(Has(landed, "\"place_name\": \"黄金の浜\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"track\": \"Fourth\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"group\": 9}")) << landed;
  ExpectFlags(landed, {{340, 1}, {344, 0}}, "landed");

  // The scholars' camp: ラティス's lesson, a rest and no battles.
  std::string camp = ReadFile(shots + "camp.json");
  EXPECT_TRUE(Has(camp, "\"place_name\": \"学者の野営地\"")) << camp;
  EXPECT_TRUE(Has(camp, "\"encounter\": {\"base\": 0,")) << camp;
  ExpectFlags(camp, {{344, 1}}, "camp");

  // The golden slime (boss battle 8) and the golden dragon (boss battle 9), both won; after the
  // dragon the tower sets no battles again.
  std::string log = ReadFile(run.work.File("log.txt"));
  EXPECT_NE(log.find(" battle start boss 8 34\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" battle start boss 9 35\n"), std::string::npos);
  EXPECT_NE(log.find(" battle victory exp 1800\n"), std::string::npos);
  EXPECT_NE(log.find(" battle victory exp 2200\n"), std::string::npos);
  EXPECT_EQ(log.find(" battle defeat"), std::string::npos);
  EXPECT_EQ(log.find(" battle start group 0"), std::string::npos);
  ExpectFlags(ReadFile(shots + "slime.json"), {{341, 1}, {342, 0}}, "slime");
  std::string dragon = ReadFile(shots + "dragon.json");
  EXPECT_TRUE(Has(dragon, "\"encounter\": {\"base\": 0, \"countdown\": 0,")) << dragon;
  ExpectFlags(dragon, {{342, 1}, {343, 0}}, "dragon");

  // The terminal: the golden beacon out and its landing closed.
  ExpectFlags(ReadFile(shots + "out.json"), {{343, 1}, {37, 1}}, "golden out");

  // The circle: aboard, and the dragons come back in the sky.
  std::string sky = ReadFile(shots + "skybattle.json");
  EXPECT_TRUE(Has(sky, "\"script_line\": 410,")) << sky;
  EXPECT_TRUE(Has(sky, "\"place_name\": \"ミルファーンの空\"")) << sky;

  // The hard landing: the white wasteland, エルナ in the mechanic girl's place.
  std::string waste = ReadFile(shots + "wasteland.json");
  EXPECT_TRUE(Has(waste, "\"map_no\": 13,")) << waste;
  EXPECT_TRUE(Has(waste, "\"place_name\": \"荒れ野\"")) << waste;
  EXPECT_TRUE(Has(waste, "\"party_last\": 4,")) << waste;
  EXPECT_TRUE(Has(waste, "\"name\": \"エルナ\"")) << waste;
  EXPECT_FALSE(Has(waste, "\"name\": \"整備士\"")) << waste;
  ExpectFlags(waste, {{350, 1}, {70, 1}}, "wasteland");

  // The mechanic girl's log: slot 4.
  std::string saved = ReadFile(shots + "saved.json");
  EXPECT_TRUE(Has(saved, "\"last_slot\": 4,")) << saved;
  EXPECT_TRUE(Has(saved, "4番にセーブしました。")) << saved;

  // The captain (boss battle 10) won, the white dragon gone; then the last beacon out.
  EXPECT_NE(log.find(" battle start boss 10 39\n"), std::string::npos);
  ExpectFlags(ReadFile(shots + "captain.json"), {{351, 1}, {352, 0}}, "captain");
  ExpectFlags(ReadFile(shots + "whiteout.json"), {{352, 1}, {38, 1}}, "white out");

  // The end of the act: line 450's first page, りり in slot 4 and the party's blows raised.
  std::string act5 = ReadFile(shots + "act5.json");
  EXPECT_TRUE(Has(act5, "\"script_line\": 450,")) << act5;
  EXPECT_TRUE(Has(act5, "\"name\": \"りり\"")) << act5;
  EXPECT_FALSE(Has(act5, "\"name\": \"エルナ\"")) << act5;
  ExpectFlags(act5, {{70, 2}, {35, 1}, {36, 1}, {37, 1}, {38, 1}}, "act 5");
  EXPECT_TRUE(UnexpectedBoxes(ReadFile(run.work.File("state.json"))).empty());

  // Slot 4 resumes beside the mechanic girl in the wasteland (line 424, then the screen's entry
  // line), with the party of the white beacon.
  ASSERT_EQ(run.Sim(run.game, "click 60 52\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nstate loaded\n"), 0);
  std::string loaded = ReadFile(shots + "loaded.json");
  EXPECT_TRUE(Has(loaded, "\"map_no\": 13,")) << loaded;
  EXPECT_TRUE(Has(loaded, "\"script_line\": 420,")) << loaded;
  EXPECT_TRUE(Has(loaded, "\"place_name\": \"荒れ野\"")) << loaded;
  EXPECT_TRUE(Has(loaded, "\"name\": \"エルナ\"")) << loaded;
  ExpectFlags(loaded, {{350, 1}, {343, 1}, {351, 0}}, "slot 4");
}

}  // namespace
}  // namespace orun::test
