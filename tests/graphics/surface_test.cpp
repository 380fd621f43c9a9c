#include "graphics/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace orun {
namespace {

Surface Noise(int w, int h, uint32_t seed) {
  Surface s(w, h);
  uint32_t v = seed;
  for (Pixel& p : s.Pixels()) {
    v = v * 1664525u + 1013904223u;
    p = (v >> 8) & 0xFFFFFF;
  }
  return s;
}

// Distinct colour per source position, so a misplaced pixel shows.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, Rgb(1 + x, 1 + y, 0x80));
  return s;
}

std::set<std::pair<int, int>> Painted(const Surface& s, Pixel background = kBlack) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Get(x, y) != background) out.insert({x, y});
  return out;
}

// ---- raster operations -------------------------------------------------------------------------

struct RopCase {
  Rop rop;
  const char* name;
  Pixel onA;  // result for D = 0x123456, S = 0x0F0F0F
  Pixel onB;  // result for D = 0xF0F0F0, S = 0xFF00FF
};

const RopCase kRopCases[] = {
    {Rop::SrcCopy, "SrcCopy", 0x0F0F0F, 0xFF00FF},       {Rop::SrcAnd, "SrcAnd", 0x020406, 0xF000F0},
    {Rop::SrcPaint, "SrcPaint", 0x1F3F5F, 0xFFF0FF},     {Rop::SrcInvert, "SrcInvert", 0x1D3B59, 0x0FF00F},
    {Rop::MergePaint, "MergePaint", 0xF2F4F6, 0xF0FFF0}, {Rop::NotSrcCopy, "NotSrcCopy", 0xF0F0F0, 0x00FF00},
    {Rop::DstInvert, "DstInvert", 0xEDCBA9, 0x0F0F0F},
};

TEST(SurfaceRop, ExactPixelsForEveryRopInCopyAndStretch) {
  // 19 columns: a vectorised body and a scalar tail both run.
  constexpr int kWidth = 19;
  Surface dst0(kWidth, 1), src(kWidth, 1), srcHalf((kWidth + 1) / 2, 1);
  for (int x = 0; x < kWidth; ++x) {
    dst0.Set(x, 0, x % 2 ? 0xF0F0F0 : 0x123456);
    src.Set(x, 0, x % 2 ? 0xFF00FF : 0x0F0F0F);
  }
  for (const RopCase& c : kRopCases) {
    SCOPED_TRACE(c.name);
    Surface blit = dst0;
    blit.BitBlt(0, 0, kWidth, 1, src, 0, 0, c.rop);
    Surface stretched = dst0;
    stretched.StretchBlt(0, 0, kWidth, 1, src, 0, 0, kWidth, 1, c.rop);
    Surface mirrored = dst0;
    mirrored.StretchBlt(kWidth - 1, 0, -kWidth, 1, src, 0, 0, kWidth, 1, c.rop);
    for (int x = 0; x < kWidth; ++x) {
      const Pixel want = x % 2 ? c.onB : c.onA;
      EXPECT_EQ(blit.Get(x, 0), want) << "BitBlt x=" << x;
      EXPECT_EQ(stretched.Get(x, 0), want) << "StretchBlt x=" << x;
      // The pattern is symmetric over an odd width, so the mirror image must match too.
      EXPECT_EQ(mirrored.Get(x, 0), want) << "mirrored x=" << x;
    }
  }
}

TEST(SurfaceRop, StretchAppliesTheRopToEveryScaledPixel) {
  Surface src(2, 1);
  src.Set(0, 0, 0x0F0F0F);
  src.Set(1, 0, 0xFF00FF);
  for (const RopCase& c : kRopCases) {
    SCOPED_TRACE(c.name);
    Surface dst(4, 2);
    dst.FillRect(0, 0, 2, 2, 0x123456);
    dst.FillRect(2, 0, 2, 2, 0xF0F0F0);
    dst.StretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1, c.rop);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Get(x, y), x < 2 ? c.onA : c.onB) << x << "," << y;
  }
}

// ---- clipping ----------------------------------------------------------------------------------

