// The P sheets (three facings x two walking frames over their masks) and the K portraits.
#include <algorithm>
#include <cmath>

#include "data/pictures/cast.h"
#include "data/pictures/generators.h"

namespace orun::picgen {

// A 120 x 160 sheet with one 40-pixel column per facing. The two coordinate pairs put each frame's
// row in the top half (rows 0 and 40) and again in the bottom half (rows 80 and 120).
Surface CharacterSheet(int no) {
  const Look look = LookOf(no);
  Surface sheet(120, 160, kBlack);
  for (int frame = 0; frame < 2; ++frame) {
    for (int facing = 0; facing < 3; ++facing) {
      Figure(look, facing, frame).Stamp(sheet, facing * 40, frame * 40, facing * 40, 80 + frame * 40);
    }
  }
  return sheet;
}

}  // namespace orun::picgen

namespace orun::picgen {

namespace {

// The centre of the face in the 140 x 90 portrait.
constexpr double kCx = 70, kCy = 42;  // centre of the face
constexpr double kLockStep = 0.35;    // width of the fringe's locks

// The face: round at the top, narrowing to a soft chin.
bool InFace(double x, double y) {
  // Above the centre the face is an ellipse 20 wide by 24 tall. Below it, the allowed half-width
  // is 1 - dy^1.7, reaching zero at the chin on row 66. For example, dy = 0.5 gives 1 - 0.308 =
  // 0.69, about ±13.8 pixels. pow only ever sees a non-negative dy, because negative values return
  // earlier.
  const double dx = (x - kCx) / 20, dy = (y - kCy) / 24;
  if (dy < 0) return dx * dx + dy * dy <= 1;
  const double half = 1 - std::pow(dy, 1.7);
  return dy <= 1 && std::abs(dx) <= half;
}

void Tri(Layer& l, double x0, double y0, double x1, double y1, double x2, double y2, Pixel c) {
  l.Triangle(x0, y0, x1, y1, x2, y2, c);
}

void Background(Surface& s, const Look& l) {
  // A glowing look replaces the outfit-based gradient with dark purple to magenta and a pink halo.
  const Pixel top = l.glow ? Rgb(40, 10, 50) : Mix(l.outfit, kWhite, 0.7);
  const Pixel bottom = l.glow ? Rgb(120, 20, 90) : Mix(l.outfit, kWhite, 0.35);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 140; ++x) {
      // Dividing by 89 makes row 89 exactly the bottom colour.
      Pixel c = Mix(top, bottom, y / 89.0);
      const double d = std::hypot(x - kCx, (y - kCy) * 1.3);
      // The halo is strongest, 0.35, at the face centre and fades to nothing 70 pixels out. The
      // vertical distance is scaled by 1.3, so the halo is wider than it is tall.
      c = Mix(c, l.glow ? Rgb(255, 60, 160) : kWhite, std::max(0.0, 0.35 - d / 200));
      if ((x + y) % 6 == 0 && !l.glow) c = Shade(c, 0.06);
      s.Set(x, y, c);
    }
}

void Frame(Surface& s, const Look& l) {
  // Four nested boxes from the edge inward, in dark, trim, light and dark.
  const Pixel dark = Shade(l.trim, -0.6), light = Shade(l.trim, 0.2);
  s.Box(0, 0, 139, 89, dark);
  s.Box(1, 1, 138, 88, l.trim);
  s.Box(2, 2, 137, 87, light);
  s.Box(3, 3, 136, 86, dark);
}

void BackLayer(Layer& b, const Look& l) {
  const Pixel hd = Shade(l.hair, -0.2);
  // Hair that hangs behind the shoulders is drawn first, then the cape, then the shoulders on top.
  if (l.style == HairStyle::Long) {
    b.Ellipse(kCx, 50, 30, 38, hd);
    b.Rect(40, 50, 60, 40, hd);
  }
  if (l.style == HairStyle::Ponytail) b.Ellipse(96, 46, 9, 22, hd);
  if (l.cape) b.Ellipse(kCx, 96, 60, 30, l.cape);
  // Shoulders and chest.
  b.Ellipse(kCx, 100, 48, 30, l.outfit);
  // A fixed box at the right shoulder is tinted darker, matching the shaded right side of the
  // face.
  for (int y = 70; y < 90; ++y)
    for (int x = 90; x < 120; ++x) b.Tint(x, y, Shade(l.outfit, -0.2));
  // The neck is drawn over the shoulders. Its top is covered later by the head layer.
  b.Rect(62, 56, 16, 20, Shade(l.skin, -0.12));  // neck
  switch (l.clothes) {
    case Clothes::Armour:
      b.Ellipse(36, 82, 16, 11, Shade(l.outfit, 0.15));
      b.Ellipse(104, 82, 16, 11, Shade(l.outfit, -0.1));
      b.Ellipse(36, 80, 12, 6, Shade(l.outfit, 0.4));
      b.Rect(58, 76, 24, 14, l.trim);
      b.Rect(58, 76, 24, 2, Shade(l.trim, 0.3));
      b.Rect(56, 70, 28, 6, Shade(l.outfit, -0.15));  // gorget
      break;
    case Clothes::Robe:
      Tri(b, 58, 72, 82, 72, 70, 90, l.trim);
      Tri(b, 61, 72, 79, 72, 70, 86, Shade(l.outfit, -0.3));
      b.Rect(30, 80, 22, 3, l.trim);
      b.Rect(88, 80, 22, 3, l.trim);
      break;
    case Clothes::Dress:
      b.Ellipse(kCx, 76, 16, 6, l.trim);
      b.Ellipse(kCx, 74, 10, 3, Shade(l.skin, -0.12));
      if (l.apron) b.Rect(56, 80, 28, 10, l.trim);
      break;
    case Clothes::Coat:
      Tri(b, 56, 72, 70, 72, 64, 90, Shade(l.outfit, 0.2));
      Tri(b, 70, 72, 84, 72, 76, 90, Shade(l.outfit, 0.05));
      b.Rect(69, 72, 2, 18, l.trim);
      b.Rect(30, 76, 20, 4, l.trim);  // epaulettes or shoulder seams
      b.Rect(90, 76, 20, 4, l.trim);
      break;
    case Clothes::Tunic:
      b.Ellipse(kCx, 74, 12, 4, Shade(l.outfit, -0.3));
      b.Rect(40, 86, 60, 2, l.trim);
      break;
  }
  if (l.sash)
    for (int k = 0; k < 40; ++k) b.Rect(48 + k, 72 + k / 2, 3, 3, Rgb(200, 40, 40));
  if (l.satchel)
    for (int k = 0; k < 30; ++k) b.Rect(92 - k, 70 + k * 2 / 3, 3, 2, Rgb(110, 70, 40));
}

void HeadLayer(Layer& h, const Look& l) {
  const Pixel hair = l.hair, hd = Shade(l.hair, -0.2), hl = Shade(l.hair, 0.35);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 140; ++x)
      if (InFace(x + 0.5, y + 0.5)) h.Set(x, y, x > 80 ? Shade(l.skin, -0.06) : l.skin);
  h.Ellipse(49, 46, 3.5, 6, l.skin);  // ears
  h.Ellipse(91, 46, 3.5, 6, Shade(l.skin, -0.08));
  if (l.style != HairStyle::Bald) {
    // The crown of the hair and a fringe of pointed locks.
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 140; ++x) {
        const double dx = (x + 0.5 - kCx) / 24, dy = (y + 0.5 - 36) / 24;
        if (dx * dx + dy * dy > 1) continue;
        // The fringe's lower edge swings between rows 29 and 36 along a sine with a period of
        // about 9 pixels, giving pointed locks. For example, x = 46 gives 29 and x = 50 gives
        // about 35.9. Bald heads skip this whole block.
        const double lock = 29 + 7 * std::abs(std::sin((x - 46) * kLockStep));
        const bool side =
            (x < 52 || x > 88) && y < (l.style == HairStyle::Short || l.style == HairStyle::Spiky ? 46 : 58);
        if (y < lock || side) {
          Pixel c = x > 82 ? hd : hair;
          // A shine two pixels wide, slanting through (60, 18), above row 28.
          if (std::abs((x - 60) + (y - 18) * 0.6) < 2 && y < 28) c = hl;  // a shine
          h.Set(x, y, c);
        }
      }
    if (l.style == HairStyle::Long || l.style == HairStyle::Bob) {
      const double bottom = l.style == HairStyle::Long ? 86 : 64;
      for (int y = 36; y < bottom; ++y) {
        // Strips 7 pixels wide, centred at x 48 and x 92, taper by 0.8 per row over their last 8
        // rows. For long hair, row 85 gives 7 - 7 × 0.8 = 1.4, which truncates to 1.
        const double w = 7 - (y > bottom - 8 ? (y - (bottom - 8)) * 0.8 : 0);
        h.Rect(static_cast<int>(48 - w / 2), y, static_cast<int>(w), 1, hair);
        h.Rect(static_cast<int>(92 - w / 2), y, static_cast<int>(w), 1, hd);
      }
    }
    if (l.style == HairStyle::Spiky)
      for (int k = 0; k < 6; ++k)
        Tri(h, 48 + k * 8, 20, 56 + k * 8, 20, 50 + k * 8, 6 + (k % 2) * 4, k > 3 ? hd : hair);
  }
  if (l.beard) {
    for (int y = 50; y < 86; ++y)
      for (int x = 40; x < 100; ++x) {
        const double dx = (x + 0.5 - kCx) / 22, dy = (y + 0.5 - 60) / 26;
        // A beard ellipse centred at (70, 60). Above row 57 it keeps only pixels more than 14 from
        // the centre line, leaving the lips clear. Every fifth diagonal is darker.
        if (dx * dx + dy * dy <= 1 && (y > 56 || std::abs(x - kCx) > 14)) h.Set(x, y, (x + y) % 5 ? hair : hd);
      }
    h.Ellipse(62, 56, 8, 3, hair);  // moustache
    h.Ellipse(78, 56, 8, 3, hd);
  }
}

