#pragma once
// The music set-up dialog: GS files, GM files or no music. Shown at the first start and from the
// system settings.
#include "ui/form.h"

namespace orun {

class Game;

class MusicSetup {
 public:
  MusicSetup(Game& game, bool settings);
  // Shows the dialog modally; the choice is written to Orun.ini when the button is pressed.
  void Run();

  Form form{"MusicSetup", 1};
  OptionButton* UseGS = nullptr;    // GS
  OptionButton* UseGM = nullptr;    // GM
  OptionButton* NoMusic = nullptr;  // no music
  Label* CurrentSetting = nullptr;
  Label* SettingNote = nullptr;
  CommandButton* OkButton = nullptr;

 private:
  Game& game_;
};

}  // namespace orun
