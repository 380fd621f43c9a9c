// MAP03MG, the field tile sheet: 18 x 11 tiles of 40 x 40. Rows 0-2 are floors the party walks on,
// rows 3-10 obstacles. Every texture repeats every 40 pixels, so equal tiles join without seams, and
// the edge sets (water, beach, path, rock, forest) share one boundary line so that their pieces fit.
// The table of what sits where is in README.md.
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/pictures/generators.h"
#include "data/pictures/noise.h"
#include "data/pictures/paint.h"

namespace orun::picgen {

namespace {

// Side of one square tile in pixels. Every Tile's clipping and the repeat of every wrapped
// material use it, while the sheet size in MakeMap03mg is written out as 720 x 440, which is 18 x
// 11 tiles of 40.
constexpr int kT = 40;
constexpr double kPi = 3.14159265358979323846;

// One tile of the sheet, addressed in its own coordinates.
struct Tile {
  // A Tile holds a reference to the surface it draws into, so it must not outlive that Surface; in
  // MakeMap03mg the tiles live only inside the function.
  Surface& s;
  // Pixel offset of the tile's top-left corner on the sheet: its column or row times kT.
  int ox, oy;
  // Drops any pixel outside 0..39 on either axis. Crowns, shadows or battlement notches that run
  // past a tile edge therefore never spill into the neighbouring tile.
  void P(int x, int y, Pixel c) const {
    if (x >= 0 && y >= 0 && x < kT && y < kT) s.Set(ox + x, oy + y, c);
  }
  // Reads a pixel that is already drawn. It clamps the coordinates to the tile, so a read just
  // outside, such as (-1, 5), returns the edge pixel (0, 5) instead of the neighbour's. The glow
  // effects use it to blend over what lies below.
  Pixel G(int x, int y) const { return s.Get(ox + std::clamp(x, 0, kT - 1), oy + std::clamp(y, 0, kT - 1)); }
  // Calls f once per pixel, row by row, with tile-local coordinates 0..39. The materials wrap
  // their input through Wrap or the 40-pixel period of TileNoise, so the same local coordinates
  // give the same picture in every tile.
  void Fill(const std::function<Pixel(int, int)>& f) const {
    for (int y = 0; y < kT; ++y)
      for (int x = 0; x < kT; ++x) P(x, y, f(x, y));
  }
  // Draws an axis-aligned w x h block from (x, y). A zero or negative size draws nothing, and P
  // clips any part outside the tile.
  void Rect(int x, int y, int w, int h, Pixel c) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) P(i, j, c);
  }
  // Fills the pixels whose centre (x + 0.5, y + 0.5) falls inside the ellipse. For example, centre
  // (20, 20) with radii 5 x 5 covers x = 15..24, ten pixels across. Both radii must be non-zero.
  void Ellipse(double cx, double cy, double rx, double ry, Pixel c) const {
    for (int y = 0; y < kT; ++y)
      for (int x = 0; x < kT; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1) P(x, y, c);
      }
  }
  // Shades each in-tile pixel of the block by -a, reading the current pixel through G, so it tints
  // whatever has already been drawn there. Call it after the ground and before the object that
  // casts the shadow.
  void Darken(int x, int y, int w, int h, double a) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (i >= 0 && j >= 0 && i < kT && j < kT) P(i, j, Shade(G(i, j), -a));
  }
  // Both ends are included: HLine(4, 35, y) draws 32 pixels, from x = 4 to 35.
  void HLine(int x0, int x1, int y, Pixel c) const { Rect(x0, y, x1 - x0 + 1, 1, c); }
  // Same inclusive rule, down a column.
  void VLine(int x, int y0, int y1, Pixel c) const { Rect(x, y0, 1, y1 - y0 + 1, c); }
};

// Reduces v into [0, 40) even for negative values, unlike %. For example, Wrap(-3) is 37 and
// Wrap(85) is 5. A coordinate one tile further on therefore lands on the same pattern.
double Wrap(double v) {
  return v - std::floor(v / kT) * kT;
}
// Per-pixel hash from Unit taken on wrapped coordinates, so the specks repeat every 40 pixels.
// Grass's y + 1 lookup at y = 39 therefore reads row 0.
double Speck(uint64_t seed, int x, int y) {
  return Unit(seed, static_cast<int>(Wrap(x)), static_cast<int>(Wrap(y)));
}

// ---- materials (all repeat every 40 pixels) ----

Pixel Grass(int x, int y) {
  // Little broad shading (it would show the 40-pixel repeat), fine mottling, and short blades.
  const double n =
      TileNoise(11, x, y, kT, 4) * 0.3 + TileNoise(12, x, y, kT, 10) * 0.3 + TileNoise(14, x, y, kT, 20) * 0.4;
  // The broad noise stays weak (scaled by 0.1) compared with the pixel specks below it.
  Pixel c = Shade(Rgb(96, 164, 70), n * 0.1);
  // Testing both y and y + 1 makes each speck that passes the threshold mark two vertically
  // adjacent pixels, which form the short blades. Where a light and a dark blade fall on the same
  // pixel, the light one wins.
  if (Speck(13, x, y) > 0.96 || Speck(13, x, y + 1) > 0.96)
    c = Shade(c, 0.2);
  else if (Speck(15, x, y) > 0.965 || Speck(15, x, y + 1) > 0.965)
    c = Shade(c, -0.2);
  return c;
}

// Keeps Grass's blades and mottling underneath, mixes them 45% towards a deep green, then shades
// the result by -0.1.
Pixel DarkGrass(int x, int y) {
  return Shade(Mix(Grass(x, y), Rgb(40, 100, 50), 0.45), -0.1);
}

// A low-frequency and a higher-frequency noise are blended, plus dark specks where the
// 40-pixel-periodic hash exceeds 0.95.
Pixel Dirt(int x, int y) {
  const double n = TileNoise(21, x, y, kT, 5) * 0.6 + TileNoise(22, x, y, kT, 20) * 0.4;
  Pixel c = Shade(Rgb(184, 146, 98), n * 0.12);
  if (Speck(23, x, y) > 0.95) c = Shade(c, -0.2);
  return c;
}

// Both specks come from one hash value: above 0.95 gives a dark speck and below 0.03 a light one,
// so the two kinds never fall on the same pixel.
Pixel Sand(int x, int y) {
  const double n = TileNoise(31, x, y, kT, 4) * 0.5 + TileNoise(32, x, y, kT, 20) * 0.5;
  Pixel c = Shade(Rgb(234, 214, 160), n * 0.07);
  const double s = Speck(33, x, y);
  if (s > 0.95)
    c = Shade(c, -0.12);
  else if (s < 0.03)
    c = Shade(c, 0.3);
  return c;
}

// Water uses seeds 41 to 44 and Sea uses 45 to 48, through seed and seed + 1 to seed + 3, so the
// two never share a noise stream.
Pixel WaterBase(Pixel base, uint64_t seed, int x, int y) {
  const double n = TileNoise(seed, x, y, kT, 4) * 0.6 + TileNoise(seed + 1, x, y, kT, 8) * 0.4;
  Pixel c = Shade(base, n * 0.12);
  // Short ripple marks on a 4 x 4 lattice of 10-pixel cells.
  const int cx = static_cast<int>(Wrap(x)) / 10, cy = static_cast<int>(Wrap(y)) / 10;
  // Jitter per 10-pixel cell. The cell indices come from wrapped coordinates, so the lattice of
  // ripples repeats with the tile.
  const double jx = Unit(seed + 2, cx, cy) * 4, jy = Unit(seed + 3, cx, cy) * 6;
  const int lx = static_cast<int>(Wrap(x)) % 10, ly = static_cast<int>(Wrap(y)) % 10;
  // If Unit gives 0.6 and 0.5, then jx = 2.4 and jy = 3, so rx = 3 and ry = 5. The bright stroke
  // covers lx 3..7 on row 5, and row 6 gets two fainter pixels at lx 2 and 8, all inside the cell.
  const int rx = static_cast<int>(jx) + 1, ry = static_cast<int>(jy) + 2;
  if (ly == ry && lx >= rx && lx <= rx + 4) c = Shade(c, 0.35);
  // The row below the stroke marks only the two pixels just beyond its ends.
  if (ly == ry + 1 && (lx == rx - 1 || lx == rx + 5)) c = Shade(c, 0.15);
  return c;
}

Pixel Water(int x, int y) {
  return WaterBase(Rgb(58, 120, 206), 41, x, y);
}
// Deeper blue with its own seeds. The sea edge set, the boat, the pier and the sea rocks all use
// it.
Pixel Sea(int x, int y) {
  return WaterBase(Rgb(36, 86, 176), 45, x, y);
}

Pixel Rock(int x, int y) {
  const double n = TileNoise(51, x, y, kT, 5) * 0.6 + TileNoise(52, x, y, kT, 10) * 0.4;
  Pixel c = Shade(Rgb(150, 136, 118), n * 0.2);
  if (std::abs(TileNoise(53, x, y, kT, 4)) < 0.04) c = Shade(c, -0.3);  // cracks
  return c;
}

// Voronoi stones: returns the distance margin to the nearest border and the stone's number.
double Stones(uint64_t seed, int cells, int x, int y, int& stone) {
  // Cell size for `cells` stones per side: 40 / 5 = 8 pixels for Cobble, 40 / 3 (about 13.3) for
  // RuinFloor, and 40 / 4 = 10 for the stony dirt tile. Each cell owns one feature point.
  const double step = static_cast<double>(kT) / cells;
  // The cell that holds the pixel. Each feature point lies within the middle 60% of its own cell,
  // and the 3 x 3 block of cells around this one is searched for the nearest two.
  const int gx = static_cast<int>(std::floor(x / step)), gy = static_cast<int>(std::floor(y / step));
  // Both distances start far above any possible in-tile distance, so the first cell checked always
  // becomes best and sets stone.
  double best = 1e9, second = 1e9;
  for (int j = gy - 1; j <= gy + 1; ++j) {
    for (int i = gx - 1; i <= gx + 1; ++i) {
      // The hash uses indices wrapped mod cells, so i = -1 with 5 cells reads cell 4, while the
      // point's position still uses the unwrapped i, one cell left of the tile. The points beyond
      // each edge copy those of the opposite edge, so the stones join across tiles.
      const int wi = ((i % cells) + cells) % cells, wj = ((j % cells) + cells) % cells;
      // The feature point sits 0.2 + 0.6 * Unit of the way across its cell on each axis.
      const double px = (i + 0.2 + 0.6 * Unit(seed, wi, wj)) * step;
      const double py = (j + 0.2 + 0.6 * Unit(seed + 1, wi, wj)) * step;
      const double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
      // Keeps the nearest and second-nearest distances. stone records the wrapped index of the
      // nearest cell, from 0 to cells² - 1, which callers hash to give each stone its own tone.
      if (d < best) {
        second = best;
        best = d;
        stone = wi + wj * cells;
      } else if (d < second) {
        second = d;
      }
    }
  }
  // The margin to the border between the two nearest stones: zero on the border and growing
  // inward. For example, distances 3.0 and 4.6 give 1.6, which is above Cobble's 1.2 mortar limit
  // but below its 2.2 rim limit.
  return second - best;
}

// Cobbles are 8-pixel stones. A mortar line is drawn where the margin is below 1.2, a rim shaded
// +0.12 up to 2.2, and elsewhere each stone has its own tone from Unit(62, stone), so neighbours
// differ.
Pixel Cobble(int x, int y) {
  int stone = 0;
  const double edge = Stones(61, 5, x, y, stone);
  if (edge < 1.2) return Rgb(92, 86, 80);
  Pixel c = Shade(Rgb(168, 160, 148), (Unit(62, stone, 0) - 0.5) * 0.25);
  if (edge < 2.2) c = Shade(c, 0.12);
  return c;
}

