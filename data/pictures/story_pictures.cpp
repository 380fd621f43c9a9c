// The story's full-screen pictures: the title behind the start menu (Title), the white dragon
// rising out of the falling core (WhiteFlight) and the red sky over the sea where the core takes
// エリシオン (RedSky). The two scene pictures are laid cell by cell with B3 after A9 has made them
// the tile sheet, so nothing in them depends on being drawn in one piece.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "data/pictures/cast.h"
#include "data/pictures/generators.h"
#include "data/pictures/noise.h"

namespace orun::picgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Point = std::pair<double, double>;
using Paint = std::function<Pixel(int x, int y)>;

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// A round-ended stroke of radius r; its rim is blended over what lies below, `strength` at most.
void Stroke(Surface& s, Point a, Point b, double r, const Paint& paint, double strength = 1.0) {
  const int x0 = static_cast<int>(std::floor(std::min(a.first, b.first) - r - 1));
  const int x1 = static_cast<int>(std::ceil(std::max(a.first, b.first) + r + 1));
  const int y0 = static_cast<int>(std::floor(std::min(a.second, b.second) - r - 1));
  const int y1 = static_cast<int>(std::ceil(std::max(a.second, b.second) + r + 1));
  for (int y = std::max(0, y0); y <= std::min(s.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(s.Width() - 1, x1); ++x) {
      const double d = SegmentDistance(x + 0.5, y + 0.5, a.first, a.second, b.first, b.second);
      const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0) * strength;
      if (cover > 0) s.Set(x, y, Mix(s.Get(x, y), paint(x, y), cover));
    }
}

void Polyline(Surface& s, const std::vector<Point>& points, double r, const Paint& paint, double strength = 1.0) {
  for (size_t i = 0; i + 1 < points.size(); ++i) Stroke(s, points[i], points[i + 1], r, paint, strength);
}

// Light added around a point, fading with the square of the distance.
void Glow(Surface& s, double cx, double cy, double rx, double ry, Pixel colour, double strength) {
  for (int y = std::max(0, static_cast<int>(cy - ry)); y < std::min(s.Height(), static_cast<int>(cy + ry) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(cx - rx)); x < std::min(s.Width(), static_cast<int>(cx + rx) + 1); ++x) {
      const double d = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
      if (d < 1) s.Set(x, y, Mix(s.Get(x, y), colour, strength * (1 - d) * (1 - d)));
    }
}

void Stars(Surface& s, uint64_t seed, int bottom, double density) {
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const double u = Unit(seed, x, y);
      if (u < 1 - density * (1 - static_cast<double>(y) / bottom)) continue;
      const double bright = 0.4 + 0.6 * Unit(seed + 1, x, y);
      s.Set(x, y, Mix(s.Get(x, y), Rgb(230, 236, 255), bright));
      if (bright > 0.93) {
        for (auto [dx, dy] : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
          s.Set(x + static_cast<int>(dx), y + static_cast<int>(dy), Mix(s.Get(x, y), Rgb(200, 210, 255), 0.5));
      }
    }
}

// A layer painted at twice its size.
void PaintDouble(const Layer& l, Surface& target, int x, int y, double shade, Pixel rim, int rimSide) {
  for (int j = 0; j < l.Height(); ++j)
    for (int i = 0; i < l.Width(); ++i) {
      if (!l.Opaque(i, j)) continue;
      Pixel c = Shade(l.Get(i, j), shade);
      // The edge that faces the light catches it.
      if (!l.Opaque(i + rimSide, j)) c = Mix(c, rim, 0.6);
      target.FillRect(x + 2 * i, y + 2 * j, 2, 2, c);
    }
}

// ---- the white dragon in flight ----

// Discs along a path, thinning from r0 to r1, shifted by (dx, dy) times the radius.
void Discs(Layer& l, const std::vector<Point>& path, double r0, double r1, double squash, double dx, double dy,
           Pixel colour) {
  const int steps = 40;
  for (int k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps * (path.size() - 1);
    const size_t i = std::min(path.size() - 2, static_cast<size_t>(t));
    const double f = t - i;
    const double x = path[i].first + (path[i + 1].first - path[i].first) * f;
    const double y = path[i].second + (path[i + 1].second - path[i].second) * f;
    const double r = r0 + (r1 - r0) * k / steps;
    l.Ellipse(x + dx * r, y + dy * r * squash, r, r * squash, colour);
  }
}

