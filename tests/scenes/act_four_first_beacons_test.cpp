// Act 4's first half, from boarding エリシオン with the party act 3 leaves to the sky after the blue
// beacon, played with `orun-tool sim` and the party's first commands in every battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The party as act 3 leaves it: zize at level 14 (her first two sets of spells), テリーザ with
// DELETE and ラティス with their records of the castle, and the flags of acts 1 to 3. The scene
// saves in slot 1 to resume at line 300, the boarding, and ends the program; it is run in a folder
// of its own and never shipped.
const char* kBoardingSaveScene =
    "2: AE>1>zize>149>149>72>72>12>36>34>53>14>8>4>4550>0>0>0>0>0>2>2>3:"
    "AE>12>テリーザ>300>300>60>60>11>40>40>60>18>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>6>ラティス>280>280>200>200>6>30>40>90>30>0>0>0>0>0>0>0>0>0>0>0:"
    "AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AZ>2:"
    "AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>046>1:AP>107>1:AP>108>1:AP>109>1:"
    "AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:DW>サランスレス城:DX>出航:AL>300:B8;";

struct FirstBeacons : SceneGame {
  FirstBeacons() { MakeSave(kBoardingSaveScene, 300); }
};

bool Has(const std::string& json, const std::string& text) {
  return json.find(text) != std::string::npos;
}

// A number of the party's record `member` (0 = zize) in the state's "chr" list; -1 if missing.
int Chr(const std::string& json, int member, const std::string& key) {
  size_t at = json.find("\"chr\": [");
  for (int m = 0; at != std::string::npos && m <= member; ++m) at = json.find("{\"name\"", at + 1);
  if (at == std::string::npos) return -1;
  size_t end = json.find('}', at);
  size_t field = json.find("\"" + key + "\": ", at);
  if (field == std::string::npos || field > end) return -1;
  return std::stoi(json.substr(field + key.size() + 4));
}

// The log's battle lines from the start of boss battle `boss` to its result.
std::string BossBattle(const std::string& log, int boss) {
  size_t start = log.find(" battle start boss " + std::to_string(boss) + " ");
  if (start == std::string::npos) return "";
  size_t end = log.find(" battle victory", start);
  size_t defeat = log.find(" battle defeat", start);
  if (defeat < end) end = defeat;
  if (end == std::string::npos) return log.substr(start);
  return log.substr(start, log.find('\n', end) - start);
}