// Each step can override the one before: per-stone tone plus noise, dark joints where the margin
// is below 1, cracks where noise 74 is within 0.03 of zero, then, when moss is set, a 60% green
// mix wherever noise 75 exceeds 0.2, over joints and cracks too.
Pixel RuinFloor(int x, int y, bool moss) {
  int stone = 0;
  const double edge = Stones(71, 3, x, y, stone);
  Pixel c = Shade(Rgb(150, 146, 132), (Unit(72, stone, 0) - 0.5) * 0.2 + TileNoise(73, x, y, kT, 8) * 0.08);
  if (edge < 1.0) c = Rgb(80, 78, 70);
  if (std::abs(TileNoise(74, x, y, kT, 5)) < 0.03) c = Rgb(90, 86, 78);
  if (moss && TileNoise(75, x, y, kT, 4) > 0.2) c = Mix(c, Rgb(90, 130, 60), 0.6);
  return c;
}

// Boards are 8 pixels tall, five per tile, stacked down the tile. base is the wood colour, so the
// same pattern serves several floors and the bridges.
Pixel Planks(int x, int y, Pixel base) {
  const int row = static_cast<int>(Wrap(y)) / 8, ly = static_cast<int>(Wrap(y)) % 8;
  // Each board's butt joint is staggered by 17: rows 0 to 4 put it at x = 0, 17, 34, 11 and 28.
  const int joint = (row * 17) % 40;
  // The noise input is stretched to (x * 0.3, y * 3), so its detail runs along the board. Each
  // board also gets its own tone from Unit(81, row).
  Pixel c = Shade(base, (Unit(81, row, 0) - 0.5) * 0.15 + TileNoise(82, x * 0.3, y * 3, kT, 10) * 0.06);
  // Row 7 of each board is the dark gap and row 0 its shaded-up top edge; both are computed from
  // base, so the board's noise does not show on the gap.
  if (ly == 7)
    c = Shade(base, -0.45);
  else if (ly == 0)
    c = Shade(c, 0.1);
  // The joint skips the gap row, so the gap line stays unbroken.
  if (static_cast<int>(Wrap(x)) == joint && ly != 7) c = Shade(base, -0.4);
  return c;
}

Pixel Flagstones(int x, int y) {
  // Courses are 10 pixels high, and odd courses shift by 10, so the 20-pixel stones sit in a
  // running bond.
  const int row = static_cast<int>(Wrap(y)) / 10, ly = static_cast<int>(Wrap(y)) % 10;
  const int sx = static_cast<int>(Wrap(x + (row % 2) * 10)), lx = sx % 20;
  // The stone number (0..7: four courses of two stones) picks the tone. On an odd course, the
  // stone that wraps past x = 40 keeps the same number on both sides of the tile edge.
  const int stone = row * 2 + sx / 20;
  Pixel c = Shade(Rgb(176, 170, 158), (Unit(91, stone, 0) - 0.5) * 0.18 + TileNoise(92, x, y, kT, 10) * 0.05);
  // The bottom row and right column of each stone are the joint, and the top row and left column a
  // shaded-up edge. Where they meet, the joint wins.
  if (ly == 9 || lx == 19)
    c = Rgb(110, 104, 96);
  else if (ly == 0 || lx == 0)
    c = Shade(c, 0.12);
  return c;
}

// Slabs are 20 pixels across, two per tile each way, and alternate between the two colours.
Pixel Checker(int x, int y) {
  const bool dark = ((static_cast<int>(Wrap(x)) / 20) + (static_cast<int>(Wrap(y)) / 20)) % 2;
  Pixel c = dark ? Rgb(150, 140, 160) : Rgb(226, 220, 210);
  const int lx = static_cast<int>(Wrap(x)) % 20, ly = static_cast<int>(Wrap(y)) % 20;
  // Each slab gets a top-left edge shaded +0.15 and a bottom-right edge shaded -0.2. The two
  // shadings stack where they meet, for example at (0, 19).
  if (lx == 0 || ly == 0) c = Shade(c, 0.15);
  if (lx == 19 || ly == 19) c = Shade(c, -0.2);
  // The gleam is five pixels, from (4, 8) to (8, 4) in slab coordinates.
  if (lx + ly == 12 && lx > 3 && lx < 9) c = Shade(c, 0.3);  // a gleam on each slab
  return c;
}

// The base colour is shaded by weak noise, with a diamond outline in each 20-pixel cell.
Pixel Carpet(int x, int y, Pixel base) {
  Pixel c = Shade(base, TileNoise(101, x, y, kT, 20) * 0.05);
  const int lx = static_cast<int>(Wrap(x)) % 20, ly = static_cast<int>(Wrap(y)) % 20;
  // Points at Manhattan distance 5 from the cell centre (10, 10) trace a diamond with corners at
  // (5, 10), (10, 5), (15, 10) and (10, 15). It is computed from base, so the outline carries no
  // noise.
  if (std::abs(lx - 10) + std::abs(ly - 10) == 5) c = Shade(base, 0.25);  // diamond pattern
  return c;
}

// One-pixel rows alternate by the parity of y. The border of CarpetRunner calls it with tile-local
// y only.
Pixel Gold(int, int y) {
  return y % 2 ? Rgb(220, 180, 60) : Rgb(240, 206, 90);
}

// ---- edge sets ----
// Thirteen shapes: 0 all inner; 1-4 outer band on N, S, W, E; 5-8 outer on two sides (NW, NE, SW, SE:
// the convex corners of an inner area); 9-12 outer only in one corner (NW, NE, SW, SE: concave).
constexpr int kShapes = 13;
// The depth of the outer band: the boundary sits 9 pixels in from a tile edge, displaced by Wob.
constexpr double kBand = 9;

// A wobble of at most 2.5 pixels made of terms with periods 40 and 20. Wob(0) therefore equals
// Wob(40), and each tile's boundary meets the next one's.
double Wob(double t) {
  return 1.6 * std::sin(2 * kPi * t / kT) + 0.9 * std::sin(4 * kPi * t / kT + 1.3);
}

// Signed distance from the boundary, positive on the inner material.
double Inner(int shape, double x, double y) {
  // Distances to the four boundary lines, positive on the inner side. dn grows downward from y = 9
  // + Wob(x), ds grows upward from y = 31 + Wob(x), and dw and de do the same across x. At x = 0,
  // Wob is 0.9 sin 1.3, about 0.87, so the north line sits near y = 9.87.
  const double dn = y - (kBand + Wob(x)), ds = (kT - kBand + Wob(x)) - y;
  const double dw = x - (kBand + Wob(y)), de = (kT - kBand + Wob(y)) - x;
  // Both kinds of corner use a radius of 6 pixels.
  constexpr double r = 6;
  auto convex = [&](double a, double b) {
    // Inside the 6 x 6 square at a convex corner, the distance is taken to a circle of radius 6
    // centred 6 pixels in from both lines. At the sharp corner, a = b = 0, this gives 6 - 8.49 =
    // -2.49, so the point counts as outer and the corner is rounded off.
    if (a < r && b < r) return r - std::hypot(r - a, r - b);
    return std::min(a, b);
  };
  auto concave = [&](double a, double b) {
    // Only in the notch itself, with a and b both between -6 and 0, is a circle around (-6, -6)
    // used. Just outside the corner point, where a and b are near 0, this gives about +2.49, so
    // inner material fills the sharp tip. Elsewhere max leaves only the one corner region outer.
    if (a > -r && b > -r && a < 0 && b < 0) return std::hypot(a + r, b + r) - r;
    return std::max(a, b);
  };
  // The shape numbers must match the column order used by the edge rows in MakeMap03mg. Shape 0
  // and any unknown number return 99, which is inner everywhere.
  switch (shape) {
    case 0:
      return 99;
    case 1:
      return dn;
    case 2:
      return ds;
    case 3:
      return dw;
    case 4:
      return de;
    case 5:
      return convex(dn, dw);
    case 6:
      return convex(dn, de);
    case 7:
      return convex(ds, dw);
    case 8:
      return convex(ds, de);
    case 9:
      return concave(dn, dw);
    case 10:
      return concave(dn, de);
    case 11:
      return concave(ds, dw);
    case 12:
      return concave(ds, de);
  }
  return 99;
}

// Land lies outside the boundary, with a band 2.2 wide shaded beside it. On the water side there
// is a foam line (70% white) where d is below 1.3, a shaded band up to 4, and plain water beyond.
// beach changes only the two shade amounts.
void WaterShape(const Tile& t, int shape, Pixel (*land)(int, int), Pixel (*water)(int, int), bool beach) {
  t.Fill([&](int x, int y) {
    const double d = Inner(shape, x + 0.5, y + 0.5);
    if (d < 0) {
      const Pixel l = land(x, y);
      return d > -2.2 ? Shade(l, beach ? -0.12 : -0.28) : l;
    }
    const Pixel w = water(x, y);
    if (d < 1.3) return Mix(w, kWhite, 0.7);
    if (d < 4) return Shade(w, beach ? 0.22 : 0.12);
    return w;
  });
}

// The dirt path is the inner material inside the grass, with a 1.2-pixel rim shaded +0.12 on the
// grass side and a 1.5-pixel rim shaded -0.12 on the dirt side.
void PathShape(const Tile& t, int shape) {
  t.Fill([&](int x, int y) {
    const double d = Inner(shape, x + 0.5, y + 0.5);
    if (d < 0) return d > -1.2 ? Shade(Grass(x, y), 0.12) : Grass(x, y);
    return d < 1.5 ? Shade(Dirt(x, y), -0.12) : Dirt(x, y);
  });
}

// Rock is the inner material and grass the outer. The grass gets a band 2.5 wide shaded -0.3, and
// the rock a lip shaded -0.35 below 2, then a band shaded +0.15 up to 4.
void RockShape(const Tile& t, int shape) {
  t.Fill([&](int x, int y) {
    const double d = Inner(shape, x + 0.5, y + 0.5);
    if (d < 0) return d > -2.5 ? Shade(Grass(x, y), -0.3) : Grass(x, y);
    Pixel c = Rock(x, y);
    if (d < 2) return Shade(c, -0.35);
    if (d < 4) return Shade(c, 0.15);
    return c;
  });
}

// Tree crowns on a 4 x 4 lattice, drawn where the crown's centre lies on the inner side, so the
// edge of a forest is the bumpy line of its outermost trees.
void ForestShape(const Tile& t, int shape) {
  // Grass goes down first, because the crowns cover only part of the tile.
  t.Fill([](int x, int y) { return Grass(x, y); });
  struct Crown {
    double x, y, r;
  };
  std::vector<Crown> crowns;
  // Lattice cells from -2 to 5 reach past the tile. Crowns from cells just outside, such as j = -1
  // with a centre near y = -5 and a radius up to 10, still reach in, and P clips the rest. The
  // hash indices wrap mod 4, so the same trees recur in every tile and forest tiles join.
  for (int j = -2; j < 6; ++j) {
    for (int i = -2; i < 6; ++i) {
      const int wi = ((i % 4) + 4) % 4, wj = ((j % 4) + 4) % 4;
      // The centre is jittered up to 2.5 pixels each way from the centre of its 10-pixel cell, and
      // the radius runs from 8 to 10.
      Crown c{i * 10 + 5 + (Unit(111, wi, wj) - 0.5) * 5, j * 10 + 5 + (Unit(112, wi, wj) - 0.5) * 5,
              8 + Unit(113, wi, wj) * 2};
      // A crown is kept when its centre lies no more than 1 pixel on the outer side of the
      // boundary, so trees right on the line still stand, and each kept crown is drawn whole.
      if (Inner(shape, c.x, c.y) >= -1) crowns.push_back(c);
    }
  }
  // Shadows first, then crowns from the top row down so lower trees overlap upper ones.
  for (const Crown& c : crowns) t.Ellipse(c.x + 1.5, c.y + 2.5, c.r, c.r * 0.9, Rgb(40, 80, 40));
  for (const Crown& c : crowns) {
    for (int y = 0; y < kT; ++y)
      for (int x = 0; x < kT; ++x) {
        const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
        const double q = (dx * dx + dy * dy) / (c.r * c.r);
        if (q > 1) continue;
        // The shade amount rises towards the upper left through -(dx + dy), falls towards the rim
        // through q, and carries some noise. Pixels with q above 0.82 are then overwritten with
        // the outline colour.
        const double light = -(dx + dy) / (c.r * 2.2) - q * 0.35 + TileNoise(114, x, y, kT, 20) * 0.12;
        t.P(x, y, Shade(Rgb(46, 120, 56), light * 0.6));
        if (q > 0.82) t.P(x, y, Rgb(30, 78, 40));
      }
  }
}

