// The monster pictures: the image in the upper half over its mask in the lower half. A picture of
// height H keeps its mask (H + 1) / 2 rows below the image, as the battle reads it, so the image
// has H - (H + 1) / 2 rows. Each monster is drawn from lit shapes and outlined like the cast.
#include <cmath>
#include <functional>

#include "data/pictures/cast.h"
#include "data/pictures/generators.h"

namespace orun::picgen {

namespace {

// Pi for the angle loops: the worm's teeth, the alien's bubble, the dragon's curves and the ship's
// veins.
constexpr double kPi = 3.14159265358979323846;
// Default outline colour handed to Layer::Outline; GiantShip passes its own colour instead.
const Pixel kInk = Rgb(30, 22, 34);

// Builds the image in a Layer that is only the upper part of the picture, lets `draw` paint it,
// outlines it and stamps it onto a black Surface. For height 79: half = 40, so the layer has 39
// rows. For height 39: half = 20 and the layer has 19 rows. For height 800: both are 400.
Surface Monster(int width, int height, const std::function<void(Layer&)>& draw, Pixel outline = kInk) {
  // Rounding up puts the mask start one row past the image for odd heights: 79 gives 40, while the
  // image ends at row 38.
  const int half = (height + 1) / 2;
  Layer l(width, height - half);
  draw(l);
  // Outlining runs after `draw` returns, so the outline follows the finished shape and not any
  // single part of it.
  l.Outline(outline);
  // Every pixel starts black; only what Stamp covers changes.
  Surface s(width, height, kBlack);
  // The last pair of offsets, (0, half), is the mask row start described in the header; the image
  // goes at (0, 0).
  l.Stamp(s, 0, 0, 0, half);
  // Rows of the mask half that pair with no image row stay white (transparent).
  for (int y = half + l.Height(); y < height; ++y)
    for (int x = 0; x < width; ++x) s.Set(x, y, kWhite);
  return s;
}

// Draws two vertical strokes of `h` pixels, one at each x, starting at row y. Coordinates are
// truncated toward zero. Swordmaster passes h = 1 and Chip passes 3.
void Eyes(Layer& l, double x0, double x1, double y, Pixel c, int h = 2) {
  for (int k = 0; k < h; ++k) {
    l.Set(static_cast<int>(x0), static_cast<int>(y) + k, c);
    l.Set(static_cast<int>(x1), static_cast<int>(y) + k, c);
  }
}

// ---- slimes (19 x 39: a 19 x 19 image) ----

Surface Slime(Pixel body, bool crown) {
  // 19 x 39 gives half = 20 and a 19 x 19 layer.
  return Monster(19, 39, [&](Layer& l) {
    for (int y = 4; y < 18; ++y)
      for (int x = 0; x < 19; ++x) {
        // dx is the column's distance from the centre column 9.5 in units of 8.5, and dy is the
        // distance from row 12 in units of 8. For x = 0: dx = (0.5 - 9.5) / 8.5 ≈ -1.06.
        const double dx = (x + 0.5 - 9.5) / 8.5, dy = (y + 0.5 - 12) / 8;
        // The ellipse test applies only above row 12. Below it every column inside the radius
        // fills down to row 17, which gives a flat-bottomed blob.
        if (dx * dx + dy * dy > 1 && y < 12) continue;
        // Drops the columns outside the radius, which are x = 0 and x = 18 (|dx| ≈ 1.06); x = 1
        // has dx ≈ -0.94 and stays.
        if (std::abs(dx) > 1) continue;
        // This is the upper arc of the ellipse. At x = 9, dx = 0 and top = 4. At x = 1, sqrt(1 -
        // 0.886) ≈ 0.34, so top ≈ 9.3 and the column starts at row 10. std::max keeps the square
        // root off negative values.
        const double top = 12 - 8 * std::sqrt(std::max(0.0, 1 - dx * dx));
        if (y < top) continue;
        // The shade falls toward the right and downward, so light comes from the upper left. At
        // (9, 4) the shade is +0.1; at row 17 on the same column it is 0.1 - 13 * 0.025 = -0.225.
        l.Set(x, y, Shade(body, -(dx * 0.2) - (y - 4) * 0.025 + 0.1));
      }
    // A two-pixel glint plus a lighter pixel under it, on the lit upper-left side.
    l.Set(5, 8, kWhite);
    l.Set(6, 7, kWhite);
    l.Set(5, 9, Shade(body, 0.5));
    Eyes(l, 7, 11, 11, Rgb(20, 20, 30));
    l.Rect(8, 15, 3, 1, Shade(body, -0.5));
    // The crown occupies rows 2 to 4, just above row 4 where the body starts in the centre
    // columns. Its jewel is painted last, over the middle of the band.
    if (crown) {
      l.Rect(6, 3, 7, 2, Rgb(250, 210, 60));
      for (int x : {6, 9, 12}) l.Set(x, 2, Rgb(250, 210, 60));
      l.Set(9, 3, Rgb(220, 40, 60));
    }
  });
}

// ---- people-shaped monsters (39 x 79: a 39 x 39 image) ----

// A standing figure with a robe or body of `body`, used by mages and soldiers.
void Robed(Layer& l, Pixel robe, Pixel skin, Pixel hat, bool pointedHat, bool beard) {
  // The robe widens downward: half = 5 + (y - 16) / 3 in integer division. Row 16 is 11 wide
  // starting at x 14; row 37 has half = 12, so it is 25 wide starting at x 7.
  for (int y = 16; y < 38; ++y) {
    const int half = 5 + (y - 16) / 3;
    // Rows up to 34 darken by 0.01 per row from +0.05. Rows 35 to 37 use a flat -0.2 as a hem.
    l.Rect(19 - half, y, 2 * half + 1, 1, Shade(robe, y > 34 ? -0.2 : 0.05 - (y - 16) * 0.01));
    // A 3-pixel dark strip on the right edge of each row, matching the light from the left used
    // elsewhere.
    l.Rect(19 + half - 2, y, 3, 1, Shade(robe, -0.25));
  }
  // The head is painted after the robe, and the beard and hat after the head, so each covers the
  // one before.
  l.Ball(19.5, 12, 5.5, 5.5, skin);
  Eyes(l, 17, 21, 11, Rgb(30, 20, 20));
  if (beard) {
    l.Triangle(14, 14, 25, 14, 19.5, 28, Rgb(236, 236, 236));
    l.Rect(15, 14, 10, 2, Rgb(220, 220, 220));
  }
  if (pointedHat) {
    // The triangle's apex lies at y = -3, above row 0 of the layer. The brim rectangle drawn next
    // covers the triangle's base.
    l.Triangle(10, 8, 29, 8, 23, -3, hat);
    l.Rect(9, 7, 21, 3, Shade(hat, -0.2));
  } else {
    // Without a pointed hat a hood is drawn instead: a cap ball plus two side strips that hang to
    // row 16 beside the face.
    l.Ball(19.5, 9, 6.5, 5, hat);  // a hood
    l.Rect(13, 9, 2, 8, hat);
    l.Rect(25, 9, 2, 8, Shade(hat, -0.2));
  }
}

// The pole is 2 wide and spans rows 6 to 37. The orb is centred on x + 1, the middle of the pole,
// and is painted over the pole's top.
void Staff(Layer& l, int x, Pixel orb) {
  l.Rect(x, 6, 2, 32, Rgb(120, 80, 40));
  l.Ball(x + 1, 5, 3.5, 3.5, orb);
}

// Paints legs and feet, then the torso, belt, shoulders, arms and helmet, each over the last.
// Parts on the left are shaded lighter than their right-side twins (-0.15 against -0.25), like the
// light elsewhere.
void Armoured(Layer& l, Pixel metal, Pixel trim, bool horns, bool visorGlow) {
  l.Rect(14, 30, 4, 8, Shade(metal, -0.15));
  l.Rect(21, 30, 4, 8, Shade(metal, -0.25));
  l.Rect(13, 36, 6, 2, Shade(metal, -0.4));
  l.Rect(20, 36, 6, 2, Shade(metal, -0.4));
  l.Ball(19.5, 22, 8, 9, metal);
  l.Rect(12, 26, 15, 3, trim);
  l.Ball(10.5, 17, 4, 3.5, metal);
  l.Ball(28.5, 17, 4, 3.5, Shade(metal, -0.1));
  l.Rect(8, 19, 4, 10, Shade(metal, -0.1));
  l.Rect(27, 19, 4, 10, Shade(metal, -0.25));
  l.Ball(19.5, 9, 5.5, 6, metal);
  // The dark visor slit covers rows 9 and 10. The glow pixels drawn next sit on its first row.
  l.Rect(15, 9, 10, 2, Rgb(20, 20, 26));
  if (visorGlow) {
    l.Set(17, 9, Rgb(255, 60, 40));
    l.Set(22, 9, Rgb(255, 60, 40));
  }
  if (horns) {
    // The horns rise from the helmet's top to apexes at y = -1, one sweeping left and one sweeping
    // right.
    l.Triangle(14, 6, 16, 5, 9, -1, Rgb(236, 226, 200));
    l.Triangle(25, 6, 23, 5, 30, -1, Rgb(236, 226, 200));
  }
}

Surface Swordmaster(Pixel cloth, Pixel hair, Pixel blade) {
  return Monster(39, 79, [&](Layer& l) {
    l.Rect(14, 28, 5, 10, Shade(cloth, -0.3));
    l.Rect(21, 28, 5, 10, Shade(cloth, -0.4));
    l.Ball(19.5, 22, 7, 8, cloth);
    l.Rect(12, 26, 16, 2, Rgb(200, 180, 120));
    l.Ball(19.5, 11, 5, 5.5, Rgb(240, 200, 170));
    l.Ball(19.5, 7, 5.5, 3.5, hair);
    l.Rect(23, 4, 4, 3, hair);  // a topknot
    Eyes(l, 17, 21, 11, Rgb(30, 20, 20), 1);
    // The raised sword.
    for (int k = 0; k < 22; ++k) l.Rect(27 + k / 3, 24 - k, 2, 1, blade);
    l.Rect(25, 24, 5, 2, Rgb(120, 90, 40));
    // The left arm is drawn last, over the torso's edge.
    l.Rect(8, 18, 5, 8, cloth);
  });
}

Surface Harpy() {
  return Monster(39, 79, [](Layer& l) {
    const Pixel wing = Rgb(90, 150, 90);
    // Four feathers per side. Each step moves the wingtip 5 rows lower and darkens it by 0.08. The
    // right wing starts 0.15 darker, following the left-lit rule.
    for (int k = 0; k < 4; ++k) {
      l.Triangle(18, 16, 2, 6 + k * 5, 6, 14 + k * 5, Shade(wing, -k * 0.08));
      l.Triangle(21, 16, 37, 6 + k * 5, 33, 14 + k * 5, Shade(wing, -0.15 - k * 0.08));
    }
    // The torso is painted after the wings, so it covers their roots at (18, 16) and (21, 16).
    l.Ball(19.5, 20, 5, 7, Rgb(240, 200, 170));
    l.Ball(19.5, 27, 6, 4, wing);
    l.Rect(16, 30, 2, 6, Rgb(220, 180, 60));
    l.Rect(22, 30, 2, 6, Rgb(220, 180, 60));
    l.Rect(14, 36, 5, 2, Rgb(220, 180, 60));
    l.Rect(21, 36, 5, 2, Rgb(220, 180, 60));
    l.Ball(19.5, 10, 5, 5.5, Rgb(240, 200, 170));
    l.Ball(19.5, 7, 6, 4, Rgb(200, 50, 50));
    l.Rect(13, 7, 3, 10, Rgb(200, 50, 50));
    l.Rect(24, 7, 3, 10, Rgb(170, 40, 40));
    Eyes(l, 17, 21, 10, Rgb(200, 160, 30));
  });
}

Surface Ghost(Pixel body, Pixel eyes, bool hood) {
  return Monster(39, 79, [&](Layer& l) {
    for (int y = 4; y < 37; ++y)
      for (int x = 4; x < 35; ++x) {
        // The width is normalised by 13 around column 19.5. At x = 7, dx ≈ -0.92, so top ≈ 16 - 12
        // * 0.38 ≈ 11.4.
        const double dx = (x + 0.5 - 19.5) / 13;
        const double top = 16 - 12 * std::sqrt(std::max(0.0, 1 - dx * dx));
        // The hem waves between rows 29 and 35 as the sine swings with x, which gives the ragged
        // lower edge.
        const double bottom = 32 + 3 * std::sin(x * 1.1);
        if (std::abs(dx) > 1 || y < top || y > bottom) continue;
        l.Set(x, y, Shade(body, -dx * 0.2 - (y - 4) * 0.012));
      }
    if (hood) {
      // The hooded ghost gets a dark face opening with the eyes inside it, plus two pale hands at
      // rows 22 to 24. The other kind gets hollow eye sockets and a mouth instead.
      l.Ball(19.5, 14, 7, 7, Rgb(10, 8, 16));
      Eyes(l, 17, 22, 13, eyes);
      l.Rect(6, 22, 4, 3, Rgb(220, 220, 200));
      l.Rect(30, 22, 4, 3, Rgb(220, 220, 200));
    } else {
      l.Ball(15, 14, 2.5, 3.5, Rgb(30, 30, 60));
      l.Ball(24, 14, 2.5, 3.5, Rgb(30, 30, 60));
      l.Ball(19.5, 22, 3, 2.5, Rgb(30, 30, 60));
      l.Set(15, 13, eyes);
      l.Set(24, 13, eyes);
    }
  });
}

Surface Worm() {
  return Monster(39, 79, [](Layer& l) {
    const Pixel skin = Rgb(140, 70, 150);
    // Segments run from k = 8 at the top (y = 8) down to k = 0 at the bottom (y = 34). The lower,
    // wider segments are painted later and overlap the upper ones. x swings by the sine: about
    // 19.5 at k = 0, about 26.8 at k = 4, about 10.9 at k = 8.
    for (int k = 8; k >= 0; --k) {
      const double t = k / 8.0;
      const double x = 19.5 + 9 * std::sin(t * kPi * 1.4), y = 34 - t * 26;
      // Odd k uses the plain skin and even k uses a darker band. The horizontal radius shrinks
      // from 6.5 at the bottom to 5 at the top.
      l.Ball(x, y, 6.5 - t * 1.5, 5, k % 2 ? skin : Shade(skin, -0.15));
    }
    // The head at the top with a ring of teeth.
    l.Ball(26, 6, 6, 5, Shade(skin, 0.1));
    l.Ball(26, 6, 3.5, 3, Rgb(60, 10, 30));
    // Eight teeth placed every 45 degrees around (26, 6), with offsets truncated toward zero. a =
    // 0 gives (29, 6); a = 2 gives (26, 8) because 2.5 truncates to 2.
    for (int a = 0; a < 8; ++a)
      l.Set(26 + static_cast<int>(3 * std::cos(a * kPi / 4)), 6 + static_cast<int>(2.5 * std::sin(a * kPi / 4)),
            kWhite);
  });
}

Surface Bear(Pixel fur, bool big) {
  return Monster(39, 79, [&](Layer& l) {
    // `s` widens only the horizontal radii of the body, belly and head: the big bear's body
    // becomes 13.44 wide against 12.
    const double s = big ? 1.12 : 1.0;
    l.Ball(19.5, 25, 12 * s, 12, fur);
    l.Ball(19.5, 27, 7 * s, 8, Shade(fur, 0.35));  // belly
    l.Ball(9, 20, 4, 7, Shade(fur, -0.05));
    l.Ball(30, 20, 4, 7, Shade(fur, -0.15));
    l.Rect(11, 34, 7, 4, Shade(fur, -0.2));
    l.Rect(22, 34, 7, 4, Shade(fur, -0.3));
    l.Ball(19.5, 10, 8 * s, 7, fur);
    l.Ball(12, 4, 3, 3, fur);
    l.Ball(27, 4, 3, 3, fur);
    l.Ball(19.5, 13, 3.5, 2.5, Shade(fur, 0.4));
    // Two dark nose pixels on the lighter muzzle ball drawn just before.
    l.Set(19, 12, Rgb(20, 14, 10));
    l.Set(20, 12, Rgb(20, 14, 10));
    Eyes(l, 16, 23, 8, Rgb(20, 14, 10));
    if (big) {
      // The scar steps one row per k and one column every other k, from (24, 5) to (26, 9).
      for (int k = 0; k < 5; ++k) l.Set(24 + k / 2, 5 + k, Rgb(200, 80, 70));  // a scar
      for (int c : {8, 10, 29, 31}) l.Rect(c, 26, 1, 2, kWhite);               // claws
    }
  });
}

Surface Satan() {
  return Monster(39, 79, [](Layer& l) {
    const Pixel skin = Rgb(190, 40, 40);
    // The wings are drawn first so that the body and legs cover their inner points.
    l.Triangle(16, 14, 0, 2, 4, 26, Rgb(60, 20, 40));
    l.Triangle(23, 14, 38, 2, 35, 26, Rgb(50, 16, 34));
    l.Rect(14, 28, 4, 10, Shade(skin, -0.3));
    l.Rect(21, 28, 4, 10, Shade(skin, -0.4));
    l.Ball(19.5, 21, 7, 9, skin);
    l.Ball(19.5, 10, 5.5, 6, skin);
    l.Triangle(14, 7, 16, 5, 12, -1, Rgb(240, 230, 200));
    l.Triangle(25, 7, 23, 5, 27, -1, Rgb(240, 230, 200));
    Eyes(l, 17, 22, 9, Rgb(255, 230, 60));
    l.Rect(17, 13, 6, 1, Rgb(60, 10, 10));
    // The trident's shaft is at columns 31 to 32, its crossbar at rows 2 to 3, and three prongs
    // rise from row 0 to row 2.
    l.Rect(31, 2, 2, 36, Rgb(90, 90, 100));  // a trident
    l.Rect(28, 2, 8, 2, Rgb(130, 130, 140));
    for (int x : {28, 31, 34}) l.Rect(x, 0, 2, 3, Rgb(160, 160, 170));
  });
}

Surface Alien(Pixel skin, Pixel suit, bool bubble) {
  return Monster(39, 79, [&](Layer& l) {
    l.Rect(15, 28, 3, 10, Shade(suit, -0.2));
    l.Rect(22, 28, 3, 10, Shade(suit, -0.3));
    l.Ball(19.5, 22, 6, 8, suit);
    l.Rect(13, 22, 14, 2, Rgb(250, 80, 160));
    l.Ball(19.5, 11, 6, 6.5, skin);
    l.Ball(19.5, 6, 6.5, 3.5, Rgb(240, 240, 250));  // silver hair
    l.Ball(16.5, 11, 2, 2.5, Rgb(20, 20, 30));
    l.Ball(22.5, 11, 2, 2.5, Rgb(20, 20, 30));
    l.Set(16, 10, kWhite);
    l.Set(22, 10, kWhite);
    if (bubble) {
      // 64 points around an ellipse centred at (19, 10) with radii 10 and 9.5, rounded half away
      // from zero. a = 0 gives (29, 10); a = 16 gives (19, 20), since 9.5 rounds to 10; a = 48
      // gives (19, 0).
      for (int a = 0; a < 64; ++a) {
        const double t = a * 2 * kPi / 64;
        l.Set(19 + static_cast<int>(std::round(10 * std::cos(t))), 10 + static_cast<int>(std::round(9.5 * std::sin(t))),
              Rgb(170, 230, 250));
      }
      l.Rect(28, 20, 8, 3, Rgb(120, 120, 140));  // a ray gun
      l.Rect(35, 20, 2, 3, Rgb(120, 250, 120));
    } else {
      // Without the bubble, two antennae rise from row 0 to row 4, each tipped with a small yellow
      // ball.
      l.Rect(15, 0, 1, 5, Rgb(90, 90, 100));
      l.Rect(24, 0, 1, 5, Rgb(90, 90, 100));
      l.Ball(15.5, 0.5, 1.5, 1.5, Rgb(250, 240, 80));
      l.Ball(24.5, 0.5, 1.5, 1.5, Rgb(250, 240, 80));
    }
  });
}

Surface Soldier(bool captain) {
  // The lambda captures `look` by reference. This holds because Monster calls `draw` before
  // Soldier returns.
  const Look look = LookOf(17);
  return Monster(39, 79, [&](Layer& l) {
    const Pixel cloth = look.outfit, gold = look.trim;
    // The captain's cape is drawn first so that the whole body covers it.
    if (captain) l.Triangle(19.5, 14, 5, 38, 34, 38, Rgb(150, 20, 30));  // cape
    l.Rect(14, 28, 5, 10, look.legs);
    l.Rect(21, 28, 5, 10, Shade(look.legs, -0.2));
    l.Rect(13, 35, 6, 3, look.boots);
    l.Rect(21, 35, 6, 3, look.boots);
    l.Ball(19.5, 22, 7.5, 8.5, cloth);
    l.Rect(18, 15, 3, 15, gold);
    l.Rect(10, 15, 5, 3, gold);
    l.Rect(25, 15, 5, 3, gold);
    // The sash is a 2-wide diagonal from (13, 16) down to (24, 27).
    for (int k = 0; k < 12; ++k) l.Rect(13 + k, 16 + k, 2, 1, Rgb(200, 40, 40));
    l.Rect(8, 17, 4, 11, cloth);
    l.Rect(28, 17, 4, 11, Shade(cloth, -0.2));
    l.Ball(19.5, 10, 5, 5.5, look.skin);
    Eyes(l, 17, 22, 10, Rgb(30, 30, 40));
    if (captain) {
      l.Ball(19.5, 5, 7.5, 3.5, cloth);
      l.Rect(12, 6, 16, 2, Rgb(20, 20, 24));
      l.Rect(18, 3, 3, 2, gold);
      // The blade is 18 one-row steps at column 31, from row 20 up to row 3. The guard follows on
      // rows 20 to 21.
      for (int k = 0; k < 18; ++k) l.Rect(31, 20 - k, 2, 1, Rgb(220, 224, 236));  // drawn sword
      l.Rect(29, 20, 6, 2, gold);
    } else {
      l.Ball(19.5, 6, 7, 5, Rgb(80, 90, 110));  // helmet
      l.Rect(12, 8, 16, 2, Rgb(50, 56, 70));
      l.Rect(30, 6, 2, 30, Rgb(90, 70, 50));  // a halberd
      l.Triangle(28, 2, 34, 2, 31, -3, Rgb(220, 224, 236));
      l.Rect(32, 4, 4, 4, Rgb(200, 204, 216));
    }
  });
}

// ---- machines ----

Surface RobotDr800(bool error) {
  return Monster(39, 79, [&](Layer& l) {
    // `error` swaps in a purple body and a magenta eye and adds glitch pixels at the end.
    const Pixel metal = error ? Rgb(120, 60, 150) : Rgb(150, 160, 176);
    l.Rect(6, 31, 27, 7, Rgb(60, 60, 70));  // treads
    // Seven cleats across the treads, at x = 7, 11, ..., 31.
    for (int x = 7; x < 33; x += 4) l.Rect(x, 32, 2, 5, Rgb(100, 100, 110));
    l.Ball(19.5, 22, 12, 10, metal);
    l.Rect(11, 19, 17, 8, Shade(metal, -0.3));
    // Four lights at x 13, 17, 21 and 25: even k is yellow, odd k is green.
    for (int k = 0; k < 4; ++k) l.Rect(13 + k * 4, 21, 2, 4, k % 2 ? Rgb(80, 230, 120) : Rgb(250, 200, 60));
    l.Ball(19.5, 8, 7, 6, Shade(metal, 0.1));
    l.Ball(19.5, 8, 3, 3, error ? Rgb(255, 60, 200) : Rgb(255, 50, 40));
    l.Set(18, 7, kWhite);
    l.Rect(19, 0, 1, 3, Rgb(90, 90, 100));
    l.Set(19, 0, Rgb(255, 80, 80));
    l.Rect(3, 18, 5, 3, Shade(metal, -0.2));
    l.Rect(31, 18, 5, 3, Shade(metal, -0.3));
    if (error)
      for (int k = 0; k < 9; ++k) l.Set(8 + k * 3, 14 + (k % 3) * 2, Rgb(255, 255, 255));  // glitches
  });
}

Surface Chip() {
  return Monster(39, 79, [](Layer& l) {
    // Six pins along the bottom (x 9 to 29) and six on each side (rows 9 to 29). They are drawn
    // before the body, so the body covers their inner ends.
    for (int k = 0; k < 6; ++k) {  // pins as legs
      l.Rect(9 + k * 4, 30, 2, 7, Rgb(200, 200, 210));
      l.Rect(3, 9 + k * 4, 4, 2, Rgb(200, 200, 210));
      l.Rect(32, 9 + k * 4, 4, 2, Rgb(200, 200, 210));
    }
    l.Rect(6, 6, 27, 25, Rgb(40, 44, 52));
    l.Rect(6, 6, 27, 2, Rgb(90, 96, 110));
    l.Rect(10, 10, 19, 17, Rgb(60, 66, 80));
    Eyes(l, 14, 24, 14, Rgb(80, 250, 200), 3);
    l.Rect(15, 21, 9, 2, Rgb(80, 250, 200));
    l.Rect(9, 28, 6, 1, Rgb(230, 200, 80));
    l.Set(8, 8, Rgb(250, 250, 250));
  });
}

Surface PowerUnit() {
  return Monster(39, 79, [](Layer& l) {
    l.Rect(8, 34, 23, 4, Rgb(70, 70, 80));
    // Each column gets a cylinder shade over u in [-0.95, 0.95]. At x = 10 it is about -0.01, at x
    // = 29 about -0.39, and its peak is about 0.27 near u = -0.2, left of centre.
    for (int x = 10; x < 30; ++x) {
      const double u = (x - 19.5) / 10;
      l.Rect(x, 8, 1, 26, Shade(Rgb(200, 170, 60), 0.25 - u * u * 0.5 - u * 0.2));
    }
    // Dark bands at rows 11, 17, 23 and 29.
    for (int y = 11; y < 32; y += 6) l.Rect(9, y, 22, 2, Rgb(110, 90, 40));
    l.Ball(19.5, 8, 10, 3, Rgb(230, 200, 100));
    l.Ball(19.5, 20, 4, 4, Rgb(120, 250, 255));
    l.Set(18, 19, kWhite);
    // Sparks arcing over the top.
    const int bolt[][2] = {{12, 5}, {13, 3}, {11, 1}, {13, 0}, {26, 5}, {25, 3}, {27, 1}, {25, 0}};
    for (const auto& p : bolt) l.Rect(p[0], p[1], 2, 1, Rgb(250, 250, 140));
  });
}

// ---- dragons ----

// A dragon in a w x h box, facing left: body, neck, head, wings, tail.
void Dragon(Layer& l, Pixel scale, Pixel belly, Pixel wing, bool rearing) {
  // Every coordinate and radius is a fraction of the layer size, so one shape serves each size. A
  // 59 x 79 picture gives w = 59, h = 39, so X(0.5) = 29.5. A 39 x 119 picture gives 39 x 59, and
  // 79 x 159 gives 79 x 79.
  const double w = l.Width(), h = l.Height();
  auto X = [&](double f) { return f * w; };
  auto Y = [&](double f) { return f * h; };
  // Wings behind.
  l.Triangle(X(0.55), Y(0.45), X(0.98), Y(0.02), X(0.95), Y(0.55), Shade(wing, -0.15));
  l.Triangle(X(0.5), Y(0.45), X(0.75), Y(0.0), X(0.85), Y(0.5), wing);
  // Three darker ribs across the wing, each shifted 0.1 w right and 0.08 h lower than the last.
  for (int k = 0; k < 3; ++k)
    l.Triangle(X(0.6 + k * 0.1), Y(0.25 + k * 0.08), X(0.62 + k * 0.1), Y(0.25 + k * 0.08), X(0.7 + k * 0.08), Y(0.55),
               Shade(wing, -0.35));
  // Tail curling to the right.
  for (int k = 0; k < 12; ++k) {
    const double t = k / 11.0;
    // Twelve balls run from 0.62 w to 0.95 w, rising by up to 0.15 h in the middle and thinning.
    // The +1 keeps each radius above 1 in small layers: at t = 1, Y(0.02) on a 39-row layer is
    // 0.78, so the radius becomes 1.78.
    l.Ball(X(0.62 + t * 0.33), Y(0.85 - std::sin(t * kPi) * 0.15), X(0.07 - t * 0.05) + 1, Y(0.06 - t * 0.04) + 1,
           scale);
  }
  // Legs, body, belly.
  l.Rect(static_cast<int>(X(0.32)), static_cast<int>(Y(0.78)), static_cast<int>(X(0.09)), static_cast<int>(Y(0.2)),
         Shade(scale, -0.2));
  l.Rect(static_cast<int>(X(0.56)), static_cast<int>(Y(0.78)), static_cast<int>(X(0.09)), static_cast<int>(Y(0.2)),
         Shade(scale, -0.3));
  // Rearing raises the body centre from 0.66 h to 0.62 h and makes it taller, 0.26 h against 0.2
  // h.
  l.Ball(X(0.48), Y(rearing ? 0.62 : 0.66), X(0.25), Y(rearing ? 0.26 : 0.2), scale);
  l.Ball(X(0.42), Y(rearing ? 0.66 : 0.7), X(0.13), Y(0.14), belly);
  // Neck curving up and forward, belly plates on its front, spikes along its back.
  for (int k = 0; k < 10; ++k) {
    const double t = k / 9.0;
    // The neck runs from (0.36 w, 0.56 h) to 0.22 w, which is where the head's hx lies. The sine
    // bows its middle 0.04 w further forward, to the left.
    const double nx = X(0.36 - t * 0.14 - std::sin(t * kPi) * 0.04), ny = Y(0.56 - t * (rearing ? 0.36 : 0.3));
    l.Ball(nx, ny, X(0.085), Y(0.065) + 1, scale);
    l.Ball(nx - X(0.04), ny + Y(0.01), X(0.035), Y(0.04), belly);
    // Back spikes sit on segments k = 1, 4 and 7.
    if (k % 3 == 1)
      l.Triangle(nx + X(0.06), ny - Y(0.03), nx + X(0.06), ny + Y(0.03), nx + X(0.13), ny - Y(0.02), wing);
  }
  // The head sits higher when rearing (0.17 h against 0.24 h), just above where the neck ends
  // (0.20 h or 0.26 h).
  const double hx = X(0.22), hy = Y(rearing ? 0.17 : 0.24);
  // Horns sweeping back, then the skull, the long snout and the open jaw.
  l.Triangle(hx + X(0.02), hy - Y(0.05), hx + X(0.08), hy - Y(0.03), hx + X(0.2), hy - Y(0.16), Rgb(240, 230, 200));
  l.Triangle(hx - X(0.02), hy - Y(0.06), hx + X(0.03), hy - Y(0.06), hx + X(0.1), hy - Y(0.19), Rgb(220, 210, 180));
  l.Ball(hx, hy, X(0.1), Y(0.07) + 1, scale);
  l.Ball(hx - X(0.12), hy - Y(0.005), X(0.1), Y(0.045) + 1, Shade(scale, 0.08));
  l.Triangle(hx - X(0.2), hy + Y(0.03), hx + X(0.02), hy + Y(0.03), hx - X(0.02), hy + Y(0.09), Shade(scale, -0.25));
  l.Triangle(hx - X(0.19), hy + Y(0.025), hx + X(0.0), hy + Y(0.025), hx - X(0.16), hy + Y(0.05), Rgb(120, 20, 30));
  for (int k = 0; k < 4; ++k)
    l.Set(static_cast<int>(hx - X(0.17) + k * X(0.04)), static_cast<int>(hy + Y(0.025)), kWhite);
  // The eye is at least 2 x 1. On a 39-wide layer X(0.04) = 1.56 truncates to 1, so std::max
  // raises it to 2.
  const int ex = static_cast<int>(hx - X(0.01)), ey = static_cast<int>(hy - Y(0.025));
  l.Rect(ex, ey, std::max(2, static_cast<int>(X(0.04))), std::max(1, static_cast<int>(Y(0.02))), Rgb(255, 220, 40));
  l.Set(ex + 1, ey, Rgb(40, 20, 10));
  l.Set(static_cast<int>(hx - X(0.2)), static_cast<int>(hy - Y(0.02)), Rgb(40, 20, 20));  // nostril
}

Surface DragonPicture(int width, int height, Pixel scale, Pixel belly, Pixel wing, bool rearing) {
  return Monster(width, height, [&](Layer& l) { Dragon(l, scale, belly, wing, rearing); });
}

// A 59 x 79 picture gives a 59 x 39 layer, where hx ≈ 13 and hy ≈ 9.4. So the cannon on rows 9 to
// 11 at the left edge lines up with the jaw.
Surface MechDragon() {
  return Monster(59, 79, [](Layer& l) {
    Dragon(l, Rgb(140, 150, 166), Rgb(90, 100, 116), Rgb(100, 110, 130), false);
    // Tint is applied at row 26 every 6 columns, from 14 to 38.
    for (int x = 14; x < 44; x += 6) l.Tint(x, 26, Rgb(80, 250, 220));  // rivets that glow
    l.Rect(0, 9, 8, 3, Rgb(70, 76, 90));                                // a cannon in the jaw
    l.Rect(0, 9, 2, 3, Rgb(120, 250, 255));
  });
}

Surface SoulEater() {
  return Monster(39, 79, [](Layer& l) {
    for (int k = 0; k < 7; ++k) {
      // Seven spikes with bases on row 34, 4.5 apart from x = 6. Each peak is at 6 plus up to 8
      // rows taken from |sin(1.7 k)|; k = 0 peaks at row 6.
      const double x = 6 + k * 4.5, top = 6 + std::abs(std::sin(k * 1.7)) * 8;
      l.Triangle(x - 4, 34, x + 4, 34, x, top, Shade(Rgb(120, 40, 170), -0.1 * (k % 3)));
    }
    // The skull is drawn after the spikes, so they show only around it.
    l.Ball(19.5, 20, 10, 10, Rgb(230, 226, 210));
    l.Rect(13, 27, 13, 6, Rgb(220, 216, 200));
    for (int x = 14; x < 26; x += 3) l.Rect(x, 29, 1, 4, Rgb(60, 40, 60));
    l.Ball(15.5, 19, 3, 3.5, Rgb(20, 10, 30));
    l.Ball(23.5, 19, 3, 3.5, Rgb(20, 10, 30));
    l.Set(15, 19, Rgb(200, 80, 255));
    l.Set(23, 19, Rgb(200, 80, 255));
    l.Triangle(18, 25, 21, 25, 19.5, 22, Rgb(40, 20, 40));
  });
}

Surface Gargoyle() {
  return Monster(39, 79, [](Layer& l) {
    const Pixel stone = Rgb(130, 130, 140);
    l.Triangle(16, 16, 1, 4, 5, 28, Shade(stone, -0.3));
    l.Triangle(23, 16, 38, 4, 34, 28, Shade(stone, -0.4));
    l.Ball(19.5, 26, 9, 9, stone);
    l.Rect(11, 33, 7, 5, Shade(stone, -0.2));
    l.Rect(22, 33, 7, 5, Shade(stone, -0.3));
    l.Ball(19.5, 12, 6.5, 6, stone);
    l.Triangle(14, 8, 16, 6, 12, 0, Shade(stone, 0.2));
    l.Triangle(25, 8, 23, 6, 27, 0, Shade(stone, 0.2));
    Eyes(l, 17, 22, 11, Rgb(250, 140, 40));
    l.Rect(16, 16, 8, 1, Rgb(40, 40, 50));
  });
}

// ---- the giant: エリシオン seized by the core (460 x 800: a 460 x 400 image) ----

Surface GiantShip() {
  // A 460 x 800 picture gives half = 400 and a 460 x 400 layer. The last argument replaces kInk as
  // the outline colour.
  return Monster(
      460, 800,
      [](Layer& l) {
        const Pixel hull = Rgb(200, 204, 216), dark = Rgb(110, 114, 130), stripe = Rgb(200, 30, 50);
        // Great swept wings behind the hull, with gun pods and running lights.
        l.Triangle(230, 120, 0, 60, 60, 330, Shade(dark, -0.25));
        l.Triangle(230, 120, 460, 60, 400, 330, Shade(dark, -0.35));
        l.Triangle(230, 160, 20, 90, 230, 330, dark);
        l.Triangle(230, 160, 440, 90, 230, 330, Shade(dark, -0.15));
        for (int k = 0; k < 7; ++k) {
          l.Rect(30 + k * 26, 100 + k * 10, 14, 4, Rgb(255, 70, 120));
          l.Rect(416 - k * 26, 100 + k * 10, 14, 4, Rgb(255, 70, 120));
        }
        for (int x : {70, 390}) {
          l.Ball(x, 200, 20, 26, Rgb(150, 156, 170));
          l.Rect(x - 4, 206, 8, 30, Rgb(60, 64, 76));
          l.Ball(x, 236, 5, 5, Rgb(255, 60, 100));
        }
        // The hull seen from the bow.
        l.Ball(230, 220, 120, 170, hull);
        l.Ball(250, 240, 90, 140, Shade(hull, -0.2));
        l.Ball(230, 215, 100, 150, hull);
        l.Rect(120, 150, 220, 14, stripe);
        // Bridge on top.
        l.Ball(230, 70, 50, 40, Rgb(180, 186, 200));
        l.Rect(195, 60, 70, 14, Rgb(255, 60, 90));
        // Armour plates.
        for (int k = 0; k < 5; ++k) l.Rect(150, 190 + k * 30, 160, 3, dark);
        // The wave cannon at the bow has become the core's eye.
        l.Ball(230, 250, 56, 56, Rgb(60, 20, 40));
        l.Ball(230, 250, 44, 44, Rgb(200, 20, 60));
        l.Ball(230, 250, 26, 34, Rgb(255, 90, 120));
        l.Ball(230, 250, 8, 28, Rgb(30, 0, 10));
        l.Ball(216, 232, 7, 7, Rgb(255, 220, 230));
        // Veins of the core running over the hull.
        for (int k = 0; k < 8; ++k) {
          // Eight rays every 45 degrees, offset by 0.3 radians, start at r = 60, just outside the
          // eye's 56 radius. The wobble of up to ±6 pixels pushes each point sideways to the ray,
          // and y is stretched by 1.1.
          const double a = k * kPi / 4 + 0.3;
          for (int r = 60; r < 140; ++r) {
            const double wob = std::sin(r * 0.15 + k) * 6;
            const int x = 230 + static_cast<int>((r * std::cos(a)) + wob * std::sin(a));
            const int y = 250 + static_cast<int>((r * std::sin(a)) * 1.1 - wob * std::cos(a));
            // Only pixels that are already opaque are recoloured, so the veins stay on the painted
            // ship and stop at its edge.
            if (l.Opaque(x, y)) {
              l.Set(x, y, Rgb(230, 50, 200));
              l.Set(x + 1, y, Rgb(160, 30, 150));
            }
          }
        }
        // Engines glowing below.
        for (int x : {170, 290}) {
          l.Ball(x, 370, 22, 18, Rgb(90, 96, 110));
          l.Ball(x, 372, 14, 12, Rgb(255, 120, 60));
          l.Ball(x, 374, 7, 6, Rgb(255, 240, 180));
        }
      },
      Rgb(60, 10, 50));
}

}  // namespace

// Maps a monster number to its picture. Sizes are 39 x 79 for most, 19 x 39 for slimes, and 59 x
// 79, 39 x 119 or 79 x 159 for dragons. Any number without a case, such as 6 or 36, falls out of
// the switch to a default-constructed Surface.
Surface MakeMonster(int no) {
  switch (no) {
    case 5:
      return Swordmaster(Rgb(60, 90, 170), Rgb(40, 30, 30), Rgb(220, 226, 240));
    case 7:
      return Alien(Rgb(190, 150, 230), Rgb(80, 60, 140), true);
    case 8:
      return Ghost(Rgb(60, 50, 80), Rgb(120, 250, 255), true);
    case 9:
      // An inline armoured knight: the shield is painted on the left over the arm, and the sword
      // on the right with its guard at row 26.
      return Monster(39, 79, [](Layer& l) {
        Armoured(l, Rgb(176, 182, 196), Rgb(60, 80, 160), false, false);
        l.Rect(2, 14, 8, 14, Rgb(60, 80, 160));  // shield
        l.Rect(4, 16, 4, 10, Rgb(220, 190, 80));
        l.Rect(31, 4, 2, 24, Rgb(220, 226, 240));  // sword
        l.Rect(29, 26, 6, 2, Rgb(120, 90, 40));
      });
    case 11:
      return DragonPicture(59, 79, Rgb(70, 160, 70), Rgb(200, 220, 130), Rgb(50, 120, 60), false);
    case 14:
      return Harpy();
    case 15:
      return RobotDr800(false);
    case 16:
      return Slime(Rgb(70, 140, 240), false);
    case 17:
      return DragonPicture(39, 119, Rgb(60, 100, 210), Rgb(170, 200, 240), Rgb(40, 70, 160), true);
    case 18:
      return DragonPicture(79, 159, Rgb(232, 236, 244), Rgb(250, 250, 255), Rgb(190, 200, 220), false);
    case 19:
      return Gargoyle();
    case 20:
      return Slime(Rgb(240, 120, 180), false);
    case 21:
      return Slime(Rgb(90, 190, 80), false);
    case 22:
      return Soldier(false);
    case 23:
      return Ghost(Rgb(226, 236, 250), Rgb(250, 250, 255), false);
    case 24:
      return Monster(39, 79, [](Layer& l) {
        Robed(l, Rgb(130, 60, 160), Rgb(240, 204, 176), Rgb(110, 40, 140), true, false);
        Staff(l, 30, Rgb(250, 200, 60));
      });
    case 25:
      return Alien(Rgb(150, 220, 140), Rgb(200, 206, 220), false);
    case 26:
      return Worm();
    case 27:
      return Satan();
    case 28:
      return Chip();
    case 29:
      return Bear(Rgb(150, 96, 56), false);
    case 30:
      return Bear(Rgb(96, 60, 40), true);
    case 31:
      return Soldier(true);
    case 32:
      return GiantShip();
    case 33:
      return Monster(39, 79, [](Layer& l) {
        Robed(l, Rgb(50, 50, 60), Rgb(200, 210, 190), Rgb(40, 40, 50), false, false);
        Staff(l, 30, Rgb(120, 250, 120));
        // A second Eyes call repaints the eyes Robed drew at the same spot in green.
        Eyes(l, 17, 21, 11, Rgb(140, 255, 140));
      });
    case 34:
      return Slime(Rgb(240, 200, 60), true);
    case 35:
      return DragonPicture(79, 159, Rgb(230, 180, 50), Rgb(250, 230, 150), Rgb(200, 140, 40), true);
    case 37:
      return PowerUnit();
    case 38:
      return SoulEater();
    case 39:
      return MechDragon();
    case 40:
      return Monster(39, 79, [](Layer& l) {
        // Horns and a glowing visor are turned on here, plus an axe whose head is a ball at the
        // shaft's top.
        Armoured(l, Rgb(120, 40, 40), Rgb(40, 30, 30), true, true);
        l.Rect(31, 6, 2, 32, Rgb(100, 70, 40));  // an axe
        l.Ball(33, 8, 5, 6, Rgb(200, 204, 216));
      });
    case 41:
      return Monster(39, 79, [](Layer& l) {
        Robed(l, Rgb(50, 80, 170), Rgb(240, 204, 176), Rgb(40, 60, 140), true, true);
        Staff(l, 30, Rgb(120, 220, 255));
      });
    case 42:
      return Swordmaster(Rgb(40, 36, 44), Rgb(220, 220, 230), Rgb(250, 220, 100));
  }
  return Surface();
}

}  // namespace orun::picgen