void GearLayer(Layer& h, const Look& l) {
  const Pixel g = l.gear, gd = Shade(l.gear, -0.25), gl = Shade(l.gear, 0.3);
  // Painted onto the head layer after HeadLayer, so gear overwrites hair and the two share one
  // outline.
  switch (l.head) {
    case Headgear::None:
      break;
    case Headgear::MageHat:
      // A tall cone whose tip flops over to the right, on a broad brim.
      for (int y = 4; y < 22; ++y) {
        // Over rows 4 to 21 the cone widens from half-width 4 to about 22.7 while its centre
        // drifts left from x 78. Its upper right, beyond x 88, is shaded, and the triangle after
        // it is the tip flopping over to (100, 14).
        const double half = 4 + (y - 4) * 1.1, centre = 78 - (y - 4) * 0.45;
        h.Rect(static_cast<int>(centre - half), y, static_cast<int>(2 * half), 1,
               centre + half > 88 && y < 12 ? gd : g);
      }
      Tri(h, 74, 5, 86, 5, 100, 14, gd);
      h.Ellipse(100, 14, 2.5, 2.5, l.trim);
      h.Rect(52, 16, 38, 4, l.trim);
      h.Ellipse(kCx, 23, 40, 6, gd);
      h.Ellipse(kCx, 22, 38, 4, g);
      break;
    case Headgear::CatEars:
      Tri(h, 44, 26, 60, 16, 46, 2, g);
      Tri(h, 96, 26, 80, 16, 94, 2, Shade(g, -0.1));
      Tri(h, 48, 22, 57, 17, 48, 8, Rgb(250, 190, 210));
      Tri(h, 92, 22, 83, 17, 92, 8, Rgb(240, 180, 200));
      break;
    case Headgear::Crown:
      h.Rect(50, 10, 40, 10, g);
      for (int k = 0; k < 5; ++k) Tri(h, 50 + k * 8, 11, 58 + k * 8, 11, 54 + k * 8, 0, g);
      h.Rect(50, 17, 40, 3, gd);
      h.Ellipse(kCx, 14, 3, 3, Rgb(220, 40, 60));
      h.Ellipse(57, 14, 2, 2, Rgb(60, 140, 230));
      h.Ellipse(83, 14, 2, 2, Rgb(60, 140, 230));
      break;
    case Headgear::Circlet:
      // A band curving down toward the sides: row 27 at the centre and row 31 at x 48.
      for (int x = 48; x < 92; ++x) h.Set(x, 27 + static_cast<int>(std::pow((x - kCx) / 22, 2) * 4), g);
      h.Ellipse(kCx, 28, 3, 3.5, Rgb(120, 220, 250));
      h.Ellipse(kCx - 1, 27, 1, 1, kWhite);
      break;
    case Headgear::Helmet:
    case Headgear::PlumedHelmet:
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 140; ++x) {
          const double dx = (x + 0.5 - kCx) / 26, dy = (y + 0.5 - 34) / 24;
          // A dome centred at (70, 34). Below row 31 it keeps only pixels more than 18 from the
          // centre line, so the face stays open. The highlight is a disc of radius about 6.3
          // around (56, 16).
          if (dx * dx + dy * dy <= 1 && (y < 31 || std::abs(x - kCx) > 18))
            h.Set(x, y, x > 84 ? gd : ((x - 56) * (x - 56) + (y - 16) * (y - 16) < 40 ? gl : g));
        }
      h.Rect(44, 29, 52, 3, gd);
      h.Rect(68, 29, 4, 20, gd);  // nasal guard
      if (l.head == Headgear::PlumedHelmet) {
        h.Ellipse(kCx, 6, 6, 8, Rgb(220, 40, 40));
        h.Ellipse(kCx + 6, 4, 10, 5, Rgb(200, 30, 30));
      }
      break;
    case Headgear::PeakedCap:
      h.Ellipse(kCx, 18, 30, 11, g);
      h.Rect(44, 22, 52, 5, Shade(g, -0.3));
      h.Rect(44, 22, 52, 1, l.trim);
      h.Ellipse(kCx, 28, 24, 4, Rgb(20, 20, 26));
      h.Ellipse(kCx, 15, 5, 4, l.trim);
      break;
    case Headgear::Goggles:
      h.Rect(46, 20, 48, 4, Rgb(90, 60, 40));
      for (double cx : {58.0, 82.0}) {
        h.Ellipse(cx, 21, 9, 8, Rgb(70, 60, 50));
        h.Ellipse(cx, 21, 6.5, 5.5, g);
        h.Ellipse(cx - 2, 19, 2, 1.5, kWhite);
      }
      break;
    case Headgear::FeatherCap:
      h.Ellipse(66, 18, 30, 10, g);
      h.Rect(40, 22, 56, 4, gd);
      // The feather's tip lies above the layer, at row -4.
      Tri(h, 88, 20, 94, 18, 118, -4, Rgb(220, 50, 40));
      Tri(h, 90, 20, 94, 20, 116, -2, Rgb(250, 120, 90));
      break;
    case Headgear::Headscarf:
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 140; ++x) {
          const double dx = (x + 0.5 - kCx) / 25, dy = (y + 0.5 - 32) / 22;
          if (dx * dx + dy * dy <= 1 && y < 30) h.Set(x, y, (x / 4 + y / 4) % 3 == 0 ? gl : g);
        }
      h.Rect(46, 26, 48, 4, gd);
      h.Ellipse(96, 34, 5, 5, gd);
      break;
    case Headgear::FlatCap:
      h.Ellipse(kCx, 20, 27, 10, g);
      h.Ellipse(kCx - 4, 27, 22, 4, gd);
      break;
    case Headgear::Horns:
      for (int k = 0; k < 18; ++k) {
        // Eighteen ellipses trace each horn as t goes from 0 to 1. The horn moves 8 pixels outward
        // and rises from row 22 to row 8 (22 - 20 + 6) as it narrows from 4 to 1.5 and darkens.
        // The left tip ends at (42, 8).
        const double t = k / 17.0;
        h.Ellipse(50 - t * 8, 22 - t * 20 + t * t * 6, 4 - t * 2.5, 3, Mix(g, Shade(g, -0.3), t));
        h.Ellipse(90 + t * 8, 22 - t * 20 + t * t * 6, 4 - t * 2.5, 3, Mix(g, Shade(g, -0.35), t));
      }
      h.Rect(50, 24, 40, 3, l.trim);
      break;
    case Headgear::Hairband:
      for (int x = 46; x < 94; ++x) {
        // A parabola on row 20 at the centre that falls to row 30 at x 46 and x 94, meeting the
        // side pieces on rows 30 to 39.
        const int y = 20 + static_cast<int>(std::pow((x - kCx) / 24, 2) * 10);
        h.Rect(x, y, 1, 3, x > 84 ? Shade(g, -0.2) : g);
      }
      h.Rect(44, 30, 4, 10, g);
      h.Rect(92, 30, 4, 10, Shade(g, -0.2));
      break;
  }
}