// ---- single objects ----

void RoundTree(const Tile& t) {
  // Object tiles draw the ground, then the shadow, then the object, because P simply overwrites; a
  // different order would hide the object. The shadow colour comes from the single pixel Grass(0,
  // 0), so the shadow is flat.
  t.Fill([](int x, int y) { return Grass(x, y); });
  t.Ellipse(21.5, 35, 11, 3.5, Shade(Grass(0, 0), -0.35));
  t.Rect(18, 26, 5, 10, Rgb(110, 72, 40));
  t.Rect(18, 26, 1, 10, Rgb(80, 50, 28));
  // The crown is an ellipse of radii 14 x 13 (196 = 14², 169 = 13²) around (20, 16). It is drawn
  // after the trunk, so it covers the trunk's top rows 26..29.
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const double dx = x + 0.5 - 20, dy = y + 0.5 - 16;
      const double q = (dx * dx) / 196 + (dy * dy) / 169;
      if (q > 1) continue;
      const double light = -(dx + dy) / 30 - q * 0.3 + TileNoise(121, x, y, kT, 10) * 0.15;
      t.P(x, y, q > 0.85 ? Rgb(30, 80, 40) : Shade(Rgb(60, 140, 60), light * 0.6));
    }
}

void Pine(const Tile& t) {
  t.Fill([](int x, int y) { return Grass(x, y); });
  t.Ellipse(21, 36, 9, 3, Shade(Grass(0, 0), -0.35));
  t.Rect(18, 31, 4, 6, Rgb(100, 64, 36));
  // The three tiers start at y = 3, 11 and 19 and are each 14 rows tall, so they overlap by 6 rows
  // and each lower tier covers the bottom of the one above.
  for (int tier = 0; tier < 3; ++tier) {
    const int top = 3 + tier * 8, h = 14;
    for (int j = 0; j < h; ++j) {
      // The half-width grows down each tier and from tier to tier. With integer division it runs
      // 3..7 in tier 0 (at j = 13: 3 + 65 / 14 = 7) and 7..15 in tier 2 (3 + 117 / 14 + 4 = 15).
      const int half = 3 + j * (5 + tier * 2) / h + tier * 2;
      for (int i = -half; i <= half; ++i) {
        // The left half uses one green and the right half another, with the bottom row and both
        // ends of each row as outline.
        Pixel c = i < 0 ? Rgb(40, 110, 64) : Rgb(28, 86, 50);
        if (j == h - 1 || std::abs(i) == half) c = Rgb(20, 60, 36);
        t.P(20 + i, top + j, c);
      }
    }
  }
}

void Bush(const Tile& t) {
  t.Fill([](int x, int y) { return Grass(x, y); });
  t.Ellipse(21, 29, 13, 6, Shade(Grass(0, 0), -0.3));
  // There are five leaf clumps, each an outline, a body and a highlight offset up and left. They
  // are drawn in the listed order, so later clumps overlap earlier ones.
  const double cx[] = {13, 27, 20, 14, 26};
  const double cy[] = {24, 24, 18, 16, 16};
  for (int k = 0; k < 5; ++k) {
    t.Ellipse(cx[k], cy[k], 8, 7, Rgb(30, 84, 40));
    t.Ellipse(cx[k] - 0.5, cy[k] - 0.5, 7, 6, Rgb(60, 138, 58));
    t.Ellipse(cx[k] - 2, cy[k] - 2, 3, 2.5, Rgb(100, 170, 80));
  }
  // Three single red pixels come after the clumps, so none of them is covered.
  t.P(15, 20, Rgb(230, 60, 70));
  t.P(25, 15, Rgb(230, 60, 70));
  t.P(22, 25, Rgb(230, 60, 70));
}

// ground is a function, so the same boulder serves the grass tile and the sandy-dirt tile. It
// fills the tile and gives the shadow its colour from ground(0, 0).
void Boulder(const Tile& t, Pixel (*ground)(int, int)) {
  t.Fill([&](int x, int y) { return ground(x, y); });
  t.Ellipse(22, 30, 15, 6, Shade(ground(0, 0), -0.35));
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const double dx = x + 0.5 - 20, dy = y + 0.5 - 21;
      // The boulder is an ellipse of radii 15 x 12 around (20, 21). The Rock texture is shaded
      // upward towards the upper left and down towards the rim, and q above 0.86 becomes the
      // outline.
      const double q = dx * dx / 225 + dy * dy / 144;
      if (q > 1) continue;
      Pixel c = Shade(Rock(x, y), -(dx + dy) / 40 - q * 0.25);
      if (q > 0.86) c = Rgb(70, 62, 56);
      t.P(x, y, c);
    }
}

void Stump(const Tile& t) {
  t.Fill([](int x, int y) { return Grass(x, y); });
  t.Ellipse(21, 29, 11, 4, Shade(Grass(0, 0), -0.3));
  // Stump body, rounded foot, then the cut face as three nested ellipses. The bark lines start at
  // y = 22, the bottom of the cut face.
  t.Rect(11, 18, 18, 10, Rgb(110, 72, 40));
  t.Ellipse(20, 28, 9, 3, Rgb(110, 72, 40));
  t.Ellipse(20, 18, 9, 4, Rgb(200, 160, 100));
  t.Ellipse(20, 18, 5, 2, Rgb(170, 130, 80));
  t.Ellipse(20, 18, 2, 1, Rgb(200, 160, 100));
  for (int x = 12; x < 28; x += 4) t.VLine(x, 22, 30, Rgb(84, 54, 30));
}

// The face uses noise stretched to (x * 3, y * 0.5) and drops 0.006 per row. Rows 0-2 form the
// rim, dark cracks follow a third noise field near zero, and rows 37-39 are shaded grass at the
// foot.
void CliffFace(const Tile& t, int ends) {  // ends: 0 middle, 1 left end, 2 right end
  t.Fill([](int x, int y) {
    const double n = TileNoise(131, x * 3, y * 0.5, kT, 10) * 0.5 + TileNoise(132, x, y, kT, 5) * 0.3;
    Pixel c = Shade(Rgb(132, 110, 88), n * 0.3 - y * 0.006);
    if (std::abs(TileNoise(133, x * 2, y * 0.3, kT, 8)) < 0.05) c = Rgb(70, 56, 44);
    if (y < 3) c = Shade(Rgb(150, 136, 118), y == 2 ? -0.3 : 0.1);
    if (y > 36) c = Shade(Grass(x, y), -0.4);
    return c;
  });
  // The end pieces overwrite a slanted strip with grass. For ends = 1, the strip on row y covers x
  // < 8 - y / 8, eight pixels wide at the top and four at the bottom, with its last pixel shaded.
  // For ends = 2 the strip is mirrored, starting at x = 32 + y / 8.
  for (int y = 0; y < kT; ++y) {
    if (ends == 1)
      for (int x = 0; x < 8 - y / 8; ++x) t.P(x, y, x == 7 - y / 8 ? Shade(Grass(x, y), -0.3) : Grass(x, y));
    if (ends == 2)
      for (int x = 32 + y / 8; x < kT; ++x) t.P(x, y, x == 32 + y / 8 ? Shade(Grass(x, y), -0.3) : Grass(x, y));
  }
}

void Waterfall(const Tile& t) {
  t.Fill([](int x, int y) {
    // The streaks' phase jumps every 5 rows (floor(Wrap(y) / 5)), so the pattern shifts in bands.
    // Specks above 0.9 are mixed 60% towards white.
    const double s = std::sin(x * 1.3 + std::floor(Wrap(y * 1.0) / 5) * 2.1);
    Pixel c = Mix(Rgb(90, 150, 230), kWhite, 0.35 + s * 0.2);
    if (Speck(141, x, y) > 0.9) c = Mix(c, kWhite, 0.6);
    if (x < 3 || x > 36) c = Rgb(120, 104, 86);
    return c;
  });
  // The bottom foam line sits on row 37, or row 38 where x is a multiple of 3.
  for (int x = 3; x < 37; ++x) t.P(x, 37 + (x % 3 == 0), kWhite);
}

void Lilies(const Tile& t) {
  t.Fill(Water);
  const double px[] = {10, 28, 18};
  const double py[] = {12, 18, 31};
  // Each pad is a green ellipse with two water pixels set up and to the right of its centre. The
  // flower sits on the first pad.
  for (int k = 0; k < 3; ++k) {
    t.Ellipse(px[k], py[k], 5, 4, Rgb(60, 140, 60));
    t.P(static_cast<int>(px[k]) + 1, static_cast<int>(py[k]) - 1, Water(0, 0));
    t.P(static_cast<int>(px[k]) + 2, static_cast<int>(py[k]) - 2, Water(0, 0));
  }
  t.Ellipse(10, 11, 1.5, 1.5, Rgb(250, 190, 220));
}

// Each rock first gets a wider foam ellipse one pixel lower (60% white over water(0, 0)), then the
// stone body and a highlight on top.
void WaterRocks(const Tile& t, Pixel (*water)(int, int)) {
  t.Fill(water);
  const double px[] = {13, 27, 20};
  const double py[] = {14, 20, 30};
  const double pr[] = {7, 6, 5};
  for (int k = 0; k < 3; ++k) {
    t.Ellipse(px[k], py[k] + 1, pr[k] + 1.5, pr[k] * 0.8 + 1, Mix(water(0, 0), kWhite, 0.6));
    t.Ellipse(px[k], py[k], pr[k], pr[k] * 0.8, Rgb(110, 100, 90));
    t.Ellipse(px[k] - 1.5, py[k] - 1.5, pr[k] * 0.5, pr[k] * 0.4, Rgb(160, 150, 136));
  }
}

// Hull ellipse 8 x 17, an inner ellipse inset by 2, cross lines every 6 rows from 9 to 27, and a 3
// x 3 dark block at (19, 16).
void Boat(const Tile& t) {
  t.Fill(Sea);
  t.Ellipse(20, 20, 8, 17, Rgb(90, 56, 30));
  t.Ellipse(20, 20, 6, 15, Rgb(150, 100, 56));
  for (int y = 9; y < 32; y += 6) t.HLine(15, 25, y, Rgb(110, 72, 40));
  t.Rect(19, 16, 3, 3, Rgb(90, 56, 30));
}

// Shadow, body, rounded base, staves every 4 pixels, and hoops at rows 16 and 27. The lid ellipses
// come last, so they cover the tops of the staves.
void Barrel(const Tile& t, Pixel (*ground)(int, int)) {
  t.Fill([&](int x, int y) { return ground(x, y); });
  t.Ellipse(21, 32, 12, 4, Shade(ground(0, 0), -0.35));
  t.Rect(10, 12, 20, 20, Rgb(140, 90, 48));
  t.Ellipse(20, 31, 10, 3, Rgb(140, 90, 48));
  for (int x = 10; x < 30; x += 4) t.VLine(x, 12, 31, Rgb(110, 70, 36));
  t.HLine(10, 29, 16, Rgb(90, 90, 96));
  t.HLine(10, 29, 27, Rgb(90, 90, 96));
  t.Ellipse(20, 12, 10, 4, Rgb(170, 120, 70));
  t.Ellipse(20, 12, 8, 3, Rgb(150, 100, 56));
}

void Crates(const Tile& t) {
  t.Fill(Dirt);
  // crate(x, y, s) draws a shadow offset 2 pixels down and right, the face, both diagonals, then a
  // 1-pixel frame. The three crates overlap, so the last one, at (12, 2), sits over the first one
  // at (3, 16).
  auto crate = [&](int x, int y, int s) {
    t.Darken(x + 2, y + 2, s, s, 0.3);
    t.Rect(x, y, s, s, Rgb(176, 126, 70));
    for (int i = 0; i < s; ++i) {
      t.P(x + i, y + i, Rgb(130, 88, 44));
      t.P(x + s - 1 - i, y + i, Rgb(130, 88, 44));
    }
    t.HLine(x, x + s - 1, y, Rgb(100, 64, 30));
    t.HLine(x, x + s - 1, y + s - 1, Rgb(100, 64, 30));
    t.VLine(x, y, y + s - 1, Rgb(100, 64, 30));
    t.VLine(x + s - 1, y, y + s - 1, Rgb(100, 64, 30));
  };
  crate(3, 16, 18);
  crate(20, 20, 16);
  crate(12, 2, 16);
}

