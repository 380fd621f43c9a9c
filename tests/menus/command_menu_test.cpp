// The command menu on the field, played with the keyboard: magic cast in the field and its
// refusals, the status screen, formation, the system settings, loading from the menu and the
// ship's inside.
#include "menus/command_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "save/save_load.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// zize (HP 10 of 45, MP 20), テリーザ (HP 0 of 40) and ラティス (full, MP 80) on an empty map.
const char* kParty =
    "AE>1>zize>10>45>20>20>12>10>8>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:"
    "AE>12>テリーザ>0>40>24>24>11>8>9>13>1>0>0>0>0>0>0>0>0>0>0>0:AF>1>012:"
    "AE>6>ラティス>64>64>80>80>6>9>10>30>12>0>0>0>0>0>0>0>0>0>0>0:AF>2>006:AJ>2";

struct Menu {
  GameFixture f;
  Game& g = *f.game;
  std::string end;
  std::vector<std::string> actions;
  explicit Menu(const std::string& input, const std::string& setup = "", std::map<int, std::string> more = {},
                const std::string& party = kParty) {
    more[2] = "A9>MAP03MG:AC>MAP1:" + party + ":BD>1:AD>X2>Y2:BT>2:AH>X280Y240:" + setup + "A8;";
    WriteScenario(f.dir.Path(), more);
    WriteMaps(f.dir.Path(), 2);
    std::filesystem::create_directories(f.dir.File("help"));
    std::ofstream(f.dir.File("help/index.html")) << "<html></html>";
    g.TraceAction = [this](const std::string& kind, const std::string& a) { actions.push_back(kind + " " + a); };
    f.Input("key Enter\n" + input);
    end = f.Run();
  }
  const CharacterTable& chr() const { return g.state.chr; }
  std::string Hint() const { return g.panels.HintText; }
};

// kParty with zize's record replaced.
std::string WithZize(const std::string& zize) {
  std::string party = kParty;
  return "AE>1>zize>" + zize + party.substr(party.find(":AF>0>001"));
}

std::string Keys(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "key " + key + "\n";
  return s;
}

// Escape opens the menu with 魔法 focused; Enter opens the magic panel; Down n times selects
// spell n; Enter is 使う.
std::string Cast(int spell) { return "key Escape\nkey Enter\n" + Keys("Down", spell) + "key Enter\n"; }

TEST(FieldMagic, HealingSpellsHealEveryMemberAndTheOthersAreRefusedWithTheirHint) {
  struct Case {
    const char* what;
    int spell;
    std::string party;
    const char* hint;
    int zizeHp, teriHp, zizeMp;
  } cases[] = {
      {"ヒーリング at 100 % heals all, the fallen too", 4, kParty, "", 40, 30, 19},
      {"スリープ at 100 % is for battle", 5, kParty, "その魔法は現在使えません。", 10, 0, 20},
      {"シールド at 50 % is not mastered", 6, kParty, "その魔法はまだ習得していません。", 10, 0, 20},
      {"a spell zize has not learned does nothing", 12, kParty, "", 10, 0, 20},
      {"not enough MP", 4, WithZize("10>45>0>20>12>10>8>14>1>8>4>0>0>0>0>0>0>2>2>3"), "MPが足りません。", 10, 0, 0},
  };
  for (const Case& c : cases) {
    Menu m(Cast(c.spell), "", {}, c.party);
    EXPECT_EQ(m.end, "idle") << c.what;
    EXPECT_TRUE(m.g.win.MagicPanel->visible) << c.what;  // the panel stays for the next choice
    EXPECT_EQ(m.Hint(), c.hint) << c.what;
    EXPECT_EQ(m.chr().ChrHP[0], c.zizeHp) << c.what;
    EXPECT_EQ(m.chr().ChrHP[1], c.teriHp) << c.what;
    EXPECT_EQ(m.chr().ChrHP[2], 64) << c.what;
    EXPECT_EQ(m.chr().ChrMP[0], c.zizeMp) << c.what;
  }
  // Everybody at full HP: refused before any MP is spent.
  Menu full(Cast(4), "",  {},
            "AE>1>zize>45>45>20>20>12>10>8>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:"
            "AE>12>テリーザ>40>40>24>24>11>8>9>13>1>0>0>0>0>0>0>0>0>0>0>0:AF>1>012:AJ>1");
  EXPECT_EQ(full.Hint(), "ＨＰは現在最大値です。");
  EXPECT_EQ(full.chr().ChrMP[0], 20);
}

