// The side scenes of the shipped scenario, walked as a player walks them: the villagers, signs,
// doors, rests and logs, second visits and people's words for later stages of the story. Each walk
// (tests/scenes/side_scenes_*.txt) starts from a new game or from a save the game itself makes in a
// small fixture scenario with the party and the flags of that point in the story, played with
// `orun-tool sim` on a copy of the built game folder with seed 1; its log must show the scenario
// lines the walk is there for, and no scenario error may have shown a message box on the way.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scene_game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// One parameter of the test below: a scripted walk, the optional save it starts from, and the
// scenario lines its log must show.
struct Walk {
  // Becomes the test's parameter name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it
  // must be unique among kWalks and usable as a googletest name. It also names the kept log:
  // "TheCastleAtNight" is kept as "side-TheCastleAtNight".
  const char* name;
  // Read through Input and passed whole to the sim as its input script.
  const char* input;       // in tests/scenes
  const char* saveScene;   // lines 2 and 3 of the fixture that saves into slot 1; nullptr: a new game
  // Only read when saveScene is set. The new-game walk leaves it at 0, and it is never checked
  // there.
  int resumeLine;          // the save's resume line, a line of the shipped scenario
  // Checked against a set of the lines run, so order does not matter, a repeated entry is only
  // checked twice, and a line run many times still passes once.
  std::vector<int> lines;  // the side scenes' lines the walk runs
};

