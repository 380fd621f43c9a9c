// The smaller sheets and the full-screen pictures: the small faces and things of the message
// window (Puti), the ship (Fune), the haze patterns (Txt001), the ice picture (Magic04), the core's
// backdrop (Core), the closing picture (Ves50sa) and the world map (ALLMAP).
#include <algorithm>
#include <cmath>

#include "data/pictures/cast.h"
#include "data/pictures/generators.h"
#include "data/pictures/noise.h"

namespace orun::picgen {

namespace {

// Pi, used for the petal angles, the beacon rays and the ring of the world map.
constexpr double kPi = 3.14159265358979323846;

// ---- Puti: small things laid on the map ----

Layer Chest(bool open) {
  // Later shapes overwrite earlier ones, and Outline comes last so that it rings the lid as well.
  // When open, the lid stands above the box (rows 10-17) over a dark interior with a gold glow.
  // When closed, it is a band on rows 13-18 with a lock.
  Layer l(40, 40);
  l.Rect(9, 18, 22, 14, Rgb(150, 80, 30));
  l.Rect(9, 18, 22, 2, Rgb(190, 110, 50));
  // The bands at x 9 and 30 edge the box, and 19 and 20 make a two-pixel centre band.
  for (int x : {9, 19, 20, 30}) l.Rect(x, 18, 1, 14, Rgb(220, 180, 60));
  l.Rect(9, 31, 22, 1, Rgb(220, 180, 60));
  if (open) {
    l.Rect(9, 10, 22, 8, Rgb(120, 64, 24));
    l.Rect(10, 16, 20, 3, Rgb(30, 20, 14));
    l.Ellipse(20, 17, 5, 2, Rgb(250, 220, 90));
  } else {
    l.Rect(9, 13, 22, 6, Rgb(180, 100, 40));
    l.Rect(9, 13, 22, 1, Rgb(220, 180, 60));
    l.Rect(18, 18, 4, 4, Rgb(250, 220, 90));
  }
  l.Outline(Rgb(40, 24, 14));
  return l;
}

Layer Crystal() {
  Layer l(40, 40);
  for (int y = 6; y < 34; ++y) {
    // The half-width grows by 8/10 per row from y=6 to 16, then shrinks over 18 rows to 0 at y=34.
    // For example, y=10 gives 4*8/10 = 3 and y=16 gives 18*8/18 = 8. The left half is light, the
    // centre column brightest and the right half dark.
    const int half = y < 16 ? (y - 6) * 8 / 10 : (34 - y) * 8 / 18;
    for (int x = -half; x <= half; ++x)
      l.Set(20 + x, y, x < 0 ? Rgb(120, 220, 250) : (x == 0 ? Rgb(230, 250, 255) : Rgb(60, 150, 220)));
  }
  l.Outline(Rgb(20, 60, 110));
  return l;
}

Layer Pot() {
  Layer l(40, 40);
  // The body ellipse, the neck and a rim one pixel wider on each side, then a highlight left of
  // centre.
  l.Ellipse(20, 25, 10, 9, Rgb(180, 100, 60));
  l.Rect(15, 12, 10, 6, Rgb(180, 100, 60));
  l.Rect(14, 11, 12, 2, Rgb(210, 130, 80));
  l.Ellipse(17, 23, 3, 4, Rgb(220, 150, 100));
  l.Outline(Rgb(70, 36, 20));
  return l;
}

Layer Campfire() {
  Layer l(40, 40);
  // Four stacked logs, each starting 2 pixels further right and 2 shorter; odd ones sit one row
  // lower in the lighter wood. So k=0 is x 10, y 28, width 20, and k=1 is x 12, y 29, width 18.
  for (int k = 0; k < 4; ++k)
    l.Rect(10 + k * 2, 28 + (k % 2), 20 - k * 2, 3, k % 2 ? Rgb(110, 70, 40) : Rgb(90, 56, 30));
  // The flame is three nested ellipses, each smaller and lower than the last, so the brightest
  // core sits at the base.
  l.Ellipse(20, 22, 7, 9, Rgb(240, 100, 30));
  l.Ellipse(20, 24, 4.5, 6, Rgb(250, 190, 60));
  l.Ellipse(20, 26, 2, 3, Rgb(255, 250, 200));
  l.Outline(Rgb(90, 30, 10));
  return l;
}

Layer Flower() {
  Layer l(40, 40);
  l.Rect(19, 18, 2, 14, Rgb(60, 140, 60));
  l.Ellipse(15, 26, 4, 2, Rgb(60, 140, 60));
  for (int k = 0; k < 5; ++k) {
    // Five petals are spaced 72 degrees apart around (20, 14), starting at -pi/2. Since y grows
    // downwards, this puts the first petal straight up.
    const double a = k * 2 * kPi / 5 - kPi / 2;
    l.Ellipse(20 + 5 * std::cos(a), 14 + 5 * std::sin(a), 3.5, 3.5, Rgb(250, 140, 180));
  }
  // The centre is drawn after the petals so it covers where they overlap.
  l.Ellipse(20, 14, 2.5, 2.5, Rgb(250, 220, 80));
  l.Outline(Rgb(60, 30, 40));
  return l;
}

Layer SleepingCat() {
  Layer l(40, 40);
  const Pixel fur = Rgb(240, 170, 200);
  l.Ellipse(20, 26, 11, 7, fur);
  // The stripes fall at x = 14, 18, 22 and 26.
  for (int x = 14; x < 30; x += 4) l.Rect(x, 20, 2, 4, Shade(fur, -0.2));  // stripes
  l.Ellipse(11, 24, 6, 5, fur);
  for (int k = 0; k < 4; ++k) {  // pointed ears
    l.Rect(6 + k / 2, 15 + k, 3 - k / 2, 1, fur);
    l.Rect(13, 15 + k, 1 + k / 2, 1, fur);
    l.Rect(14 + k / 2, 15 + k, 2 - k / 2, 1, fur);
  }
  // Ten 2x2 squares step one column right every third k and one row up every second k, from (29,
  // 30) to (32, 26).
  for (int k = 0; k < 10; ++k) l.Rect(29 + k / 3, 30 - k / 2, 2, 2, Shade(fur, -0.1));  // tail curled up
  // The eyes are closed: two-pixel dashes.
  l.Set(9, 24, Rgb(60, 40, 50));
  l.Set(10, 24, Rgb(60, 40, 50));
  l.Set(13, 24, Rgb(60, 40, 50));
  l.Set(14, 24, Rgb(60, 40, 50));
  l.Outline(Rgb(90, 40, 60));
  return l;
}

Layer Letter() {
  Layer l(40, 40);
  l.Rect(8, 12, 24, 16, Rgb(245, 236, 210));
  // The flap is two diagonals from the top corners that drop 2 rows per 3 columns. k=11 gives (19,
  // 19) and (20, 19), where they meet.
  for (int k = 0; k < 12; ++k) {
    l.Set(8 + k, 12 + k * 2 / 3, Rgb(200, 180, 140));
    l.Set(31 - k, 12 + k * 2 / 3, Rgb(200, 180, 140));
  }
  l.Ellipse(20, 21, 3, 3, Rgb(200, 30, 40));
  l.Outline(Rgb(90, 70, 40));
  return l;
}

// ---- Fune: the flying warship ----

void ShipSide(Layer& l) {
  // The ship faces left in a 60x30 layer, bow at x=4 and engines at the right.
  const Pixel hull = Rgb(220, 224, 232), hullDark = Rgb(150, 156, 170), stripe = Rgb(200, 40, 50);
  // Hull: a long wedge with the bow on the left.
  for (int x = 4; x < 56; ++x) {
    // t runs from 0 at the bow to 51/52 at x=55. The top rises by up to 3 rows, reached at t=0.3,
    // and the bottom drops by up to 7 rows, reached at t=0.5. So x=30 (t=0.5) spans rows 9 to 22.
    const double t = (x - 4) / 52.0;
    const int top = 12 - static_cast<int>(std::min(t * 10, 3.0));
    const int bottom = 16 + static_cast<int>(std::min(t * 14, 7.0));
    l.Rect(x, top, 1, bottom - top, hull);
    // Each column's lowest three rows are darkened, and the red stripe runs 3 rows below its top.
    l.Rect(x, bottom - 3, 1, 3, hullDark);
    l.Set(x, top + 3, stripe);
  }
  l.Rect(24, 4, 16, 6, Rgb(190, 196, 210));  // bridge
  l.Rect(26, 5, 12, 2, Rgb(90, 200, 240));
  l.Rect(30, 1, 2, 4, Rgb(120, 120, 130));  // mast
  l.Rect(0, 13, 8, 3, Rgb(90, 96, 110));    // the wave cannon's muzzle
  l.Rect(0, 13, 2, 3, Rgb(120, 230, 255));
  // Twelve rows shorten by one pixel each and step down a row every third k, tapering the wing
  // backwards.
  for (int k = 0; k < 12; ++k) l.Rect(28 + k, 24 + k / 3, 14 - k, 1, Rgb(110, 116, 130));  // a wing
  l.Rect(52, 12, 4, 10, Rgb(90, 96, 110));
  l.Rect(56, 14, 3, 6, Rgb(255, 170, 60));  // engine glow
  l.Rect(58, 15, 2, 4, Rgb(255, 240, 180));
  for (int x = 12; x < 48; x += 6) l.Set(x, 18, Rgb(40, 60, 90));  // portholes
}

void ShipEnd(Layer& l, bool bow) {
  const Pixel hull = Rgb(220, 224, 232), hullDark = Rgb(150, 156, 170), stripe = Rgb(200, 40, 50);
  // Wings spread across the view, the hull in the middle.
  for (int x = 2; x < 58; ++x) {
    // d is 0 at the centre (29.5) and 1 at x=2 and x=57. Towards the edges the wing band starts up
    // to 4 rows lower and thins from 4 rows to 2.
    const double d = std::abs(x - 29.5) / 27.5;
    const int y0 = 15 + static_cast<int>(d * 4), h = 4 - static_cast<int>(d * 2);
    l.Rect(x, y0, 1, h, x < 30 ? Rgb(130, 136, 150) : Rgb(110, 116, 130));
  }
  // Hull, a darker ellipse offset down and right, then a smaller hull ellipse raised over it. This
  // leaves a dark crescent at the lower right as shading.
  l.Ellipse(30, 15, 10, 12, hull);
  l.Ellipse(32, 17, 7, 9, hullDark);
  l.Ellipse(30, 14, 8, 10, hull);
  l.Rect(22, 12, 16, 2, stripe);
  // The bow view shows the muzzle and a window; the stern view shows two engines at x 24 and 36
  // and the bridge.
  if (bow) {
    l.Ellipse(30, 17, 4, 4, Rgb(90, 96, 110));
    l.Ellipse(30, 17, 2.5, 2.5, Rgb(120, 230, 255));
    l.Rect(26, 4, 8, 4, Rgb(90, 200, 240));
  } else {
    for (int x : {23, 35}) {
      l.Ellipse(x + 1, 21, 3, 3, Rgb(90, 96, 110));
      l.Ellipse(x + 1, 21, 2, 2, Rgb(255, 180, 70));
    }
    l.Rect(28, 3, 4, 5, Rgb(190, 196, 210));
  }
}

// ---- ALLMAP ----

struct Place {
  double x, y;
};
// Positions are in pixels of the 708x705 world map.
constexpr Place kCastle{339, 158};
// The beacons are in the same order as the `lights` colours in MakeAllmap.
constexpr Place kBeacons[] = {{75, 110}, {667, 122}, {335, 358}, {207, 622}};

double Land(double x, double y) {
  // Continents as soft blobs, roughened by noise; the places of the story always lie on land.
  struct Blob {
    double x, y, r;
  };
  static const Blob blobs[] = {
      {330, 190, 150}, {230, 120, 90}, {440, 110, 90}, {90, 120, 70},  {660, 130, 60}, {335, 370, 60},
      {200, 600, 110}, {270, 520, 60}, {560, 470, 90}, {610, 560, 60}, {90, 330, 50},
  };
  double v = -0.55;
  for (const Blob& b : blobs) {
    const double d = std::hypot(x - b.x, y - b.y) / b.r;
    v += std::exp(-d * d * 1.6) * 1.0;
  }
  v += Fractal(0xA11A, x, y, 110, 6) * 0.75;
  return v;
}

// Drawn straight onto the surface around (cx, cy): the main wall with a shaded foot, two towers at
// offsets -12 and +8, a taller keep, and a gate. The Box call spans cx-13..cx+13 and cy-21..cy+8.
void Castle(Surface& s, int cx, int cy) {
  const Pixel wall = Rgb(226, 226, 236), roof = Rgb(60, 90, 200), shade = Rgb(150, 150, 170);
  s.FillRect(cx - 12, cy - 4, 25, 12, wall);
  s.FillRect(cx - 12, cy + 6, 25, 2, shade);
  for (int tx : {-12, 8}) {
    s.FillRect(cx + tx, cy - 10, 5, 18, wall);
    // Each tower roof has 4 rows, k+1 wide, with its left edge moving left by k/2. So k=0 is one
    // pixel at tx+2 and k=3 is four pixels from tx+1.
    for (int k = 0; k < 4; ++k) s.FillRect(cx + tx + 2 - k / 2, cy - 13 + k, 1 + k, 1, roof);
  }
  s.FillRect(cx - 3, cy - 14, 7, 18, wall);
  // The keep's roof has 6 rows from cy-20, widening from 1 to 6 pixels, with a two-pixel flag
  // above at cy-21.
  for (int k = 0; k < 6; ++k) s.FillRect(cx - k / 2, cy - 20 + k, 1 + k, 1, roof);
  s.FillRect(cx - 2, cy + 2, 5, 6, Rgb(90, 60, 40));
  s.Set(cx, cy - 21, Rgb(230, 40, 40));
  s.Set(cx + 1, cy - 21, Rgb(230, 40, 40));
  s.Box(cx - 13, cy - 21, cx + 13, cy + 8, Rgb(40, 40, 60));
}

// The +0.5 on the ellipse centres puts them in the middle of pixel column cx, since FillEllipse
// places pixel centres at +0.5.
void Beacon(Surface& s, int cx, int cy, Pixel light) {
  FillEllipse(s, cx + 0.5, cy + 5.5, 10, 4, Rgb(120, 116, 110));
  FillEllipse(s, cx + 0.5, cy + 4.5, 8, 3, Rgb(170, 166, 156));
  s.FillRect(cx - 2, cy - 12, 5, 17, Rgb(200, 196, 186));
  s.FillRect(cx + 1, cy - 12, 2, 17, Rgb(150, 146, 136));
  FillEllipse(s, cx + 0.5, cy - 14.5, 5, 5, Mix(light, kWhite, 0.2));
  FillEllipse(s, cx + 0.5, cy - 14.5, 2.5, 2.5, kWhite);
  for (int k = 0; k < 4; ++k) {
    // The angles pi/4 + k*pi/2 give the four diagonals, and each ray runs from radius 6 to 10
    // around the light at cy-14.
    const double a = k * kPi / 2 + kPi / 4;
    s.Line(cx + static_cast<int>(6 * std::cos(a)), cy - 14 + static_cast<int>(6 * std::sin(a)),
           cx + static_cast<int>(10 * std::cos(a)), cy - 14 + static_cast<int>(10 * std::sin(a)), light);
  }
}

}  // namespace

// The sheet holds 40x40 cells, 8 per row. Each entry takes an 80-row band: the image in the top 40
// rows and its mask in the 40 below. n carries on from the faces to the things, so entry 17 has
// its image at (40, 160) and its mask at (40, 200). The last 40 rows stay black.
Surface MakePuti() {
  Surface s(320, 280, kBlack);
  // Entries 0-15 are faces (the message window shows their top 25 rows), 16-23 things to lay on the map.
  struct FaceEntry {
    int who, expression;
  };
  // Each pair is passed unchanged to LookOf and SmallFace.
  const FaceEntry faces[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},  {10, 0}, {10, 1}, {12, 0},
                             {5, 0}, {6, 0}, {6, 3}, {7, 1}, {11, 0}, {9, 0},  {14, 0}, {17, 0}};
  int n = 0;
  for (const FaceEntry& f : faces) {
    SmallFace(LookOf(f.who), f.expression).Stamp(s, (n % 8) * 40, (n / 8) * 80, (n % 8) * 40, (n / 8) * 80 + 40);
    ++n;
  }
  // This order fixes entries 16-23: closed chest, open chest, crystal, pot, fire, flower, cat,
  // letter.
  const Layer things[] = {Chest(false), Chest(true), Crystal(), Pot(), Campfire(), Flower(), SleepingCat(), Letter()};
  for (const Layer& t : things) {
    t.Stamp(s, (n % 8) * 40, (n / 8) * 80, (n % 8) * 40, (n / 8) * 80 + 40);
    ++n;
  }
  return s;
}

