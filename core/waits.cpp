#include "core/waits.h"

#include <cmath>

#include "core/flags.h"
#include "core/game.h"

namespace orun {

int Scale(int ms, int percent) {
  float factor = static_cast<float>(percent) / 100.0f;
  float scaled = factor * static_cast<float>(ms);
  return static_cast<int>(std::nearbyint(scaled));
}

namespace {

uint32_t Now(Game& g) {
  return g.backend.Now();
}

int32_t Since(Game& g, uint32_t t0) {
  return static_cast<int32_t>(Now(g) - t0);
}

// Pumps events and sleeps until `deadline` (a clock reading) is reached, reading the clock before
// each batch of events as the game's loops do.
void PumpUntil(Game& g, uint32_t t0, int32_t length) {
  for (;;) {
    int32_t t = Since(g, t0);
    PumpEvents(g);
    if (t >= length) return;
    g.backend.WaitEvent(g.ui.NextTimerDue(t0 + static_cast<uint32_t>(length)));
  }
}

}  // namespace

void PumpEvents(Game& g) {
  g.ui.DoEvents();
}

void PumpOrSleep(Game& g, uint32_t deadline) {
  if (g.ui.DoEvents() == 0) g.backend.WaitEvent(g.ui.NextTimerDue(deadline));
}

void WaitBlocking(Game& g, int ms) {
  uint32_t t0 = Now(g);
  // Whatever was drawn straight onto the window shows during the wait.
  g.ui.Present();
  if (ms > 0) g.backend.SleepUntil(t0 + static_cast<uint32_t>(ms));
}

void WaitAnimation(Game& g, int ms) {
  WaitBlocking(g, Scale(ms, g.state.Flags[flag::AnimationWait]));
}
void WaitBattleText(Game& g, int ms) {
  WaitBlocking(g, Scale(ms, g.state.Flags[flag::BattleTextWait]));
}
void WaitSkyScroll(Game& g, int ms) {
  WaitBlocking(g, Scale(ms, g.state.Flags[flag::SkyScrollWait]));
}

void WaitPumping(Game& g, int ms) {
  uint32_t t0 = Now(g);
  if (Since(g, t0) >= ms) return;  // a zero wait processes no event
  PumpUntil(g, t0, ms);
}

void FrameClockStart(Game& g) {
  g.waits.FrameStart = static_cast<int32_t>(Now(g));
  g.waits.FrameTarget = 0;
}

void FrameWait(Game& g, int ms) {
  g.waits.FrameTarget += ms;
  uint32_t start = static_cast<uint32_t>(g.waits.FrameStart);
  if (Since(g, start) > g.waits.FrameTarget) return;  // late: catch up on the next frames
  PumpUntil(g, start, g.waits.FrameTarget);
}

void FrameWaitWalk(Game& g, int base) {
  g.waits.FrameTarget = g.state.Flags[flag::WalkWait] + base;
  PumpUntil(g, static_cast<uint32_t>(g.waits.FrameStart), g.waits.FrameTarget);
}

void WaitCue(Game& g) {
  uint32_t start = static_cast<uint32_t>(g.waits.RollStart);
  if (Since(g, start) >= g.waits.RollTarget) return;
  PumpUntil(g, start, g.waits.RollTarget);
}

void WaitUntil(Game& g, const std::function<bool()>& answered) { g.ui.WaitUntil(answered); }

void WaitChoice(Game& g) {
  g.state.ChoiceResult = Choice::None;
  WaitUntil(g, [&g] { return g.state.ChoiceResult != Choice::None; });
}

}  // namespace orun