TEST(FieldMagic, RatisCastsFromHerOwnColumnAndMPOnceHerOptionIsShown) {
  // Right on the list switches to ラティス's column (27 lines); her ヒーリング 8 is spell 10.
  Menu m("key Escape\nkey Enter\nkey Right\n" + Keys("Down", 10) + "key Enter\n", "AP>46>1:");
  EXPECT_TRUE(m.g.win.Caster[1]->visible);
  EXPECT_TRUE(m.g.win.Caster[1]->value);
  EXPECT_EQ(m.g.win.SpellList->items.size(), 27u);
  EXPECT_EQ(m.chr().ChrHP[0], 45);
  EXPECT_EQ(m.chr().ChrHP[1], 40);
  EXPECT_EQ(m.chr().ChrMP[2], 72);
  EXPECT_EQ(m.chr().ChrMP[0], 20);

  // Without the flag only zize's option is there, and the list has all 28 lines.
  Menu zize("key Escape\nkey Enter\nkey Right\n");
  EXPECT_FALSE(zize.g.win.Caster[1]->visible);
  EXPECT_TRUE(zize.g.win.Caster[0]->value);
  EXPECT_EQ(zize.g.win.SpellList->items.size(), 28u);
}

TEST(FieldMagic, TheListReopensAtTheLineLastUsedUnlessTheSettingIsOff) {
  // Heal (line 4), back to the menu, magic again: line 4 is selected.
  std::string again = Cast(4) + "key Escape\nkey Enter\n";
  Menu memory(again);
  EXPECT_EQ(memory.g.win.SpellList->listIndex, 3);
  // リスト位置記憶 (the third box: three times Up from ヘルプ) unticked in the settings.
  Menu off(Cast(4) + "key Escape\n" + Keys("Right", 3) + "key Enter\n" + Keys("Up", 3) +
           "key Enter\nkey Escape\nkey Enter\n");
  EXPECT_EQ(off.g.state.Flags[flag::ListMemory], 0);
  EXPECT_TRUE(off.g.win.MagicPanel->visible);
  EXPECT_EQ(off.g.win.SpellList->listIndex, -1);
}

TEST(CommandMenu, StatusShowsEachMemberInTurnAndGoesBackToTheMenu) {
  struct Case {
    int nexts;
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {0, "zize", {"レベル_1", "最大ＨＰ_45", "最大ＭＰ_20", "スピード_12", "攻撃力_10", "守備力_8", "魔力_14",
                   "経験値_0", "レベルアップ_50"}},
      {1, "テリーザ", {"レベル_1", "最大ＨＰ_40", "最大ＭＰ_24", "スピード_11", "攻撃力_8", "守備力_9", "魔力_13"}},
      {3, "zize", {}},  // 次へ on the last member comes back to zize
  };
  for (const Case& c : cases) {
    Menu m("key Escape\nkey Right\nkey Enter\n" + Keys("Enter", c.nexts));
    EXPECT_TRUE(m.g.win.StatusPanel->visible) << c.nexts;
    EXPECT_FALSE(m.g.win.CommandMenu->visible) << c.nexts;
    EXPECT_EQ(m.g.win.StatusName->caption.substr(0, std::string(c.name).size()), c.name) << c.nexts;
    if (!c.lines.empty()) {
      EXPECT_EQ(m.g.win.StatusList->items, c.lines) << c.nexts;
    }
  }
  Menu master("key Escape\nkey Right\nkey Enter\n", "", {}, WithZize("10>45>20>20>12>10>8>14>500>8>4>0>0>0>0>0>0>2>2>3"));
  EXPECT_EQ(master.g.win.StatusList->items.back(), "マスターレベル");
  Menu back("key Escape\nkey Right\nkey Enter\nkey Escape\n");
  EXPECT_FALSE(back.g.win.StatusPanel->visible);
  EXPECT_TRUE(back.g.win.CommandMenu->visible);
}

