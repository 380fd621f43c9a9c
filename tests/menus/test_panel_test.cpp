// The authors' test panel on the command menu: offered only when the game is started for testing,
// and each of its actions played with the keyboard as an author would.
#include "menus/test_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "menus/command_menu.h"
#include "save/save_load.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// zize (HP 10 of 45, MP 20 of 20, level 1) and テリーザ on an empty map; random battles of group 7
// every third step.
const char* kParty =
    "AE>1>zize>10>45>20>20>12>10>8>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:"
    "AE>12>テリーザ>40>40>24>24>11>8>9>13>1>0>0>0>0>0>0>0>0>0>0>0:AF>1>012:AJ>1";

enum class Switch { None, Option, Ini };

struct Panel {
  GameFixture f;
  Game& g = *f.game;
  std::string end;
  std::vector<std::string> actions;
  Panel(Switch on, const std::string& input, std::map<int, std::string> more = {}, const std::string& party = kParty,
        const std::string& ini = "[DEBUG]\r\nTestPanel=1\r\n") {
    more[2] = "A9>MAP03MG:AC>MAP1:" + party + ":BD>1:AD>X2>Y2:BT>2:AH>X280Y240:AM>3>7:A8;";
    WriteScenario(f.dir.Path(), more);
    WriteMaps(f.dir.Path(), 2);
    if (on == Switch::Ini) std::ofstream(f.dir.File("Orun.ini"), std::ios::app) << ini;
    g.sys.TestPanel = on == Switch::Option;  // what `orun --debug` sets
    g.TraceAction = [this](const std::string& kind, const std::string& a) { actions.push_back(kind + " " + a); };
    f.Input("key Enter\n" + input);
    end = f.Run();
  }
  bool Did(const std::string& prefix) const {
    return std::any_of(actions.begin(), actions.end(), [&](const std::string& a) { return a.rfind(prefix, 0) == 0; });
  }
  std::string Hint() const { return g.panels.HintText; }
  const CharacterTable& chr() const { return g.state.chr; }
};

std::string Keys(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "key " + key + "\n";
  return s;
}

// Digits as the keypad types them (the scripted desktop's only digit keys).
std::string Type(const std::string& digits) {
  std::string s;
  for (char c : digits) s += std::string("key Num") + c + "\n";
  return s;
}

// Escape opens the menu on 魔法; Up wraps round to the last button, テスト; Enter opens the panel
// with the line's box focused. Each row's first box is reached with Down from there.
const std::string kOpen = "key Escape\nkey Up\nkey Enter\n";
// Flags no shipped scene uses: the fixture lines mark with them that they ran.
constexpr size_t kMark = 150, kResumeMark = 151;
const std::string kMarkText = std::to_string(kMark), kResumeMarkText = std::to_string(kResumeMark);
constexpr int kFlagRow = 2, kLevelRow = 5, kHpRow = 7, kBossRow = 10, kRandomRow = 12;
std::string At(int row) {
  return kOpen + Keys("Down", row);
}