// The records of the fixtures are strong enough for every place's battles; the companions are
// those who travel with zize at that point.
const Walk kWalks[] = {
    {"TheVillageBeforeTheElder", "side_scenes_village.txt", nullptr, 0, {7,  17, 18, 19, 26, 28, 32, 33, 38,
                                                                         40, 42, 43, 44, 45, 46, 47, 50, 51,
                                                                         70, 72, 82, 84, 85, 86, 87, 89}},
    {"TheVillageAfterTheElder",
     "side_scenes_village_after_elder.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>40>40>24>24>11>8>9>13>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AJ>1:AP>000>1:AP>101>1:AP>102>1:AP>104>1:AP>105>1:AL>88:B8;\n",
     88,
     {17, 26, 27, 32, 38, 40, 41, 74, 78, 88, 89}},
    {"TheRuinBeforeTheElder",
     "side_scenes_ruin_before_elder.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3:B5>3;\n"
     "3: AF>0>001:AJ>0:AP>000>1:AP>104>1:AL>88:B8;\n",
     88,
     {17, 88, 89, 101}},
    {"TheInnAfterTheDragon",
     "side_scenes_inn_after_dragon.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1"
     ":AP>046>1:AL>88:B8;\n",
     88,
     {86, 88, 200}},
    {"TheDeepForestAfterTheDragon",
     "side_scenes_deep_forest.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1"
     ":AP>046>1:AL>151:B8;\n",
     151,
     {57, 71, 104, 111, 120, 122, 124, 125, 129, 132, 141, 148, 151, 166}},
    {"TheHuntersHutBeforeTheDragon",
     "side_scenes_hunters_hut.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>114>1:AP>046>1:AL>119"
     ":B8;\n",
     119,
     {119, 128}},
    {"TheCastleAndTheRoadAfterActThree",
     "side_scenes_castle_after_act_three.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>3:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1"
     ":AP>046>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1:AP>202>1:AP>203>1:AP>204>1:AP>205>1"
     ":AP>206>1:AP>207>1:AP>210>1:AP>212>1:AL>264:B8;\n",
     264,
     {211, 215, 216, 219, 220, 221, 224, 228, 229, 231, 232, 233, 236, 237, 255,
      256, 257, 258, 259, 264, 266, 271, 276, 277, 279, 292, 293, 294, 299}},
    {"TheCastleAtNight",
     "side_scenes_castle_night.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3:B5>3;\n"
     "3: AF>0>001:AJ>0:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0:AP>104>1:AP>105>1"
     ":AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:AP>046>1:AP>003>2"
     ":AP>005>2:AP>029>1:AP>201>1:AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>207>1:AP>210>1:AL>264"
     ":B8;\n",
     264,
     {227, 231, 236, 238, 248, 255, 256, 264, 267, 271, 278, 299}},
    {"TheSealChamberPastTeresa",
     "side_scenes_vault_night.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3:B5>3;\n"
     "3: AF>0>001:AJ>0:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0:AP>104>1:AP>105>1"
     ":AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1:AP>046>1:AP>003>2"
     ":AP>005>2:AP>029>1:AP>201>1:AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>207>1:AP>210>1:AL>264"
     ":B8;\n",
     264,
     {264, 280, 299}},
    {"TheCastleTownAfterTheAudience",
     "side_scenes_castle_town.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1"
     ":AP>046>1:AP>003>2:AP>005>2:AP>029>1:AP>201>1:AP>202>1:AP>203>1:AP>204>1:AP>207>1:AP>210>1"
     ":AL>218:B8;\n",
     218,
     {218, 226, 231, 244, 299}},
    {"TheFootOfThePass",
     "side_scenes_pass.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AJ>2:BE>2:AZ>1:AP>000>1:AP>002>1:AP>101>1:AP>102>1:AP>103>0"
     ":AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1:AP>113>1:AP>114>1"
     ":AP>046>1:AP>003>2:AP>005>2:AP>201>1:AL>249:B8;\n",
     249,
     {211, 215, 228, 249, 299}},
    {"TheGreenBeaconBeforeItsTerminal",
     "side_scenes_green_beacon.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AL>358:B8;\n",
     358,
     {352, 357, 358, 361, 362, 448}},
    {"TheGreenBeaconOut",
     "side_scenes_green_beacon_out.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AL>358:B8;\n",
     358,
     {306, 327, 328, 329, 350, 352, 355, 358, 359, 360, 362, 364, 366, 369, 448}},
    {"TheBlueBeaconOut",
     "side_scenes_blue_beacon_out.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>036>1:AL>382"
     ":B8;\n",
     382,
     {350, 361, 375, 376, 379, 382, 448}},
    {"TheGoldenBeaconOut",
     "side_scenes_golden_beacon_out.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>800>800>0>0>5>150>150>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>036>1:AP>340>1"
     ":AP>341>1:AP>342>1:AP>343>1:AP>037>1:AL>399:B8;\n",
     399,
     {350, 394, 395, 399, 409}},
    {"TheBlueBeaconBeforeItsTerminal",
     "side_scenes_blue_beacon.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AL>382:B8;\n",
     382,
     {379, 382, 447}},
    {"TheWhiteBeaconInItsStorm",
     "side_scenes_storm.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>036>1:AL>304"
     ":B8;\n",
     304,
     {304, 311, 316, 363, 443, 446}},
    {"TheWhiteBeaconsWasteland",
     "side_scenes_white_beacon.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>036>1:AP>340>1"
     ":AP>341>1:AP>342>1:AP>343>1:AP>037>1:AL>304:B8;\n",
     304,
     {304, 311, 423, 425}},
    {"TheWhiteBeaconsWastelandFromItsLog",
     "side_scenes_white_beacon_log.txt",
     "2: AE>1>zize>173>173>84>84>12>42>40>62>17>8>4>7200>0>0>0>0>0>2>2>3"
     ":AE>12>テリーザ>1150>1150>60>60>7>133>185>60>18>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>6>ラティス>1000>1000>300>300>6>97>175>120>30>0>0>0>0>0>0>0>0>0>0>0"
     ":AE>5>セイバー>600>600>0>0>4>90>120>30>1>0>0>0>0>0>0>0>0>0>0>0:B5>3;\n"
     "3: AF>0>001:AF>1>012:AF>2>006:AF>3>005:AJ>3:AZ>1:AZ>2:BE>3:AP>000>1:AP>002>1:AP>046>1"
     ":AP>101>1:AP>102>1:AP>104>1:AP>105>1:AP>107>1:AP>108>1:AP>109>1:AP>110>1:AP>111>1:AP>112>1"
     ":AP>113>1:AP>114>1:AP>300>1:AP>301>1:AP>302>1:AP>003>2:AP>005>2:AP>027>1:AP>029>1:AP>201>1"
     ":AP>202>1:AP>203>1:AP>204>1:AP>205>1:AP>206>1:AP>207>1:AP>210>1:AP>212>1:AP>320>1:AP>321>1"
     ":AP>322>1:AP>323>1:AP>035>1:AP>324>1:AP>330>1:AP>331>1:AP>332>1:AP>333>1:AP>036>1:AP>340>1"
     ":AP>341>1:AP>342>1:AP>343>1:AP>037>1:AL>424:B8;\n",
     424,
     {424, 425}},
};

using SideScenes = SceneGame;