// The rule: a pixel is copied when both its source and its destination lie inside their surfaces.
Surface ReferenceCopy(Surface dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy) {
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      const long long i = static_cast<long long>(x) - dx, j = static_cast<long long>(y) - dy;
      const long long u = sx + i, v = sy + j;
      if (i >= 0 && j >= 0 && i < w && j < h && u >= 0 && v >= 0 && u < src.Width() && v < src.Height())
        dst.Set(x, y, src.Get(static_cast<int>(u), static_cast<int>(v)));
    }
  return dst;
}

TEST(SurfaceClip, CopiesReachingOverAnyEdgeKeepOnlyTheOverlap) {
  struct Case {
    int dx, dy, w, h, sx, sy;
  };
  const Case cases[] = {
      {0, 0, 5, 4, 0, 0},      // whole source
      {-2, 1, 5, 4, 0, 0},     // off the left of the destination
      {3, -3, 5, 4, 0, 0},     // off the top and right
      {4, 5, 5, 4, 0, 0},      // off the right and bottom
      {1, 1, 5, 4, -2, -1},    // source offsets negative
      {1, 1, 9, 9, 3, 2},      // source runs out on the right and bottom
      {-3, -3, 9, 9, -1, -2},  // everything negative
      {6, 0, 3, 3, 0, 0},      // fully outside on the right
      {0, 0, 3, 3, 5, 0},      // source fully outside
      {0, 0, 0, 3, 0, 0},      // empty width
      {0, 0, 3, -2, 0, 0},     // negative height
      {-2147483000, 0, 2147483647, 2, 0, 0},  // wild numbers do not overflow
  };
  const Surface src = Numbered(5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                    << c.sy);
    Surface dst(6, 7, 0x010101);
    const Surface want = ReferenceCopy(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
    dst.BitBlt(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
    EXPECT_EQ(dst, want);
  }
}

TEST(SurfaceClip, CopyOnTheSameSurfaceReadsTheOriginalPixels) {
  const std::pair<int, int> shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}, {3, -1}, {0, 0}};
  for (Rop rop : {Rop::SrcCopy, Rop::SrcInvert, Rop::SrcPaint}) {
    for (auto [ox, oy] : shifts) {
      SCOPED_TRACE(testing::Message() << "rop " << static_cast<int>(rop) << " shift " << ox << "," << oy);
      Surface s = Noise(12, 10, 7);
      Surface want = s;
      const Surface before = s;
      want.BitBlt(2 + ox, 2 + oy, 8, 6, before, 2, 2, rop);
      s.BitBlt(2 + ox, 2 + oy, 8, 6, s, 2, 2, rop);
      EXPECT_EQ(s, want);
      Surface stretchedWant = before;
      stretchedWant.StretchBlt(1 + ox, 1 + oy, 10, 8, before, 2, 2, 5, 4, rop);
      Surface stretched = before;
      stretched.StretchBlt(1 + ox, 1 + oy, 10, 8, stretched, 2, 2, 5, 4, rop);
      EXPECT_EQ(stretched, stretchedWant);
    }
  }
}

TEST(SurfaceClip, PrimitivesOutsideTheSurfaceDrawOnlyTheirVisiblePart) {
  Surface s(10, 8);
  s.FillRect(-5, -5, 7, 7, kWhite);  // covers 0..1
  EXPECT_EQ(Painted(s).size(), 4u);
  s.Clear(kBlack);
  s.Line(-1000000, 3, 1000000, 3, kWhite);  // far ends, only row 3 visible
  EXPECT_EQ(Painted(s).size(), 10u);
  s.Clear(kBlack);
  s.Circle(5, 4, 2000000000, kWhite);  // the outline passes outside
  s.FilledCircle(-100, -100, 5, kWhite, kWhite);
  s.Box(-3, -3, 20, 20, kWhite, 3);
  EXPECT_TRUE(Painted(s).empty());
  // Absurd pen widths finish quickly and cover what they reach.
  s.Line(2, 2, 3, 3, kWhite, 2147483647);
  s.Circle(2, 2, 3, kWhite, 1.0, 2147483647);
  EXPECT_EQ(Painted(s).size(), 80u);
  s.Clear(kBlack);
  EXPECT_EQ(s.Get(-1, 0), 0u);
  EXPECT_EQ(s.Get(10, 0), 0u);
  s.Set(10, 0, kWhite);
  s.Set(-1, -1, kWhite);
  EXPECT_TRUE(Painted(s).empty());
}