// A smooth tube along a path (necks, bodies and tails): a shaded side, the lit body over it and a
// highlight towards the light at the upper left.
void Chain(Layer& l, const std::vector<Point>& path, double r0, double r1, double squash, Pixel colour) {
  Discs(l, path, r0, r1, squash, 0, 0, Shade(colour, -0.22));
  Discs(l, path, r0 * 0.82, r1 * 0.82, squash, -0.14, -0.14, colour);
  Discs(l, path, r0 * 0.36, r1 * 0.36, squash, -0.42, -0.42, Shade(colour, 0.5));
}

// A white dragon flying to the upper left with its wings raised, drawn at `scale` pixels per unit of
// a 100 x 80 design. `riders` seats the party on its back (zize, テリーザ, ラティス, セイバー).
Layer FlyingDragon(double scale, bool riders) {
  const int w = static_cast<int>(104 * scale), h = static_cast<int>(84 * scale);
  Layer l(w, h);
  auto P = [scale](double x, double y) { return Point{x * scale + 2, y * scale + 2}; };
  auto Tri = [&](Point a, Point b, Point c, Pixel colour) {
    l.Triangle(a.first, a.second, b.first, b.second, c.first, c.second, colour);
  };
  const Pixel scaleWhite = Rgb(226, 232, 246), belly = Rgb(240, 246, 255), membrane = Rgb(196, 210, 236);
  const Pixel farWing = Rgb(150, 164, 200), bone = Rgb(222, 228, 242);
  // The far wing, behind the neck.
  Tri(P(44, 40), P(34, 12), P(14, 4), farWing);
  Tri(P(44, 40), P(14, 4), P(20, 22), Shade(farWing, -0.1));
  Tri(P(44, 40), P(20, 22), P(30, 34), Shade(farWing, -0.2));
  // The tail, sweeping down and back.
  Chain(l, {P(62, 52), P(76, 60), P(88, 62), P(98, 72)}, 7 * scale, 1.2 * scale, 0.8, scaleWhite);
  // The near wing: arm, then the membrane between the fingers.
  const Point shoulder = P(50, 40), elbow = P(64, 18), wrist = P(82, 4);
  const Point tips[] = {P(100, 12), P(96, 28), P(84, 40), P(66, 46)};
  Tri(shoulder, elbow, tips[3], membrane);
  Tri(elbow, wrist, tips[2], Shade(membrane, -0.04));
  Tri(elbow, tips[2], tips[3], Shade(membrane, -0.08));
  Tri(wrist, tips[0], tips[1], Shade(membrane, 0.04));
  Tri(wrist, tips[1], tips[2], membrane);
  // The trailing edge is scalloped between the fingers.
  for (int k = 0; k + 1 < 4; ++k) {
    const double mx = (tips[k].first + tips[k + 1].first) / 2, my = (tips[k].second + tips[k + 1].second) / 2;
    const double dx = mx - wrist.first, dy = my - wrist.second, len = std::hypot(dx, dy);
    const double cx = mx + dx / len * 2.2 * scale, cy = my + dy / len * 2.2 * scale, r = 3.2 * scale;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < r) l.Clear(x, y);
  }
  // The body, the hind leg tucked under it, the belly plates.
  Chain(l, {P(40, 46), P(52, 50), P(64, 54)}, 9.5 * scale, 8 * scale, 0.78, scaleWhite);
  l.Ball(66 * scale, 62 * scale, 5 * scale, 4 * scale, Shade(scaleWhite, -0.12));
  for (int k = 0; k < 3; ++k) Tri(P(62 + k * 3, 64), P(64 + k * 3, 64), P(62 + k * 3, 68), Rgb(120, 120, 140));
  l.Ball(44 * scale, 56 * scale, 3.5 * scale, 3 * scale, Shade(scaleWhite, -0.1));
  Chain(l, {P(38, 52), P(50, 57), P(60, 59)}, 4 * scale, 3 * scale, 0.6, belly);
  // The neck rising to the head, with a crest along it.
  Chain(l, {P(42, 44), P(34, 38), P(28, 30), P(22, 23)}, 6 * scale, 3.6 * scale, 0.95, scaleWhite);
  for (int k = 0; k < 4; ++k) {
    const Point base = P(38 - k * 5, 38 - k * 5);
    Tri(base, P(42 - k * 5, 36 - k * 5), P(44 - k * 5, 30 - k * 5), Rgb(170, 200, 240));
  }
  // The head: horns swept back, the skull, the long snout and a light blue eye.
  Tri(P(22, 18), P(26, 18), P(36, 8), Rgb(240, 232, 206));
  Tri(P(20, 18), P(23, 17), P(30, 6), Rgb(214, 204, 176));
  Chain(l, {P(21, 21), P(14, 21), P(6, 22)}, 6 * scale, 3.4 * scale, 0.85, scaleWhite);
  l.Triangle(3 * scale + 2, 23 * scale + 2, 14 * scale + 2, 24 * scale + 2, 12 * scale + 2, 26.5 * scale + 2,
             Shade(scaleWhite, -0.3));
  l.Rect(static_cast<int>(17 * scale), static_cast<int>(18.6 * scale), std::max(2, static_cast<int>(2.4 * scale)),
         std::max(1, static_cast<int>(1.4 * scale)), Rgb(90, 200, 255));
  l.Set(static_cast<int>(4 * scale), static_cast<int>(21 * scale), Rgb(60, 60, 80));
  // The bones of the near wing over its membrane.
  auto Bone = [&](Point a, Point b, double r) {
    const int n = static_cast<int>(std::hypot(b.first - a.first, b.second - a.second)) + 1;
    for (int k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / n;
      l.Ellipse(a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t, r, r, bone);
    }
  };
  Bone(shoulder, elbow, 2.2 * scale);
  Bone(elbow, wrist, 1.6 * scale);
  for (const Point& tip : tips) Bone(wrist, tip, 0.7 * scale);
  l.Ball(shoulder.first, shoulder.second, 4.5 * scale, 4 * scale, scaleWhite);
  l.Outline(Rgb(60, 70, 110));
  if (riders) {
    // The party astride the back from the neck to the hip, their heads and shoulders above it.
    const int who[] = {5, 6, 12, 1};
    for (int k = 0; k < 4; ++k) {
      const Layer figure = Figure(LookOf(who[k]), 1, 0);
      const int fx = static_cast<int>((44 + k * 5.2) * scale) - 18, fy = static_cast<int>((40 + k * 1.8) * scale) - 24;
      for (int j = 0; j < 27; ++j)
        for (int i = 0; i < 40; ++i)
          if (figure.Opaque(i, j)) l.Set(fx + i, fy + j, figure.Get(i, j));
    }
  }
  return l;
}

