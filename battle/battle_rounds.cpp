// The rounds of a battle as the game shows them: the player's commands on the battle panels, each
// turn's boxes, poison and sleep, and the round's end.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/round_rules.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/program_end.h"
#include "core/waits.h"
#include "party/magic_panel.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/panels.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

// Set as the playfield's tooltip while the engage panel waits, only when the BattleTooltip flag is
// 1; ActionsBegin clears it.
constexpr const char* kTooltip = "画面をクリックでメニュー画面ON/OFFをします。";
constexpr const char* kHiddenHint = "画面クリックでウィンドウ復帰します。";

CharacterTable& Chr(Game& g) { return g.state.chr; }

size_t Sz(int i) { return static_cast<size_t>(i); }

// A member chooses a command only with no sleep turns left and at least 1 HP; ChooseCommands skips
// everyone else.
bool CanChoose(Game& g, int slot) { return g.battle.SleepTurns[Sz(slot)] == 0 && Chr(g).ChrHP[Sz(slot)] >= 1; }

// The buttons a member has, by character number; laid out from the top under the portrait.
void ShowCommandButtons(Game& g, int no) {
  MainWindow& w = g.win;
  struct Entry {
    CommandButton* button;
    bool shown;
  };
  const Entry entries[] = {
      {w.AttackButton, true},         {w.BattleMagicButton, no == 1 || no == 6},
      {w.DefendButton, true},         {w.SpecialButton, no == 12},
      {w.DragonButton, no == 10 || no == 11}, {w.BombButton, no == 7},
      {w.ChanceButton, no == 13},     {w.TechniqueButton, no == 5},
      {w.BattleCommandBack, true},
  };
  int y = 48;
  for (const Entry& e : entries) {
    e.button->visible = e.shown;
    e.button->enabled = e.shown;
    if (!e.shown) continue;
    e.button->top = y;
    y += 30;
  }
  w.BattleCommandPanel->SetSize(w.BattleCommandPanel->width, y + 6);
}

void HideCommandButtons(Game& g) {
  MainWindow& w = g.win;
  for (CommandButton* b : {w.AttackButton, w.BattleMagicButton, w.DefendButton, w.SpecialButton, w.DragonButton,
                           w.BombButton, w.ChanceButton, w.TechniqueButton, w.BattleCommandBack}) {
    b->visible = false;
  }
}

void ShowCommandPanel(Game& g) {
  int actor = g.state.Actor;
  int no = Chr(g).ChrNo[Sz(actor)];
  MainWindow& w = g.win;
  g.magic.FreeCast = false;
  // The magic list shows the acting member's column only.
  if (no == 1 || no == 6) {
    int column = no == 6 ? 1 : 0;
    w.Caster[Sz(column)]->visible = true;
    w.CasterLabel[Sz(column)]->visible = true;
    w.Caster[Sz(1 - column)]->visible = false;
    w.CasterLabel[Sz(1 - column)]->visible = false;
    w.Caster[Sz(column)]->SetValue(true);
  }
  g.panels.PanelBox = w.BattleCommandPanel;
  OpenPanel(g, PanelId::BattleCommand);
  ShowCommandButtons(g, no);
  char name[8];
  // Clamped to 0..999 so the name is "P" and three digits; e.g. character 7 loads "P007", well
  // inside the 8 bytes.
  std::snprintf(name, sizeof name, "P%03d", std::clamp(no, 0, 999));
  Surface& portrait = LoadNamedPicture(g, name);
  Surface& panel = w.BattleCommandPanel->image;
  // Mask, then picture: the AND with the part 80 pixels down in the portrait picture clears the
  // portrait's shape on the panel, and the OR paints the portrait into it, leaving the panel
  // around it untouched.
  panel.BitBlt(10, 0, 40, 40, portrait, 0, 80, Rop::SrcAnd);
  panel.BitBlt(10, 0, 40, 40, portrait, 0, 0, Rop::SrcPaint);
  ShowPreparedPanel(g, PanelId::BattleCommand);
}

void ShowEngagePanel(Game& g) {
  g.panels.PanelBox = g.win.EngagePanel;
  OpenPanel(g, PanelId::Engage);
  // Arrows held from the walk into the battle (and their repeats) must not choose here: the
  // panel starts from a released keyboard, on 戦う.
  g.state.UiLock = 1;
  WaitAllKeysReleased(g);
  g.ui.SetFocus(g.win.Fight);
}

}  // namespace