void Well(const Tile& t) {
  t.Fill(Cobble);
  t.Ellipse(21, 22, 16, 15, Rgb(70, 66, 60));
  t.Ellipse(20, 20, 15, 14, Rgb(160, 156, 148));
  // Twelve stones at 30° steps around an ellipse of radii 14 x 13, truncated to whole pixels.
  for (int a = 0; a < 12; ++a) {
    const double ang = a * kPi / 6;
    t.P(static_cast<int>(20 + 14 * std::cos(ang)), static_cast<int>(20 + 13 * std::sin(ang)), Rgb(100, 96, 90));
  }
  // Dark water, a lighter inner patch, a beam across rows 7-8, and a grey 3 x 8 block hanging from
  // it.
  t.Ellipse(20, 20, 10, 9, Rgb(30, 40, 70));
  t.Ellipse(19, 19, 6, 5, Rgb(40, 70, 130));
  t.HLine(4, 35, 7, Rgb(110, 72, 40));
  t.HLine(4, 35, 8, Rgb(80, 50, 28));
  t.Rect(18, 8, 3, 8, Rgb(150, 150, 150));
}

// The flags n, s, w and e choose which sides the rails run to. The post is always drawn.
void Fence(const Tile& t, bool n, bool s, bool w, bool e) {
  t.Fill(Grass);
  const Pixel wood = Rgb(170, 120, 70), dark = Rgb(100, 64, 34);
  if (w || e) {
    // A joined side runs the rail to the tile edge (0 or 39). An unjoined side stops at the post
    // (18 or 21), so a lone west rail spans x = 0..21. The post is drawn last, over the rail ends.
    const int x0 = w ? 0 : 18, x1 = e ? 39 : 21;
    t.Darken(x0, 22, x1 - x0 + 1, 2, 0.3);
    t.Rect(x0, 16, x1 - x0 + 1, 3, wood);
    t.HLine(x0, x1, 18, dark);
    t.Rect(x0, 10, x1 - x0 + 1, 3, wood);
    t.HLine(x0, x1, 12, dark);
  }
  if (n || s) {
    // The vertical rail follows the same rule: it reaches y = 0 or 39 on joined sides and stops at
    // 14 or 21 otherwise.
    const int y0 = n ? 0 : 14, y1 = s ? 39 : 21;
    t.Darken(22, y0, 2, y1 - y0 + 1, 0.3);
    t.Rect(18, y0, 4, y1 - y0 + 1, wood);
    t.VLine(21, y0, y1, dark);
  }
  t.Rect(17, 8, 6, 14, wood);
  t.Rect(17, 8, 6, 2, Rgb(200, 156, 100));
  t.VLine(22, 8, 21, dark);
  t.HLine(17, 22, 21, dark);
}

void SignPost(const Tile& t) {
  t.Fill(Grass);
  t.Darken(20, 30, 6, 3, 0.3);
  t.Rect(18, 16, 4, 16, Rgb(120, 80, 44));
  t.Rect(7, 6, 26, 13, Rgb(100, 64, 34));
  t.Rect(8, 7, 24, 11, Rgb(190, 150, 96));
  // The writing strokes lie on rows 9, 12 and 15. Odd rows end 4 pixels early: x 11..24 on rows 9
  // and 15, and 11..28 on row 12.
  for (int y = 9; y < 17; y += 3) t.HLine(11, 28 - (y % 2) * 4, y, Rgb(90, 60, 30));
}

void FlowerBed(const Tile& t) {
  t.Fill([](int x, int y) { return Shade(Dirt(x, y), -0.2); });
  t.Rect(0, 0, kT, 3, Rgb(140, 110, 80));
  t.Rect(0, 37, kT, 3, Rgb(110, 84, 60));
  const Pixel cols[] = {Rgb(240, 80, 90), Rgb(250, 220, 80), Rgb(240, 240, 250), Rgb(200, 110, 230)};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) {
      // Four rows of five flowers, 8 pixels apart, with odd rows shifted 4 to the right. The
      // colour cycles with i + j, so horizontal neighbours always differ. Each flower has a 3 x 2
      // leaf block, four petals and a yellow heart.
      const int x = 4 + i * 8 + (j % 2) * 4, y = 6 + j * 8;
      t.Rect(x - 1, y + 1, 3, 2, Rgb(60, 130, 50));
      const Pixel c = cols[(i + j) % 4];
      t.P(x, y - 1, c);
      t.P(x - 1, y, c);
      t.P(x + 1, y, c);
      t.P(x, y + 1, c);
      t.P(x, y, Rgb(250, 230, 120));
    }
}

void Hay(const Tile& t) {
  t.Fill(Dirt);
  t.Ellipse(21, 30, 15, 6, Shade(Dirt(0, 0), -0.35));
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const double dx = x + 0.5 - 20, dy = y + 0.5 - 22;
      const double q = dx * dx / 225 + dy * dy / 196;
      if (q > 1 || y < 8) continue;
      // The bale is an ellipse of radii 15 x 14 around (20, 22). A sine of x and y adds a diagonal
      // ripple, and q above 0.85 becomes the outline.
      Pixel c = Shade(Rgb(220, 190, 90), -(dx + dy) / 50 + (std::sin(x * 2.0 + y * 0.7) * 0.08));
      if (q > 0.85) c = Rgb(150, 120, 50);
      t.P(x, y, c);
    }
}

void LampPost(const Tile& t) {
  t.Fill(Cobble);
  t.Darken(21, 34, 8, 3, 0.35);
  t.Rect(18, 12, 4, 24, Rgb(50, 50, 60));
  t.Rect(16, 33, 8, 3, Rgb(40, 40, 48));
  t.Rect(14, 2, 12, 11, Rgb(40, 40, 48));
  t.Rect(16, 4, 8, 7, Rgb(255, 220, 120));
  t.Rect(17, 5, 3, 3, Rgb(255, 250, 210));
}

void Statue(const Tile& t) {
  t.Fill(Flagstones);
  t.Rect(8, 28, 24, 9, Rgb(120, 116, 110));
  t.Rect(8, 28, 24, 2, Rgb(170, 166, 160));
  t.Rect(13, 12, 14, 16, Rgb(180, 178, 172));
  t.Ellipse(20, 9, 5, 5, Rgb(190, 188, 182));
  t.Rect(11, 14, 3, 10, Rgb(160, 158, 150));
  t.Rect(27, 6, 2, 20, Rgb(150, 148, 140));  // a raised sword
  t.VLine(13, 12, 27, Rgb(130, 128, 120));
  t.VLine(26, 12, 27, Rgb(130, 128, 120));
}

void Grave(const Tile& t) {
  t.Fill(DarkGrass);
  t.Darken(12, 30, 20, 4, 0.35);
  t.Rect(12, 10, 16, 22, Rgb(140, 140, 146));
  t.Ellipse(20, 10, 8, 5, Rgb(140, 140, 146));
  t.Rect(13, 10, 2, 21, Rgb(180, 180, 186));
  t.VLine(19, 13, 24, Rgb(90, 90, 96));
  t.HLine(16, 23, 16, Rgb(90, 90, 96));
}

void DeadTree(const Tile& t) {
  t.Fill([](int x, int y) { return Mix(Grass(x, y), Dirt(x, y), 0.5); });
  t.Ellipse(21, 35, 9, 3, Shade(Dirt(0, 0), -0.35));
  const Pixel bark = Rgb(96, 76, 60);
  t.Rect(18, 14, 5, 22, bark);
  for (int k = 0; k < 10; ++k) {
    // Each branch is two pixels thick. The left branch rises one pixel for every two steps out,
    // the right branch one pixel per step.
    t.P(17 - k, 14 - k / 2, bark);
    t.P(17 - k, 15 - k / 2, bark);
    t.P(23 + k, 18 - k, bark);
    t.P(23 + k, 19 - k, bark);
  }
  // The top shoot alternates between columns 20 and 21, from y = 14 up to y = 3.
  for (int k = 0; k < 12; ++k) t.P(20 + (k % 2), 14 - k, bark);
  t.VLine(19, 14, 35, Rgb(70, 54, 42));
}

void BrokenPillar(const Tile& t) {
  t.Fill([](int x, int y) { return RuinFloor(x, y, true); });
  t.Ellipse(22, 33, 12, 4, Rgb(70, 68, 62));
  t.Rect(11, 14, 18, 20, Rgb(196, 190, 176));
  t.Ellipse(20, 33, 9, 3, Rgb(196, 190, 176));
  for (int x = 13; x < 28; x += 4) t.VLine(x, 16, 33, Rgb(160, 154, 140));
  t.VLine(11, 14, 33, Rgb(130, 124, 112));
  t.VLine(28, 14, 33, Rgb(130, 124, 112));
  // Broken top: a jagged cap.
  for (int x = 11; x < 29; ++x) {
    // The cap's top edge sits at 10 plus 0 to 3 (3 |sin(0.9 x)| truncated). Each column is filled
    // from there down to row 15, over the top of the shaft.
    const int top = 10 + static_cast<int>(3 * std::abs(std::sin(x * 0.9)));
    t.VLine(x, top, 15, Rgb(220, 214, 200));
  }
  t.Rect(30, 30, 5, 4, Rgb(170, 164, 150));
}

// ---- buildings ----

Pixel RoofTile(int x, int y) {
  // Roof tiles are 6 rows high and 8 wide, with odd rows shifted 4. Each row's shade goes from
  // +0.12 at ly = 0 to -0.08 at ly = 4, and ly = 5 and lx = 7 are the dark overlap lines.
  const int row = static_cast<int>(Wrap(y)) / 6, ly = static_cast<int>(Wrap(y)) % 6;
  const int lx = static_cast<int>(Wrap(x + (row % 2) * 4)) % 8;
  Pixel c = Rgb(186, 72, 56);
  c = Shade(c, 0.12 - ly * 0.05);
  if (ly == 5) c = Rgb(110, 36, 30);
  if (lx == 7) c = Rgb(140, 50, 40);
  return c;
}

void Roof(const Tile& t, int part) {  // 0-2 top L M R, 3-5 bottom L M R, 6 chimney
  t.Fill(RoofTile);
  // Parts 0-2 and the chimney piece 6 get the ridge at the top, and parts 3-5 the eaves at the
  // bottom. Parts 0 and 3 get a left verge and parts 2 and 5 a right one.
  const bool top = part < 3 || part == 6, left = part == 0 || part == 3, right = part == 2 || part == 5;
  if (top) {
    t.Rect(0, 0, kT, 5, Rgb(130, 48, 40));
    t.HLine(0, kT - 1, 0, Rgb(80, 28, 24));
    t.HLine(0, kT - 1, 1, Rgb(200, 110, 90));
  }
  if (!top) {
    t.Rect(0, 34, kT, 6, Rgb(90, 34, 28));
    t.HLine(0, kT - 1, 34, Rgb(160, 70, 56));
  }
  if (left) {
    t.Rect(0, 0, 3, kT, Rgb(110, 40, 32));
    t.VLine(0, 0, kT - 1, Rgb(70, 24, 20));
  }
  if (right) {
    t.Rect(37, 0, 3, kT, Rgb(110, 40, 32));
    t.VLine(39, 0, kT - 1, Rgb(70, 24, 20));
  }
  if (part == 6) {
    // The chimney stack has mortar lines every 5 rows, a dark opening in its top 4 rows, and a
    // Darken strip to its right.
    t.Rect(14, 6, 12, 20, Rgb(150, 140, 130));
    for (int y = 6; y < 26; y += 5) t.HLine(14, 25, y, Rgb(100, 94, 88));
    t.Rect(15, 6, 10, 4, Rgb(40, 36, 34));
    t.Darken(26, 10, 3, 16, 0.4);
  }
}

