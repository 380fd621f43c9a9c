/*
 * Drives the magic panel for the selected caster. Opening fills the list from that caster's
 * mastery column. Choosing a spell looks it up into the magic state and checks MP. It then either
 * hands the spell to the battle as the actor's command, or, while the field menu is open, casts a
 * healing spell on the whole party.
 */
#include "party/magic_panel.h"

#include <algorithm>

#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "party/magic_catalogue.h"
#include "party/spell_table.h"
#include "platform/keys.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/panels.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

constexpr int kSecondCasterNo = 6;  // ラティス's character number

// A checked option 1 selects mastery column 1; otherwise column 0 is used.
int SelectedCaster(Game& g) { return g.win.Caster[1]->value ? 1 : 0; }

// List index i is spell i+1. The remembered position is restored only when the list-memory flag is
// 1 and the position lies within 0..count-1; otherwise nothing is selected.
void FillSpells(Game& g, int count) {
  ListBox& list = *g.win.SpellList;
  list.ClearItems();
  int column = g.state.MagicUser;
  for (int s = 1; s <= count; ++s) list.AddItem(SpellListLine(g, s, column));
  int memory = g.state.Flags[flag::ListMemory] == 1 ? g.state.MagicListPos[Sz(column)] : -1;
  list.SetListIndex(memory >= 0 && memory < count ? memory : -1);
}

// ラティス's party entry: she casts from her own MP wherever she stands in the party (entry 2 when
// she is not found, as the party is formed in the story).
int SecondCasterEntry(Game& g) {
  for (int m = 0; m <= g.state.PartyLast; ++m) {
    if (g.state.chr.ChrNo[Sz(m)] == kSecondCasterNo) return m;
  }
  return 2;
}

// A healing spell cast from the menu: every member gains the spell's power.
void CastInField(Game& g, int spell) {
  GameState& st = g.state;
  CharacterTable& c = st.chr;
  bool hurt = false;
  // Whether any member in 0..PartyLast is below maximum HP; this decides the NobodyHurt refusal.
  for (int i = 0; i <= st.PartyLast; ++i) hurt = hurt || c.ChrHP[Sz(i)] < c.ChrMaxHP[Sz(i)];
  // Here only a mastery of exactly 10000 counts as learned, while the list needs only something
  // other than -1.
  switch (CheckFieldCast(st.Mastery[Sz(st.MagicUser)][Sz(spell)] == 10000, spell, hurt)) {
    case FieldCast::NotLearned: ShowHint(g, "その魔法はまだ習得していません。"); return;
    case FieldCast::NotHere: ShowHint(g, "その魔法は現在使えません。"); return;
    case FieldCast::NobodyHurt: ShowHint(g, "ＨＰは現在最大値です。"); return;
    case FieldCast::Allowed: break;
  }
  // Use and the back button ignore input while UiLock is 1.
  st.UiLock = 1;
  g.win.MagicPanel->visible = false;
  ShowHint(g, "");
  PartyHealSparkle(g);
  size_t actor = Sz(st.Actor);
  // Pays the cost LookUpSpell set; Use has already checked that the actor's MP covers it.
  c.ChrMP[actor] = static_cast<int16_t>(c.ChrMP[actor] - g.magic.SpellCost);
  SaveScreen(g);
  BattleState& b = g.battle;
  for (int m = 0; m <= st.PartyLast; ++m) {
    size_t i = Sz(m);
    // Popup slots sit 120 px apart in one row: member 2 is at x 250, y 353.
    b.SlotX[i] = static_cast<int16_t>(m * 120 + 10);
    b.SlotY[i] = 353;
    b.SlotW[i] = b.SlotH[i] = 40;
    // Shown is the real gain: power 30 on 95/100 HP shows 5 and leaves 100.
    FieldHeal heal = HealInField(g.magic.SpellPower, c.ChrHP[i], c.ChrMaxHP[i]);
    b.Damage = heal.Shown;
    ShowPopup(g, m, 1);
    c.ChrHP[i] = heal.HPAfter;
  }
  g.win.Playfield->Refresh();
  WaitPumping(g, 700);
  RestoreScreen(g);
  for (int m = 0; m <= st.PartyLast; ++m) DrawStatusBox(g, m);
  g.win.Playfield->Refresh();
  g.panels.PanelBox = g.win.MagicPanel;
  ShowPreparedPanel(g, PanelId::Magic);
}