// The scenario lines a log shows: its lines are `TIME LINE CODE`; battles and events log words.
std::set<int> LinesRun(const std::string& log) {
  // A set, because the same line is logged once per run of it; the caller only asks whether a line
  // ran at all.
  std::set<int> lines;
  // Reads the log row by row; an empty log gives an empty set.
  std::istringstream in(log);
  std::string row;
  while (std::getline(in, row)) {
    // Splits one row into words.
    std::istringstream words(row);
    std::string time, line, code;
    // Rows with fewer than three words are skipped. A row "1200 17 AA" gives time "1200", line
    // "17" and code "AA".
    if (!(words >> time >> line >> code)) continue;
    // Only a second word made of digits alone is a line number. A battle row such as "T battle
    // start boss 1 7" has "battle" there and adds nothing, while "T 88 B8" adds 88.
    if (line.find_first_not_of("0123456789") == std::string::npos) lines.insert(std::stoi(line));
  }
  return lines;
}

// Builds the script's path from ORUN_SOURCE_DIR, so a walk can be named by its bare file name in
// kWalks.
std::string Input(const char* name) {
  // Builds the path to the named script and returns the text ReadFile gives for it.
  return ReadFile(std::string(ORUN_SOURCE_DIR) + "/tests/scenes/" + name);
}

// Has no setup of its own. Each test builds a fresh SideScenes, so no walk sees another walk's
// game folder or save.
class SideScenesTest : public ::testing::TestWithParam<Walk> {};

// Runs one walk from kWalks. It checks, in this order, that the run exits with status 0, that each
// listed line shows up in the log, that the save resumed, that no battle was lost and that no
// unexpected box was left.
TEST_P(SideScenesTest, TheWalkRunsItsSideScenesWithoutAScenarioError) {
  // The Walk from kWalks that this instance was made for.
  const Walk& walk = GetParam();
  // Holds the game folder (game) and the work folder (work) whose files the checks below read.
  SideScenes run;
  // A walk with a saveScene starts from a save made beforehand; one without starts from a new
  // game.
  if (walk.saveScene != nullptr) {
    // Makes the save before the sim runs, so that slot 1 is there for the walk's script to load.
    run.MakeSave(walk.saveScene, walk.resumeLine);
    // A fatal assertion inside MakeSave only returns from MakeSave itself. This line stops the
    // test there, instead of letting the walk run with no save and fail with confusing errors.
    ASSERT_FALSE(HasFatalFailure());
  }
  // The walk runs with seed 1 and writes its log into the work folder. If the exit status is not
  // 0, the tool's stderr.txt is printed, and the checks that need the log are not reached.
  ASSERT_EQ(run.Sim(run.game, Input(walk.input), "--seed 1 --log '" + run.work.File("log.txt") + "'"), 0)
      << ReadFile(run.work.File("stderr.txt"));

  // Read before any checks, so the whole log is available for the line checks and the defeat
  // search below.
  std::string log = ReadFile(run.work.File("log.txt"));
  // Keeps the log under the name "side-" plus the walk's name, so each walk's log can be found by
  // its test name.
  KeepSceneLog(run.work.File("log.txt"), std::string("side-") + walk.name);
  // The scenario line numbers this log shows; LinesRun drops battle and event rows.
  std::set<int> ran = LinesRun(log);
  // EXPECT rather than ASSERT, so every missing line is reported in one run, each naming the
  // script and the line. Because ran is a set, count is either 0 or 1.
  for (int line : walk.lines) EXPECT_EQ(ran.count(line), 1u) << walk.input << ": line " << line << " never ran";
  // Only walks that start from a save have a resume line to check.
  if (walk.saveScene != nullptr) {
    // The resume line showing up in the log means the loaded save went on from there. For
    // TheSealChamberPastTeresa this is 264, which is also in its own list of lines.
    EXPECT_EQ(ran.count(walk.resumeLine), 1u) << "the save did not resume";
  }

  // No battle lost on the way (a loss reloads the last save and the walk would go astray), and no
  // message box: a scenario error shows one.
  EXPECT_EQ(log.find(" battle defeat"), std::string::npos) << walk.input;
  // The state.json left by this run is read here for the box check below.
  std::string end = ReadFile(run.work.File("state.json"));
  // An empty result from UnexpectedBoxes means the run left no box that it counts as unexpected.
  // On failure the whole state is printed, so the box's text can be read.
  EXPECT_TRUE(UnexpectedBoxes(end).empty()) << end;
}

// Makes one test for each kWalks entry, named by its name field, such as
// Walks/SideScenesTest.TheWalkRunsItsSideScenesWithoutAScenarioError/TheCastleAtNight. A single
// walk can be picked with --gtest_filter on that name.
INSTANTIATE_TEST_SUITE_P(Walks, SideScenesTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orun::test