Pixel HouseWall(int x, int y) {
  // Plaster, with every fifth row (Wrap(y) % 5 == 4) shaded -0.08.
  Pixel c = Shade(Rgb(236, 220, 186), TileNoise(151, x, y, kT, 10) * 0.04);
  if (static_cast<int>(Wrap(y)) % 5 == 4) c = Shade(c, -0.08);
  return c;
}

void Wall(const Tile& t, int part) {  // 0 left end, 1 plain, 2 right end, 3 window, 4 door
  t.Fill(HouseWall);
  const Pixel beam = Rgb(120, 80, 44);
  // Every wall piece has the beam across the top, a stone footing from row 36, and a shaded row 3
  // under the beam. Parts 0 and 2 add corner posts.
  t.Rect(0, 0, kT, 3, beam);
  t.Rect(0, 36, kT, 4, Rgb(130, 120, 110));
  t.HLine(0, kT - 1, 3, Shade(HouseWall(0, 3), -0.3));
  if (part == 0) t.Rect(0, 0, 4, 36, beam);
  if (part == 2) t.Rect(36, 0, 4, 36, beam);
  if (part == 3) {
    t.Rect(11, 9, 18, 16, Rgb(100, 64, 34));
    t.Rect(13, 11, 14, 12, Rgb(120, 170, 220));
    t.Rect(13, 11, 14, 4, Rgb(170, 210, 240));
    t.VLine(19, 11, 22, Rgb(100, 64, 34));
    t.VLine(20, 11, 22, Rgb(100, 64, 34));
    t.HLine(13, 26, 16, Rgb(100, 64, 34));
    t.Rect(10, 25, 20, 3, Rgb(90, 140, 60));  // flower box
    t.P(12, 24, Rgb(240, 80, 90));
    t.P(17, 24, Rgb(250, 220, 80));
    t.P(23, 24, Rgb(240, 80, 90));
    t.P(27, 24, Rgb(250, 220, 80));
  }
  if (part == 4) {
    // The door runs from row 6 to the tile bottom, with plank lines every 6 pixels and a 3 x 3
    // handle.
    t.Rect(9, 6, 22, 34, Rgb(90, 56, 28));
    t.Rect(11, 8, 18, 32, Rgb(150, 96, 50));
    for (int x = 11; x < 29; x += 6) t.VLine(x, 8, 39, Rgb(120, 76, 38));
    t.Rect(24, 22, 3, 3, Rgb(230, 200, 90));
  }
}

void StoneHouseWall(const Tile& t, bool window) {
  // Flagstone courses serve as the masonry, with a footing from row 36. The window variant adds a
  // frame, a pane and cross bars.
  t.Fill([](int x, int y) { return Flagstones(x, y); });
  t.Rect(0, 36, kT, 4, Rgb(100, 96, 90));
  if (window) {
    t.Rect(12, 8, 16, 18, Rgb(70, 66, 60));
    t.Rect(14, 10, 12, 14, Rgb(255, 214, 120));
    t.VLine(19, 10, 23, Rgb(70, 66, 60));
    t.VLine(20, 10, 23, Rgb(70, 66, 60));
    t.HLine(14, 25, 16, Rgb(70, 66, 60));
  }
}

// The sign starts from the plain wall (Wall part 1) and paints a board over it. inn selects the
// bed emblem; otherwise the coin pot is drawn.
void ShopSign(const Tile& t, bool inn) {
  Wall(t, 1);
  t.Rect(8, 8, 24, 16, Rgb(90, 60, 30));
  t.Rect(9, 9, 22, 14, Rgb(220, 190, 120));
  if (inn) {
    // A bed.
    t.Rect(12, 15, 16, 4, Rgb(80, 110, 200));
    t.Rect(12, 13, 5, 3, kWhite);
    t.VLine(12, 12, 20, Rgb(90, 60, 30));
    t.VLine(27, 15, 20, Rgb(90, 60, 30));
  } else {
    // A pot of coins.
    t.Ellipse(20, 17, 6, 4, Rgb(200, 150, 40));
    t.Ellipse(20, 16, 4, 2, Rgb(250, 220, 90));
  }
}

Pixel CastleStone(int x, int y) {
  // Castle blocks are 8 rows high and 14 wide, with odd rows shifted 7. stone = row * 3 + sx / 14,
  // from 0 to 14, picks the tone, and ly = 7 or lx = 13 is the mortar.
  const int row = static_cast<int>(Wrap(y)) / 8, ly = static_cast<int>(Wrap(y)) % 8;
  const int sx = static_cast<int>(Wrap(x + (row % 2) * 7)), lx = sx % 14;
  const int stone = row * 3 + sx / 14;
  Pixel c = Shade(Rgb(150, 150, 160), (Unit(161, stone, 0) - 0.5) * 0.16 + TileNoise(162, x, y, kT, 10) * 0.05);
  if (ly == 7 || lx == 13)
    c = Rgb(86, 86, 96);
  else if (ly == 0)
    c = Shade(c, 0.15);
  return c;
}

void CastleWall(const Tile& t, int part) {
  // 0 wall, 1 battlement, 2 wall top, 3 arrow slit, 4 window, 5 gate, 6 banner, 7 torch, 8 left end,
  // 9 right end, 10 ruined, 11 ruined with moss
  t.Fill(CastleStone);
  // Part 0 has no case and keeps the stone fill. Parts 1, 2, 10 and 11 refill the whole tile, and
  // the others draw over the stone.
  switch (part) {
    case 1:
      t.Fill([](int x, int y) { return y < 14 ? Shade(CastleStone(x, y), 0.1) : CastleStone(x, y); });
      // Three notches 6 wide start at x = 9, 23 and 37. P clips the last one to x = 37..39.
      for (int k = 0; k < 3; ++k) t.Rect(k * 14 + 9, 0, 6, 8, Rgb(60, 60, 70));
      t.HLine(0, kT - 1, 14, Rgb(70, 70, 80));
      break;
    case 2:
      // The wall top is a walkway of shaded flagstones between 4-pixel strips at the top and
      // bottom.
      t.Fill([](int x, int y) { return Shade(Flagstones(x, y), -0.1); });
      t.Rect(0, 0, kT, 4, Rgb(120, 120, 130));
      t.Rect(0, 36, kT, 4, Rgb(120, 120, 130));
      break;
    case 3:
      t.Rect(18, 8, 4, 18, Rgb(30, 30, 40));
      t.Rect(14, 14, 12, 4, Rgb(30, 30, 40));
      break;
    case 4:
      t.Rect(11, 8, 18, 24, Rgb(80, 80, 90));
      t.Ellipse(20, 12, 9, 6, Rgb(80, 80, 90));
      t.Rect(13, 12, 14, 18, Rgb(90, 140, 210));
      t.Ellipse(20, 12, 7, 5, Rgb(90, 140, 210));
      t.Rect(13, 12, 14, 3, Rgb(170, 200, 240));
      t.VLine(20, 7, 29, Rgb(80, 80, 90));
      t.HLine(13, 26, 19, Rgb(80, 80, 90));
      break;
    case 5:
      t.Rect(4, 4, 32, 36, Rgb(70, 70, 80));
      t.Ellipse(20, 10, 16, 9, Rgb(70, 70, 80));
      t.Rect(6, 10, 28, 30, Rgb(120, 76, 40));
      t.Ellipse(20, 11, 14, 8, Rgb(120, 76, 40));
      for (int x = 8; x < 34; x += 5) t.VLine(x, 4, 39, Rgb(90, 56, 28));
      for (int y = 16; y < 40; y += 10) t.HLine(6, 33, y, Rgb(60, 60, 66));
      t.VLine(19, 4, 39, Rgb(50, 30, 14));
      t.VLine(20, 4, 39, Rgb(50, 30, 14));
      break;
    case 6:
      t.Rect(12, 2, 16, 30, Rgb(170, 30, 40));
      t.Rect(12, 2, 16, 2, Rgb(220, 180, 60));
      // The banner tail is eight rows from y = 32, each one pixel shorter at both ends, ending at
      // row 39 with x = 19..20.
      for (int k = 0; k < 8; ++k) {
        t.HLine(12 + k, 27 - k, 32 + k, Rgb(170, 30, 40));
      }
      t.Ellipse(20, 14, 4, 4, Rgb(230, 196, 80));
      t.Ellipse(20, 14, 2, 2, Rgb(170, 30, 40));
      break;
    case 7:
      t.Rect(18, 16, 4, 12, Rgb(80, 60, 40));
      t.Rect(16, 14, 8, 3, Rgb(60, 60, 66));
      t.Ellipse(20, 10, 4, 6, Rgb(250, 150, 40));
      t.Ellipse(20, 11, 2, 3.5, Rgb(255, 240, 160));
      // A glow ring between radius 6 and 16 around the flame at (20, 11). It mixes towards warm
      // light with weight 0.25 * (16 - d) / 10: 0.25 at d = 6, 0.125 at d = 11, fading to 0 at d =
      // 16. G reads the stone already drawn.
      for (int y = 0; y < kT; ++y)
        for (int x = 0; x < kT; ++x) {
          const double d = std::hypot(x - 20, y - 11);
          if (d > 6 && d < 16) t.P(x, y, Mix(t.G(x, y), Rgb(255, 200, 120), 0.25 * (16 - d) / 10));
        }
      break;
    case 8:
      t.Rect(0, 0, 5, kT, Rgb(110, 110, 120));
      t.VLine(0, 0, kT - 1, Rgb(60, 60, 70));
      break;
    case 9:
      t.Rect(35, 0, 5, kT, Rgb(110, 110, 120));
      t.VLine(39, 0, kT - 1, Rgb(60, 60, 70));
      break;
    case 10:
    case 11:
      t.Fill([&](int x, int y) {
        // The broken top is top = 10 + int(6 |sin(0.27 x + 1)| + 4 sin(0.9 x)); at x = 0 that is
        // 10 + int(5.05) = 15. Above it the ruin floor shows, the top row is shaded up, and the
        // stone below gets moss (part 11 only) and cracks.
        const int top = 10 + static_cast<int>(6 * std::abs(std::sin(x * 0.27 + 1)) + 4 * std::sin(x * 0.9));
        if (y < top) return RuinFloor(x, y, part == 11);
        Pixel c = Shade(CastleStone(x, y), -0.08);
        if (y == top) c = Shade(c, 0.25);
        if (part == 11 && TileNoise(171, x, y, kT, 5) > 0.25) c = Mix(c, Rgb(70, 120, 50), 0.7);
        if (std::abs(TileNoise(172, x, y, kT, 4)) < 0.04) c = Rgb(60, 60, 66);
        return c;
      });
      break;
  }
}

void Rubble(const Tile& t) {
  // Five stones, each with a shadow offset by (1.5, 2), a body and a highlight, all squashed to
  // 0.7 of their radius vertically.
  t.Fill([](int x, int y) { return RuinFloor(x, y, false); });
  const double px[] = {10, 26, 18, 30, 8};
  const double py[] = {12, 10, 24, 28, 30};
  const double pr[] = {6, 5, 8, 4, 4};
  for (int k = 0; k < 5; ++k) {
    t.Ellipse(px[k] + 1.5, py[k] + 2, pr[k], pr[k] * 0.7, Rgb(70, 68, 60));
    t.Ellipse(px[k], py[k], pr[k], pr[k] * 0.7, Rgb(150, 146, 136));
    t.Ellipse(px[k] - 1, py[k] - 1.5, pr[k] * 0.5, pr[k] * 0.3, Rgb(190, 186, 176));
  }
}

void InnerWall(const Tile& t, bool window) {
  // Plaster above row 24, a 2-row skirting on rows 24-25, and planks below. The planks get swapped
  // coordinates, so the boards stand upright.
  t.Fill([](int x, int y) {
    if (y < 24) return Shade(Rgb(226, 210, 180), TileNoise(181, x, y, kT, 8) * 0.04);
    if (y < 26) return Rgb(120, 80, 44);
    return Planks(y, x, Rgb(150, 100, 56));
  });
  if (window) {
    t.Rect(12, 4, 16, 16, Rgb(120, 80, 44));
    t.Rect(14, 6, 12, 12, Rgb(140, 190, 240));
    t.VLine(19, 6, 17, Rgb(120, 80, 44));
    t.VLine(20, 6, 17, Rgb(120, 80, 44));
    t.HLine(14, 25, 11, Rgb(120, 80, 44));
  }
}