Surface MakeFune() {
  Surface s(240, 60, kBlack);
  // Views by facing: 0 down (bow towards the viewer), 1 left, 2 right, 3 up (stern towards the viewer).
  Layer down(60, 30), left(60, 30), right(60, 30), up(60, 30);
  ShipEnd(down, true);
  ShipSide(left);
  ShipSide(right);
  // The right view is the left one mirrored. The outline is added in the loop after mirroring.
  right.Mirror();
  ShipEnd(up, false);
  Layer* views[] = {&down, &left, &right, &up};
  for (int k = 0; k < 4; ++k) {
    // Outline must run before Stamp so that the outline pixels land in both the image and the
    // mask.
    views[k]->Outline(Rgb(30, 34, 50));
    views[k]->Stamp(s, k * 60, 0, k * 60, 30);
  }
  return s;
}

Surface MakeTxt001() {
  Surface s(180, 20, kWhite);
  // 0: an even dot screen for the framed boxes.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) s.Set(x, y, (x + y) % 2 ? kWhite : Rgb(190, 190, 200));
  // 1-8: haze from thick (1, the horizon) to almost none (8, nearest); a fine dither keeps a texture.
  for (int k = 1; k <= 8; ++k) {
    // level runs from 186 (k=1) to 256 (k=8), clamped to 255 below. d adds Unit's value, centred
    // by the -0.5 and scaled by 14, plus a fixed ±4 checker by pixel parity.
    const double level = 176 + k * 10;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const double d = (Unit(0x7A71 + k, x, y) - 0.5) * 14 + ((x + y) % 2 ? 4 : -4);
        const int v = static_cast<int>(std::clamp(level + d, 0.0, 255.0));
        // Red is lowered by 14, green by 6 and blue raised by 4, each kept in 0..255, which gives
        // the haze a blue tint.
        s.Set(k * 20 + x, y, Rgb(std::max(0, v - 14), std::max(0, v - 6), std::min(255, v + 4)));
      }
  }
  return s;
}

