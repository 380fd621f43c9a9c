#pragma once
// Panels: every menu, list and dialog is a picture box of the main window opened by number.
#include <string>

namespace orun {

class Game;
class PictureBox;
class Control;

struct PanelSpec {
  int number;
  const char* box;
  const char* focus;   // enabled and focused when shown
  const char* deflt;   // pressed by Enter
  const char* cancel;  // pressed by Escape
  bool prepareOnly;    // opened invisible; the caller draws, then shows it
};

const PanelSpec* FindPanelSpec(int number);

// Opens panel `number` (PanelBox set by the caller, or the panel's own box when none is set).
void OpenPanel(Game& game, int number);
// Shows a panel its caller has prepared.
void ShowPreparedPanel(Game& game, int number);
// Replaces the hint line's text; an empty text leaves the bare bar.
void ShowHint(Game& game, const std::string& text);
// The interface skin and the warm-up pass, once at start-up.
void PrepareInterface(Game& game);
// For panels of check boxes and sliders: the arrows move the focus as they do between buttons
// (Left and Right stay with a slider and move it), and Enter ticks or unticks a focused check box.
void WalkWithArrows(Game& game, Control& control);

}  // namespace orun