void Void(const Tile& t) {
  // A dark filler tile with faint noise.
  t.Fill([](int x, int y) { return Shade(Rgb(40, 34, 30), TileNoise(191, x, y, kT, 4) * 0.1); });
}

Pixel WoodFloor(int x, int y) {
  return Planks(x, y, Rgb(186, 136, 84));
}
Pixel DarkWood(int x, int y) {
  return Planks(x, y, Rgb(130, 88, 52));
}

// ---- furniture (drawn on the wooden floor unless said otherwise) ----

void Furniture(const Tile& t, int kind) {
  // Every kind starts on the wooden floor. Kinds 6, 8, 9, 10, 14, 15 and 16 then refill their own
  // ground, and any number without a case leaves plain floor.
  t.Fill(WoodFloor);
  const Pixel wood = Rgb(150, 96, 50), dark = Rgb(96, 60, 30), light = Rgb(190, 136, 80);
  switch (kind) {
    case 0:  // table
      t.Darken(6, 12, 32, 24, 0.3);
      t.Rect(4, 8, 32, 22, wood);
      t.Rect(4, 8, 32, 2, light);
      t.Rect(4, 28, 32, 2, dark);
      t.Rect(5, 30, 3, 6, dark);
      t.Rect(32, 30, 3, 6, dark);
      t.Rect(10, 13, 7, 5, kWhite);  // a plate and a cup
      t.Ellipse(13.5, 15.5, 2, 1.5, Rgb(230, 120, 60));
      t.Rect(25, 14, 4, 5, Rgb(200, 200, 220));
      break;
    case 1:  // chair
      t.Darken(12, 14, 18, 22, 0.3);
      t.Rect(11, 6, 18, 6, dark);
      t.Rect(11, 12, 18, 16, wood);
      t.Rect(11, 12, 18, 2, light);
      t.Rect(12, 28, 3, 8, dark);
      t.Rect(25, 28, 3, 8, dark);
      break;
    case 2:  // bed
      t.Darken(6, 4, 30, 36, 0.3);
      t.Rect(5, 1, 30, 38, dark);
      t.Rect(7, 3, 26, 34, Rgb(240, 236, 228));
      t.Rect(10, 5, 20, 8, kWhite);
      t.Rect(10, 12, 20, 1, Rgb(200, 200, 210));
      t.Rect(7, 16, 26, 21, Rgb(70, 110, 190));
      t.Rect(7, 16, 26, 3, Rgb(120, 160, 220));
      for (int x = 10; x < 32; x += 6) t.VLine(x, 19, 36, Rgb(60, 94, 170));
      break;
    case 3:  // bookshelf
      t.Rect(2, 0, 36, 36, dark);
      t.Darken(2, 36, 36, 3, 0.4);
      // Three shelves, 11 pixels apart. Each holds eight books, 3 wide and 4 apart, 6 to 8 tall (6
      // + int(Unit * 3)), standing on y + 9 with a shaded-up top pixel. The colour index is (b + 2
      // * shelf) % 5.
      for (int shelf = 0; shelf < 3; ++shelf) {
        const int y = 2 + shelf * 11;
        t.Rect(4, y, 32, 9, Rgb(60, 36, 20));
        for (int b = 0; b < 8; ++b) {
          const Pixel cols[] = {Rgb(170, 40, 40), Rgb(40, 90, 160), Rgb(50, 130, 70), Rgb(200, 170, 70),
                                Rgb(120, 60, 140)};
          const int h = 6 + static_cast<int>(Unit(201, b, shelf) * 3);
          t.Rect(5 + b * 4, y + 9 - h, 3, h, cols[(b + shelf * 2) % 5]);
          t.P(5 + b * 4, y + 9 - h, Shade(cols[(b + shelf * 2) % 5], 0.4));
        }
      }
      break;
    case 4:  // cupboard with pots
      t.Rect(3, 0, 34, 36, wood);
      t.Darken(3, 36, 34, 3, 0.4);
      t.Rect(3, 0, 34, 2, light);
      t.HLine(3, 36, 14, dark);
      t.Rect(5, 16, 14, 18, Rgb(130, 84, 44));
      t.Rect(21, 16, 14, 18, Rgb(130, 84, 44));
      t.P(17, 25, Rgb(230, 200, 90));
      t.P(23, 25, Rgb(230, 200, 90));
      t.Ellipse(10, 8, 4, 5, Rgb(90, 120, 170));
      t.Ellipse(20, 9, 3, 4, Rgb(200, 120, 70));
      t.Ellipse(30, 8, 4, 5, Rgb(220, 220, 210));
      break;
    case 5:  // counter
      t.Rect(0, 8, kT, 24, wood);
      t.Rect(0, 8, kT, 4, light);
      t.Rect(0, 28, kT, 4, dark);
      t.Darken(0, 32, kT, 3, 0.4);
      t.Ellipse(12, 18, 4, 3, Rgb(220, 200, 80));
      t.Rect(24, 14, 8, 7, Rgb(230, 230, 220));
      break;
    case 6:  // fireplace
      t.Fill(CastleStone);
      t.Rect(6, 10, 28, 30, Rgb(60, 56, 52));
      t.Rect(4, 6, 32, 5, Rgb(120, 116, 110));
      t.Rect(10, 16, 20, 24, Rgb(24, 20, 18));
      t.Ellipse(20, 34, 8, 6, Rgb(240, 110, 30));
      t.Ellipse(20, 35, 5, 4, Rgb(255, 210, 90));
      t.Rect(12, 37, 16, 3, Rgb(90, 56, 28));
      break;
    case 7:  // stove with a pot
      t.Rect(6, 6, 28, 30, Rgb(70, 70, 76));
      t.Darken(6, 36, 28, 3, 0.4);
      t.Rect(6, 6, 28, 2, Rgb(110, 110, 116));
      t.Rect(10, 24, 20, 8, Rgb(30, 30, 34));
      t.Rect(12, 27, 16, 4, Rgb(240, 120, 40));
      t.Ellipse(20, 14, 8, 6, Rgb(50, 50, 56));
      t.Ellipse(20, 13, 6, 4, Rgb(150, 110, 60));
      break;
    case 8:  // throne on carpet
      t.Fill([](int x, int y) { return Carpet(x, y, Rgb(170, 30, 44)); });
      t.Darken(10, 8, 24, 32, 0.35);
      t.Rect(8, 2, 24, 34, Rgb(200, 160, 50));
      t.Rect(10, 4, 20, 30, Rgb(150, 30, 60));
      t.Rect(8, 20, 24, 16, Rgb(200, 160, 50));
      t.Rect(11, 22, 18, 10, Rgb(180, 40, 70));
      t.Ellipse(20, 4, 5, 4, Rgb(240, 210, 90));
      t.Ellipse(20, 4, 2, 2, Rgb(80, 160, 230));
      break;
    case 9:  // treasure chest
      t.Fill(Flagstones);
      t.Darken(9, 16, 26, 22, 0.35);
      t.Rect(7, 12, 26, 22, Rgb(150, 80, 30));
      t.Rect(7, 12, 26, 9, Rgb(180, 100, 40));
      t.HLine(7, 32, 20, Rgb(100, 50, 20));
      for (int x : {7, 18, 21, 32}) t.VLine(x, 12, 33, Rgb(220, 180, 60));
      t.HLine(7, 32, 12, Rgb(220, 180, 60));
      t.HLine(7, 32, 33, Rgb(220, 180, 60));
      t.Rect(18, 19, 4, 5, Rgb(250, 220, 90));
      break;
    case 10:  // vase
      t.Fill(Flagstones);
      t.Ellipse(22, 33, 9, 3, Rgb(100, 94, 86));
      t.Ellipse(20, 24, 9, 10, Rgb(70, 110, 170));
      t.Rect(16, 8, 8, 8, Rgb(70, 110, 170));
      t.Ellipse(20, 8, 5, 2, Rgb(40, 60, 100));
      t.Ellipse(17, 21, 3, 4, Rgb(130, 170, 220));
      t.HLine(13, 27, 26, Rgb(230, 210, 120));
      break;
    case 11:  // potted plant
      t.Ellipse(22, 35, 8, 3, Shade(WoodFloor(0, 0), -0.35));
      t.Rect(14, 24, 12, 11, Rgb(180, 100, 60));
      t.Rect(13, 24, 14, 3, Rgb(200, 120, 70));
      for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        t.Ellipse(20 + 7 * std::cos(a), 16 + 6 * std::sin(a), 5, 3.5, Rgb(50, 130, 60));
      }
      t.Ellipse(20, 15, 5, 5, Rgb(70, 160, 70));
      break;
    case 12:  // wardrobe
      t.Rect(4, 0, 32, 37, dark);
      t.Rect(6, 2, 13, 33, wood);
      t.Rect(21, 2, 13, 33, wood);
      t.Darken(4, 37, 32, 3, 0.4);
      t.P(17, 18, Rgb(230, 200, 90));
      t.P(22, 18, Rgb(230, 200, 90));
      break;
    case 13:  // desk with papers and a lamp
      t.Darken(5, 12, 32, 24, 0.3);
      t.Rect(3, 8, 34, 22, dark);
      t.Rect(4, 9, 32, 19, wood);
      t.Rect(8, 12, 10, 12, Rgb(240, 236, 220));
      t.Rect(11, 14, 10, 12, Rgb(250, 248, 236));
      for (int y = 16; y < 25; y += 2) t.HLine(12, 19, y, Rgb(120, 120, 130));
      t.Ellipse(29, 15, 4, 4, Rgb(250, 220, 120));
      t.Rect(23, 22, 8, 2, Rgb(40, 40, 80));  // a quill
      break;
    case 14:  // magic crystal on a pedestal
      t.Fill([](int x, int y) { return RuinFloor(x, y, false); });
      t.Ellipse(20, 32, 12, 5, Rgb(110, 108, 120));
      t.Ellipse(20, 31, 10, 4, Rgb(160, 158, 170));
      for (int y = 2; y < 30; ++y) {
        // The crystal widens by 0.7 per row from y = 2 to 11, reaching 6 at y = 11, then narrows
        // from 7 at y = 12 to 0 at y = 29. The left faces, the centre column and the right faces
        // each have their own colour.
        const int half = y < 12 ? (y - 2) * 7 / 10 : (30 - y) * 7 / 18;
        for (int x = -half; x <= half; ++x)
          t.P(20 + x, y, x < 0 ? Rgb(120, 220, 250) : (x == 0 ? Rgb(220, 250, 255) : Rgb(60, 150, 220)));
      }
      for (int y = 0; y < kT; ++y)
        for (int x = 0; x < kT; ++x) {
          // The glow uses an ellipse squashed by 0.8 in y around (20, 15), with a ring from 9 to
          // 18 and weight 0.3 at its inner edge. It stops above row 28, where the pedestal lies.
          const double d = std::hypot(x - 20, (y - 15) * 0.8);
          if (d > 9 && d < 18 && y < 28) t.P(x, y, Mix(t.G(x, y), Rgb(150, 240, 255), 0.3 * (18 - d) / 9));
        }
      break;
    case 15:  // terminal of the old system
      t.Fill([](int x, int y) { return Shade(Cobble(x, y), -0.3); });
      t.Rect(4, 4, 32, 30, Rgb(60, 66, 80));
      t.Darken(4, 34, 32, 4, 0.4);
      t.Rect(7, 7, 26, 15, Rgb(10, 30, 40));
      // Screen lines on rows 9, 12, 15 and 18, each a hashed length of up to 20 pixels starting at
      // x = 9.
      for (int y = 9; y < 21; y += 3) t.HLine(9, 9 + static_cast<int>(Unit(211, y, 0) * 20), y, Rgb(80, 240, 200));
      // Five buttons, at x = 8, 13, 18, 23 and 28, whose blue channel rises with x from 112 to
      // 192.
      for (int x = 8; x < 33; x += 5) t.Rect(x, 26, 3, 3, Rgb(230, 80, 80 + x * 4));
      t.HLine(4, 35, 4, Rgb(110, 120, 140));
      break;
    case 16:  // conduit pipes
      t.Fill([](int x, int y) { return Shade(Cobble(x, y), -0.3); });
      for (int k = 0; k < 2; ++k) {
        const int x0 = 6 + k * 16;
        for (int x = x0; x < x0 + 12; ++x) {
          // u runs from about -0.92 to +0.92 across each 12-pixel pipe. The shade 0.35 - 0.8 u² -
          // 0.2 u peaks just left of centre. The collars are 3 rows tall at y = 6, 22 and 38.
          const double u = (x - x0 - 5.5) / 6.0;
          t.VLine(x, 0, 39, Shade(Rgb(110, 130, 150), 0.35 - u * u * 0.8 - u * 0.2));
        }
        for (int y = 6; y < 40; y += 16) t.Rect(x0 - 1, y, 14, 3, Rgb(70, 80, 96));
      }
      t.Rect(10, 18, 4, 3, Rgb(100, 250, 220));
      break;
  }
}