// ---- the title ----

// The game's name in brush strokes: ミ ル フ ァ ー ン, each character in a 1 x 1 box.
const std::vector<std::vector<Point>>& NameStrokes(int character) {
  static const std::vector<std::vector<std::vector<Point>>> strokes = {
      {{{0.22, 0.14}, {0.74, 0.28}}, {{0.26, 0.46}, {0.70, 0.60}}, {{0.16, 0.76}, {0.84, 0.94}}},
      {{{0.32, 0.14}, {0.32, 0.56}, {0.12, 0.90}}, {{0.62, 0.10}, {0.62, 0.86}, {0.92, 0.62}}},
      {{{0.14, 0.20}, {0.86, 0.20}, {0.76, 0.56}, {0.34, 0.92}}},
      {{{0.20, 0.42}, {0.84, 0.42}, {0.70, 0.60}}, {{0.56, 0.52}, {0.52, 0.74}, {0.32, 0.94}}},
      {{{0.08, 0.56}, {0.92, 0.56}}},
      {{{0.16, 0.24}, {0.36, 0.40}}, {{0.14, 0.90}, {0.52, 0.74}, {0.88, 0.30}}},
  };
  return strokes[static_cast<size_t>(character)];
}

void TitleName(Surface& s, double left, double top, double size, double gap) {
  auto each = [&](double radius, const Paint& paint, double strength) {
    for (int c = 0; c < 6; ++c) {
      const double ox = left + c * (size + gap);
      for (const std::vector<Point>& stroke : NameStrokes(c)) {
        std::vector<Point> at;
        for (const Point& p : stroke) at.push_back({ox + p.first * size, top + p.second * size});
        Polyline(s, at, radius, paint, strength);
      }
    }
  };
  const double r = size * 0.07;
  for (double halo = 4; halo >= 1; --halo)
    each(
        r + halo * 3, [](int, int) { return Rgb(70, 150, 255); }, 0.18);
  each(
      r + 2.5, [](int, int) { return Rgb(10, 16, 56); }, 1.0);
  each(
      r, [&](int, int y) { return Mix(Rgb(255, 255, 255), Rgb(250, 214, 120), (y - top) / size); }, 1.0);
}

