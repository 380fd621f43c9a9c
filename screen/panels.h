#pragma once
// Panels: every menu, list and dialog is a picture box of the main window opened by number.
#include <span>
#include <string>

#include "core/main_window.h"

namespace orun {

class Game;

// A panel and the window's controls it arms when shown, each named by its member of the window.
struct PanelSpec {
  PanelId id;
  PictureBox* MainWindow::*box;
  Control* (*focus)(const MainWindow&);  // enabled and focused when shown
  CommandButton* MainWindow::*deflt;     // pressed by Enter
  CommandButton* MainWindow::*cancel;    // pressed by Escape
  bool prepareOnly;                      // opened invisible; the caller draws, then shows it
};

// The panel's controls in a window; nullptr where the panel has none, or the window has not made
// them (the test panel exists only when offered).
struct PanelControls {
  PictureBox* box = nullptr;
  Control* focus = nullptr;
  CommandButton* deflt = nullptr;
  CommandButton* cancel = nullptr;
};

// Every panel, in the order of their numbers.
std::span<const PanelSpec> PanelSpecs();
const PanelSpec* FindPanelSpec(PanelId id);
PanelControls ControlsOf(const MainWindow& window, const PanelSpec& panel);

// Opens a panel (PanelBox set by the caller, or the panel's own box when none is set).
void OpenPanel(Game& game, PanelId id);
// Shows a panel its caller has prepared.
void ShowPreparedPanel(Game& game, PanelId id);
// Replaces the hint line's text; an empty text leaves the bare bar.
void ShowHint(Game& game, const std::string& text);
// The interface skin and the warm-up pass, once at start-up.
void PrepareInterface(Game& game);
// For panels of check boxes and sliders: the arrows move the focus as they do between buttons
// (Left and Right stay with a slider and move it), and Enter ticks or unticks a focused check box.
void WalkWithArrows(Game& game, Control& control);

}  // namespace orun