// ---- masks and the tint overlay ----------------------------------------------------------------

TEST(SurfaceMask, AndThenPaintPutsTheSpriteOverTheBackground) {
  // Sprite sheet: image row over mask row. Image black where transparent, mask black where opaque.
  const Pixel r = Rgb(200, 30, 30), g = Rgb(30, 200, 30);
  const Pixel image[3][3] = {{0, r, 0}, {r, g, r}, {0, r, 0}};
  Surface sheet(3, 6);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      sheet.Set(x, y, image[y][x]);
      sheet.Set(x, y + 3, image[y][x] ? kBlack : kWhite);
    }
  const Surface background = Noise(8, 8, 3);
  Surface screen = background;
  screen.BitBlt(4, 2, 3, 3, sheet, 0, 3, Rop::SrcAnd);
  screen.BitBlt(4, 2, 3, 3, sheet, 0, 0, Rop::SrcPaint);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inSprite = x >= 4 && x < 7 && y >= 2 && y < 5 && image[y - 2][x - 4] != 0;
      EXPECT_EQ(screen.Get(x, y), inSprite ? image[y - 2][x - 4] : background.Get(x, y)) << x << "," << y;
    }

  // Erasing: the clean copy goes back and the tint is applied again; a white tint leaves the screen
  // exactly the clean copy.
  const Surface white(8, 8, kWhite);
  screen.BitBlt(4, 2, 3, 3, background, 4, 2);
  screen.BitBlt(4, 2, 3, 3, white, 4, 2, Rop::MergePaint);
  EXPECT_EQ(screen, background);
}

TEST(SurfaceMask, MergePaintWithAColouredOverlaySetsTheInverseBits) {
  const Surface picture = Noise(16, 4, 11);
  Surface tinted = picture;
  tinted.BitBlt(0, 0, 16, 4, Surface(16, 4, kWhite), 0, 0, Rop::MergePaint);
  EXPECT_EQ(tinted, picture);
  const Pixel overlay = Rgb(0xFF, 0xC0, 0x3F);
  tinted.BitBlt(0, 0, 16, 4, Surface(16, 4, overlay), 0, 0, Rop::MergePaint);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(tinted.Pixels()[i], picture.Pixels()[i] | 0x003FC0u);
}

// ---- stretch -----------------------------------------------------------------------------------

TEST(SurfaceStretch, NearestNeighbourScalesAndNegativeExtentsMirror) {
  Surface src(4, 2);
  for (int x = 0; x < 4; ++x) {
    src.Set(x, 0, Rgb(10 * (x + 1), 0, 0));
    src.Set(x, 1, Rgb(0, 10 * (x + 1), 0));
  }
  Surface up(8, 4);
  up.StretchBlt(0, 0, 8, 4, src, 0, 0, 4, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(up.Get(x, y), src.Get(x / 2, y / 2)) << x << "," << y;

  Surface down(2, 1);
  down.StretchBlt(0, 0, 2, 1, src, 0, 0, 4, 2);
  EXPECT_EQ(down.Get(0, 0), src.Get(1, 1));  // sampled at the centre of each 2 x 2 block
  EXPECT_EQ(down.Get(1, 0), src.Get(3, 1));

  // dw = -4 at dx = 4 covers columns 1..4, left to right the source from its right end.
  Surface mirrored(6, 2, kWhite);
  mirrored.StretchBlt(4, 0, -4, 2, src, 0, 0, 4, 2);
  EXPECT_EQ(mirrored.Get(0, 0), kWhite);
  EXPECT_EQ(mirrored.Get(5, 0), kWhite);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(mirrored.Get(x, 0), src.Get(4 - x, 0)) << x;

  // A negative source width mirrors too; both negative cancel out.
  Surface flippedSource(4, 2);
  flippedSource.StretchBlt(0, 0, 4, 2, src, 3, 0, -4, 2);
  Surface both(4, 2);
  both.StretchBlt(3, 1, -4, -2, src, 3, 1, -4, -2);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(flippedSource.Get(x, 0), src.Get(3 - x, 0));
    EXPECT_EQ(both.Get(x, 0), src.Get(x, 0));
    EXPECT_EQ(both.Get(x, 1), src.Get(x, 1));
  }
  // Upside down.
  Surface flipped(4, 2);
  flipped.StretchBlt(0, 1, 4, -2, src, 0, 0, 4, 2);
  EXPECT_EQ(flipped.Get(2, 0), src.Get(2, 1));
  EXPECT_EQ(flipped.Get(2, 1), src.Get(2, 0));
}

