#include "menus/settings_panel.h"

#include <string>

#include "core/desktop.h"
#include "core/flags.h"
#include "core/game.h"
#include "music/music.h"
#include "screen/panels.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// The flag behind each slider and each option box, in the panel's order.
constexpr int kWaitFlags[4] = {flag::AnimationWait, flag::BattleTextWait, flag::WalkWait, flag::SkyScrollWait};
constexpr int kOptionFlags[8] = {flag::FastDialogue,   flag::FastShip,      flag::ListMemory,
                                 flag::EdgeAssist,     flag::EnemyNumbers,  flag::BattleTooltip,
                                 flag::HarderMonsters, flag::MusicOn};
constexpr int kMusicBox = 7;

void Highlight(Control* control, Label* label) {
  control->GotFocus = [label] { label->transparent = false; };
  control->LostFocus = [label] { label->transparent = true; };
}

// "音楽演奏": on asks for the current piece again (which works out from the music files whether it
// plays); off stops the music until the next piece is asked for.
void MusicBoxClicked(Game& g, int value) {
  if (value == 1) {
    RequestPiece(g, g.state.Flags[flag::MusicPiece]);
    return;
  }
  g.state.Flags[flag::MusicOn] = 1;
  RequestPiece(g, 0);
  g.state.Flags[flag::MusicOn] = 0;
}

}  // namespace

void OpenSettings(Game& g) {
  MainWindow& w = g.win;
  w.CommandMenu->visible = false;
  // Setting a control to a value it does not show raises its handler, as a change by hand would.
  for (int i = 0; i < 4; ++i) {
    int value = g.state.Flags[Sz(kWaitFlags[i])];
    w.WaitSlider[Sz(i)]->SetValue(value);
    w.WaitValue[Sz(i)]->caption = std::to_string(value) + "%";
  }
  for (int i = 0; i < 8; ++i) w.OptionBox[Sz(i)]->SetValue(g.state.Flags[Sz(kOptionFlags[i])] != 0 ? 1 : 0);
  ShowHint(g, "システム変更を行います。");
  g.panels.PanelBox = w.SettingsPanel;
  OpenPanel(g, PanelId::Settings);
}

void WireSettingsPanel(Game& g) {
  MainWindow& w = g.win;
  for (int i = 0; i < 4; ++i) {
    HScrollBar* slider = w.WaitSlider[Sz(i)];
    Label* value = w.WaitValue[Sz(i)];
    int flagNo = kWaitFlags[i];
    slider->Change = [&g, slider, value, flagNo] {
      g.state.Flags[Sz(flagNo)] = static_cast<uint8_t>(slider->value);
      value->caption = std::to_string(slider->value) + "%";
    };
    Highlight(slider, w.WaitTitle[Sz(i)]);
    WalkWithArrows(g, *slider);
    // A click on the title gives the slider the focus.
    w.WaitTitle[Sz(i)]->Click = [&g, slider] { g.ui.SetFocus(slider); };
  }
  for (int i = 0; i < 8; ++i) {
    CheckBox* box = w.OptionBox[Sz(i)];
    int flagNo = kOptionFlags[i];
    box->Click = [&g, box, flagNo, i] {
      g.state.Flags[Sz(flagNo)] = static_cast<uint8_t>(box->value);
      if (i == kMusicBox) MusicBoxClicked(g, box->value);
    };
    Highlight(box, w.OptionLabel[Sz(i)]);
    WalkWithArrows(g, *box);
  }
  w.SettingsHelp->Click = [&g] {
    if (g.state.UiLock == 0) OpenHelp(g);
  };
  w.MusicSettingsButton->Click = [&g] { MusicSettings(g); };
  w.QuitButton->Click = [&g] { QuitConfirmation(g); };
  w.SettingsBack->Click = [&g] {
    if (g.state.UiLock == 1) return;
    g.win.SettingsPanel->visible = false;
    g.panels.PanelBox = g.win.CommandMenu;
    OpenPanel(g, PanelId::CommandMenu);
    ShowHint(g, "");
  };
}

}  // namespace orun