// Painted straight onto the surface after both layers, so the eyes, nose and mouth sit on top and
// are not outlined. The feminine flag makes the eyes a pixel taller, doubles the lid line and adds
// a lash and blush.
void Features(Surface& s, const Look& l) {
  const Pixel ink = Shade(l.outline, -0.2);
  for (int side = 0; side < 2; ++side) {
    const double ex = side == 0 ? 60 : 80, ey = 45;
    const double ry = l.feminine ? 5.5 : 4.5;
    FillEllipse(s, ex, ey, 5.5, ry, kWhite);
    FillEllipse(s, ex + (side ? -0.5 : 0.5), ey + 0.5, 3.2, ry - 0.5, l.eyes);
    FillEllipse(s, ex + (side ? -0.5 : 0.5), ey + 1, 1.6, ry - 2.2, Shade(l.eyes, -0.55));
    s.Set(static_cast<int>(ex) - 2, static_cast<int>(ey - ry / 2), kWhite);
    s.Set(static_cast<int>(ex) - 1, static_cast<int>(ey - ry / 2), kWhite);
    s.Set(static_cast<int>(ex) - 2, static_cast<int>(ey - ry / 2) + 1, kWhite);
    // Upper lid, and a brow in the hair colour.
    for (int x = static_cast<int>(ex - 6); x <= static_cast<int>(ex + 6); ++x) {
      // The lid curves down at its ends. With ry = 4.5 it lies on row 40 above the eye centre and
      // row 42 six pixels out.
      const int lid = static_cast<int>(ey - ry - 0.5 + std::pow((x - ex) / 6, 2) * 2);
      s.Set(x, lid, ink);
      if (l.feminine) s.Set(x, lid + 1, ink);
      const int brow =
          static_cast<int>(ey - 9 + std::pow((x - ex) / 6, 2) * 2 - (side == 0 ? (x - ex) * 0.15 : -(x - ex) * 0.15));
      if (std::abs(x - ex) < 5.5) s.Set(x, brow, Shade(l.hair, -0.45));
    }
    if (l.feminine) {
      s.Set(static_cast<int>(side == 0 ? ex - 7 : ex + 6), static_cast<int>(ey - ry), ink);
      FillEllipse(s, side == 0 ? 55 : 85, 54, 4, 2, Mix(l.skin, Rgb(250, 120, 130), 0.35));
    }
  }
  s.Set(70, 53, Shade(l.skin, -0.25));
  s.Set(71, 54, Shade(l.skin, -0.25));
  // The mouth is one row at row 60 with its ends raised to row 59. It is left out under a beard,
  // which covers that area.
  if (!l.beard)
    for (int x = 66; x <= 74; ++x) s.Set(x, 60 + (x == 66 || x == 74 ? -1 : 0), Rgb(170, 80, 80));
  if (l.glow) {
    // Red pupils are painted over the eyes, along with glowing lines down the left cheek.
    for (int side = 0; side < 2; ++side) FillEllipse(s, side ? 80 : 60, 45, 3, 3, Rgb(255, 60, 80));
    for (int k = 0; k < 10; ++k) s.Set(52 + k / 3, 56 + k, Rgb(230, 70, 210));  // glowing lines on the cheek
  }
}

}  // namespace

// The order fixes what covers what. Background first, then the shoulders and the head layer, each
// outlined on its own before painting, then the features, and the frame last so the border sits
// over everything.
Surface Portrait(int no) {
  const Look l = LookOf(no);
  Surface s(140, 90, kBlack);
  Background(s, l);
  Layer back(140, 90);
  BackLayer(back, l);
  back.Outline(l.outline);
  back.Paint(s, 0, 0);
  Layer head(140, 90);
  HeadLayer(head, l);
  GearLayer(head, l);
  head.Outline(l.outline);
  head.Paint(s, 0, 0);
  Features(s, l);
  Frame(s, l);
  return s;
}

}  // namespace orun::picgen
