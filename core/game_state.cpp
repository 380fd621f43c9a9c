#include "core/game_state.h"

namespace orun {

void ResetGameState(GameState& s) {
  s.Flags.fill(0);
  s.Flags[8] = 70;
  s.Flags[14] = 80;
  s.Flags[17] = 70;
  s.Flags[34] = 70;
  s.Flags[42] = 1;
  s.Flags[81] = 0;
  s.Flags[83] = 1;
  s.Flags[84] = 1;
  s.Flags[86] = 1;
  s.Flags[87] = 0;
  s.Flags[88] = 0;
  s.LastSlot = 0;
  s.world.SpecialLevel = 1;
  s.MidiMode = "1";
  s.TrackName = "Battle";
  s.MagicListPos = {-1, -1};
  s.SaveListPos = -1;
  s.SpecialListPos = -1;
  // zize starts with spells 4 and 5 mastered and 6 and 7 half learned; ラティス knows 1 to 26.
  for (auto& column : s.Mastery) column.fill(0);
  for (int spell = 0; spell <= 28; ++spell) {
    s.Mastery[0][spell] = -1;
    s.Mastery[1][spell] = spell <= 26 ? 10000 : -1;
  }
  s.Mastery[0][4] = 10000;
  s.Mastery[0][5] = 10000;
  s.Mastery[0][6] = 5000;
  s.Mastery[0][7] = 5000;
}

}  // namespace orun