// The harbour village on its headland, houses with lit windows.
void Headland(Surface& s, int horizon) {
  const Pixel land = Rgb(12, 16, 34), roof = Rgb(20, 22, 44), lit = Rgb(255, 196, 110);
  for (int x = 0; x < 260; ++x) {
    const double rise = std::max(0.0, 1 - x / 260.0);
    const int top = horizon - static_cast<int>(rise * rise * 70 + 8 * Fractal(0x71E, x, 0, 40, 3) + 6);
    s.FillRect(x, top, 1, s.Height() - top, land);
  }
  struct House {
    int x, w, h;
  };
  const House houses[] = {{18, 30, 22}, {56, 24, 18}, {88, 34, 20}, {132, 22, 16}, {160, 26, 14}};
  for (const House& hs : houses) {
    const double rise = std::max(0.0, 1 - (hs.x + hs.w / 2.0) / 260.0);
    const int base = horizon - static_cast<int>(rise * rise * 70) + 2;
    s.FillRect(hs.x, base - hs.h, hs.w, hs.h, roof);
    for (int j = 0; j < hs.w / 2 + 2; ++j) s.FillRect(hs.x - 2 + j, base - hs.h - j, hs.w + 4 - 2 * j, 1, roof);
    s.FillRect(hs.x + hs.w / 3, base - hs.h + 6, 4, 5, lit);
    Glow(s, hs.x + hs.w / 3 + 2, base - hs.h + 8, 14, 10, lit, 0.25);
  }
  // The pier runs out into the water.
  s.FillRect(180, horizon + 22, 90, 3, land);
  for (int x = 184; x < 270; x += 14) s.FillRect(x, horizon + 22, 2, 10, land);
}

}  // namespace

Surface MakeTitle() {
  Surface s(600, 400, kBlack);
  const int horizon = 262;
  const double lightX = 420;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      Pixel c;
      if (y < horizon) {
        const double t = static_cast<double>(y) / horizon;
        c = t < 0.7 ? Mix(Rgb(4, 8, 30), Rgb(22, 34, 92), t / 0.7)
                    : Mix(Rgb(22, 34, 92), Rgb(60, 84, 150), (t - 0.7) / 0.3);
        const double cloud = Fractal(0x717, x * 0.35, y * 1.6, 70, 4);
        if (cloud > 0.3 && y > 120) c = Mix(c, Rgb(60, 70, 130), (cloud - 0.3) * 0.9);
      } else {
        const double t = (y - horizon) / 138.0;
        c = Mix(Rgb(20, 34, 80), Rgb(2, 6, 22), std::sqrt(t));
        // Glints of the blue light on the swell.
        const double swell = std::sin(y * 1.3 + std::sin(x * 0.045 + y * 0.2) * 2.5);
        const double reach = 26 + t * 70;
        if (std::abs(x - lightX) < reach && swell > 0.35)
          c = Mix(c, Rgb(110, 200, 255), 0.75 - t * 0.45);
        else if (swell > 0.92)
          c = Mix(c, Rgb(70, 90, 150), 0.3);
      }
      s.Set(x, y, c);
    }
  Stars(s, 0x5A7, 200, 0.004);
  // The light over the sea: a column rising from the horizon, a ring on the water.
  for (int y = 0; y < horizon; ++y) {
    const double fade = static_cast<double>(y) / horizon;
    for (int x = static_cast<int>(lightX) - 40; x <= static_cast<int>(lightX) + 40; ++x) {
      const double d = std::abs(x + 0.5 - lightX) / (3 + fade * 9);
      if (d < 4) s.Set(x, y, Mix(s.Get(x, y), Rgb(150, 220, 255), std::max(0.0, 1 - d / 4) * (0.15 + fade * 0.75)));
    }
  }
  Glow(s, lightX, horizon, 120, 40, Rgb(90, 180, 255), 0.7);
  Glow(s, lightX, horizon, 30, 10, Rgb(230, 250, 255), 0.9);
  for (double a = 0; a < 2 * kPi; a += 0.01) {
    const int x = static_cast<int>(lightX + std::cos(a) * 60), y = static_cast<int>(horizon + 5 + std::sin(a) * 5);
    if (y > horizon) s.Set(x, y, Mix(s.Get(x, y), Rgb(170, 230, 255), 0.8));
  }
  Headland(s, horizon);
  // The cliff in the front, where zize and テリーザ watch the light.
  const Pixel rock = Rgb(8, 10, 24);
  for (int x = 380; x < 600; ++x) {
    const int top = 344 - static_cast<int>(std::min(1.0, (x - 380) / 60.0) * 14 + 6 * Fractal(0xC11, x, 0, 24, 3));
    s.FillRect(x, top, 1, 400 - top, rock);
  }
  PaintDouble(Figure(LookOf(12), 2, 0), s, 452, 256, -0.35, Rgb(120, 200, 255), -1);
  PaintDouble(Figure(LookOf(1), 2, 0), s, 510, 252, -0.3, Rgb(120, 200, 255), -1);
  // The staff's tip answers the light.
  Glow(s, 530, 262, 16, 16, Rgb(140, 220, 255), 0.8);
  TitleName(s, 176, 40, 58, 10);
  return s;
}

