// The later beacons of act 4 from saves a player would have on the way, played with
// `orun-tool sim` on a copy of the built game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The party as the green beacon and the castle's first landing leave it: zize at level 17,
// テリーザ and ラティス with the king's gifts, and セイバー; the save resumes at the blue beacon's
// landing (line 380) and ends the program.
const char* kBlueSaveScene =
    "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3:"
    "AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
    "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:BE>2:AZ>1:AZ>2:"
    "AP>000>1:AP>002>1:AP>046>1:AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:"
    "AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>320>1:AP>321>1:"
    "AP>322>1:AP>323>1:AP>035>1:AP>324>1:DW>エリシオン:DX>艦橋:AL>380:B8;";

struct Beacons : SceneGame {
  Beacons(const char* saveScene, int resumeLine) { MakeSave(saveScene, resumeLine); }
};

bool Has(const std::string& json, const std::string& text) {
  return json.find(text) != std::string::npos;
}

std::string Input(const char* name) {
  return ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/" + name);
}

TEST(ActFourBeacons, TheBlueBeaconTheMechanicGirlTheBlueDragonAndBackIntoTheSky) {
  Beacons run(kBlueSaveScene, 380);
  ASSERT_EQ(run.Sim(run.game, Input("act_four_blue_beacon.txt"), "--seed 1 --log '" + run.work.File("log.txt") + "'"),
            0);
  const std::string shots = run.work.File("shots/");

  // Landed in the cove, with the site's music and its battles.
  std::string landed = ReadFile(shots + "landed.json");
  ASSERT_FALSE(landed.empty());
  EXPECT_TRUE(Has(landed, "\"map_no\": 11,")) << landed;
  EXPECT_TRUE(Has(landed, "\"place_name\": \"蒼の入り江\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"track\": \"Fourth\"")) << landed;
  EXPECT_TRUE(Has(landed, "\"encounter\": {\"base\": 26, \"countdown\": 26, \"group\": 7}")) << landed;
  EXPECT_EQ(StateFlags(landed)[330], 1);

  // The mechanic girl joins in slot 4 with her powder: the special-attack level rises.
  std::string girl = ReadFile(shots + "girl.json");
  EXPECT_TRUE(Has(girl, "\"party_last\": 4,")) << girl;
  EXPECT_TRUE(Has(girl, "\"name\": \"整備士\"")) << girl;
  EXPECT_EQ(StateFlags(girl)[331], 1);
  EXPECT_EQ(StateFlags(girl)[70], 1);

  // The net mender's rest and log before the tower.
  std::string saved = ReadFile(shots + "saved.json");
  EXPECT_TRUE(Has(saved, "\"place_name\": \"蒼の漁村\"")) << saved;
  EXPECT_TRUE(Has(saved, "\"hint\": \"1番にセーブしました。\"")) << saved;
  EXPECT_EQ(StateFlags(saved)[334], 1);

  // The blue dragon is boss battle 7, and it is won with the party's first commands.
  std::string log = ReadFile(run.work.File("log.txt"));
  EXPECT_NE(log.find(" battle start boss 7 33\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" battle victory exp 1800\n"), std::string::npos);
  EXPECT_EQ(log.find(" battle defeat"), std::string::npos);
  EXPECT_EQ(StateFlags(ReadFile(shots + "won.json"))[332], 1);

  // The terminal: the beacon out, its landing closed, RECOVER found.
  std::string out = ReadFile(shots + "out.json");
  EXPECT_EQ(StateFlags(out)[333], 1);
  EXPECT_EQ(StateFlags(out)[36], 1);

  // The circle: back aboard and up into the sky; no message box on the whole way.
  std::string sky = ReadFile(shots + "sky.json");
  EXPECT_TRUE(Has(sky, "\"place_name\": \"ミルファーンの空\"")) << sky;
  EXPECT_TRUE(Has(sky, "\"mode\": 1,")) << sky;
  std::string end = ReadFile(run.work.File("state.json"));
  EXPECT_TRUE(UnexpectedBoxes(end).empty()) << end;
}

}  // namespace
}  // namespace orun::test
