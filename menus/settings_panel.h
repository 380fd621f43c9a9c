#pragma once
// System settings (panel 4): the four waits, the options, help, music settings and leaving the
// game. Every setting lives in the flags, so it travels with a save.
namespace orun {

class Game;

// "システム" on the command menu.
void OpenSettings(Game& game);
// The sliders, boxes, labels and buttons.
void WireSettingsPanel(Game& game);

}  // namespace orun