// ---- floors with a feature ----

void Bridge(const Tile& t, bool horizontal) {
  // The horizontal bridge swaps x and y into Planks, so its boards stand upright, while the
  // vertical bridge keeps horizontal boards. The rails run along the two edges parallel to the
  // boards' joints.
  t.Fill([&](int x, int y) {
    const Pixel p = horizontal ? Planks(y, x, Rgb(170, 120, 70)) : Planks(x, y, Rgb(170, 120, 70));
    return p;
  });
  const Pixel rail = Rgb(100, 64, 34);
  if (horizontal) {
    t.Rect(0, 0, kT, 3, rail);
    t.Rect(0, 37, kT, 3, rail);
    t.Rect(6, 0, 3, 4, Rgb(80, 50, 26));
    t.Rect(30, 36, 3, 4, Rgb(80, 50, 26));
  } else {
    t.Rect(0, 0, 3, kT, rail);
    t.Rect(37, 0, 3, kT, rail);
  }
}

void Stairs(const Tile& t, Pixel base) {
  // Five steps of 8 rows, each shaded 0.06 lower than the one above. Row 0 of a step is shaded up
  // and rows 6-7 down. y is tile-local, so plain % is enough here.
  t.Fill([&](int, int y) {
    const int ly = y % 8;
    Pixel c = Shade(base, 0.1 - (y / 8) * 0.06);
    if (ly == 0) c = Shade(base, 0.3);
    if (ly >= 6) c = Shade(base, -0.35);
    return c;
  });
  t.Rect(0, 0, 3, kT, Shade(base, -0.45));
  t.Rect(37, 0, 3, kT, Shade(base, -0.45));
}

void StairsDown(const Tile& t) {
  t.Fill(Flagstones);
  t.Rect(6, 4, 28, 34, Rgb(60, 56, 52));
  // Five steps inside a dark frame, each shaded 0.16 lower than the last, 6 rows apart with a
  // 1-row gap, and a dark slot at the bottom.
  for (int k = 0; k < 5; ++k) t.Rect(8, 6 + k * 6, 24, 5, Shade(Rgb(150, 144, 132), -k * 0.16));
  t.Rect(8, 36, 24, 2, Rgb(20, 18, 16));
}

void Doorway(const Tile& t, bool castle) {
  // The castle doorway is an arch (an ellipse over a rectangle) with a one-colour sill taken from
  // Flagstones(0, 5). The house doorway is the plain wall piece with a dark opening and a wooden
  // strip at its foot.
  if (castle) {
    t.Fill(CastleStone);
    t.Rect(4, 6, 32, 34, Rgb(70, 70, 80));
    t.Ellipse(20, 12, 16, 9, Rgb(70, 70, 80));
    t.Rect(6, 12, 28, 28, Rgb(36, 30, 30));
    t.Ellipse(20, 12, 14, 7, Rgb(36, 30, 30));
    t.Rect(6, 30, 28, 10, Flagstones(0, 5));
  } else {
    Wall(t, 1);
    t.Rect(9, 6, 22, 34, Rgb(90, 56, 28));
    t.Rect(11, 8, 18, 32, Rgb(44, 32, 26));
    t.Rect(11, 30, 18, 10, Rgb(150, 100, 56));
  }
}

void MagicCircle(const Tile& t, bool runes) {
  t.Fill([](int x, int y) { return Shade(RuinFloor(x, y, false), -0.2); });
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
      const double a = std::atan2(y + 0.5 - 20, x + 0.5 - 20);
      // Two rings at radii 17 and 13, with half-widths 0.8 and 0.6.
      bool on = std::abs(d - 17) < 0.8 || std::abs(d - 13) < 0.6;
      // With runes, eight short radial marks lie between the rings, where the angle shifted by π +
      // 0.1 is within 0.12 past a multiple of π/4. Otherwise the curve d = 12 |sin 2.5a| is
      // traced; it has five lobes because |sin 2.5a| repeats every 2π/5.
      if (runes)
        on = on || (d > 13.5 && d < 16.5 && std::fmod(a + kPi + 0.1, kPi / 4) < 0.12);
      else
        on = on || std::abs(std::abs(std::sin(a * 2.5)) * 12 - d) < 0.7;  // a star of five points
      // Line pixels are cyan. Other pixels within radius 18 are mixed 15% towards blue over the
      // floor already drawn.
      if (on)
        t.P(x, y, Rgb(120, 230, 255));
      else if (d < 18)
        t.P(x, y, Mix(t.G(x, y), Rgb(80, 160, 220), 0.15));
    }
}

void CaveMouth(const Tile& t) {
  t.Fill(Rock);
  // Rim ellipse, dark interior, the opening extended down to the tile bottom, and a dark dirt
  // strip on rows 37-39.
  t.Ellipse(20, 26, 15, 16, Rgb(70, 60, 50));
  t.Ellipse(20, 27, 13, 14, Rgb(24, 20, 18));
  t.Rect(7, 34, 26, 6, Rgb(24, 20, 18));
  t.Rect(8, 37, 24, 3, Shade(Dirt(0, 0), -0.5));
}

void Puddle(const Tile& t) {
  t.Fill(Dirt);
  // A rim ellipse offset right and down, then the water ellipse over it, then one highlight line.
  t.Ellipse(21, 22, 12, 7, Rgb(120, 92, 64));
  t.Ellipse(20, 21, 11, 6, Rgb(110, 150, 190));
  t.HLine(15, 20, 19, Rgb(190, 215, 240));
}

void Rug(const Tile& t) {
  t.Fill(WoodFloor);
  // Layers go from the outer border inward, each drawn over the last, with fringe pixels every 3
  // along rows 7 and 32.
  t.Rect(3, 8, 34, 24, Rgb(60, 100, 70));
  t.Rect(5, 10, 30, 20, Rgb(180, 60, 50));
  t.Rect(9, 14, 22, 12, Rgb(220, 170, 80));
  t.Rect(12, 17, 16, 6, Rgb(180, 60, 50));
  for (int x = 4; x < 37; x += 3) {
    t.P(x, 7, Rgb(230, 220, 190));
    t.P(x, 32, Rgb(230, 220, 190));
  }
}

Pixel CoreFloor(int x, int y) {
  // Grid lines every 10 pixels with bright pixels at the crossings, over dark noise.
  const int lx = static_cast<int>(Wrap(x)) % 10, ly = static_cast<int>(Wrap(y)) % 10;
  Pixel c = Shade(Rgb(24, 30, 60), TileNoise(221, x, y, kT, 4) * 0.2);
  if (lx == 0 || ly == 0) c = Rgb(50, 90, 150);
  if ((lx == 0 && ly == 0)) c = Rgb(120, 230, 255);
  return c;
}

Pixel Grate(int x, int y) {
  // 8-pixel cells with lighter bars on row and column 0, and a dark 4 x 4 hole at 2..5.
  const int lx = static_cast<int>(Wrap(x)) % 8, ly = static_cast<int>(Wrap(y)) % 8;
  Pixel c = Rgb(110, 118, 130);
  if (lx == 0 || ly == 0) c = Rgb(150, 158, 170);
  if (lx >= 2 && lx <= 5 && ly >= 2 && ly <= 5) c = Rgb(36, 40, 48);
  return c;
}

Pixel Steppingstones(int x, int y) {
  // One stone per 20-pixel cell, four per tile. Each is centred within 2 pixels of its cell centre
  // and has radius 7, so it stays inside its cell (from 1 to 19 at the extremes) and the wrapped
  // lookup never needs a neighbour cell. The outer 1.2 pixels are shaded -0.3.
  const int cx = static_cast<int>(Wrap(x)) / 20, cy = static_cast<int>(Wrap(y)) / 20;
  const double px = cx * 20 + 10 + (Unit(231, cx, cy) - 0.5) * 4, py = cy * 20 + 10 + (Unit(232, cx, cy) - 0.5) * 4;
  const double d = std::hypot(Wrap(x) + 0.5 - px, Wrap(y) + 0.5 - py);
  if (d < 7) return Shade(Rgb(180, 176, 166), d > 5.8 ? -0.3 : (TileNoise(233, x, y, kT, 10) * 0.08));
  return Grass(x, y);
}

Pixel Meadow(int x, int y) {
  // Small flowers on a jittered 8-pixel lattice, each a cross of petals round a yellow heart.
  const int wx = static_cast<int>(Wrap(x)), wy = static_cast<int>(Wrap(y));
  const int cx = wx / 8, cy = wy / 8;
  // A cell holds a flower when Unit(242) is below 0.55. The heart sits at offset 2..5 in the
  // 8-pixel cell, so the petals, at 1..6, stay inside and never reach another cell.
  if (Unit(242, cx, cy) < 0.55) {
    const int fx = cx * 8 + 2 + static_cast<int>(Unit(243, cx, cy) * 4),
              fy = cy * 8 + 2 + static_cast<int>(Unit(244, cx, cy) * 4);
    const Pixel petals[] = {Rgb(250, 250, 250), Rgb(250, 230, 90), Rgb(240, 130, 180), Rgb(170, 150, 250)};
    const Pixel petal = petals[static_cast<int>(Unit(245, cx, cy) * 4)];
    if (wx == fx && wy == fy) return Rgb(250, 200, 60);
    if (std::abs(wx - fx) + std::abs(wy - fy) == 1) return petal;
  }
  return Grass(x, y);
}

Pixel Wheat(int x, int y) {
  Pixel c = Shade(Rgb(220, 190, 90), TileNoise(251, x, y, kT, 8) * 0.1);
  // Stalk lines where (wx + wy / 3) % 4 == 0: one column in four, stepping one pixel every three
  // rows. Specks above 0.9 are shaded +0.25.
  if ((static_cast<int>(Wrap(x)) + static_cast<int>(Wrap(y)) / 3) % 4 == 0) c = Shade(c, -0.2);
  if (Speck(252, x, y) > 0.9) c = Shade(c, 0.25);
  return c;
}

// Dirt mixed 40% with dark grass. A single hash gives orange specks above 0.9 and ochre ones
// between 0.84 and 0.9.
Pixel Leaves(int x, int y) {
  Pixel c = Mix(Dirt(x, y), DarkGrass(x, y), 0.4);
  const double s = Speck(261, x, y);
  if (s > 0.9) return Rgb(200, 120, 40);
  if (s > 0.84) return Rgb(170, 140, 50);
  return c;
}

// across is the coordinate across the runner: x for the vertical and end pieces, y for the
// horizontal one. The carpet covers across 6..33, with gold on 6-8 and 31-33. The end pieces also
// stop at y = 6 or y = 33, with a gold band across the end.
void CarpetRunner(const Tile& t, int kind) {  // 0 vertical, 1 horizontal, 2 top end, 3 bottom end
  t.Fill(Checker);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const int across = kind == 1 ? y : x;
      if (across < 6 || across > 33) continue;
      if ((kind == 2 && y < 6) || (kind == 3 && y > 33)) continue;
      Pixel c = Carpet(x, y, Rgb(170, 30, 44));
      const bool edge = across < 9 || across > 30 || (kind == 2 && y < 9) || (kind == 3 && y > 30);
      if (edge) c = Gold(x, y);
      t.P(x, y, c);
    }
}

}  // namespace