TEST(SurfaceStretch, ClippingDoesNotMoveThePixelsThatRemain) {
  const Surface src = Numbered(7, 5);
  struct Case {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  };
  const Case cases[] = {
      {0, 0, 17, 11, 0, 0, 7, 5},   {0, 0, -17, 11, 0, 0, 7, 5},  {3, 2, 10, -9, 1, 1, 5, 4},
      {2, 2, 20, 15, -2, -1, 9, 7},  // source rectangle hangs over the source's edges
      {0, 0, 5, 3, 0, 0, 7, 5},
      {0, 0, 14, 10, 0, 0, 7, 5},  // double size, cut in the middle of a pixel pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.dw << "x" << c.dh);
    Surface big(60, 60);
    big.StretchBlt(c.dx + 25, c.dy + 25, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh);
    for (auto [ox, oy] : {std::pair{25, 25}, std::pair{30, 28}, std::pair{15, 20}, std::pair{40, 38}}) {
      Surface small(12, 9);
      small.StretchBlt(c.dx + 25 - ox, c.dy + 25 - oy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh);
      Surface want(12, 9);
      want.BitBlt(0, 0, 12, 9, big, ox, oy);
      EXPECT_EQ(small, want) << "window at " << ox << "," << oy;
    }
  }
  // Source pixels outside the source surface are not drawn at all.
  Surface dst(10, 10, kWhite);
  dst.StretchBlt(0, 0, 10, 10, src, -5, 0, 10, 5);
  EXPECT_EQ(dst.Get(0, 0), kWhite);
  EXPECT_EQ(dst.Get(9, 0), src.Get(4, 0));
}

// ---- lines, boxes, circles ---------------------------------------------------------------------

TEST(SurfaceShapes, LinesIncludeBothEndsAndTakeThePenWidth) {
  Surface s(20, 20);
  s.Line(3, 4, 9, 10, kWhite);
  std::set<std::pair<int, int>> diagonal;
  for (int i = 0; i <= 6; ++i) diagonal.insert({3 + i, 4 + i});
  EXPECT_EQ(Painted(s), diagonal);

  s.Clear(kBlack);
  s.Line(12, 2, 2, 5, kWhite);  // shallow, drawn right to left
  EXPECT_EQ(s.Get(12, 2), kWhite);
  EXPECT_EQ(s.Get(2, 5), kWhite);
  EXPECT_EQ(Painted(s).size(), 11u);  // one pixel per column

  // Width 3 is a 3 x 3 pen: three rows, one pixel past each end.
  s.Clear(kBlack);
  s.Line(4, 8, 10, 8, kWhite, 3);
  std::set<std::pair<int, int>> thick;
  for (int y = 7; y <= 9; ++y)
    for (int x = 3; x <= 11; ++x) thick.insert({x, y});
  EXPECT_EQ(Painted(s), thick);

  // Even widths grow to the right and down: width 2 covers the row and the one below.
  s.Clear(kBlack);
  s.Line(4, 8, 10, 8, kWhite, 2);
  EXPECT_EQ(Painted(s).size(), 2u * 8u);
  EXPECT_EQ(s.Get(4, 9), kWhite);
  EXPECT_EQ(s.Get(4, 7), kBlack);

  // A point with a width-5 pen is a round dot: the 5 x 5 square less its corners.
  s.Clear(kBlack);
  s.Line(10, 10, 10, 10, kWhite, 5);
  EXPECT_EQ(Painted(s).size(), 21u);
  EXPECT_EQ(s.Get(8, 8), kBlack);
  EXPECT_EQ(s.Get(8, 9), kWhite);
}

