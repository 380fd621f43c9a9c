// Speed of the copies every frame is made of, against a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/pattern.h"
#include "graphics/surface.h"

namespace {

using orun::Pixel;
using orun::Rop;
using orun::Surface;

// Every surface benchmark works on a 600 x 400 surface; the memcpy baseline also runs at twice
// each side.
constexpr int kW = 600, kH = 400;

using orun::bench::Pattern;

void BM_Memcpy(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * state.range(1) * sizeof(Pixel);
  std::vector<Pixel> src(bytes / sizeof(Pixel), 0x123456), dst(bytes / sizeof(Pixel));
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    // DoNotOptimize and ClobberMemory keep the compiler from dropping or reordering the copy, so
    // each iteration really writes dst.
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Args({kW, kH})->Args({2 * kW, 2 * kH});

void BM_BitBlt(benchmark::State& state) {
  // The same range value, 0 to 6, picks both the raster operation and its label, so kNames must
  // follow the order of Rop's values.
  const Rop rop = static_cast<Rop>(state.range(0));
  Surface dst = Pattern(kW, kH, 1);
  const Surface src = Pattern(kW, kH, 2);
  for (auto _ : state) {
    dst.BitBlt(0, 0, kW, kH, src, 0, 0, rop);
    benchmark::DoNotOptimize(dst.Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * sizeof(Pixel));
  static const char* kNames[] = {"SrcCopy", "SrcAnd", "SrcPaint", "SrcInvert", "MergePaint", "NotSrcCopy", "DstInvert"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_BitBlt)->DenseRange(0, 6);

// A field frame: 150 sprite cells of 40 x 40 drawn with their masks.
void BM_MaskedTiles(benchmark::State& state) {
  Surface dst = Pattern(kW, kH, 3);
  const Surface sheet = Pattern(120, 160, 4);
  for (auto _ : state) {
    for (int i = 0; i < 150; ++i) {
      // Cells fill 15 columns of 40 pixels, so the 150 cells cover the 600 x 400 screen in 10
      // rows: cell 16 lands at (40, 40).
      const int x = (i % 15) * 40, y = (i / 15) * 40;
      const int cell = (i % 3) * 40;
      // The mask from row 80 of the sheet is ANDed in first and the sprite from row 0 ORed over
      // it; cell picks one of the sheet's three 40-pixel columns.
      dst.BitBlt(x, y, 40, 40, sheet, cell, 80, Rop::SrcAnd);
      dst.BitBlt(x, y, 40, 40, sheet, cell, 0, Rop::SrcPaint);
    }
    benchmark::DoNotOptimize(dst.Pixels().data());
    benchmark::ClobberMemory();
  }
  // Bytes count each cell once, though it is drawn twice.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 150 * 40 * 40 * sizeof(Pixel));
}
BENCHMARK(BM_MaskedTiles);

void BM_Stretch2x(benchmark::State& state) {
  Surface dst(2 * kW, 2 * kH);
  const Surface src = Pattern(kW, kH, 5);
  for (auto _ : state) {
    dst.StretchBlt(0, 0, 2 * kW, 2 * kH, src, 0, 0, kW, kH);
    benchmark::DoNotOptimize(dst.Pixels().data());
    benchmark::ClobberMemory();
  }
  // The 2x stretch writes 4 * kW * kH destination pixels, 960000 here.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4 * kW * kH * sizeof(Pixel));
}
BENCHMARK(BM_Stretch2x);


// Clearing a whole screen and filling a rectangle against memset of the same bytes.
void BM_Clear(benchmark::State& state) {
  orun::Surface s(kW, kH);
  for (auto _ : state) {
    s.Clear(orun::Rgb(12, 34, 56));
    benchmark::DoNotOptimize(s.Pixels().data());
  }
  // Counted at four bytes a pixel, the same as the memset baseline.
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_Clear);

void BM_FillRect(benchmark::State& state) {
  orun::Surface s(kW, kH);
  for (auto _ : state) {
    s.FillRect(0, 0, kW, kH, orun::Rgb(12, 34, 56));
    benchmark::DoNotOptimize(s.Pixels().data());
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_FillRect);

void BM_Memset(benchmark::State& state) {
  std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    // The fill byte only sets the amount written; it does not match the colour cleared above.
    std::memset(p.data(), 0x5A, p.size() * 4);
    benchmark::DoNotOptimize(p.data());
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_Memset);

}  // namespace