Surface MakeMagic04() {
  // Ice: bright facets on black, because it is ORed onto the screen.
  Surface s(40, 40, kBlack);
  // The ice is built around nine points, one per cell of a 3x3 grid with 16-pixel spacing, each
  // shifted by 6 times a Unit value. Each pixel takes the colour of its nearest point, which sets
  // the facet.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      int stone = 0;
      double best = 1e9, second = 1e9;
      for (int k = 0; k < 9; ++k) {
        const double px = 4 + (k % 3) * 16 + Unit(0x1CE, k, 0) * 6, py = 4 + (k / 3) * 16 + Unit(0x1CE, k, 1) * 6;
        const double d = std::hypot(x - px, y - py);
        // A new nearest point pushes the old nearest down to second place; otherwise the point may
        // still replace the second.
        if (d < best) {
          second = best;
          best = d;
          stone = k;
        } else if (d < second) {
          second = d;
        }
      }
      const double facet = 0.35 + 0.4 * Unit(0x1CF, stone, 0) - best / 40;
      Pixel c =
          Rgb(static_cast<int>(60 * facet), static_cast<int>(170 * facet + 30), static_cast<int>(255 * facet + 40));
      // Where the two nearest points are within 1.2 pixels of the same distance, the pixel lies on
      // a border between facets and gets a pale line.
      if (second - best < 1.2) c = Rgb(200, 240, 255);
      s.Set(x, y, c);
    }
  return s;
}

