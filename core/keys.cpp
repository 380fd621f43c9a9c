#include "core/keys.h"

#include "core/game.h"
#include "core/waits.h"

namespace orun {

void FlushKeys(Game& g) {
  for (int k : kGameKeys) g.backend.QueryKey(k);
}

namespace {

template <size_t N>
bool AnyReads(Game& g, const std::array<int, N>& keys) {
  bool any = false;
  for (int k : keys) any = g.backend.QueryKey(k) || any;  // query every key, as each query clears its mark
  return any;
}

// The loop polls the keys between batches of events; it sleeps briefly rather than spinning.
constexpr uint32_t kPollSlice = 10;

}  // namespace

void WaitKeysReleased(Game& g) {
  FlushKeys(g);
  for (;;) {
    bool held = AnyReads(g, kConfirmCancelKeys);
    PumpEvents(g);
    if (!held) break;
    g.backend.WaitEvent(g.ui.NextTimerDue(g.backend.Now() + kPollSlice));
  }
  g.state.UiLock = 0;
}

void WaitAllKeysReleased(Game& g) {
  FlushKeys(g);
  for (;;) {
    bool held = AnyReads(g, kConfirmCancelKeys);
    held = AnyReads(g, kDirectionKeys) || held;
    PumpEvents(g);
    if (!held) break;
    g.backend.WaitEvent(g.ui.NextTimerDue(g.backend.Now() + kPollSlice));
  }
  g.state.UiLock = 0;
}

void InjectKey(Game& g, int key) {
  g.backend.InjectKey(key);
}

}  // namespace orun