Surface MakeMap03mg() {
  // 720 x 440 is 18 x 11 tiles of 40. Each tile drawn below begins with a fill of the whole tile,
  // so the black is covered.
  Surface s(720, 440, kBlack);
  // at builds a Tile by value that refers to s. fill is the shortcut for a plain material
  // function.
  auto at = [&](int col, int row) { return Tile{s, col * kT, row * kT}; };
  auto fill = [&](int col, int row, Pixel (*f)(int, int)) { at(col, row).Fill(f); };

  // Row 0: open floors.
  fill(0, 0, Grass);
  fill(1, 0, Meadow);
  fill(2, 0, DarkGrass);
  fill(3, 0, Dirt);
  // Only border pixels of the 10-pixel Voronoi cells are drawn, and only for stones whose hash
  // exceeds 0.6, so the dirt shows scattered stone outlines.
  at(4, 0).Fill([](int x, int y) {
    int stone = 0;
    return Stones(271, 4, x, y, stone) < 1.2 && Unit(272, stone, 0) > 0.6 ? Rgb(150, 140, 126) : Dirt(x, y);
  });
  fill(5, 0, Sand);
  // One pale dot of radius 2.2 per 20-pixel cell, centred at (8, 11) in the cell and 3 pixels
  // higher in the right-hand column.
  at(6, 0).Fill([](int x, int y) {
    const int cx = static_cast<int>(Wrap(x)) / 20, cy = static_cast<int>(Wrap(y)) / 20;
    const double d = std::hypot(Wrap(x) - (cx * 20 + 8), Wrap(y) - (cy * 20 + 11 - cx * 3));
    return d < 2.2 ? Rgb(250, 226, 220) : Sand(x, y);
  });
  fill(7, 0, WoodFloor);
  fill(8, 0, Flagstones);
  fill(9, 0, Checker);
  at(10, 0).Fill([](int x, int y) { return Carpet(x, y, Rgb(170, 30, 44)); });
  CarpetRunner(at(11, 0), 0);
  CarpetRunner(at(12, 0), 1);
  at(13, 0).Fill([](int x, int y) { return Carpet(x, y, Rgb(40, 60, 150)); });
  Bridge(at(14, 0), true);
  Bridge(at(15, 0), false);
  Stairs(at(16, 0), Rgb(160, 156, 146));
  Stairs(at(17, 0), Rgb(170, 120, 70));

  // Row 1: more floors and passages.
  fill(0, 1, Leaves);
  fill(1, 1, Cobble);
  at(2, 1).Fill([](int x, int y) { return RuinFloor(x, y, false); });
  at(3, 1).Fill([](int x, int y) { return RuinFloor(x, y, true); });
  at(4, 1).Fill([](int x, int y) { return Shade(Dirt(x, y), -0.45); });
  fill(5, 1, DarkWood);
  at(6, 1).Fill([](int x, int y) {
    const bool dark = ((static_cast<int>(Wrap(x)) / 10) + (static_cast<int>(Wrap(y)) / 10)) % 2;
    return dark ? Rgb(90, 120, 150) : Rgb(230, 230, 220);
  });
  Doorway(at(7, 1), false);
  Doorway(at(8, 1), true);
  StairsDown(at(9, 1));
  // Planks with swapped coordinates, so the boards stand upright.
  at(10, 1).Fill([](int x, int y) { return Planks(y, x, Rgb(150, 110, 70)); });
  fill(11, 1, Grate);
  MagicCircle(at(12, 1), false);
  MagicCircle(at(13, 1), true);
  CaveMouth(at(14, 1));
  Puddle(at(15, 1));
  Rug(at(16, 1));
  fill(17, 1, CoreFloor);

  // Row 2: path edges (shapes 1-12), then field and hall floors.
  for (int k = 1; k < kShapes; ++k) PathShape(at(k - 1, 2), k);
  // The paths skip shape 0, which would be plain dirt, already in row 0 column 3, so shapes 1-12
  // take columns 0-11.
  fill(12, 2, Steppingstones);
  fill(13, 2, Wheat);
  CarpetRunner(at(14, 2), 2);
  CarpetRunner(at(15, 2), 3);
  fill(16, 2, Sand);  // sand with a trail of footprints
  // Five footprints, alternating between x = 14 and 22, every 8 rows from y = 2, all in one colour
  // derived from Sand(0, 0).
  for (int k = 0; k < 5; ++k) at(16, 2).Rect(14 + (k % 2) * 8, 2 + k * 8, 3, 4, Shade(Sand(0, 0), -0.2));
  at(17, 2).Fill([](int x, int y) { return Mix(Dirt(x, y), Sand(x, y), 0.5); });

  // Row 3: lake with grass banks.
  for (int k = 0; k < kShapes; ++k) WaterShape(at(k, 3), k, Grass, Water, false);
  // These follow the 13 lake shapes in columns 0-12.
  Lilies(at(13, 3));
  WaterRocks(at(14, 3), Water);
  fill(15, 3, [](int x, int y) { return Shade(Water(x, y), -0.3); });
  Waterfall(at(16, 3));
  at(17, 3).Fill([](int x, int y) { return Planks(y, x, Rgb(110, 74, 40)); });
  // Dark planks with two dark discs of radius 5 at (10, 20) and (30, 20).
  for (int k = 0; k < 2; ++k) at(17, 3).Ellipse(10 + k * 20, 20, 5, 5, Rgb(80, 50, 26));

  // Row 4: sea with beaches.
  for (int k = 0; k < kShapes; ++k) WaterShape(at(k, 4), k, Sand, Sea, true);
  // Open sea, mixed 60% towards white where a warped sine exceeds 0.85.
  at(13, 4).Fill([](int x, int y) {
    const double wave = std::sin((x + 4 * std::sin(y * 0.3)) * 0.3 + y * 0.9);
    return wave > 0.85 ? Mix(Sea(x, y), kWhite, 0.6) : Sea(x, y);
  });
  WaterRocks(at(14, 4), Sea);
  // Planks above row 24 and sea below, then a beam on rows 22-24 and two posts at x = 6 and x = 30
  // reaching down to row 32.
  at(15, 4).Fill([](int x, int y) { return y < 24 ? Planks(x, y, Rgb(150, 110, 70)) : Sea(x, y); });
  at(15, 4).Rect(0, 22, kT, 3, Rgb(90, 60, 34));
  for (int x : {6, 30}) at(15, 4).Rect(x, 24, 4, 9, Rgb(90, 60, 34));
  Boat(at(16, 4));
  Barrel(at(17, 4), Sand);

  // Row 5: rocky high ground, cliff faces, stones.
  for (int k = 0; k < kShapes; ++k) RockShape(at(k, 5), k);
  CliffFace(at(13, 5), 0);
  CliffFace(at(14, 5), 1);
  CliffFace(at(15, 5), 2);
  Boulder(at(16, 5), Grass);
  Boulder(at(17, 5), [](int x, int y) { return Mix(Dirt(x, y), Sand(x, y), 0.5); });  // on sandy dirt

  // Row 6: trees.
  RoundTree(at(0, 6));
  Pine(at(1, 6));
  // The forest shapes take columns 2-14, after the two single trees.
  for (int k = 0; k < kShapes; ++k) ForestShape(at(2 + k, 6), k);
  Bush(at(15, 6));
  Stump(at(16, 6));
  DeadTree(at(17, 6));

  // Row 7: fences and village things.
  Fence(at(0, 7), false, false, true, true);
  Fence(at(1, 7), true, true, false, false);
  Fence(at(2, 7), false, true, false, true);
  Fence(at(3, 7), false, true, true, false);
  Fence(at(4, 7), true, false, false, true);
  Fence(at(5, 7), true, false, true, false);
  Fence(at(6, 7), false, false, false, false);
  SignPost(at(7, 7));
  Well(at(8, 7));
  Barrel(at(9, 7), Dirt);
  Crates(at(10, 7));
  FlowerBed(at(11, 7));
  Hay(at(12, 7));
  LampPost(at(13, 7));
  Statue(at(14, 7));
  Grave(at(15, 7));
  BrokenPillar(at(16, 7));
  Rubble(at(17, 7));

  // Row 8: houses.
  for (int k = 0; k < 7; ++k) Roof(at(k, 8), k);
  // Roof parts 0-6 fill columns 0-6 in the order of Roof's part numbers.
  Wall(at(7, 8), 0);
  Wall(at(8, 8), 1);
  Wall(at(9, 8), 2);
  Wall(at(10, 8), 3);
  Wall(at(11, 8), 4);
  StoneHouseWall(at(12, 8), false);
  StoneHouseWall(at(13, 8), true);
  ShopSign(at(14, 8), false);
  ShopSign(at(15, 8), true);
  InnerWall(at(16, 8), false);
  InnerWall(at(17, 8), true);

  // Row 9: castle and ruins.
  for (int k = 0; k < 12; ++k) CastleWall(at(k, 9), k);
  // Castle parts 0-11 took columns 0-11 in CastleWall's numbering. The pillars below are drawn
  // over columns 12, 14 and 15 after these floors.
  at(12, 9).Fill([](int x, int y) { return Shade(CastleStone(x, y), -0.05); });
  Void(at(13, 9));
  at(14, 9).Fill([](int x, int y) { return Flagstones(x, y); });
  at(15, 9).Fill([](int x, int y) { return RuinFloor(x, y, true); });
  at(16, 9).Fill([](int x, int y) { return Shade(CoreFloor(x, y), -0.2); });
  at(17, 9).Fill(
      [](int x, int y) { return Mix(Rgb(20, 16, 40), Rgb(120, 40, 140), 0.5 + TileNoise(281, x, y, kT, 4) * 0.5); });
  // Pillars: 12 on castle stone, 14 on flagstones, 15 in the ruins, 16 a core pylon.
  for (int col : {12, 14, 15}) {
    const Tile t = at(col, 9);
    t.Ellipse(22, 34, 11, 4, Rgb(70, 68, 62));
    for (int x = 11; x < 29; ++x) {
      // u runs from about -0.94 to +0.94 over x = 11..28, and the shaft's shade peaks just left of
      // centre. The capital and base slabs follow.
      const double u = (x - 19.5) / 9;
      t.VLine(x, 6, 33, Shade(Rgb(210, 204, 190), 0.2 - u * u * 0.5 - u * 0.2));
    }
    t.Rect(9, 3, 22, 4, Rgb(226, 220, 206));
    t.Rect(9, 31, 22, 4, Rgb(180, 174, 160));
    t.HLine(9, 30, 6, Rgb(150, 144, 130));
    // The ruin pillar's capital is painted over with one ruin-floor colour, then a jagged top is
    // cut into rows 8-11 and a moss trail added down rows 14-29.
    if (col == 15) {
      t.Rect(9, 3, 22, 8, RuinFloor(3, 3, true));
      for (int x = 11; x < 29; ++x)
        t.VLine(x, 8, 10 + static_cast<int>(2 * std::abs(std::sin(x * 1.1))), RuinFloor(x, 3, true));
      for (int y = 14; y < 30; ++y) t.P(14 + (y % 3), y, Rgb(80, 130, 60));
    }
  }
  {
    const Tile t = at(16, 9);
    // The pylon is drawn over the darkened core floor filled above.
    t.Rect(12, 2, 16, 34, Rgb(40, 44, 70));
    t.Rect(14, 4, 12, 30, Rgb(60, 70, 110));
    for (int y = 6; y < 32; y += 6) t.HLine(15, 24, y, Rgb(120, 230, 255));
    t.Rect(19, 4, 2, 30, Rgb(160, 240, 255));
  }

  // Row 10: furniture and fittings.
  for (int k = 0; k < 17; ++k) Furniture(at(k, 10), k);
  {
    // The closed chest (kind 9) is drawn first, then the raised lid and the dark inside over its
    // top, so this order must be kept.
    const Tile t = at(17, 10);  // the open treasure chest
    Furniture(t, 9);
    t.Rect(7, 4, 26, 9, Rgb(120, 64, 24));
    t.Rect(8, 12, 24, 5, Rgb(30, 20, 14));
    t.HLine(7, 32, 4, Rgb(220, 180, 60));
  }
  return s;
}

}  // namespace orun::picgen