TEST(CommandMenu, FormationIsPickedMemberByMemberAndLeavingEarlyKeepsTheOldOrder) {
  // 隊列 is the third button; 変更する is focused; the first box still to pick has the focus.
  std::string open = "key Escape\n" + Keys("Right", 2) + "key Enter\nkey Enter\n";
  // Entry 2 first, then 0, then 1: places 1, 2, 0.
  Menu picked(open + "key Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\n");
  EXPECT_EQ(picked.g.state.BattleOrder[0], 1);
  EXPECT_EQ(picked.g.state.BattleOrder[1], 2);
  EXPECT_EQ(picked.g.state.BattleOrder[2], 0);
  EXPECT_EQ(picked.g.win.FormationBack->caption, "完了");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(picked.g.win.FormationPick[static_cast<size_t>(i)]->visible);

  // Escape (戻る) after two of three picks: the order stays as it was.
  Menu early(open + "key Down\nkey Down\nkey Enter\nkey Enter\nkey Escape\n");
  EXPECT_EQ(early.g.state.BattleOrder[0], 0);
  EXPECT_EQ(early.g.state.BattleOrder[1], 1);
  EXPECT_EQ(early.g.state.BattleOrder[2], 2);
  EXPECT_TRUE(early.g.win.CommandMenu->visible);

  // One member: the first pick completes the order.
  Menu alone(open + "key Enter\n", "", {}, "AE>1>zize>45>45>20>20>12>10>8>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0");
  EXPECT_EQ(alone.g.win.FormationBack->caption, "完了");
  EXPECT_FALSE(alone.g.menu.OrderEditing);
}

TEST(CommandMenu, ABattleAfterAFormationChangeActsInTheNewOrder) {
  // テリーザ first, then ラティス, then zize; every member attacks the slimes.
  std::string input = "key Escape\n" + Keys("Right", 2) + "key Enter\nkey Enter\n" +
                      "key Down\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Escape\n";
  Menu m(input, "", {}, WithZize("45>45>20>20>12>300>300>14>1>8>4>0>0>0>0>0>0>2>2>3"));
  ASSERT_EQ(m.g.state.BattleOrder[1], 0);
  std::vector<std::string> log;
  m.g.TraceAction = [&](const std::string&, const std::string& a) { log.push_back(a); };
  m.f.Input(Keys("Enter", 10));
  m.g.field.EncounterGroup = 1;
  try {
    StartBattle(m.g);
  } catch (const SimStop&) {
  }
  // The first member's action of round 1 is テリーザ's (entry 1).
  auto first = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.size() > 2 && line[0] >= '0' && line[0] <= '2' && line[1] == ' ';
  });
  ASSERT_NE(first, log.end());
  EXPECT_EQ((*first)[0], '1') << *first;
}

// システム is the fourth button; the panel opens with ヘルプ focused. Up from ヘルプ walks back through
// the five boxes (the fifth first) and then the sliders (the fourth first).
std::string OpenSettings() { return Keys("Right", 3) + "key Enter\n"; }
std::string Settings() { return "key Escape\n" + OpenSettings(); }

// Runs the menu again on the stopped game with new input; the reason the run stopped.
std::string MenuAgain(Menu& m, const std::string& input) {
  m.f.Input(input);
  m.g.field.FieldActive = FieldMode::Menu;
  try {
    RunCommandMenu(m.g);
  } catch (const SimStop& stop) {
    return stop.reason;
  } catch (const ProgramEnd& end) {
    return end.reason;
  }
  return "closed";
}

