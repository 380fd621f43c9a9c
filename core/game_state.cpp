/*
 * Sets a GameState to its values at program start: all flags are cleared, then the wait, music and
 * option flags get their defaults, the three list positions go back to -1, and both rows of spell
 * mastery are filled.
 */
#include "core/game_state.h"

#include "core/flags.h"

namespace orun {

void ResetGameState(GameState& s) {
  s.Flags.fill(0);
  s.Flags[flag::AnimationWait] = 70;
  s.Flags[flag::BattleTextWait] = 80;
  s.Flags[flag::WalkWait] = 70;
  s.Flags[flag::SkyScrollWait] = 70;
  s.Flags[flag::MusicOn] = 1;
  s.Flags[flag::PartyFacing] = 0;
  s.Flags[flag::ListMemory] = 1;
  s.Flags[flag::EdgeAssist] = 1;
  s.Flags[flag::EnemyNumbers] = 1;
  s.Flags[flag::BattleTooltip] = 0;
  s.Flags[flag::HarderMonsters] = 0;
  s.LastSlot = 0;
  s.world.SpecialLevel = 1;
  s.MidiMode = MusicFiles::GM;
  s.TrackName = "Battle";
  s.MagicListPos = {-1, -1};
  s.SaveListPos = -1;
  s.SpecialListPos = -1;
  // zize starts with spells 4 and 5 mastered and 6 and 7 half learned; ラティス knows 1 to 26.
  for (auto& column : s.Mastery) column.fill(0);
  // Both rows get -1 up to spell 28, except row 1's 10000 up to 26; entries 29 to 49 stay 0 from
  // the fill above.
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
