// Act 4 from a save a player would have at boarding エリシオン (the end of act 3), played with
// `orun-tool sim` on a copy of the built game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The party as act 3 leaves it: zize at level 14 with her first two sets of spells, テリーザ with
// DELETE, ラティス, and the flags of acts 1 to 3. The scene saves in slot 1 to resume at line 300,
// the boarding, and ends the program; it is run in a folder of its own and never shipped.
const char* kBoardingSaveScene =
    "2: AE>1>zize>149>149>72>72>12>36>34>53>14>8>4>4550>0>0>0>0>0>2>2>3:"
    "AE>12>テリーザ>300>300>60>60>11>40>40>60>18>0>0>0>0>0>0>0>0>0>0>0:"
    "AE>6>ラティス>280>280>200>200>6>30>40>90>30>0>0>0>0>0>0>0>0>0>0>0:"
    "AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AZ>2:"
    "AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>046>1:AP>107>1:AP>108>1:AP>109>1:"
    "AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:DW>サランスレス城:DX>出航:AL>300:B8;";

struct ActFour : SceneGame {
  ActFour() { MakeSave(kBoardingSaveScene, 300); }
};

std::string Json(const std::string& path) {
  return ReadFile(path);
}
bool Has(const std::string& json, const std::string& text) {
  return json.find(text) != std::string::npos;
}

const std::string kBoarding = ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/act_four_boarding.txt");

TEST(ActFour, BoardingTheShipItsInsideTheCastleAndBackIntoTheSky) {
  ActFour run;
  ASSERT_EQ(run.Sim(run.game, kBoarding, "--seed 1 --log '" + run.work.File("log.txt") + "'"), 0);
  const std::string shots = run.work.File("shots/");

  // Boarded: the ship flies from just south of the castle, with the sky's battles (group 5 on the
  // way to the green beacon) and music.
  std::string sky = Json(shots + "sky.json");
  ASSERT_FALSE(sky.empty());
  EXPECT_TRUE(Has(sky, "\"ship\": {\"x\": 339, \"y\": 186, \"mode\": 1,")) << sky;
  EXPECT_TRUE(Has(sky, "\"encounter\": {\"base\": 80, \"countdown\": 80, \"group\": 5}")) << sky;
  EXPECT_TRUE(Has(sky, "\"track\": \"Erision\"")) << sky;
  EXPECT_EQ(StateFlags(sky)[300], 1);

  // 船内: the bridge, りり found among the crates, and the ship's log offered.
  std::string inside = Json(shots + "inside.json");
  EXPECT_TRUE(Has(inside, "\"place_name\": \"艦橋\"")) << inside;
  EXPECT_TRUE(Has(inside, "\"panels_visible\": [2]")) << inside;
  EXPECT_EQ(StateFlags(inside)[301], 1);
  // Leaving the log with 戻る flies on from the same place.
  std::string again = Json(shots + "skyagain.json");
  EXPECT_TRUE(Has(again, "\"ship\": {\"x\": 339, \"y\": 186, \"mode\": 1,")) << again;
  EXPECT_TRUE(Has(again, "\"hint\": \"セーブがキャンセルされました。\"")) << again;

  // Two steps north: the castle, first through built-in line 319, then line 320 at the gate.
  std::string castle = Json(shots + "castle.json");
  EXPECT_TRUE(Has(castle, "\"map_no\": 9,")) << castle;
  EXPECT_TRUE(Has(castle, "\"screen\": [2, 1]")) << castle;
  EXPECT_TRUE(Has(castle, "\"place_name\": \"城門前\"")) << castle;
  EXPECT_TRUE(Has(castle, "\"encounter\": {\"base\": 0, \"countdown\": 0, \"group\": 0}")) << castle;
  EXPECT_TRUE(Has(castle, "\"track\": \"Third\"")) << castle;
  EXPECT_EQ(StateFlags(castle)[302], 1);
  std::string log = ReadFile(run.work.File("log.txt"));
  EXPECT_NE(log.find(" 319 CE\n"), std::string::npos);

  // Down to the landing field's gangway and aboard again.
  std::string end = Json(run.work.File("state.json"));
  EXPECT_TRUE(Has(end, "\"ship\": {\"x\": 339, \"y\": 181, \"mode\": 1,")) << end;
  EXPECT_TRUE(Has(end, "\"place_name\": \"ミルファーンの空\"")) << end;
  EXPECT_TRUE(UnexpectedBoxes(end).empty()) << end;
  EXPECT_EQ(log.find("battle start"), std::string::npos) << "no battle on this short way";
}

}  // namespace
}  // namespace orun::test
