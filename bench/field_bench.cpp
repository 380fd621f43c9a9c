// Cost of the field's drawing: a whole screen, and one half step of a walking party of five,
// against a plain memcpy of the bytes they move.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/pattern.h"
#include "core/flags.h"
#include "core/game.h"
#include "formats/map_file.h"
#include "platform/headless/headless_backend.h"
#include "screen/map_draw.h"

namespace {

using namespace orun;

constexpr size_t kCell = 40 * 40 * sizeof(Pixel);
constexpr size_t kScreen = 600 * 400 * sizeof(Pixel);

using orun::bench::Pattern;

struct Field {
  HeadlessBackend backend;
  Game g{backend, "/nonexistent"};
  Field() {
    g.surf.TileSheet = Pattern(720, 440, 1);
    g.surf.CleanMap = Surface(600, 400);
    g.surf.Tint = Surface(600, 400, kWhite);
    g.surf.PartySheets = Pattern(160, 960, 2);
    g.win.Playfield->image = Pattern(600, 400, 3);
    uint32_t v = 7;
    for (int16_t& t : g.map.MapTiles) {
      v = v * 1664525u + 1013904223u;
      t = static_cast<int16_t>(TileCode(static_cast<int>((v >> 8) % 18), static_cast<int>((v >> 16) % 11)));
    }
    g.field.ScreenX = 2;
    g.field.ScreenY = 2;
    g.state.PartyLast = 4;
    g.state.Flags[flag::WalkWait] = 0;
    for (int m = 0; m < 5; ++m) {
      g.field.MemberX[m] = static_cast<int16_t>(280 - 40 * m);
      g.field.MemberY[m] = 200;
    }
  }
};

void BM_Memcpy(benchmark::State& state) {
  std::vector<char> src(kScreen, 1), dst(kScreen);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kScreen);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kScreen));
}
BENCHMARK(BM_Memcpy);

// 150 cell copies, the untinted copy into CleanMap and the tint over the whole screen.
void BM_DrawScreen(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    DrawScreen(f.g);
    benchmark::DoNotOptimize(f.g.win.Playfield->image.Pixels().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (150 * kCell + 2 * kScreen)));
}
BENCHMARK(BM_DrawScreen);

// A step of five members is two half steps; each half step erases and tints five cells, draws
// five masks, images and tints, and shows the play area (one screen copy).
void BM_AnimateStepHalf(benchmark::State& state) {
  Field f;
  f.g.map.StepOk = true;
  int dir = 2;
  for (auto _ : state) {
    // Walk back and forth along the row so the party stays on the screen.
    f.g.map.LeaderDir = static_cast<int16_t>(dir);
    AnimateStep(f.g);
    if (f.g.field.MemberX[0] >= 520) dir = 1;
    if (f.g.field.MemberX[0] <= 200) dir = 2;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * (5 * 5 * kCell + kScreen));
}
BENCHMARK(BM_AnimateStepHalf);

}  // namespace