Surface MakeCore() {
  Surface s(600, 400, kBlack);
  const double vx = 300, vy = 150;  // vanishing point
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      const double n = Fractal(0xC0E, x, y, 90, 4);
      Pixel c = Mix(Rgb(8, 6, 24), Rgb(50, 16, 70), 0.4 + n * 0.6 - std::abs(y - vy) / 700);
      if (y > vy) {
        // A floor of light lines running to the vanishing point.
        const double depth = 4000 / (y - vy + 1);
        const double u = (x - vx) * depth / 400;
        const double gridU = std::abs(u - std::round(u / 10) * 10),
                     gridV = std::abs(depth - std::round(depth / 10) * 10);
        const double glow =
            std::max(0.0, 1 - gridU / (depth / 40 + 0.3)) + std::max(0.0, 1 - gridV / (depth / 30 + 0.3));
        c = Mix(c, Rgb(60, 200, 240), std::min(1.0, glow) * std::min(1.0, (y - vy) / 120));
      }
      // The core itself: a red heart behind rings.
      const double d = std::hypot(x - vx, (y - vy) * 1.4);
      c = Mix(c, Rgb(255, 40, 90), std::max(0.0, 0.9 - d / 70));
      for (double r : {90.0, 150.0, 220.0}) {
        // |dx| + 2|dy| = r traces diamonds, and pixels within 1.5 of that line are tinted.
        const double ring = std::abs(std::abs(x - vx) + std::abs(y - vy) * 2 - r);
        if (ring < 1.5) c = Mix(c, Rgb(200, 80, 255), 0.7);
      }
      if (Unit(0xC0F, x, y) > 0.9985 && y < vy) c = Rgb(200, 220, 255);
      s.Set(x, y, c);
    }
  return s;
}