Surface MakeWhiteFlight() {
  // The core's corridors fall apart around the pillar of light, and りり rises up it as the white
  // dragon, the party on her back.
  Surface s(600, 400, kBlack);
  const double pillar = 300;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      const double n = Fractal(0xF11, x, y, 80, 4);
      Pixel c = Mix(Rgb(10, 6, 26), Rgb(58, 20, 84), 0.45 + n * 0.55 - y / 900.0);
      // The rings of the corridor, broken into arcs.
      const double ring = std::hypot((x - pillar) / 1.0, (y - 420) * 1.8);
      for (double r : {260.0, 400.0, 560.0}) {
        const double edge = std::abs(ring - r);
        const double broken = Fractal(0xF12, std::atan2(y - 420, x - pillar) * 60, r, 9, 2);
        if (edge < 10 && broken > -0.1) c = Mix(c, Rgb(120, 60, 170), (1 - edge / 10) * 0.8);
        if (edge < 1.5 && broken > -0.1) c = Mix(c, Rgb(210, 120, 255), 0.8);
      }
      // The pillar of light, brightest at its heart.
      const double d = std::abs(x + 0.5 - pillar) / (46 + y * 0.06);
      if (d < 1) c = Mix(c, Rgb(200, 240, 255), (1 - d) * (1 - d) * 0.95);
      s.Set(x, y, c);
    }
  // Falling pieces of the corridor's walls, rimmed by the light.
  for (int k = 0; k < 22; ++k) {
    const double u = Unit(0xF13, k, 0), v = Unit(0xF13, k, 1), size = 5 + 13 * Unit(0xF13, k, 2);
    const int x = static_cast<int>(u < 0.5 ? u * 2 * 200 : 400 + (u - 0.5) * 2 * 200), y = static_cast<int>(v * 380);
    Layer stone(static_cast<int>(size * 2) + 4, static_cast<int>(size * 2) + 4);
    const double c = size + 2;
    for (int corner = 0; corner < 6; ++corner) {
      const double a0 = corner * kPi / 3 + k, a1 = a0 + kPi / 3;
      const double r0 = size * (0.6 + 0.4 * Unit(0xF15, k, corner)),
                   r1 = size * (0.6 + 0.4 * Unit(0xF15, k, corner + 1));
      stone.Triangle(c, c, c + std::cos(a0) * r0, c + std::sin(a0) * r0, c + std::cos(a1) * r1, c + std::sin(a1) * r1,
                     Mix(Rgb(40, 26, 64), Rgb(70, 44, 96), Unit(0xF16, k, corner)));
    }
    stone.Outline(Rgb(150, 120, 210));
    stone.Paint(s, x, y);
  }
  // Sparks streaming upwards in the light.
  for (int k = 0; k < 90; ++k) {
    const double x = pillar + (Unit(0xF14, k, 0) - 0.5) * 180, y = Unit(0xF14, k, 1) * 400;
    const int len = 3 + static_cast<int>(Unit(0xF14, k, 2) * 9);
    for (int j = 0; j < len; ++j)
      s.Set(static_cast<int>(x), static_cast<int>(y) + j,
            Mix(s.Get(static_cast<int>(x), static_cast<int>(y) + j), Rgb(230, 250, 255),
                1 - static_cast<double>(j) / len));
  }
  // The dragon, large, rising from lower right to upper left across the pillar; low enough that the
  // message window over the top of the screen leaves her head and riders in view.
  Glow(s, 300, 250, 230, 150, Rgb(220, 240, 255), 0.35);
  const Layer dragon = FlyingDragon(3.5, true);
  dragon.Paint(s, 300 - dragon.Width() / 2, 80);
  return s;
}