// Drops trailing blanks only; a name of blanks, or an empty one, gives an empty string.
std::string Trimmed(const std::string& name) {
  size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

void TakeTurn(Game& g, int actor) {
  PlayOnGame(g, [actor](BattleModel& m, BattleStage& s) { TakeTurn(m, s, actor); });
}

// Loops between the engage panel and the members' command panels until the player retreats or
// every member who can choose has chosen. Going back from the first member who can choose returns
// to the engage panel, and the members start over from slot 0.
CommandChoice GameStage::ChooseCommands(const std::vector<int>& members) {
  Game& g = g_;
  GameState& st = g.state;
  CommandChoice choice;
  for (;;) {
    st.Actor = 0;
    st.FieldMenuOpen = 2;
    g.win.BattleCommandPanel->visible = false;
    ShowEngagePanel(g);
    // Lets PanelToggle hide and show the panel on playfield clicks while the player chooses.
    g.input.BattleMenuWait = 1;
    if (st.Flags[flag::BattleTooltip] == 1) g.win.Playfield->toolTip = kTooltip;
    WaitChoice(g);
    g.win.EngagePanel->visible = false;
    if (st.ChoiceResult == Choice::Retreat) {
      choice.retreat = true;
      return choice;
    }
    bool back = false;
    while (st.Actor <= st.PartyLast) {
      if (!CanChoose(g, st.Actor)) {
        ++st.Actor;
        continue;
      }
      ShowCommandPanel(g);
      // Any other result, such as BackToCommands from the special panel, reopens the same member's
      // command panel.
      for (;;) {
        WaitChoice(g);
        ShowHint(g, "");
        if (st.ChoiceResult == Choice::CommandChosen || st.ChoiceResult == Choice::PreviousMember) break;
        // Back from a list: the command panel again.
        g.panels.PanelBox = g.win.BattleCommandPanel;
        ShowPreparedPanel(g, PanelId::BattleCommand);
      }
      HideCommandButtons(g);
      g.win.BattleCommandPanel->visible = false;
      if (st.ChoiceResult == Choice::CommandChosen) {
        ++st.Actor;
        continue;
      }
      // Back goes to the nearest earlier member who can choose; e.g. with member 1 asleep, back
      // from member 2 goes to member 0.
      int previous = st.Actor - 1;
      while (previous >= 0 && !CanChoose(g, previous)) --previous;
      if (previous < 0) {
        back = true;
        break;
      }
      st.Actor = previous;
    }
    if (back) continue;
    g.win.BattleCommandPanel->visible = false;
    // The panels' buttons wrote each member's command as it was chosen.
    for (int member : members) {
      size_t s = Sz(member);
      choice.commands.push_back({member, g.battle.SlotCommand[s], g.battle.SlotCommandArg[s]});
    }
    return choice;
  }
}

// The top area is saved and restored around the result, so it shows for 1500 ms (scaled by the
// battle-text setting) and then goes.
void GameStage::Retreating(bool away) {
  SaveTop(g_);
  if (away) {
    g_.input.BattleMenuWait = 0;
    ShowName(g_, "撤退した");
  } else {
    ShowName(g_, "撤退失敗！");
    TraceBattle(g_, "retreat failed");
  }
  BattleWait(g_, 1500);
  RestoreTop(g_);
}

// From here no panel is chosen from: playfield clicks no longer toggle, the tooltip goes and the
// command buttons are hidden.
void GameStage::ActionsBegin() {
  g_.input.BattleMenuWait = 0;
  g_.win.Playfield->toolTip.clear();
  HideCommandButtons(g_);
}

void GameStage::TurnBegins(int actor) {
  SaveTop(g_);
  ShowName(g_, Trimmed(g_.state.chr.ChrName[Sz(actor)]));
}

// The screen is saved under the damage box and restored after 800 ms. The boxes, gauges and name
// are then drawn again, so the poisoned member's state shows for another second.
void GameStage::Poisoned(int actor) {
  Game& g = g_;
  ShowAction(g, "毒");
  TraceBattle(g, std::to_string(actor) + " poison " + std::to_string(actor) + " " + std::to_string(g.battle.Damage));
  SaveScreen(g);
  ShowPopup(g, actor, 2);
  BattleWait(g, 800);
  RestoreScreen(g);
  if (actor < 10) DrawStatusBox(g, actor);
  RestoreTop(g);
  DrawStatusStrip(g);
  DrawEnemyGauges(g);
  ShowName(g, Trimmed(g.state.chr.ChrName[Sz(actor)]));
  g.win.Playfield->Refresh();
  BattleWait(g, 1000);
}

void GameStage::Asleep(int actor) {
  ShowAction(g_, "眠り");
  TraceBattle(g_, std::to_string(actor) + " sleep");
  BattleWait(g_, 800);
}

void GameStage::BadCommand() {
  EndWithMessage(g_, "戦闘コマンドエラーです。指定の攻撃法方がありません。", "battle command error");
}

void GameStage::ActionDone() { RedrawAfterAction(g_); }

void GameStage::RoundOver(int round) { TraceBattle(g_, "round " + std::to_string(round)); }

void GameStage::NextRound() {
  SaveScreen(g_);
  DrawEnemyNumbers(g_);
}

// Acts on a playfield click. BattleMenuWait 1 hides the open panel and shows a hint; 2 shows it
// again with the default, cancel and focus from its panel spec. 0, or no panel box, does nothing.
void PanelToggle(Game& g) {
  InputState& in = g.input;
  PictureBox* box = g.panels.PanelBox;
  if (!box) return;
  if (in.BattleMenuWait == 1) {
    box->enabled = false;
    box->visible = false;
    in.BattleMenuWait = 2;
    ShowHint(g, kHiddenHint);
  } else if (in.BattleMenuWait == 2) {
    ShowHint(g, "");
    box->enabled = true;
    box->visible = true;
    box->BringToFront();
    if (const PanelSpec* panel = FindPanelSpec(g.panels.PanelNo)) {
      PanelControls c = ControlsOf(g.win, *panel);
      g.win.Main.defaultButton = c.deflt;
      g.win.Main.cancelButton = c.cancel;
      if (c.focus) g.ui.SetFocus(c.focus);
    }
    in.BattleMenuWait = 1;
  }
}

// Each handler writes the current member's command into the slot tables and sets ChoiceResult,
// which ChooseCommands reads after WaitChoice. The codes are 1 attack, 2 magic, 5 defend, 6
// special, 8 dragon, 9 bomb and 13 technique; HitOnTarget reads 1 as a blow and 5 as guarding.
void WireBattlePanels(Game& g) {
  MainWindow& w = g.win;
  auto unlocked = [&g] { return g.state.UiLock == 0; };
  w.Fight->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = Choice::Fight;
  };
  w.Retreat->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = Choice::Retreat;
  };
  auto command = [&g, unlocked](uint8_t code) {
    return [&g, unlocked, code] {
      if (!unlocked()) return;
      size_t a = Sz(g.state.Actor);
      g.battle.SlotCommand[a] = code;
      // The dragon's argument is 1 for character 10 and 2 for anyone else.
      if (code == 8) g.battle.SlotCommandArg[a] = g.state.chr.ChrNo[a] == 10 ? 1 : 2;
      g.state.ChoiceResult = Choice::CommandChosen;
    };
  };
  w.AttackButton->Click = command(1);
  w.DefendButton->Click = command(5);
  w.BombButton->Click = command(9);
  w.TechniqueButton->Click = command(13);
  w.DragonButton->Click = command(8);
  w.ChanceButton->Click = [&g, unlocked] {
    if (!unlocked()) return;
    // The chance command is left to ChanceCommand on a model built from the game.
    BattleModel model = BattleModelOf(g);
    ChanceCommand(model, g.state.Actor);
    g.state.ChoiceResult = Choice::CommandChosen;
  };
  w.BattleCommandBack->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = Choice::PreviousMember;
  };
  w.BattleMagicButton->Click = [&g, unlocked] {
    if (!unlocked()) return;
    g.battle.SlotCommand[Sz(g.state.Actor)] = 2;
    g.win.BattleCommandPanel->visible = false;
    OpenMagicPanel(g);
  };
  w.SpecialButton->Click = [&g, unlocked] {
    if (!unlocked()) return;
    g.battle.SlotCommand[Sz(g.state.Actor)] = 6;
    g.win.BattleCommandPanel->visible = false;
    ListBox& list = *g.win.SpecialList;
    list.ClearItems();
    const char* names[4] = {"CHKDSK", "DELETE", "RECOVER", "ディスククラッシュ"};
    // Entry i is named when i is 0 or SpecialLevel is at least i + 1; e.g. at level 2 the first
    // two are named and the other two read "No DATA".
    for (int i = 0; i < 4; ++i) list.AddItem(i == 0 || g.state.world.SpecialLevel >= i + 1 ? names[i] : "No DATA");
    // With list memory on, the list starts at the last special used; otherwise nothing is
    // selected.
    list.SetListIndex(g.state.Flags[flag::ListMemory] == 1 ? g.state.SpecialListPos : -1);
    g.panels.PanelBox = g.win.SpecialPanel;
    OpenPanel(g, PanelId::Special);
  };
  w.SpecialList->Click = [&g] {
    const char* hints[4] = {"現在のシステムチェックをします。", "敵を即死させます。", "ダメージを修復します。",
                            "敵を破壊します。"};
    int i = g.win.SpecialList->listIndex;
    if (i >= 0 && i < 4 && (i == 0 || g.state.world.SpecialLevel >= i + 1)) ShowHint(g, hints[i]);
  };
  auto useSpecial = [&g] {
    int i = g.win.SpecialList->listIndex;
    // Entry i is used only when it is below SpecialLevel and below 4; its argument is i + 1, so 1
    // to 4.
    if (i < 0 || i >= g.state.world.SpecialLevel || i >= 4) return;
    g.battle.SlotCommandArg[Sz(g.state.Actor)] = static_cast<int16_t>(i + 1);
    g.state.SpecialListPos = static_cast<int16_t>(i);
    g.win.SpecialPanel->visible = false;
    ShowHint(g, "");
    g.state.ChoiceResult = Choice::CommandChosen;
  };
  w.SpecialUse->Click = useSpecial;
  w.SpecialList->DblClick = useSpecial;
  w.SpecialBack->Click = [&g] {
    g.win.SpecialPanel->visible = false;
    ShowHint(g, "");
    g.state.ChoiceResult = Choice::BackToCommands;
  };
  WireMagicPanel(g);
}

}  // namespace orun