TEST(SystemSettings, SlidersWriteTheirFlagsAtOnceByKeyboardOrMouse) {
  // The keyboard: eight times Up reaches the battle-text slider, Left takes it down to 0.
  Menu keys(Settings() + Keys("Up", 8) + Keys("Left", 17));
  EXPECT_EQ(keys.g.state.Flags[flag::BattleTextWait], 0);
  EXPECT_EQ(keys.g.win.WaitValue[1]->caption, "0%");
  EXPECT_EQ(keys.g.win.Main.focus, keys.g.win.WaitSlider[1]);
  EXPECT_FALSE(keys.g.win.WaitTitle[1]->transparent);  // the focused slider's title is lit
  EXPECT_TRUE(keys.g.win.WaitTitle[0]->transparent);
  // The mouse: a click on the walking slider's title gives it the focus; Right moves it by 5.
  Menu mouse(Settings() + "click 20 128\nkey Right\nkey Right\n");
  EXPECT_EQ(mouse.g.win.Main.focus, mouse.g.win.WaitSlider[2]);
  EXPECT_EQ(mouse.g.state.Flags[flag::WalkWait], 80);
  EXPECT_EQ(mouse.g.win.WaitValue[2]->caption, "80%");
  EXPECT_EQ(mouse.g.state.Flags[flag::AnimationWait], 70);
  // 戻る brings the menu back with the hint cleared.
  Menu back(Settings() + "key Escape\n");
  EXPECT_TRUE(back.g.win.CommandMenu->visible);
  EXPECT_FALSE(back.g.win.SettingsPanel->visible);
  EXPECT_EQ(back.Hint(), "");
}

TEST(SystemSettings, BoxesTravelWithASaveAndTheHiddenOnesKeepTheirFlags) {
  // ４倍速 (the second box: four times Up from ヘルプ) ticked with Enter, then the menu closed.
  Menu m(Settings() + Keys("Up", 4) + "key Enter\nkey Escape\nkey Escape\n", "", {{40, "A8;"}});
  ASSERT_EQ(m.g.state.Flags[flag::FastShip], 1);
  EXPECT_FALSE(m.g.win.OptionBox[6]->visible);  // 難易度上昇 stays hidden
  m.f.Input("key Down\nkey Enter\n");
  SaveGame(m.g, 40);
  ASSERT_EQ(m.g.state.LastSlot, 1);
  // Unticked again, then slot 1 loaded from the menu (ロード is the fifth button).
  EXPECT_EQ(MenuAgain(m, OpenSettings() + Keys("Up", 4) + "key Enter\nkey Escape\nkey Escape\n"), "closed");
  ASSERT_EQ(m.g.state.Flags[flag::FastShip], 0);
  ASSERT_EQ(m.g.win.OptionBox[1]->value, 0);
  EXPECT_EQ(MenuAgain(m, Keys("Right", 4) + "key Enter\nkey Up\nkey Enter\n"), "closed");
  EXPECT_EQ(m.g.state.Flags[flag::FastShip], 1);
  EXPECT_FALSE(m.g.win.CommandMenu->visible);
  // The panel opened again shows the box ticked.
  EXPECT_EQ(MenuAgain(m, OpenSettings()), "idle");
  EXPECT_EQ(m.g.win.OptionBox[1]->value, 1);
  EXPECT_EQ(m.g.state.Flags[flag::HarderMonsters], 0);
  EXPECT_EQ(m.g.state.Flags[flag::BattleTooltip], 0);
}

TEST(SystemSettings, HelpMusicAndQuit) {
  // ヘルプ opens the help page with the desktop's opener.
  Menu help(Settings() + "key Enter\n");
  ASSERT_EQ(help.f.backend.OpenedDocuments().size(), 1u);
  EXPECT_NE(help.f.backend.OpenedDocuments()[0].find("index.html"), std::string::npos);
  // 音楽設定 is the music dialog again.
  Menu music(Settings() + "key Right\nkey Enter\n");
  ASSERT_FALSE(music.f.backend.Dialogs().empty());
  // ゲーム終了 asks first; OK ends the game.
  Menu quit(Settings() + "key Right\nkey Right\nkey Enter\nanswer ok\n");
  EXPECT_EQ(quit.end, "exit");
  ASSERT_FALSE(quit.f.backend.MessageBoxes().empty());
  EXPECT_EQ(quit.f.backend.MessageBoxes().back().text, "よろしいですか？");
}