void Use(Game& g) {
  GameState& st = g.state;
  ListBox& list = *g.win.SpellList;
  // Input is ignored while locked, with nothing selected, or for an unlearned spell (-1).
  if (st.UiLock == 1 || list.listIndex < 0) return;
  int spell = list.listIndex + 1;
  int column = st.MagicUser;
  if (st.Mastery[Sz(column)][Sz(spell)] == -1) return;
  // Remembered per column for FillSpells' list memory.
  st.MagicListPos[Sz(column)] = static_cast<int16_t>(list.listIndex);
  LookUpSpell(g, spell);
  // SpellCost may already be 0 for a runaway cast, or a quarter with the economy flag.
  if (st.chr.ChrMP[Sz(st.Actor)] < g.magic.SpellCost) {
    ShowHint(g, "MPが足りません。");
    return;
  }
  // Outside the field menu, the spell number becomes the actor's command argument and the panel
  // closes with CommandChosen.
  if (st.FieldMenuOpen != 1) {
    g.battle.SlotCommandArg[Sz(st.Actor)] = static_cast<int16_t>(spell);
    g.win.MagicPanel->visible = false;
    st.ChoiceResult = Choice::CommandChosen;
    ShowHint(g, "");
    return;
  }
  CastInField(g, spell);
}

}  // namespace

// Actor is left as the battle set it; all 28 lines are filled for the checked caster.
void OpenMagicPanel(Game& g) {
  g.state.MagicUser = static_cast<uint8_t>(SelectedCaster(g));
  FillSpells(g, 28);
  ShowHint(g, "使用する魔法を選択します。");
  g.panels.PanelBox = g.win.MagicPanel;
  OpenPanel(g, PanelId::Magic);
}

// The panel always starts on caster 0 at entry 0; the second option appears only when the
// SecondCaster flag is 1.
void OpenMagicPanelFromMenu(Game& g) {
  MainWindow& w = g.win;
  GameState& st = g.state;
  if (st.UiLock == 1) return;
  w.CommandMenu->visible = false;
  bool second = st.Flags[flag::SecondCaster] == 1;
  w.Caster[0]->visible = true;
  w.CasterLabel[0]->visible = true;
  w.Caster[1]->visible = second;
  w.CasterLabel[1]->visible = second;
  w.Caster[0]->SetValue(true);
  st.Actor = 0;
  st.MagicUser = static_cast<uint8_t>(SelectedCaster(g));
  FillSpells(g, 28);
  ShowHint(g, "使用する魔法を選択します。");
  g.panels.PanelBox = w.MagicPanel;
  OpenPanel(g, PanelId::Magic);
}

void WireMagicPanel(Game& g) {
  MainWindow& w = g.win;
  // A click shows only the description, and that only for a learned spell; otherwise the hint is
  // blanked.
  w.SpellList->Click = [&g] {
    ListBox& list = *g.win.SpellList;
    int spell = list.listIndex + 1;
    if (list.listIndex < 0 || g.state.Mastery[Sz(g.state.MagicUser)][Sz(spell)] == -1) {
      ShowHint(g, "");
      return;
    }
    ShowHint(g, std::string(SpellOf(spell).Description));
  };
  w.SpellList->DblClick = [&g] { Use(g); };
  // In the field Left and Right switch between the casters shown, so the keyboard reaches both.
  w.SpellList->KeyDown = [&g](int key, bool) {
    auto& casters = g.win.Caster;
    if ((key != vk::Left && key != vk::Right) || g.battle.BattleRunning == 1) return;
    if (!casters[1]->visible) return;
    // Checks whichever option is not checked.
    casters[casters[0]->value ? 1 : 0]->SetValue(true);
  };
  w.SpellUse->Click = [&g] { Use(g); };
  w.MagicBack->Click = [&g] {
    if (g.state.UiLock == 1) return;
    ShowHint(g, "");
    g.win.MagicPanel->visible = false;
    g.state.ChoiceResult = Choice::BackToCommands;
  };
  for (int i = 0; i < 2; ++i) {
    Label* label = w.CasterLabel[Sz(i)];
    w.Caster[Sz(i)]->GotFocus = [label] { label->transparent = false; };
    w.Caster[Sz(i)]->LostFocus = [label] { label->transparent = true; };
    w.Caster[Sz(i)]->Click = [&g] {
      // In battle the list is the acting member's, whatever is clicked.
      if (g.battle.BattleRunning == 1 || !g.win.MagicPanel->visible) return;
      g.state.MagicUser = static_cast<uint8_t>(SelectedCaster(g));
      // Caster 1 acts from her own party entry, so her MP is checked and paid; caster 0 acts from
      // entry 0.
      g.state.Actor = g.state.MagicUser == 1 ? SecondCasterEntry(g) : 0;
      FillSpells(g, 27);
      ShowHint(g, "");
    };
  }
}

}  // namespace orun
