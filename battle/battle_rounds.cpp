// The rounds of a battle: the player's commands on the battle panels, then every character's turn
// in an order that mixes the party (in formation order) with the enemies (at random).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/battle.h"
#include "battle/battle_presenter.h"
#include "battle/battle_rules.h"
#include "battle/battle_turns.h"
#include "battle/damage_rules.h"
#include "battle/monster_catalogue.h"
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

constexpr const char* kTooltip = "画面をクリックでメニュー画面ON/OFFをします。";
constexpr const char* kHiddenHint = "画面クリックでウィンドウ復帰します。";

CharacterTable& Chr(Game& g) { return g.state.chr; }

size_t Sz(int i) { return static_cast<size_t>(i); }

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
  std::snprintf(name, sizeof name, "P%03d", std::clamp(no, 0, 999));
  Surface& portrait = LoadNamedPicture(g, name);
  Surface& panel = w.BattleCommandPanel->image;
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

// The random "？": a command and its argument from one draw of ten.
void ChanceCommand(Game& g) {
  BattleState& b = g.battle;
  size_t a = Sz(g.state.Actor);
  int r = static_cast<int>(g.Random() * 10.0f);
  struct Pick {
    uint8_t command;
    int16_t arg;
  };
  constexpr Pick kPicks[10] = {{9, 0}, {9, 0}, {10, 0}, {12, 2}, {6, 4}, {6, 2}, {2, 28}, {2, 25}, {8, 1}, {8, 2}};
  b.SlotCommand[a] = kPicks[r].command;
  b.SlotCommandArg[a] = kPicks[r].arg;
}

// Retreat: 94 in 100 outside boss battles, never in one. True when the party got away.
bool Retreat(Game& g) {
  BattleState& b = g.battle;
  SaveTop(g);
  float r = g.Random() * 100.0f;
  if (r > 6.0f && g.field.BossBattle == 0) {
    g.input.BattleMenuWait = 0;
    ShowName(g, "撤退した");
    BattleWait(g, 1500);
    RestoreTop(g);
    b.BattleExit = 1;
    return true;
  }
  ShowName(g, "撤退失敗！");
  TraceBattle(g, "retreat failed");
  for (int i = 0; i <= g.state.PartyLast; ++i) b.SlotCommand[Sz(i)] = 5;
  BattleWait(g, 1500);
  RestoreTop(g);
  return false;
}

// The command phase; false when the party has retreated.
bool CommandPhase(Game& g) {
  GameState& st = g.state;
  for (;;) {
    st.Actor = 0;
    st.FieldMenuOpen = 2;
    g.win.BattleCommandPanel->visible = false;
    ShowEngagePanel(g);
    g.input.BattleMenuWait = 1;
    if (st.Flags[flag::BattleTooltip] == 1) g.win.Playfield->toolTip = kTooltip;
    WaitChoice(g);
    g.win.EngagePanel->visible = false;
    if (st.ChoiceResult == 3) return !Retreat(g);
    bool back = false;
    while (st.Actor <= st.PartyLast) {
      if (!CanChoose(g, st.Actor)) {
        ++st.Actor;
        continue;
      }
      ShowCommandPanel(g);
      for (;;) {
        WaitChoice(g);
        ShowHint(g, "");
        if (st.ChoiceResult == 1 || st.ChoiceResult == 2) break;
        // Back from a list: the command panel again.
        g.panels.PanelBox = g.win.BattleCommandPanel;
        ShowPreparedPanel(g, PanelId::BattleCommand);
      }
      HideCommandButtons(g);
      g.win.BattleCommandPanel->visible = false;
      if (st.ChoiceResult == 1) {
        ++st.Actor;
        continue;
      }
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
    return true;
  }
}

void Dispatch(Game& g) {
  BattleState& b = g.battle;
  int actor = g.state.Actor;
  switch (b.SlotCommand[Sz(actor)]) {
    case 1: PhysicalAttack(g); break;
    case 2: CastSpell(g); break;
    case 5: Defend(g); break;
    case 6: DiskOperation(g); break;
    case 7: Flee(g); break;
    case 8: Dragon(g); break;
    case 9: Bomb(g); break;
    case 10: SelfDestruct(g); break;
    case 11: WaveCannon(g); break;
    case 12: GhostCoreProcess(g); break;
    case 13: MeteorSword(g); break;
    default:
      EndWithMessage(g, "戦闘コマンドエラーです。指定の攻撃法方がありません。", "battle command error");
  }
}

void Poison(Game& g, int actor) {
  BattleState& b = g.battle;
  CharacterTable& c = Chr(g);
  size_t a = Sz(actor);
  PoisonTick tick = ResolvePoison(b.PoisonLevel[a], c.ChrHP[a]);
  ShowAction(g, "毒");
  c.ChrHP[a] = tick.HPAfter;
  b.Damage = tick.Damage;
  TraceBattle(g, std::to_string(actor) + " poison " + std::to_string(actor) + " " + std::to_string(tick.Damage));
  SaveScreen(g);
  ShowPopup(g, actor, 2);
  BattleWait(g, 800);
  RestoreScreen(g);
  if (actor < 10) DrawStatusBox(g, actor);
  RestoreTop(g);
  DrawStatusStrip(g);
  DrawEnemyGauges(g);
  ShowName(g, Trimmed(c.ChrName[a]));
  g.win.Playfield->Refresh();
  BattleWait(g, 1000);
}

}  // namespace

