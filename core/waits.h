#pragma once
// The waits every animation, walk, message and effect of the game is paced with. Blocking waits
// deliver no event; pumping waits deliver pending events (handlers may run inside them).
#include <cstdint>
#include <functional>

namespace orun {

class Game;

// ms scaled by a percentage byte in single precision, rounded half to even.
int Scale(int ms, int percent);

void WaitAnimation(Game& game, int ms);   // blocking, scaled by the setting flag::AnimationWait
void WaitBattleText(Game& game, int ms);  // blocking, scaled by the setting flag::BattleTextWait
void WaitSkyScroll(Game& game, int ms);   // blocking, scaled by the setting flag::SkyScrollWait
void WaitBlocking(Game& game, int ms);    // blocking, unscaled
void WaitPumping(Game& game, int ms);     // pumping, unscaled
void FrameClockStart(Game& game);
void FrameWait(Game& game, int ms);
void FrameWaitWalk(Game& game, int base);
void WaitCue(Game& game);
// Pumps events, sleeping whenever none is pending, until `answered` holds after a pump.
void WaitUntil(Game& game, const std::function<bool()>& answered);
// Sets ChoiceResult to None and pumps events until a handler answers.
void WaitChoice(Game& game);

// Delivers the pending events once (no waiting).
void PumpEvents(Game& game);
// Pumps once, and if nothing was pending sleeps until the next event, timer tick or `deadline`.
void PumpOrSleep(Game& game, uint32_t deadline);

}  // namespace orun
