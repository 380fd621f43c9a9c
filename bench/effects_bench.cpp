// Cost of the effects' drawing: frames per second of the fire spell over three targets and of the
// blast over the whole screen, with the animation waits at 0, against a memcpy of the play area.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/pattern.h"
#include "core/flags.h"
#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "screen/effects.h"

namespace {

using namespace orun;

constexpr size_t kScreen = 600 * 400 * sizeof(Pixel);

struct Battle {
  HeadlessBackend backend;
  Game g{backend, "/nonexistent"};
  Battle() {
    Surfaces& s = g.surf;
    s.LargeScratch = Surface(709, 712);
    s.EffectScratch = Surface(600, 512);
    s.Scratch = Surface(600, 400);
    s.SavedScreen = Surface(600, 400);
    s.Tint = Surface(600, 400, kWhite);
    g.win.Playfield->image = bench::Pattern(600, 400, 3);
    g.win.Playfield->Refresh();
    g.state.Flags[flag::AnimationWait] = 0;
    // Three enemies of the sizes a random battle has.
    const int places[][4] = {{40, 120, 80, 80}, {160, 200, 40, 40}, {240, 280, 80, 40}};
    for (int k = 0; k < 3; ++k) {
      size_t slot = static_cast<size_t>(10 + k);
      g.battle.SlotX[slot] = static_cast<int16_t>(places[k][0]);
      g.battle.SlotY[slot] = static_cast<int16_t>(places[k][1]);
      g.battle.SlotW[slot] = static_cast<int16_t>(places[k][2]);
      g.battle.SlotH[slot] = static_cast<int16_t>(places[k][3]);
      g.state.chr.ChrHP[slot] = 100;
    }
    g.magic.SpellSide = 10;
  }
};

void BM_MemcpyPlayArea(benchmark::State& state) {
  std::vector<char> src(kScreen, 1), dst(kScreen);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kScreen);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kScreen));
}
BENCHMARK(BM_MemcpyPlayArea);

// A whole effect per iteration, with its save, scratch clearing, restore and refresh; `frames`
// is the number of steps it draws and shows.
void RunEffect(benchmark::State& state, int n, int frames) {
  Battle b;
  for (auto _ : state) {
    PlayEffect(b.g, n);
    benchmark::DoNotOptimize(b.g.win.Playfield->front.Pixels().data());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

// Effect 1: ten steps of the flame over each of three targets.
void BM_FireThreeTargets(benchmark::State& state) {
  RunEffect(state, 1, 30);
}
BENCHMARK(BM_FireThreeTargets);

// Effect 21: the whole screen tinted, then 25 steps of a blast growing to 500 x 500.
void BM_NuclearWholeScreen(benchmark::State& state) {
  RunEffect(state, 21, 25);
}
BENCHMARK(BM_NuclearWholeScreen);

}  // namespace