TEST(TestPanel, ANormalStartHasNoButtonAndTheMenuAsAlways) {
  Panel normal(Switch::None, "key Escape\nkey Up\n");
  EXPECT_EQ(normal.end, "idle");
  EXPECT_TRUE(normal.g.win.CommandMenu->visible);
  EXPECT_EQ(normal.g.win.TestButton, nullptr);
  EXPECT_EQ(normal.g.win.TestPanel, nullptr);
  EXPECT_EQ(normal.g.win.Main.FindControl("TestButton"), nullptr);
  EXPECT_EQ(normal.g.win.CommandMenu->height, 137);
  EXPECT_EQ(normal.g.win.CommandMenu->Children().size(), 8u);
  // Up from 魔法 wraps round to 閉じる, the menu's last button.
  EXPECT_EQ(normal.g.win.Main.focus, normal.g.win.MenuClose);
  EXPECT_EQ(normal.g.win.TestPanel, nullptr);

  // The switch at 0 (or left out) is a normal start too; a value the game cannot read is told.
  testing::internal::CaptureStderr();
  Panel zero(Switch::Ini, "key Escape\n", {}, kParty, "[DEBUG]\r\nTestPanel=0\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(zero.g.win.TestButton, nullptr);
  testing::internal::CaptureStderr();
  Panel yes(Switch::Ini, "key Escape\n", {}, kParty, "[DEBUG]\r\nTestPanel=yes\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "orun: Orun.ini [DEBUG] TestPanel=yes is not 0 or 1; the test panel stays off\n");
  EXPECT_EQ(yes.g.win.TestButton, nullptr);
}

TEST(TestPanel, TheSwitchOrTheOptionShowsTheButtonAndItOpensThePanel) {
  for (Switch on : {Switch::Option, Switch::Ini}) {
    Panel p(on, "key Escape\nkey Up\n");
    ASSERT_NE(p.g.win.TestButton, nullptr);
    EXPECT_TRUE(p.g.win.TestButton->Shown());
    EXPECT_EQ(p.g.win.TestButton->caption, "テスト");
    EXPECT_EQ(p.g.win.CommandMenu->height, 169);  // a fifth row
    EXPECT_EQ(p.g.win.Main.focus, p.g.win.TestButton);

    Panel open(on, kOpen);
    EXPECT_TRUE(open.g.win.TestPanel->visible);
    EXPECT_FALSE(open.g.win.CommandMenu->visible);
    EXPECT_EQ(open.g.win.Main.focus, open.g.win.TestLineBox);
    EXPECT_EQ(open.Hint(), "作者用のテストパネルです。");
    // zize's values stand in their boxes.
    EXPECT_EQ(open.g.win.TestLevelBox->text, "1");
    EXPECT_EQ(open.g.win.TestHpBox->text, "10");
    EXPECT_EQ(open.g.win.TestMpBox->text, "20");
  }
  // 戻る (Escape) goes back to the menu; a click on the button opens the panel as Enter does.
  Panel back(Switch::Option, kOpen + "key Escape\n");
  EXPECT_FALSE(back.g.win.TestPanel->visible);
  EXPECT_TRUE(back.g.win.CommandMenu->visible);
  EXPECT_EQ(back.Hint(), "");
  Panel click(Switch::Option, "key Escape\nclick 60 148\n");
  EXPECT_TRUE(click.g.win.TestPanel->visible);
}

TEST(TestPanel, NumberBoxesTakeDigitsAndBackspaceAndTheArrowsMoveOn) {
  // The first digit replaces what the box showed; Backspace (and keypad 0) stay with the box and do
  // not cancel the panel.
  Panel p(Switch::Option, At(kLevelRow) + Type("123") + "key Backspace\n" + Type("0") + "key Backspace\n");
  EXPECT_TRUE(p.g.win.TestPanel->visible);
  EXPECT_EQ(p.g.win.TestLevelBox->text, "12");
  // A box holds as many digits as its numbers need: three for a level.
  Panel full(Switch::Option, At(kLevelRow) + Type("98765"));
  EXPECT_EQ(full.g.win.TestLevelBox->text, "987");
  // Up goes back to the previous control, Down on to the next.
  Panel arrows(Switch::Option, At(kLevelRow) + "key Up\n");
  EXPECT_EQ(arrows.g.win.Main.focus, arrows.g.win.TestFlagSet);
  // A click puts the focus in a box.
  Panel click(Switch::Option, kOpen + "click 160 115\n" + Type("7"));
  EXPECT_EQ(click.g.win.Main.focus, click.g.win.TestLevelBox);
  EXPECT_EQ(click.g.win.TestLevelBox->text, "7");
}

TEST(TestPanel, JumpRunsTheLineAsANewSceneAndClosesTheMenu) {
  Panel p(Switch::Option, kOpen + Type("40") + "key Enter\n", {{40, "AP>" + kMarkText + ">7:A8;"}});
  EXPECT_EQ(p.end, "idle");
  EXPECT_EQ(p.g.state.Flags[kMark], 7);
  EXPECT_TRUE(p.Did("menu test jump 40"));
  EXPECT_FALSE(p.g.win.TestPanel->visible);
  EXPECT_FALSE(p.g.win.CommandMenu->visible);
  EXPECT_EQ(p.g.field.FieldActive, FieldMode::Walking);
  EXPECT_EQ(p.g.state.FieldMenuOpen, 0);
  EXPECT_TRUE(p.Did("menu close"));

  // A line the scenario does not have (empty, past its end, or 0) is refused and the panel stays.
  struct Case {
    const char* line;
    const char* hint;
  } refused[] = {
      {"41", "41行はシナリオにありません。"},
      {"9999", "9999行はシナリオにありません。"},
      {"0", "0行はシナリオにありません。"},
      {"", "飛ぶ行の番号を入れて下さい。"},
  };
  for (const Case& c : refused) {
    Panel q(Switch::Option, kOpen + Type(c.line) + "key Enter\n", {{40, "AP>" + kMarkText + ">7:A8;"}});
    EXPECT_EQ(q.Hint(), c.hint) << c.line;
    EXPECT_TRUE(q.g.win.TestPanel->visible) << c.line;
    EXPECT_EQ(q.g.field.FieldActive, FieldMode::Menu) << c.line;
    EXPECT_FALSE(q.Did("menu test jump")) << c.line;
  }
}

TEST(TestPanel, FlagIsSetByNumberAndValueAndBadValuesAreRefused) {
  // The number typed shows the flag's value in the next box; typing there replaces it.
  Panel p(Switch::Option, At(kFlagRow) + Type(kMarkText) + "key Down\n" + Type("9") + "key Enter\n",
          {{40, "AP>" + kMarkText + ">3:A8;"}});
  EXPECT_EQ(p.g.state.Flags[kMark], 9);
  EXPECT_EQ(p.Hint(), "フラグ" + kMarkText + "を9にしました。");
  EXPECT_TRUE(p.g.win.TestPanel->visible);  // the panel stays for the next change

  Panel shown(Switch::Option, At(kFlagRow) + Type(std::to_string(flag::WalkWait)));
  EXPECT_EQ(shown.g.win.TestFlagValueBox->text, std::to_string(shown.g.state.Flags[flag::WalkWait]));

  Panel big(Switch::Option, At(kFlagRow) + Type(kMarkText) + "key Down\n" + Type("256") + "key Enter\n");
  EXPECT_EQ(big.g.state.Flags[kMark], 0);
  EXPECT_EQ(big.Hint(), "フラグの値は 0～255 で入れて下さい。");
  Panel none(Switch::Option, At(kFlagRow) + "key Enter\n");
  EXPECT_EQ(none.Hint(), "フラグの番号は 0～999 で入れて下さい。");
}

TEST(TestPanel, ZizesLevelGrowsHerAsLevelUpsDoAndHpAndMpStayWithinTheirMaxima) {
  // Level 5 from 1: four steps of her gains (HP 8, MP 4, attack 2, defence 2, magic 3).
  Panel p(Switch::Option, At(kLevelRow) + Type("5") + "key Enter\n");
  EXPECT_EQ(p.chr().ChrLevel[0], 5);
  EXPECT_EQ(p.chr().ChrMaxHP[0], 77);
  EXPECT_EQ(p.chr().ChrMaxMP[0], 36);
  EXPECT_EQ(p.chr().ChrAttack[0], 18);
  EXPECT_EQ(p.chr().ChrDefence[0], 16);
  EXPECT_EQ(p.chr().ChrMagic[0], 26);
  EXPECT_EQ(p.chr().ChrExp[0], 500);
  EXPECT_EQ(p.chr().ChrHP[0], 10);
  EXPECT_EQ(p.chr().ChrLevel[1], 1);  // nobody else
  EXPECT_EQ(p.Hint(), "zizeをレベル5にしました（最大ＨＰ77、最大ＭＰ36）。");

  // Then HP and MP within the new maxima.
  std::string both = At(kLevelRow) + Type("5") + "key Enter\n" + Keys("Down", 2) + Type("70") + "key Down\n" +
                     Type("30") + "key Enter\n";
  Panel hpmp(Switch::Option, both);
  EXPECT_EQ(hpmp.chr().ChrHP[0], 70);
  EXPECT_EQ(hpmp.chr().ChrMP[0], 30);
  EXPECT_EQ(hpmp.Hint(), "zizeのＨＰを70、ＭＰを30にしました。");

  // Above a maximum, or no HP at all, is refused and changes nothing; so is a level outside 1-500.
  struct Case {
    std::string input;
    const char* hint;
  } refused[] = {
      {At(kHpRow) + Type("46") + "key Enter\n", "ＨＰは 1～45（最大ＨＰ）で入れて下さい。"},
      {At(kHpRow) + Type("0") + "key Enter\n", "ＨＰは 1～45（最大ＨＰ）で入れて下さい。"},
      {At(kHpRow) + "key Down\n" + Type("21") + "key Enter\n", "ＭＰは 0～20（最大ＭＰ）で入れて下さい。"},
      {At(kLevelRow) + Type("501") + "key Enter\n", "レベルは 1～500 で入れて下さい。"},
      {At(kLevelRow) + Type("0") + "key Enter\n", "レベルは 1～500 で入れて下さい。"},
  };
  for (const Case& c : refused) {
    Panel q(Switch::Option, c.input);
    EXPECT_EQ(q.Hint(), c.hint) << c.input;
    EXPECT_EQ(q.chr().ChrHP[0], 10) << c.input;
    EXPECT_EQ(q.chr().ChrMP[0], 20) << c.input;
    EXPECT_EQ(q.chr().ChrLevel[0], 1) << c.input;
    EXPECT_EQ(q.chr().ChrMaxHP[0], 45) << c.input;
  }

  // Down again: the gains come off and HP follows the maximum down.
  Panel down(Switch::Option, At(kLevelRow) + Type("5") + "key Enter\n" + Keys("Down", 2) + Type("77") + "key Enter\n" +
                                 Keys("Up", 2) + Type("2") + "key Enter\n");
  EXPECT_EQ(down.chr().ChrLevel[0], 2);
  EXPECT_EQ(down.chr().ChrMaxHP[0], 53);
  EXPECT_EQ(down.chr().ChrHP[0], 53);
  EXPECT_EQ(down.g.win.TestHpBox->text, "53");
}

// A party that wins any battle at once, and one that loses it.
const char* kStrong = "AE>1>zize>9999>9999>20>20>99>9999>9999>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0";
const char* kWeak = "AE>1>zize>1>1>0>0>1>1>0>1>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0";

TEST(TestPanel, ABossBattleByNumberStartsAndItsOutcomeReturnsToTheField) {
  // Won in one round: 戦う, the attack, the victory's page and one page for each of three
  // level-ups. The field is back and the menu closed (one more Enter would open it again).
  Panel won(Switch::Option, At(kBossRow) + Type("1") + "key Enter\n" + Keys("Enter", 6), {}, kStrong);
  EXPECT_TRUE(won.Did("menu test boss 1"));
  EXPECT_TRUE(won.Did("battle start boss 1 "));
  EXPECT_TRUE(won.Did("battle victory"));
  EXPECT_EQ(won.g.field.FieldActive, FieldMode::Walking);
  EXPECT_EQ(won.g.field.BossBattle, 0);
  EXPECT_FALSE(won.g.win.CommandMenu->visible);
  EXPECT_FALSE(won.g.win.TestPanel->visible);
  EXPECT_EQ(won.g.state.FieldMenuOpen, 0);

  // Lost after a save: the last save is loaded and its scene resumes, as after any lost battle.
  Panel lost(Switch::Option, "", {{40, "AP>" + kResumeMarkText + ">5:A8;"}}, kWeak);
  lost.f.Input("key Down\nkey Enter\n");
  SaveGame(lost.g, 40);
  ASSERT_EQ(lost.g.state.LastSlot, 1);
  // The menu as Escape opens it on the field: Up and Enter open the panel.
  lost.f.Input("key Up\nkey Enter\n" + Keys("Down", kBossRow) + Type("2") + "key Enter\n" + Keys("Enter", 12));
  lost.g.field.FieldActive = FieldMode::Menu;
  try {
    RunCommandMenu(lost.g);
  } catch (const SimStop&) {
    // the scripted input ran out on the field
  }
  EXPECT_TRUE(lost.Did("battle start boss 2 "));
  EXPECT_TRUE(lost.Did("battle defeat"));
  EXPECT_EQ(lost.g.state.Flags[kResumeMark], 5);  // the save's resume line ran
  EXPECT_EQ(lost.g.field.FieldActive, FieldMode::Walking);
  EXPECT_FALSE(lost.g.win.CommandMenu->visible);
  EXPECT_EQ(lost.g.field.BossBattle, 0);

  // A number outside 1-12 is refused.
  Panel none(Switch::Option, At(kBossRow) + Type("13") + "key Enter\n");
  EXPECT_EQ(none.Hint(), "ボスの番号は 1～12 で入れて下さい。");
  EXPECT_FALSE(none.Did("battle start"));
}

TEST(TestPanel, RandomBattlesHeldBackMeetNobodyUntilTurnedOnAgain) {
  // Off, then the panel and the menu closed: twenty steps back and forth, no battle, no count.
  std::string off = At(kRandomRow) + "key Enter\nkey Escape\nkey Escape\n";
  std::string walk;
  for (int i = 0; i < 10; ++i) walk += "key Right\nkey Left\n";
  Panel p(Switch::Option, off + walk);
  EXPECT_TRUE(p.g.field.RandomBattlesOff);
  EXPECT_EQ(p.g.win.TestNoRandom->value, 1);
  EXPECT_FALSE(p.Did("battle start"));
  EXPECT_EQ(p.g.field.EncounterCountdown, 3);
  EXPECT_EQ(p.g.field.MemberX[0], 280);  // it did walk
  EXPECT_EQ(p.g.field.MemberDir[0], 1);

  // The panel opened again shows the box ticked; unticked, the second step meets group 7.
  Panel again(Switch::Option,
              off + walk + At(kRandomRow) + "key Enter\nkey Escape\nkey Escape\n" + "key Right\nkey Left\n");
  EXPECT_FALSE(again.g.field.RandomBattlesOff);
  EXPECT_TRUE(again.Did("battle start group 7 "));
  EXPECT_TRUE(again.Did("menu test random on"));
}

TEST(TestPanel, RandomBattlesHeldBackAreNotWrittenIntoASave) {
  // The same game saved with random battles held back and without: the slot's files are the same.
  Panel off(Switch::Option, At(kRandomRow) + "key Enter\nkey Escape\nkey Escape\n", {{40, "A8;"}});
  Panel on(Switch::Option, "key Escape\nkey Escape\n", {{40, "A8;"}});
  ASSERT_TRUE(off.g.field.RandomBattlesOff);
  ASSERT_FALSE(on.g.field.RandomBattlesOff);
  for (Panel* p : {&off, &on}) {
    p->f.Input("key Down\nkey Enter\n");
    SaveGame(p->g, 40);
    ASSERT_EQ(p->g.state.LastSlot, 1);
  }
  for (const char* name : {"PARTY1.DAT", "CHR1.DAT"}) {
    std::string saved = ReadFile(off.f.dir.File(name));
    EXPECT_FALSE(saved.empty()) << name;
    EXPECT_EQ(saved, ReadFile(on.f.dir.File(name))) << name;
  }
}

}  // namespace
}  // namespace orun::test