TEST(ActFourFirstBeacons, FromBoardingThroughTheGreenBeaconTheCastleAndTheBlueBeaconBackIntoTheSky) {
  FirstBeacons run;
  const std::string input = ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/act_four_green_and_blue.txt");
  ASSERT_EQ(run.Sim(run.game, input, "--seed 23 --log '" + run.work.File("log.txt") + "'"), 0);
  const std::string shots = run.work.File("shots/");
  const std::string log = ReadFile(run.work.File("log.txt"));
  EXPECT_EQ(log.find(" battle defeat"), std::string::npos) << "a lost battle reloads the last save";

  // Boarded: the ship's armoury has renewed テリーザ and ラティス whatever act 3 left them with,
  // and the sky on the way to the green beacon meets group 5.
  std::string sky = ReadFile(shots + "sky.json");
  ASSERT_FALSE(sky.empty());
  EXPECT_TRUE(Has(sky, "\"ship\": {\"x\": 339, \"y\": 186, \"mode\": 1,")) << sky;
  EXPECT_TRUE(Has(sky, "\"encounter\": {\"base\": 80, \"countdown\": 80, \"group\": 5}")) << sky;
  EXPECT_EQ(Chr(sky, 1, "max_hp"), 1080);
  EXPECT_EQ(Chr(sky, 1, "defence"), 175);
  EXPECT_EQ(Chr(sky, 2, "max_hp"), 930);
  EXPECT_EQ(StateFlags(sky)[300], 1);

  // The green beacon: the headland meadow with the site's music and group 6; the keeper's log.
  std::string landed = ReadFile(shots + "landed.json");
  EXPECT_TRUE(Has(landed, "\"map_no\": 10,")) << landed;
  EXPECT_TRUE(Has(landed, "\"place_name\": \"岬の野原\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"track\": \"Fourth\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"encounter\": {\"base\": 28, \"countdown\": 28, \"group\": 6}")) << landed;
  EXPECT_EQ(StateFlags(landed)[320], 1);
  std::string saved = ReadFile(shots + "saved.json");
  EXPECT_TRUE(Has(saved, "\"place_name\": \"灯守の里\"")) << saved;
  EXPECT_TRUE(Has(saved, "\"hint\": \"1番にセーブしました。\"")) << saved;
  EXPECT_EQ(StateFlags(saved)[321], 1);

  // The green dragon is boss battle 6 and is won; zize comes out of it at level 16 or more.
  std::string green = BossBattle(log, 6);
  EXPECT_NE(green.find(" battle start boss 6 32\n"), std::string::npos) << log;
  EXPECT_NE(green.find(" battle victory exp 1800"), std::string::npos) << green;
  std::string won = ReadFile(shots + "greenwon.json");
  EXPECT_EQ(StateFlags(won)[322], 1);
  EXPECT_GE(Chr(won, 0, "level"), 16);
  std::string out = ReadFile(shots + "greenout.json");
  EXPECT_EQ(StateFlags(out)[323], 1);
  EXPECT_EQ(StateFlags(out)[35], 1);

  // The circle: back in the sky, which now meets group 6; a rest aboard heals the party.
  std::string greenSky = ReadFile(shots + "greensky.json");
  EXPECT_TRUE(Has(greenSky, "\"place_name\": \"ミルファーンの空\"")) << greenSky;
  EXPECT_TRUE(Has(greenSky, "\"encounter\": {\"base\": 80, \"countdown\": 80, \"group\": 6}")) << greenSky;
  std::string rest = ReadFile(shots + "rest1.json");
  EXPECT_EQ(Chr(rest, 1, "hp"), Chr(rest, 1, "max_hp"));

  // The castle's first landing: セイバー joins at the gate, and the king's gifts renew the records.
  std::string saber = ReadFile(shots + "saber.json");
  EXPECT_TRUE(Has(saber, "\"map_no\": 9,")) << saber;
  EXPECT_TRUE(Has(saber, "\"place_name\": \"城門前\"")) << saber;
  EXPECT_TRUE(Has(saber, "\"party_last\": 3,")) << saber;
  EXPECT_TRUE(Has(saber, "\"name\": \"セイバー\"")) << saber;
  EXPECT_EQ(StateFlags(saber)[302], 1);
  EXPECT_EQ(StateFlags(saber)[324], 1);
  EXPECT_EQ(Chr(saber, 1, "max_hp"), 1150);
  EXPECT_EQ(Chr(saber, 2, "max_hp"), 1000);
  EXPECT_EQ(Chr(saber, 3, "max_hp"), 600);

  // The blue beacon: the cove with the site's music and group 7; the girl joins with her powder.
  std::string blue = ReadFile(shots + "bluelanded.json");
  EXPECT_TRUE(Has(blue, "\"map_no\": 11,")) << blue;
  EXPECT_TRUE(Has(blue, "\"place_name\": \"蒼の入り江\"")) << blue;
  EXPECT_TRUE(Has(blue, "\"track\": \"Fourth\"")) << blue;
  EXPECT_TRUE(Has(blue, "\"encounter\": {\"base\": 26,")) << blue;
  EXPECT_TRUE(Has(blue, "\"group\": 7}")) << blue;
  EXPECT_EQ(StateFlags(blue)[330], 1);
  std::string girl = ReadFile(shots + "girl.json");
  EXPECT_TRUE(Has(girl, "\"party_last\": 4,")) << girl;
  EXPECT_TRUE(Has(girl, "\"name\": \"整備士\"")) << girl;
  EXPECT_EQ(Chr(girl, 4, "max_hp"), 350);
  EXPECT_EQ(StateFlags(girl)[331], 1);
  EXPECT_EQ(StateFlags(girl)[70], 1);
  std::string mender = ReadFile(shots + "bluesaved.json");
  EXPECT_TRUE(Has(mender, "\"place_name\": \"蒼の漁村\"")) << mender;
  EXPECT_TRUE(Has(mender, "\"hint\": \"1番にセーブしました。\"")) << mender;

  // The blue dragon is boss battle 7 and is won; the terminal puts the beacon out with RECOVER.
  std::string blueBattle = BossBattle(log, 7);
  EXPECT_NE(blueBattle.find(" battle start boss 7 33\n"), std::string::npos) << log;
  EXPECT_NE(blueBattle.find(" battle victory exp 1800"), std::string::npos) << blueBattle;
  EXPECT_EQ(StateFlags(ReadFile(shots + "bluewon.json"))[332], 1);
  std::string blueOut = ReadFile(shots + "blueout.json");
  EXPECT_EQ(StateFlags(blueOut)[333], 1);
  EXPECT_EQ(StateFlags(blueOut)[36], 1);

  // Back in the sky, now with group 7, and rested aboard: zize near level 19, no message box.
  std::string blueSky = ReadFile(shots + "bluesky.json");
  EXPECT_TRUE(Has(blueSky, "\"place_name\": \"ミルファーンの空\"")) << blueSky;
  EXPECT_TRUE(Has(blueSky, "\"encounter\": {\"base\": 80, \"countdown\": 80, \"group\": 7}")) << blueSky;
  std::string end = ReadFile(run.work.File("state.json"));
  EXPECT_TRUE(Has(end, "\"place_name\": \"ミルファーンの空\"")) << end;
  EXPECT_TRUE(Has(end, "\"ship\": {\"x\": 644, \"y\": 136, \"mode\": 1,")) << end;
  EXPECT_TRUE(UnexpectedBoxes(end).empty()) << end;
  EXPECT_GE(Chr(end, 0, "level"), 17);
  EXPECT_LE(Chr(end, 0, "level"), 21);
  for (int member = 0; member <= 4; ++member) EXPECT_EQ(Chr(end, member, "hp"), Chr(end, member, "max_hp")) << member;
}

}  // namespace
}  // namespace orun::test