TEST(SurfaceShapes, BoxOutlineWithSquareCorners) {
  Surface s(12, 12);
  s.Box(8, 7, 2, 3, kWhite);  // corners given in any order
  EXPECT_EQ(Painted(s).size(), 2u * 7u + 2u * 3u);
  EXPECT_EQ(s.Get(2, 3), kWhite);
  EXPECT_EQ(s.Get(8, 7), kWhite);
  EXPECT_EQ(s.Get(5, 5), kBlack);

  s.Clear(kBlack);
  s.Box(3, 3, 8, 8, kWhite, 3);  // centred on the outline: 2..9, hole 5..6
  EXPECT_EQ(Painted(s).size(), 8u * 8u - 2u * 2u);
  EXPECT_EQ(s.Get(2, 2), kWhite);
  EXPECT_EQ(s.Get(5, 5), kBlack);
}

// Bounding box of what is painted: {left, top, right, bottom}.
std::array<int, 4> Bounds(const Surface& s) {
  std::array<int, 4> b{1 << 30, 1 << 30, -1, -1};
  for (auto [x, y] : Painted(s)) {
    b[0] = std::min(b[0], x);
    b[1] = std::min(b[1], y);
    b[2] = std::max(b[2], x);
    b[3] = std::max(b[3], y);
  }
  return b;
}

