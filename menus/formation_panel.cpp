/*
 * Lets the player set the party's battle order. OpenFormation draws each member's icon at its
 * current place; the change button clears the icon row and starts editing, and each click on a
 * member's box gives that member the next place, in click order. Editing state lives in MenuState
 * (OrderEditing, NextPlace, NewOrder), and BattleOrder is written only when the last place is
 * taken, so leaving with the back button earlier keeps the old order.
 */
#include "menus/formation_panel.h"

#include <string>

#include "core/game.h"
#include "core/waits.h"
#include "screen/panels.h"

namespace orun {

namespace {

// Member p's pose is at rows p * 160 and its mask at p * 160 + 80, both at column 40; member 2
// uses rows 320 and 400.
constexpr int kSheetBlock = 160;  // one member's rows in the party sheet
constexpr int kIcon = 40;

size_t Sz(int i) { return static_cast<size_t>(i); }

// Member p's icon (the battle pose) at formation place `place` along the panel's top.
void DrawIcon(Game& g, int p, int place) {
  Surface& panel = g.win.FormationPanel->image;
  const Surface& sheet = g.surf.PartySheets;
  // Places step 40 pixels from x = 10: place 0 at 10, place 2 at 90.
  int x = place * kIcon + 10;
  // The mask is ANDed in first, then the pose ORed over it, so the icon is composed onto the panel
  // background.
  panel.BitBlt(x, 8, kIcon, kIcon, sheet, kIcon, p * kSheetBlock + 80, Rop::SrcAnd);
  panel.BitBlt(x, 8, kIcon, kIcon, sheet, kIcon, p * kSheetBlock, Rop::SrcPaint);
}

void Pick(Game& g, int i) {
  GameState& st = g.state;
  MenuState& menu = g.menu;
  MainWindow& w = g.win;
  if (st.UiLock == 1 || !menu.OrderEditing) return;
  // Clicking members 2, 0, 1 gives NewOrder[2] = 0, NewOrder[0] = 1, NewOrder[1] = 2.
  menu.NewOrder[Sz(i)] = static_cast<uint8_t>(menu.NextPlace);
  DrawIcon(g, i, menu.NextPlace);
  PumpEvents(g);
  // Hiding the box keeps a member from taking a second place.
  w.FormationPick[Sz(i)]->visible = false;
  w.FormationName[Sz(i)]->visible = false;
  if (menu.NextPlace < st.PartyLast) {
    ++menu.NextPlace;
    // The keyboard goes on with the next member still to be picked.
    for (int k = 0; k <= st.PartyLast; ++k) {
      if (w.FormationPick[Sz(k)]->visible) {
        g.ui.SetFocus(w.FormationPick[Sz(k)]);
        break;
      }
    }
    return;
  }
  // The order is committed only after every member from 0 to PartyLast has a place.
  for (int p = 0; p <= st.PartyLast; ++p) st.BattleOrder[Sz(p)] = menu.NewOrder[Sz(p)];
  menu.OrderEditing = false;
  w.FormationBack->caption = "完了";
  g.ui.SetFocus(w.FormationBack);
}

}  // namespace

void OpenFormation(Game& g) {
  GameState& st = g.state;
  MainWindow& w = g.win;
  if (st.UiLock == 1) return;
  // All five boxes are hidden and reset whatever the party size, and the names refreshed from the
  // character data.
  for (int i = 0; i < 5; ++i) {
    w.FormationPick[Sz(i)]->visible = false;
    w.FormationName[Sz(i)]->visible = false;
    w.FormationName[Sz(i)]->caption = st.chr.ChrName[Sz(i)];
    w.FormationPick[Sz(i)]->value = 0;
  }
  w.FormationChange->visible = true;
  w.FormationBack->caption = "戻る";
  w.CommandMenu->visible = false;
  g.panels.PanelBox = w.FormationPanel;
  OpenPanel(g, PanelId::Formation);
  // At most five members have boxes and icons.
  for (int p = 0; p <= st.PartyLast && p < 5; ++p) DrawIcon(g, p, st.BattleOrder[Sz(p)]);
  ShowPreparedPanel(g, PanelId::Formation);
  ShowHint(g, "戦闘時の、攻撃の順番を決定します。");
}

void WireFormationPanel(Game& g) {
  MainWindow& w = g.win;
  w.FormationChange->Click = [&g] {
    GameState& st = g.state;
    MainWindow& win = g.win;
    if (st.UiLock == 1) return;
    g.panels.PanelBox = win.FormationPanel;
    OpenPanel(g, PanelId::Formation);  // a clean background: the icon row is empty again
    for (int i = 0; i <= st.PartyLast && i < 5; ++i) {
      win.FormationPick[Sz(i)]->visible = true;
      win.FormationName[Sz(i)]->visible = true;
      win.FormationPick[Sz(i)]->value = 0;
    }
    g.menu.NextPlace = 0;
    st.Actor = 0;
    win.FormationChange->visible = false;
    st.UiLock = 0;
    g.menu.OrderEditing = true;
    g.ui.SetFocus(win.FormationPick[0]);
  };
  for (int i = 0; i < 5; ++i) {
    CheckBox* box = w.FormationPick[Sz(i)];
    Label* name = w.FormationName[Sz(i)];
    box->Click = [&g, i] { Pick(g, i); };
    // The name label is drawn opaque only while its box has focus.
    box->GotFocus = [name] { name->transparent = false; };
    box->LostFocus = [name] { name->transparent = true; };
    WalkWithArrows(g, *box);
  }
  w.FormationBack->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.FormationPanel->visible = false;
    g.panels.PanelBox = g.win.CommandMenu;
    OpenPanel(g, PanelId::CommandMenu);
    ShowHint(g, "");
    // Any places picked so far stay in NewOrder and are never applied.
    g.menu.OrderEditing = false;
  };
}

}  // namespace orun
