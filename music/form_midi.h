#pragma once
// The music set-up dialog: GS files, GM files or no music. Shown at the first start and from the
// system settings.
#include "ui/form.h"

namespace orun {

class Game;

class FormMidi {
 public:
  FormMidi(Game& game, bool settings);
  // Shows the dialog modally; the choice is written to Orun.ini when the button is pressed.
  void Run();

  Form form{"FormMidi", 1};
  OptionButton* Option1 = nullptr;  // GS
  OptionButton* Option2 = nullptr;  // GM
  OptionButton* Option3 = nullptr;  // no music
  Label* Label1 = nullptr;
  Label* Label2 = nullptr;
  CommandButton* Command1 = nullptr;

 private:
  Game& game_;
};

}  // namespace orun