Surface MakeVes50sa() {
  // Dusk over the sea, the castle on its cape and the flying warship passing the setting sun.
  Surface s(600, 400, kBlack);
  const int horizon = 250;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      Pixel c;
      // The sky blends in two stages, split at t = 0.6. Stretched noise coordinates (x*0.4, y*2)
      // flatten the clouds sideways; clouds appear only below row 60 and stars only above row 90.
      if (y < horizon) {
        const double t = y / static_cast<double>(horizon);
        c = t < 0.6 ? Mix(Rgb(30, 20, 80), Rgb(180, 70, 120), t / 0.6)
                    : Mix(Rgb(180, 70, 120), Rgb(255, 170, 90), (t - 0.6) / 0.4);
        const double cloud = Fractal(0x5E5, x * 0.4, y * 2, 60, 4);
        if (cloud > 0.25 && y > 60) c = Mix(c, Rgb(255, 200, 170), (cloud - 0.25) * 1.2);
        if (Unit(0x5E6, x, y) > 0.998 && y < 90) c = kWhite;
      } else {
        const double t = (y - horizon) / 150.0;
        c = Mix(Rgb(120, 60, 110), Rgb(20, 20, 60), t);
        const double shimmer = std::sin(y * 1.7 + std::sin(x * 0.05) * 3);
        // The sun's reflection is a column centred on x=320 that narrows with depth and shows only
        // on rows where the shimmer is above 0.2.
        if (std::abs(x - 320) < 60 - t * 40 + shimmer * 10 && shimmer > 0.2)
          c = Mix(c, Rgb(255, 200, 120), 0.7 - t * 0.4);
      }
      const double sun = std::hypot(x - 320, y - 238);
      // The disc centre (320, 238) with radius 34 reaches past the horizon at 250, so the horizon
      // test cuts the sun off there.
      if (sun < 34 && y < horizon) c = Mix(Rgb(255, 230, 160), Rgb(255, 150, 70), sun / 34);
      s.Set(x, y, c);
    }
  // The castle's cape on the left, in silhouette.
  for (int x = 79; x < 250; ++x) {
    // The cape's height falls by 0.25 per column, from 40 at x=79 to 0 at x=239, on top of a base
    // of 8 plus noise.
    const int top =
        horizon - 8 - static_cast<int>(std::max(0.0, 40 - (x - 79) * 0.25) + 6 * Fractal(0x5E7, x, 0, 30, 3));
    s.FillRect(x, top, 1, horizon - top, Rgb(40, 20, 50));
  }
  const Pixel dark = Rgb(30, 14, 40);
  s.FillRect(120, 170, 70, 45, dark);
  for (int k = 0; k < 4; ++k) {
    // Four towers, 26 pixels apart from x=110, alternately 90 and 60 tall. Each has a 14-row
    // pointed roof (row j is j+1 wide from tx+7-j/2) and a lit window.
    const int tx = 110 + k * 26, th = k % 2 ? 60 : 90;
    s.FillRect(tx, 215 - th, 14, th, dark);
    for (int j = 0; j < 14; ++j) s.FillRect(tx + 7 - j / 2, 215 - th - 14 + j, j + 1, 1, dark);
    s.FillRect(tx + 5, 215 - th + 12, 4, 6, Rgb(255, 200, 110));
  }
  // The ship, large, in silhouette with lit windows.
  Layer ship(60, 30);
  ShipSide(ship);
  ship.Mirror();
  Surface big(300, 150, kBlack);
  Surface small(60, 30, kBlack);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) small.Set(x, y, ship.Opaque(x, y) ? Shade(ship.Get(x, y), -0.75) : kWhite);
  big.StretchBlt(0, 0, 300, 150, small, 0, 0, 60, 30);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 300; ++x) {
      const Pixel p = big.Get(x, y);
      if (p != kWhite) s.Set(250 + x, 40 + y, p);
    }
  // The windows are at x 320, 350, ..., 470 on row 126.
  for (int x = 250 + 70; x < 250 + 250; x += 30) s.FillRect(x, 40 + 86, 6, 4, Rgb(255, 210, 130));
  return s;
}