Surface MakeRedSky() {
  // Out of the sea into a sky gone red: the sun a dull coal behind torn clouds, the water dark
  // below, and a violet glow under the waves where the core has gone.
  Surface s(600, 400, kBlack);
  const int horizon = 236;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      Pixel c;
      if (y < horizon) {
        const double t = static_cast<double>(y) / horizon;
        c = t < 0.55 ? Mix(Rgb(46, 0, 12), Rgb(150, 16, 24), t / 0.55)
                     : Mix(Rgb(150, 16, 24), Rgb(255, 96, 40), (t - 0.55) / 0.45);
        const double cloud = Fractal(0x2ED, x * 0.3, y * 1.8, 60, 5);
        if (cloud > 0.12) {
          // Dark clouds, their undersides lit by the glow below.
          const double under = Fractal(0x2ED, x * 0.3, (y + 4) * 1.8, 60, 5);
          c = Mix(c, Rgb(30, 4, 10), std::min(0.85, (cloud - 0.12) * 2.2));
          if (under < cloud - 0.05) c = Mix(c, Rgb(255, 120, 60), 0.35);
        }
      } else {
        const double t = (y - horizon) / 164.0;
        c = Mix(Rgb(90, 10, 20), Rgb(14, 0, 8), std::sqrt(t));
        const double swell = std::sin(y * 1.1 + std::sin(x * 0.04 + y * 0.15) * 3);
        if (std::abs(x - 330) < 40 + t * 120 && swell > 0.5)
          c = Mix(c, Rgb(255, 110, 50), 0.6 - t * 0.45);
        else if (swell > 0.9)
          c = Mix(c, Rgb(160, 30, 40), 0.35);
      }
      s.Set(x, y, c);
    }
  // The sun, sunk low and smothered.
  Glow(s, 330, horizon - 18, 190, 70, Rgb(255, 140, 60), 0.55);
  FillEllipse(s, 330, horizon - 18, 30, 30, Rgb(255, 120, 70));
  FillEllipse(s, 330, horizon - 18, 24, 24, Rgb(255, 170, 110));
  // Thin streaks of cloud across its face.
  const int streaks[][3] = {{horizon - 34, 300, 70}, {horizon - 22, 350, 90}, {horizon - 10, 320, 110}};
  for (const auto& [y, cx, half] : streaks)
    for (int x = cx - half; x <= cx + half; ++x) {
      const double taper = 1 - std::abs(x - cx) / static_cast<double>(half);
      s.FillRect(x, y, 1, 1 + static_cast<int>(taper * 3), Mix(Rgb(200, 50, 40), Rgb(60, 6, 14), 0.5 + taper * 0.3));
    }
  s.FillRect(0, horizon, 600, 1, Rgb(255, 140, 80));
  // Where the core went down: a violet light stirring under the waves.
  Glow(s, 250, 350, 200, 46, Rgb(150, 60, 220), 0.6);
  for (double a = 0; a < 2 * kPi; a += 0.004)
    for (double r : {70.0, 120.0, 170.0}) {
      const int x = static_cast<int>(250 + std::cos(a) * r), y = static_cast<int>(350 + std::sin(a) * r * 0.22);
      if (y > horizon + 4) s.Set(x, y, Mix(s.Get(x, y), Rgb(210, 150, 255), 0.55 - r / 500));
    }
  // The white dragon with the party, small against the red, lit from below; under the message
  // window's edge, and where エリシオン rises over it afterwards.
  const Layer dragon = FlyingDragon(1.2, false);
  Layer lit(dragon.Width(), dragon.Height());
  for (int j = 0; j < dragon.Height(); ++j)
    for (int i = 0; i < dragon.Width(); ++i)
      if (dragon.Opaque(i, j))
        lit.Set(i, j, Mix(dragon.Get(i, j), Rgb(255, 120, 90), 0.25 + 0.25 * j / dragon.Height()));
  lit.Paint(s, 396, 132);
  return s;
}

}  // namespace orun::picgen