TEST(CommandMenu, TheStorysLastObjectiveComesBackWhenTheMenuCloses) {
  // The objective, then a hint without text: the line stays blank until the menu has been open.
  Menu walking("", "DK>北の森へ行こう。:DK>　:");
  EXPECT_EQ(walking.Hint(), "　");
  Menu m("key Escape\nkey Escape\n", "DK>北の森へ行こう。:DK>　:");
  EXPECT_FALSE(m.g.win.CommandMenu->visible);
  EXPECT_EQ(m.Hint(), "北の森へ行こう。");
}

TEST(CommandMenu, LoadCancelledBringsTheMenuBackAndTheSaveAndShipButtonsRunTheirLines) {
  Menu cancelled("key Escape\n" + Keys("Right", 4) + "key Enter\nkey Escape\n");
  EXPECT_TRUE(cancelled.g.win.CommandMenu->visible);
  EXPECT_EQ(cancelled.g.field.FieldActive, FieldMode::Menu);

  // On the world map the menu offers 船内 (the sixth button; セーブ is not there): it closes the
  // menu, leaves the ship and runs line 303.
  Menu ship("key Escape\n" + Keys("Right", 5) + "key Enter\n", "C6:", {{303, "AP>150>3:A8;"}});
  EXPECT_EQ(ship.g.state.Flags[150], 3);
  EXPECT_FALSE(ship.g.state.ShipMode);
  EXPECT_EQ(ship.g.field.ShipHidden, 1);
  EXPECT_FALSE(ship.g.win.CommandMenu->visible);
  EXPECT_FALSE(ship.g.win.ShipInsideButton->visible);
  EXPECT_FALSE(ship.g.win.MenuSaveButton->visible);
  // Where saving is enabled (the core) the menu offers セーブ (the sixth button now): it runs line
  // 449 and the menu stays.
  Menu saving("key Escape\nkey Escape\n", "", {{449, "AP>151>4:A8;"}});
  saving.g.state.world.SaveEnabled = 1;
  EXPECT_EQ(MenuAgain(saving, Keys("Right", 5) + "key Enter\n"), "idle");
  EXPECT_TRUE(saving.g.win.MenuSaveButton->visible);
  EXPECT_EQ(saving.g.state.Flags[151], 4);
  EXPECT_TRUE(saving.g.win.CommandMenu->visible);
  EXPECT_EQ(saving.g.field.FieldActive, FieldMode::Menu);
  // Off the ship there is no 船内.
  Menu walking("key Escape\n");
  EXPECT_FALSE(walking.g.win.ShipInsideButton->visible);
}

// A save made from the menu (in the core) brings the menu back whichever slot it went to: the
// slot's number is no answer of the menu's.
TEST(CommandMenu, ASaveFromTheMenuBringsItBackWhateverTheSlot) {
  for (int slot : {1, 2, 3}) {
    SCOPED_TRACE(slot);
    Menu saving("key Escape\nkey Escape\n", "", {{449, "AL>40:A8;"}});
    saving.g.state.world.SaveEnabled = 1;
    EXPECT_EQ(MenuAgain(saving, Keys("Right", 5) + "key Enter\n@+500 key Down\n" + Keys("Down", slot - 1) + "key Enter\n"), "idle");
    // The list's answer reached the save point (what the write then made of it is the save's own test).
    EXPECT_EQ(saving.Hint().rfind(std::to_string(slot) + "番に", 0), 0u) << saving.Hint();
    EXPECT_TRUE(saving.g.win.CommandMenu->visible);
    EXPECT_EQ(saving.g.field.FieldActive, FieldMode::Menu);
  }
}

}  // namespace
}  // namespace orun::test