Surface MakeAllmap() {
  Surface s(708, 705, kBlack);
  for (int y = 0; y < 705; ++y)
    for (int x = 0; x < 708; ++x) {
      const double h = Land(x, y);
      const double wet = Fractal(0xA11B, x, y, 80, 4);
      Pixel c;
      // Heights map to colours: below -0.25 deep water, below 0 shallow water, below 0.05 beach,
      // below 0.45 lowland, below 0.62 and below 0.78 two highland tones, and snow above that. For
      // example, h=0.3 with wet=0.2 gives Rgb(50, 120, 60).
      if (h < -0.25)
        c = Mix(Rgb(20, 50, 130), Rgb(30, 70, 160), (h + 1) / 0.75);
      else if (h < 0)
        c = Mix(Rgb(30, 70, 160), Rgb(70, 140, 210), (h + 0.25) / 0.25);
      else if (h < 0.05)
        c = Rgb(226, 210, 150);
      else if (h < 0.45)
        c = wet > 0.1 ? Rgb(50, 120, 60) : Rgb(100, 170, 80);
      else if (h < 0.62)
        c = Rgb(130, 140, 90);
      else if (h < 0.78)
        c = Rgb(140, 120, 100);
      else
        c = Rgb(240, 240, 246);
      const double grain = Fractal(0xA11C, x, y, 6, 2) * 0.06;
      // Integer division picks woods in 3x3 blocks and darkened highland in 4x4 blocks, so both
      // come out in coarse patches rather than single pixels.
      if (h >= 0.05 && h < 0.45 && wet > 0.1 && Unit(0xA11D, x / 3, y / 3) > 0.6) c = Rgb(36, 96, 50);  // woods
      if (h >= 0.62 && Unit(0xA11E, x / 4, y / 4) > 0.7) c = Shade(c, -0.2);
      s.Set(x, y, Shade(c, grain));
    }
  // The ring of the ghost core under the eastern sea: a pale circle in the water.
  for (int a = 0; a < 720; ++a) {
    const double t = a * kPi / 360;
    for (double r : {38.0, 26.0, 14.0})
      s.Set(560 + static_cast<int>(r * std::cos(t)), 300 + static_cast<int>(r * std::sin(t)), Rgb(120, 170, 230));
  }
  // Roads between the places, then the places themselves.
  const Pixel road = Rgb(200, 170, 110);
  // The castle and beacons are drawn after the terrain and the ring, so they sit on top of them.
  Castle(s, static_cast<int>(kCastle.x), static_cast<int>(kCastle.y));
  const Pixel lights[] = {Rgb(80, 230, 110), Rgb(90, 160, 255), Rgb(255, 220, 80), Rgb(250, 250, 255)};
  for (int k = 0; k < 4; ++k) Beacon(s, static_cast<int>(kBeacons[k].x), static_cast<int>(kBeacons[k].y), lights[k]);
  // The harbour village where the castle's island meets the southern sea, with a road to the castle.
  int coast = static_cast<int>(kCastle.y) + 20;
  while (coast < 400 && Land(300, coast + 1) >= 0.05) ++coast;
  // The scan moves down column x=300 from 20 rows below the castle while the next row is still
  // land (height at least 0.05), and stops at row 400 at most. The village sits 8 rows above where
  // it stops.
  const int villageY = coast - 8;
  // The road runs from the castle gate at (339, 166) to (304, villageY).
  s.Line(static_cast<int>(kCastle.x), static_cast<int>(kCastle.y) + 8, 304, villageY, road);
  // Four houses, 6 pixels apart from x=292, with every other one 3 rows lower and a two-row roof
  // above each.
  for (int k = 0; k < 4; ++k) {
    const int hx = 292 + k * 6, hy = villageY + (k % 2) * 3;
    s.FillRect(hx, hy, 5, 4, Rgb(236, 226, 200));
    s.FillRect(hx, hy - 2, 5, 2, Rgb(190, 70, 50));
  }
  return s;
}

}  // namespace orun::picgen