void TakeTurn(Game& g, int actor) {
  BattleState& b = g.battle;
  CharacterTable& c = Chr(g);
  size_t a = Sz(actor);
  g.state.Actor = actor;
  SaveTop(g);
  ShowName(g, Trimmed(c.ChrName[a]));
  b.WalkTrail.clear();
  if (b.PoisonLevel[a] != 0) Poison(g, actor);
  if (b.SleepTurns[a] > 0) {
    ShowAction(g, "眠り");
    if (g.Random() * 100.0f > 30.0f) --b.SleepTurns[a];
    TraceBattle(g, std::to_string(actor) + " sleep");
    BattleWait(g, 800);
    return;
  }
  if (actor >= 10) {
    b.MonsterPeekOnly = true;
    EnemyAction act = ChooseEnemyAction(g, actor);
    b.MonsterPeekOnly = false;
    b.SlotCommand[a] = act.Command;
    b.SlotCommandArg[a] = act.Argument;
  }
  b.BattleEnd = 0;
  b.Fell.fill(0);
  Dispatch(g);
}

namespace {

// The action phase of one round; true when the battle is decided.
bool ActionPhase(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = Chr(g);
  g.input.BattleMenuWait = 0;
  g.win.Playfield->toolTip.clear();
  HideCommandButtons(g);
  b.Acted.fill(0);
  b.OrderCursor = 0;
  for (;;) {
    int actor = -1;
    while (actor < 0) {
      int a = static_cast<int>(g.Random() * 20.0f);
      if (a < 10) {
        for (int i = 0; i <= g.state.PartyLast; ++i) {
          if (g.state.BattleOrder[Sz(i)] == b.OrderCursor) {
            ++b.OrderCursor;
            a = i;
            break;
          }
        }
      }
      if (c.ChrHP[Sz(a)] == 0) b.Acted[Sz(a)] = 1;
      if (b.Acted[Sz(a)]) continue;
      b.Acted[Sz(a)] = 1;
      actor = a;
    }
    TakeTurn(g, actor);
    RedrawAfterAction(g);
    KnockOutFallen(g);
    if (EndCheck(g) != 0) return true;
    bool all = true;
    for (size_t s = 0; s < kBattleSlots; ++s) {
      if (c.ChrHP[s] < 1) b.Acted[s] = 1;
      if (!b.Acted[s]) all = false;
    }
    if (all) return false;
  }
}

}  // namespace

std::string Trimmed(const std::string& name) {
  size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

int EndCheck(Game& g) {
  BattleModel model = ModelOf(g);
  return EndCheck(model);
}

void KnockOutFallen(Game& g) {
  BattleModel model = ModelOf(g);
  GameStage stage(g);
  KnockOutFallen(model, stage);
}

void RunRounds(Game& g) {
  BattleState& b = g.battle;
  for (;;) {
    if (!CommandPhase(g)) return;
    if (ActionPhase(g)) return;
    ++b.RoundNo;
    TraceBattle(g, "round " + std::to_string(b.RoundNo));
    if (b.RoundNo == 6 && b.BossNo == 11) {
      b.BattleExit = 2;
      return;
    }
    SaveScreen(g);
    DrawEnemyNumbers(g);
  }
}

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

void WireBattlePanels(Game& g) {
  MainWindow& w = g.win;
  auto unlocked = [&g] { return g.state.UiLock == 0; };
  w.Fight->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = 2;
  };
  w.Retreat->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = 3;
  };
  auto command = [&g, unlocked](uint8_t code) {
    return [&g, unlocked, code] {
      if (!unlocked()) return;
      size_t a = Sz(g.state.Actor);
      g.battle.SlotCommand[a] = code;
      if (code == 8) g.battle.SlotCommandArg[a] = g.state.chr.ChrNo[a] == 10 ? 1 : 2;
      g.state.ChoiceResult = 1;
    };
  };
  w.AttackButton->Click = command(1);
  w.DefendButton->Click = command(5);
  w.BombButton->Click = command(9);
  w.TechniqueButton->Click = command(13);
  w.DragonButton->Click = command(8);
  w.ChanceButton->Click = [&g, unlocked] {
    if (!unlocked()) return;
    ChanceCommand(g);
    g.state.ChoiceResult = 1;
  };
  w.BattleCommandBack->Click = [&g, unlocked] {
    if (unlocked()) g.state.ChoiceResult = 2;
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
    for (int i = 0; i < 4; ++i) list.AddItem(i == 0 || g.state.world.SpecialLevel >= i + 1 ? names[i] : "No DATA");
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
    if (i < 0 || i >= g.state.world.SpecialLevel || i >= 4) return;
    g.battle.SlotCommandArg[Sz(g.state.Actor)] = static_cast<int16_t>(i + 1);
    g.state.SpecialListPos = static_cast<int16_t>(i);
    g.win.SpecialPanel->visible = false;
    ShowHint(g, "");
    g.state.ChoiceResult = 1;
  };
  w.SpecialUse->Click = useSpecial;
  w.SpecialList->DblClick = useSpecial;
  w.SpecialBack->Click = [&g] {
    g.win.SpecialPanel->visible = false;
    ShowHint(g, "");
    g.state.ChoiceResult = 3;
  };
  WireMagicPanel(g);
}

}  // namespace orun
