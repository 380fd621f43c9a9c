/*
 * Runs the field's command menu as a loop that reopens the menu panel and waits for a choice until
 * a button sets ChoiceResult to MenuClosed, then restores the playfield from the snapshot taken on
 * entry and returns the field to walking. The button handlers wired below steer that loop through
 * shared state: ChoiceResult ends or repeats it, ShipInsideRequest turns the close into a
 * hand-over to the ship's inside scene, and most handlers ignore clicks while UiLock is 1.
 */
#include "menus/command_menu.h"

#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "field/core_mode.h"
#include "menus/formation_panel.h"
#include "menus/settings_panel.h"
#include "menus/status_panel.h"
#include "menus/test_panel.h"
#include "party/magic_panel.h"
#include "platform/keys.h"
#include "save/save_load.h"
#include "screen/battle_display.h"
#include "screen/panels.h"
#include "screen/sky_view.h"
#include "script/run_script.h"

namespace orun {

namespace {

// The scenario lines the menu hands over to: the save scene, and the ship's inside.
constexpr int kSaveSceneLine = 449;
constexpr int kShipInsideLine = 303;

}  // namespace

// The caller must already have put the field in Menu mode; otherwise nothing happens.
void RunCommandMenu(Game& g) {
  if (g.field.FieldActive != FieldMode::Menu) return;
  if (g.TraceAction) g.TraceAction("menu", "open");
  MainWindow& w = g.win;
  GameState& st = g.state;
  st.FieldMenuOpen = 1;
  // The playfield is copied aside so that everything the menu and its sub-panels draw over it is
  // undone at close.
  g.surf.MenuSnapshot.BitBlt(0, 0, kPlayWidth, kPlayHeight, w.Playfield->image, 0, 0);
  for (Image* arrow : w.EdgeArrows) arrow->visible = false;
  g.script.StopSceneForCore = false;
  // Saving is offered only when SaveEnabled is exactly 1.
  w.MenuSaveButton->visible = st.world.SaveEnabled == 1;
  DrawStatusStrip(g);
  w.Playfield->Refresh();
  w.ShipInsideButton->visible = st.ShipMode;
  g.menu.ShipInsideRequest = false;
  g.field.FieldActive = FieldMode::Menu;
  do {
    // An action may have handed the field elsewhere; whatever took it over must not find the menu
    // still marked open (battle magic would cast as in the field).
    if (g.field.FieldActive != FieldMode::Menu) {
      st.FieldMenuOpen = 0;
      w.CommandMenu->visible = false;
      return;
    }
    // Sub-panels repoint PanelBox at their own panel, so it is set back to the menu on every pass.
    g.panels.PanelBox = w.CommandMenu;
    OpenPanel(g, PanelId::CommandMenu);
    WaitChoice(g);
  } while (st.ChoiceResult != Choice::MenuClosed);

  w.Playfield->image.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.MenuSnapshot, 0, 0);
  w.CommandMenu->visible = false;
  w.ShipInsideButton->visible = false;
  g.field.FieldActive = FieldMode::Walking;
  st.FieldMenuOpen = 0;
  g.ui.SetFocus(w.Playfield);
  if (g.TraceAction) g.TraceAction("menu", "close");
  // This path skips the exits and the key-release wait; the ship markers are hidden and ShipMode
  // cleared before the scene runs.
  if (g.menu.ShipInsideRequest) {
    HideShipMarkers(g);
    g.field.ShipHidden = 1;
    st.ShipMode = false;
    w.Playfield->Refresh();
    RunSceneAt(g, kShipInsideLine);
    return;
  }
  if (st.world.SaveEnabled == 1) ShowExits(g);
  w.Playfield->Refresh();
  // Walking resumes only once every key is up.
  WaitKeysReleased(g);
}

void WireCommandMenu(Game& g) {
  MainWindow& w = g.win;
  w.MagicButton->Click = [&g] { OpenMagicPanelFromMenu(g); };
  // Keypad 2 on 魔法 goes down to 強さ, as the arrows do.
  w.MagicButton->KeyDown = [&g](int key, bool) {
    // Numpad0 + 2 is keypad 2.
    if (key == vk::Numpad0 + 2) g.ui.SetFocus(g.win.StatusButton);
  };
  w.StatusButton->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.CommandMenu->visible = false;
    g.state.Actor = 0;
    ShowStatus(g);
  };
  w.FormationButton->Click = [&g] { OpenFormation(g); };
  w.SettingsButton->Click = [&g] { OpenSettings(g); };
  w.MenuLoadButton->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.CommandMenu->visible = false;
    // A cancelled or failed load sets MenuAgain, so the loop reopens the menu; a successful one
    // ends the loop.
    if (!LoadDialog(g)) {
      g.state.ChoiceResult = Choice::MenuAgain;
      ShowHint(g, "");
    } else {
      g.state.ChoiceResult = Choice::MenuClosed;  // the loaded game has resumed its scene
    }
  };
  w.MenuSaveButton->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.CommandMenu->visible = false;
    RunSceneAt(g, kSaveSceneLine);
    // The save scene may leave the field in another mode, which the loop would take as a hand-over
    // and close the menu, so Menu is set again.
    g.field.FieldActive = FieldMode::Menu;
    DrawStatusStrip(g);
    g.win.Playfield->Refresh();
    g.win.CommandMenu->visible = true;
  };
  w.ShipInsideButton->Click = [&g] {
    if (g.state.UiLock == 1) return;
    // Only recorded here; RunCommandMenu acts on it after its loop ends.
    g.menu.ShipInsideRequest = true;
    g.state.ChoiceResult = Choice::MenuClosed;
  };
  w.MenuClose->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.state.ChoiceResult = Choice::MenuClosed;
    ShowHint(g, g.panels.Objective);
  };
  // One call wires the menu and every panel it leads to.
  WireStatusPanel(g);
  WireFormationPanel(g);
  WireSettingsPanel(g);
  BuildTestPanel(g);
}

}  // namespace orun