// Whether the outline separates its centre from the corner of the surface (4-connected fill).
bool Encloses(const Surface& s, int cx, int cy) {
  std::vector<char> seen(s.Pixels().size());
  std::vector<std::pair<int, int>> todo{{cx, cy}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return false;
    const size_t i = static_cast<size_t>(y) * s.Width() + x;
    if (seen[i] || s.Get(x, y) != kBlack) continue;
    seen[i] = 1;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return true;
}

TEST(SurfaceShapes, CircleAspectSetsTheRadiiLikeBasic) {
  struct Case {
    double aspect;
    std::array<int, 4> bounds;
  };
  const Case cases[] = {
      {1.0, {10, 10, 30, 30}},  // r 10 both ways
      {0.5, {10, 15, 30, 25}},  // below 1: width 2r, height 2r * aspect
      {2.0, {15, 10, 25, 30}},  // above 1: height 2r, width 2r / aspect
      {0.0, {10, 10, 30, 30}},  // nonsense aspect: a circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    Surface s(41, 41);
    s.Circle(20, 20, 10, kWhite, c.aspect);
    EXPECT_EQ(Bounds(s), c.bounds);
    EXPECT_EQ(s.Get(20, 20), kBlack);
    EXPECT_TRUE(Encloses(s, 20, 20));

    // The filled form has exactly that outline around a filled inside.
    Surface filled(41, 41);
    filled.FilledCircle(20, 20, 10, kWhite, Rgb(0, 0, 200), c.aspect);
    // Each row of the filled form is one run: no gap between the outline and the inside.
    for (int y = 0; y < 41; ++y) {
      int first = -1, last = -2, count = 0;
      for (int x = 0; x < 41; ++x)
        if (filled.Get(x, y) != kBlack) {
          if (first < 0) first = x;
          last = x;
          ++count;
        }
      EXPECT_EQ(count, last - first + 1) << "row " << y;
    }
    std::set<std::pair<int, int>> outline;
    for (auto p : Painted(filled))
      if (filled.Get(p.first, p.second) == kWhite) outline.insert(p);
    EXPECT_EQ(outline, Painted(s));
    EXPECT_EQ(filled.Get(20, 20), Rgb(0, 0, 200));
  }
}

TEST(SurfaceShapes, ThickCircleIsARingOfThePenWidth) {
  Surface s(41, 41);
  s.Circle(20, 20, 10, kWhite, 1.0, 3);
  EXPECT_EQ(Bounds(s), (std::array<int, 4>{9, 9, 31, 31}));  // one pixel out, one in
  for (int x = 9; x <= 11; ++x) EXPECT_EQ(s.Get(x, 20), kWhite) << x;
  EXPECT_EQ(s.Get(12, 20), kBlack);
  EXPECT_TRUE(Encloses(s, 20, 20));
}

TEST(SurfaceShapes, XorTwiceRestoresAndTouchesEachPixelOnce) {
  const Surface original = Noise(40, 30, 5);
  Surface s = original;
  auto drawAll = [](Surface& t) {
    const Pixel c = Rgb(0x55, 0xAA, 0x0F);
    t.Line(2, 3, 35, 25, c, 1, PenMode::Xor);
    t.Line(30, 2, 5, 28, c, 4, PenMode::Xor);
    t.Box(4, 4, 30, 20, c, 3, PenMode::Xor);
    t.Circle(20, 15, 12, c, 0.6, 2, PenMode::Xor);
    t.FillRect(-3, 10, 50, 4, c, PenMode::Xor);
    t.Set(1, 1, c, PenMode::Xor);
  };
  drawAll(s);
  EXPECT_NE(s, original);
  drawAll(s);
  EXPECT_EQ(s, original);

  // On black, an XOR shape shows exactly where the plain pen draws: no pixel is hit twice.
  auto shapes = [](Surface& t, PenMode mode) {
    t.Line(30, 2, 5, 28, kWhite, 4, mode);
  };
  auto boxes = [](Surface& t, PenMode mode) { t.Box(4, 4, 30, 20, kWhite, 3, mode); };
  auto circles = [](Surface& t, PenMode mode) { t.Circle(20, 15, 12, kWhite, 0.6, 2, mode); };
  for (auto draw : {+shapes, +boxes, +circles}) {
    Surface plain(40, 30), xored(40, 30);
    draw(plain, PenMode::Copy);
    draw(xored, PenMode::Xor);
    EXPECT_EQ(xored, plain);
  }
}

// ---- text and sizes ----------------------------------------------------------------------------

TEST(SurfaceText, CoverageBlendsTheInkOverTheBackground) {
  TextBitmap text{3, 1, {0, 128, 255}};
  Surface s(4, 1, Rgb(0, 0, 200));
  s.DrawText(1, 0, text, Rgb(255, 255, 0));
  EXPECT_EQ(s.Get(0, 0), Rgb(0, 0, 200));
  EXPECT_EQ(s.Get(1, 0), Rgb(0, 0, 200));
  EXPECT_EQ(s.Get(2, 0), Rgb(128, 128, 100));
  EXPECT_EQ(s.Get(3, 0), Rgb(255, 255, 0));

  Surface clipped(2, 1, kBlack);
  clipped.DrawText(-2, 0, text, kWhite);  // only the full-ink column lands, at x 0
  EXPECT_EQ(clipped.Get(0, 0), kWhite);
  EXPECT_EQ(clipped.Get(1, 0), kBlack);

  TextBitmap broken{5, 5, {255}};  // fewer coverage bytes than it claims: ignored
  clipped.DrawText(0, 0, broken, Rgb(1, 2, 3));
  EXPECT_EQ(clipped.Get(1, 0), kBlack);
}

TEST(SurfaceSize, ResizeKeepsTheTopLeftAndFillsTheRest) {
  Surface s = Numbered(4, 3);
  const Surface before = s;
  s.Resize(6, 2, kWhite);
  ASSERT_EQ(s.Width(), 6);
  ASSERT_EQ(s.Height(), 2);
  EXPECT_EQ(s.Get(3, 1), before.Get(3, 1));
  EXPECT_EQ(s.Get(4, 0), kWhite);
  s.Resize(-1, 5);
  EXPECT_TRUE(s.Empty());
  s.BitBlt(0, 0, 4, 4, before, 0, 0);  // drawing on an empty surface is harmless
  s.Line(0, 0, 3, 3, kWhite, 3);
  s.Circle(1, 1, 3, kWhite);
}

}  // namespace
}  // namespace orun
