// The cast: who looks how, and the small top-down figures of the P sheets, built from parts (legs,
// body, arms, head, hair, headgear, things held) so that every sheet shares one style.
#include "data/pictures/cast.h"

#include <cmath>

namespace orun::picgen {

// Each case starts from the defaults in Look and overrides only the fields it names. Anything not
// set, such as eyes for 15, 16, 18, 19 and 20, keeps its default. A number with no case, for
// example 2, falls to default and returns the defaults unchanged.
Look LookOf(int no) {
  Look l;
  switch (no) {
    case 1:  // zize: apprentice mage of the harbour village
      l.hair = Rgb(214, 110, 50);
      l.eyes = Rgb(40, 110, 170);
      l.outfit = Rgb(70, 170, 190);
      l.trim = Rgb(250, 250, 240);
      l.legs = Rgb(250, 240, 230);
      l.boots = Rgb(120, 70, 40);
      l.gear = Rgb(50, 60, 140);
      l.style = HairStyle::Bob;
      l.head = Headgear::MageHat;
      l.clothes = Clothes::Dress;
      l.feminine = true;
      break;
    case 5:  // セイバー: knight of the castle
      l.hair = Rgb(110, 70, 40);
      l.eyes = Rgb(50, 80, 140);
      l.outfit = Rgb(200, 206, 220);
      l.trim = Rgb(50, 80, 180);
      l.legs = Rgb(150, 156, 170);
      l.boots = Rgb(100, 104, 116);
      l.cape = Rgb(40, 70, 170);
      l.style = HairStyle::Spiky;
      l.clothes = Clothes::Armour;
      l.held = Held::Sword;
      break;
    case 6:  // ラティス: court mage
      l.hair = Rgb(216, 220, 236);
      l.eyes = Rgb(120, 60, 150);
      l.outfit = Rgb(96, 50, 130);
      l.trim = Rgb(230, 190, 70);
      l.boots = Rgb(60, 40, 70);
      l.gear = Rgb(230, 190, 70);
      l.style = HairStyle::Long;
      l.head = Headgear::Circlet;
      l.clothes = Clothes::Robe;
      l.held = Held::Staff;
      l.feminine = true;
      break;
    case 7:  // the mechanic girl of the harbour
      l.hair = Rgb(140, 84, 50);
      l.eyes = Rgb(70, 120, 60);
      l.outfit = Rgb(230, 130, 40);
      l.trim = Rgb(110, 80, 50);
      l.legs = Rgb(230, 130, 40);
      l.boots = Rgb(70, 60, 60);
      l.gear = Rgb(250, 200, 60);
      l.style = HairStyle::Ponytail;
      l.head = Headgear::Goggles;
      l.clothes = Clothes::Tunic;
      l.satchel = true;
      l.feminine = true;
      break;
    case 9:  // the king of サランスレス
      l.hair = Rgb(236, 236, 236);
      l.eyes = Rgb(60, 60, 80);
      l.outfit = Rgb(180, 30, 50);
      l.trim = Rgb(250, 250, 250);
      l.boots = Rgb(90, 30, 30);
      l.gear = Rgb(240, 200, 60);
      l.cape = Rgb(150, 20, 40);
      l.style = HairStyle::Short;
      l.head = Headgear::Crown;
      l.clothes = Clothes::Robe;
      l.beard = true;
      break;
    case 10:  // りり: the cat-eared girl
      l.hair = Rgb(240, 150, 190);
      l.eyes = Rgb(230, 170, 40);
      l.outfit = Rgb(250, 236, 240);
      l.trim = Rgb(230, 80, 130);
      l.legs = Rgb(250, 220, 200);
      l.boots = Rgb(200, 70, 110);
      l.gear = Rgb(240, 150, 190);
      l.style = HairStyle::Bob;
      l.head = Headgear::CatEars;
      l.clothes = Clothes::Dress;
      l.tail = true;
      l.feminine = true;
      break;
    case 11:  // エルナ: the dragon knight
      l.hair = Rgb(250, 214, 100);
      l.eyes = Rgb(200, 60, 50);
      l.outfit = Rgb(190, 40, 40);
      l.trim = Rgb(240, 200, 90);
      l.legs = Rgb(120, 30, 30);
      l.boots = Rgb(80, 30, 30);
      l.gear = Rgb(240, 230, 200);
      l.cape = Rgb(60, 40, 50);
      l.style = HairStyle::Ponytail;
      l.head = Headgear::Horns;
      l.clothes = Clothes::Armour;
      l.held = Held::Spear;
      l.feminine = true;
      break;
    case 12:  // テリーザ: the companion, last operator of the old system
      l.hair = Rgb(40, 44, 70);
      l.eyes = Rgb(40, 180, 190);
      l.outfit = Rgb(238, 240, 244);
      l.trim = Rgb(40, 190, 210);
      l.legs = Rgb(50, 56, 80);
      l.boots = Rgb(40, 44, 60);
      l.gear = Rgb(60, 220, 230);
      l.style = HairStyle::Long;
      l.head = Headgear::Hairband;
      l.clothes = Clothes::Coat;
      l.feminine = true;
      break;
    case 13:  // zize bound to the core
      // Starts from character 1's look, so the bob, mage hat, dress and feminine face carry over.
      // Only the colours are replaced, and glow is switched on. For 13, head stays
      // Headgear::MageHat.
      l = LookOf(1);
      l.skin = Rgb(226, 210, 226);
      l.hair = Rgb(236, 230, 250);
      l.eyes = Rgb(255, 40, 60);
      l.outfit = Rgb(60, 30, 80);
      l.trim = Rgb(230, 60, 200);
      l.legs = Rgb(40, 24, 50);
      l.boots = Rgb(30, 20, 40);
      l.gear = Rgb(30, 20, 50);
      l.outline = Rgb(200, 40, 200);
      l.glow = true;
      break;
    case 14:  // the royal messenger
      l.hair = Rgb(170, 120, 60);
      l.eyes = Rgb(70, 90, 50);
      l.outfit = Rgb(60, 140, 80);
      l.trim = Rgb(230, 200, 90);
      l.legs = Rgb(230, 220, 190);
      l.boots = Rgb(110, 70, 40);
      l.gear = Rgb(40, 110, 60);
      l.head = Headgear::FeatherCap;
      l.satchel = true;
      break;
    case 15:  // escort of the messenger
    case 16:
    case 18: {  // castle guard
      l.hair = Rgb(80, 60, 40);
      // 15 gets a blue outfit, 16 brown and 18 red. Only 18 gets gold trim and the plumed helmet;
      // 15 and 16 share the grey trim and plain helmet.
      l.outfit = no == 15 ? Rgb(60, 90, 170) : (no == 16 ? Rgb(120, 90, 50) : Rgb(180, 40, 40));
      l.trim = no == 18 ? Rgb(240, 210, 80) : Rgb(180, 180, 190);
      l.legs = Rgb(130, 134, 146);
      l.boots = Rgb(70, 60, 50);
      l.gear = Rgb(176, 180, 194);
      l.head = no == 18 ? Headgear::PlumedHelmet : Headgear::Helmet;
      l.clothes = Clothes::Armour;
      l.held = Held::Spear;
      break;
    }
    case 17:  // captain of 特防隊
      l.hair = Rgb(50, 44, 40);
      l.eyes = Rgb(50, 50, 60);
      l.outfit = Rgb(30, 44, 90);
      l.trim = Rgb(240, 200, 70);
      l.legs = Rgb(26, 36, 70);
      l.boots = Rgb(24, 22, 26);
      l.gear = Rgb(30, 44, 90);
      l.head = Headgear::PeakedCap;
      l.clothes = Clothes::Coat;
      l.sash = true;
      l.held = Held::Sword;
      break;
    case 19:  // townsman
      l.hair = Rgb(100, 70, 40);
      l.outfit = Rgb(90, 130, 70);
      l.trim = Rgb(240, 236, 220);
      l.legs = Rgb(120, 90, 60);
      l.boots = Rgb(80, 56, 36);
      l.gear = Rgb(130, 100, 70);
      l.head = Headgear::FlatCap;
      break;
    case 20:  // townswoman
      l.hair = Rgb(90, 50, 30);
      l.outfit = Rgb(170, 80, 130);
      l.trim = Rgb(250, 250, 240);
      l.boots = Rgb(90, 50, 40);
      l.gear = Rgb(240, 200, 100);
      l.style = HairStyle::Long;
      l.head = Headgear::Headscarf;
      l.clothes = Clothes::Dress;
      l.apron = true;
      l.feminine = true;
      break;
    default:
      break;
  }
  return l;
}

namespace {

// These facing numbers match the 0 down, 1 left, 2 up documented on Figure. There is no constant
// for right.
constexpr int kDown = 0, kLeft = 1, kUp = 2;

// Head centre and size of every figure.
constexpr double kHx = 20, kHy = 13, kHrx = 7.5, kHry = 7;

bool InHead(int x, int y) {
  // Tests the centre of pixel (x, y) against an ellipse at (20, 13) with radii 7.5 and 7. On row
  // 13, x = 13 gives dx = -0.867 (inside) and x = 12 gives dx = -1.0 plus a small dy term
  // (outside), so the head spans x 13 to 26. Its top row is 6.
  const double dx = (x + 0.5 - kHx) / kHrx, dy = (y + 0.5 - kHy) / kHry;
  return dx * dx + dy * dy <= 1;
}

void Legs(Layer& f, const Look& l, int facing, int frame) {
  const Pixel leg = l.legs, shade = Shade(l.legs, -0.25), boot = l.boots;
  // Side view: frame 0 shows two legs apart, the far one shaded; frame 1 shows a single leg where
  // both overlap mid-step. Both stop at row 36.
  if (facing == kLeft) {
    if (frame == 0) {  // striding
      f.Rect(14, 29, 4, 6, leg);
      f.Rect(13, 34, 5, 3, boot);
      f.Rect(21, 29, 4, 5, shade);
      f.Rect(21, 33, 5, 3, Shade(boot, -0.2));
    } else {  // passing
      f.Rect(17, 29, 5, 6, leg);
      f.Rect(16, 34, 6, 3, boot);
    }
    return;
  }
  // Down and up: the stepping leg is drawn a pixel shorter, its foot lifted.
  const int lift0 = frame == 0 ? 0 : 2, lift1 = frame == 0 ? 2 : 0;
  f.Rect(15, 29, 4, 6 - lift0, leg);
  f.Rect(15, 34 - lift0, 4, 3, boot);
  f.Rect(21, 29, 4, 6 - lift1, shade);
  f.Rect(21, 34 - lift1, 4, 3, boot);
}

void Torso(Layer& f, const Look& l, int facing, int frame) {
  const Pixel o = l.outfit, od = Shade(l.outfit, -0.22), tr = l.trim;
  // Down and up use x 14 to 25. Left is narrower, x 15 to 24, to read as a side view. The last
  // three columns are then overdrawn darker as the shaded side.
  const int x0 = facing == kLeft ? 15 : 14, w = facing == kLeft ? 10 : 12;
  f.Rect(x0, 20, w, 10, o);
  f.Rect(x0 + w - 3, 20, 3, 10, od);
  switch (l.clothes) {
    case Clothes::Tunic:
      f.Rect(x0, 27, w, 2, tr);
      break;
    case Clothes::Armour:
      f.Rect(x0, 20, w, 1, Shade(o, 0.35));
      if (facing != kLeft) {
        f.Rect(12, 20, 4, 3, Shade(o, 0.1));
        f.Rect(24, 20, 4, 3, od);
        if (facing == kDown) f.Rect(18, 22, 4, 6, tr);  // the tabard's front
      } else {
        f.Rect(16, 20, 5, 3, Shade(o, 0.1));
      }
      f.Rect(x0, 28, w, 2, Shade(o, -0.4));
      break;
    case Clothes::Robe:
    case Clothes::Dress: {
      const int bottom = l.clothes == Clothes::Robe ? 36 : 33;
      for (int y = 27; y <= bottom; ++y) {
        // The skirt widens by one pixel on each side every two rows from row 27. Row 27 has spread
        // 1 and row 31 spread 3. A robe ends at row 36 (spread 5) and a dress at row 33 (spread
        // 4), and the bottom row is drawn in trim.
        const int spread = (y - 27) / 2 + 1;
        // In the left-facing stride frame the skirt shifts one pixel left to follow the forward
        // leg.
        const int sway = facing == kLeft ? (frame == 0 ? -1 : 0) : 0;
        f.Rect(x0 - spread + sway, y, w + 2 * spread, 1, y == bottom ? tr : o);
        f.Rect(x0 + w + spread - 3 + sway, y, 3, 1, y == bottom ? Shade(tr, -0.2) : od);
      }
      // A trim seam down the front from row 21 to the row above the hem.
      if (facing == kDown) f.Rect(19, 21, 2, bottom - 21, tr);
      // An apron is only ever drawn facing down. Because this sits inside the Robe/Dress case, the
      // apron flag has no effect on other clothes.
      if (l.apron && facing == kDown) f.Rect(16, 25, 8, 7, l.trim);
      break;
    }
    case Clothes::Coat:
      for (int y = 27; y <= 33; ++y) {
        // The coat flares more slowly than the skirts: one pixel every three rows, so spread runs
        // 1 to 3 over rows 27 to 33.
        const int spread = (y - 27) / 3 + 1;
        f.Rect(x0 - spread, y, w + 2 * spread, 1, o);
        f.Rect(x0 + w + spread - 3, y, 3, 1, od);
      }
      if (facing == kDown) {
        f.Rect(19, 20, 2, 14, l.trim);
        f.Rect(15, 20, 2, 2, l.trim);
        f.Rect(23, 20, 2, 2, l.trim);
      }
      // The belt line shows from the front and side but not from behind.
      if (facing != kUp) f.Rect(x0, 27, w, 1, Shade(o, -0.35));
      break;
  }
  // A two-pixel red band, stepping one column right per row from (15, 20) to (23, 28), only seen
  // from the front.
  if (l.sash && facing == kDown)
    for (int k = 0; k < 9; ++k) f.Rect(15 + k, 20 + k, 2, 1, Rgb(200, 40, 40));
  // From the front the satchel shows as a strap from (24, 20) down to (16, 28). From the side and
  // back it shows as the bag itself.
  if (l.satchel) {
    if (facing == kDown)
      for (int k = 0; k < 9; ++k) f.Set(24 - k, 20 + k, Rgb(110, 70, 40));
    if (facing == kLeft) f.Rect(20, 25, 5, 5, Rgb(140, 90, 50));
    if (facing == kUp) f.Rect(15, 24, 6, 5, Rgb(140, 90, 50));
  }
}

void Arms(Layer& f, const Look& l, int facing, int frame) {
  const Pixel sleeve = l.clothes == Clothes::Armour ? Shade(l.outfit, -0.1) : l.outfit;
  if (facing == kLeft) {
    // In side view a single arm swings between x 14 and x 19 by frame, in step with the legs.
    const int x = frame == 0 ? 14 : 19;
    f.Rect(x, 21, 3, 6, sleeve);
    f.Rect(x, 27, 3, 2, l.skin);
    return;
  }
  // The two arms move in opposite directions. In frame 0 the left arm drops one row and the right
  // arm rises one; frame 1 reverses this. HeldThing uses the same offset so the sword stays in the
  // right hand.
  const int swing = frame == 0 ? 1 : -1;
  f.Rect(11, 21 + swing, 3, 6, sleeve);
  f.Rect(26, 21 - swing, 3, 6, Shade(sleeve, -0.2));
  f.Rect(11, 27 + swing, 3, 2, l.skin);
  f.Rect(26, 27 - swing, 3, 2, Shade(l.skin, -0.1));
}

void Cape(Layer& f, const Look& l, int facing) {
  // A cape colour of 0 means no cape, so nothing is drawn.
  if (!l.cape) return;
  const Pixel c = l.cape, cd = Shade(l.cape, -0.25);
  // From the front only two darker strips show outside the arms. From the side the cape trails
  // behind, widening a pixel every four rows, with every fourth row darker. From behind it covers
  // the back, widening one pixel per side every five rows, with a dark centre line at x 19.
  if (facing == kDown) {
    f.Rect(10, 21, 3, 12, cd);
    f.Rect(27, 21, 3, 12, cd);
  } else if (facing == kLeft) {
    for (int y = 20; y < 34; ++y) f.Rect(21, y, 5 + (y - 20) / 4, 1, y % 4 == 0 ? cd : c);
  } else {
    for (int y = 20; y < 34; ++y) {
      const int spread = (y - 20) / 5;
      f.Rect(13 - spread, y, 14 + 2 * spread, 1, c);
      f.Rect(19, y, 1, 1, cd);
    }
  }
}

void HairBack(Layer& f, const Look& l, int facing) {
  // Long hair and ponytails that hang behind the body (drawn before the body).
  const Pixel h = Shade(l.hair, -0.15);
  if (l.style == HairStyle::Long && facing == kDown) {
    f.Rect(11, 14, 18, 12, h);
  }
  if (l.style == HairStyle::Long && facing == kLeft) f.Rect(20, 14, 8, 12, h);
  // The tail is drawn here only for down and left. Figure draws the up-facing tail itself, after
  // the body.
  if (l.tail) {
    if (facing == kDown) f.Rect(28, 25, 2, 6, l.hair);
    if (facing == kLeft)
      for (int k = 0; k < 7; ++k) f.Rect(25 + k / 2, 28 - k, 2, 1, l.hair);
  }
}

void Head(Layer& f, const Look& l, int facing) {
  const Pixel h = l.hair, hd = Shade(l.hair, -0.2), hl = Shade(l.hair, 0.3);
  // Scans the whole 40 x 40 layer but sets only pixels inside InHead, choosing hair or skin for
  // each. The top rows (above 10, or above 7 when bald) are hair. Facing up, the whole head is
  // hair, except that a bald head keeps only the rows above 14. Facing left, the back of the head
  // (x ≥ 21, above row 19) is hair. Facing down, the sides outside x 14 to 25 are hair down to row
  // 18.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      if (!InHead(x, y)) continue;
      bool hair = l.style != HairStyle::Bald && y < 10;
      if (l.style == HairStyle::Bald) hair = y < 7;
      if (facing == kUp) hair = l.style != HairStyle::Bald || y < 14;
      if (facing == kLeft) hair = hair || (x >= 21 && y < 19);
      if (facing == kDown && l.style != HairStyle::Bald && (x < 14 || x > 25) && y < 18) hair = true;
      if (facing == kDown && y == 10 && x % 3 != 0 && l.style != HairStyle::Bald) hair = true;  // fringe
      if (facing == kLeft && y == 10 && x >= 14 && x % 3 != 1) hair = true;
      // A highlight falls on every seventh diagonal above row 9. The next line then darkens any
      // hair right of x 24, overriding the highlight there.
      Pixel c = hair ? ((x + y) % 7 == 0 && y < 9 ? hl : h) : l.skin;
      if (!hair && facing == kDown && x >= 24) c = Shade(l.skin, -0.08);
      if (hair && x > 24) c = hd;
      f.Set(x, y, c);
    }
  // The spikes sit on rows 4 and 5, above the head ellipse's top row 6, so they stick out past the
  // outline of the head.
  if (l.style == HairStyle::Spiky) {
    for (int k = 0; k < 5; ++k) {
      f.Set(14 + k * 3, 5, h);
      f.Set(14 + k * 3, 4, h);
      f.Set(15 + k * 3, 5, h);
    }
  }
  if (l.style == HairStyle::Long || l.style == HairStyle::Bob) {
    // Side locks run from row 12 to the row before bottom: rows 12 to 20 for long hair and 12 to
    // 18 for a bob.
    const int bottom = l.style == HairStyle::Long ? 21 : 19;
    if (facing == kDown) {
      f.Rect(12, 12, 2, bottom - 12, h);
      f.Rect(26, 12, 2, bottom - 12, hd);
    } else if (facing == kLeft) {
      f.Rect(21, 12, 7, bottom - 12, h);
    }
  }
  if (l.style == HairStyle::Long && facing == kUp) f.Rect(13, 16, 14, 11, h);
  if (l.style == HairStyle::Ponytail) {
    if (facing == kUp) {
      f.Rect(18, 17, 4, 8, hd);
      // The ponytail's tie is drawn in the trim colour.
      f.Rect(18, 11, 4, 2, l.trim);
    }
    if (facing == kLeft) {
      f.Rect(27, 9, 3, 9, hd);
      f.Rect(26, 9, 2, 2, l.trim);
    }
    if (facing == kDown) f.Rect(27, 8, 2, 7, hd);
  }
  if (facing == kDown) {
    // Each eye is two pixels tall, at x 17 and x 22 on rows 13 and 14. The feminine flag adds two
    // blush pixels below them.
    f.Set(17, 13, l.eyes);
    f.Set(17, 14, l.eyes);
    f.Set(22, 13, l.eyes);
    f.Set(22, 14, l.eyes);
    if (l.feminine) {
      f.Set(16, 16, Shade(l.skin, -0.15));
      f.Set(23, 16, Shade(l.skin, -0.15));
    }
    if (l.beard) {
      for (int y = 15; y < 22; ++y)
        for (int x = 14; x < 26; ++x)
          if (InHead(x, y) || y >= 19) {
            if (y > 15 || x < 17 || x > 22) f.Set(x, y, y == 15 ? Shade(l.hair, -0.1) : l.hair);
          }
      f.Rect(18, 17, 4, 1, Rgb(140, 80, 80));
    }
  } else if (facing == kLeft) {
    f.Set(15, 13, l.eyes);
    f.Set(15, 14, l.eyes);
    if (l.beard) f.Rect(12, 16, 9, 5, l.hair);
  }
  if (l.glow && facing != kUp) {
    // The glow stretches each eye over rows 12 to 14.
    for (int y = 12; y <= 14; ++y) {
      if (facing == kDown) {
        f.Set(17, y, l.eyes);
        f.Set(22, y, l.eyes);
      } else {
        f.Set(15, y, l.eyes);
      }
    }
  }
}

void Gear(Layer& f, const Look& l, int facing) {
  const Pixel g = l.gear, gd = Shade(l.gear, -0.25), gl = Shade(l.gear, 0.3);
  // Called after Head, so headgear overwrites the hair it covers.
  switch (l.head) {
    case Headgear::None:
      break;
    case Headgear::MageHat: {
      // A pointed hat with a broad brim, its tip bent to the back.
      f.Rect(10, 8, 20, 2, gd);
      f.Rect(11, 7, 18, 1, g);
      for (int y = 0; y < 7; ++y) {
        // The cone's half-width grows from 1 at its tip to 6 at row 7. Facing left, the narrow top
        // leans right by up to 3 pixels: y = 0 gives lean 3 and y = 6 gives lean 0. Row 5 (y = 4)
        // is a trim band.
        const int half = 1 + y * 6 / 7, lean = facing == kLeft ? (6 - y) / 2 : 0;
        f.Rect(20 - half + lean, y + 1, 2 * half, 1, y % 5 == 4 ? l.trim : g);
      }
      f.Rect(14, 6, 12, 1, l.trim);
      if (facing == kLeft) f.Rect(10, 8, 4, 1, g);
      break;
    }
    case Headgear::CatEars: {
      auto ear = [&](int x0, bool flip) {
        for (int k = 0; k < 5; ++k) {
          const int w = 5 - k;
          // Each ear is five rows, from row 7 up to row 3, narrowing from 5 pixels to 1. Without
          // flip the left edge stays fixed; with flip the right edge stays at x0 + 4, mirroring
          // the ear.
          f.Rect(flip ? x0 + k : x0, 7 - k, w, 1, g);
        }
        f.Set(flip ? x0 + 2 : x0 + 1, 6, Rgb(250, 190, 210));
        f.Set(flip ? x0 + 3 : x0 + 1, 5, Rgb(250, 190, 210));
      };
      if (facing == kLeft) {
        ear(17, false);
        ear(22, true);
      } else {
        ear(12, false);
        ear(23, true);
      }
      break;
    }
    case Headgear::Crown:
      f.Rect(14, 4, 12, 3, g);
      // The points fall at x 14, 18, 22 and 25. The last is pulled in one pixel so it stays on the
      // band, which spans x 14 to 25.
      for (int k = 0; k < 4; ++k) f.Rect(14 + k * 4 - (k == 3 ? 1 : 0), 2, 1, 2, g);
      f.Rect(14, 6, 12, 1, gd);
      if (facing != kUp) {
        f.Set(19, 5, Rgb(220, 40, 60));
        f.Set(20, 5, Rgb(220, 40, 60));
      }
      break;
    case Headgear::Circlet:
      f.Rect(13, 8, 14, 1, g);
      if (facing == kDown) f.Rect(19, 8, 2, 2, Rgb(120, 220, 250));
      if (facing == kLeft) f.Set(13, 9, Rgb(120, 220, 250));
      break;
    case Headgear::Helmet:
    case Headgear::PlumedHelmet:
      for (int y = 4; y < 13; ++y)
        for (int x = 11; x < 29; ++x) {
          // A dome centred at (20, 12) with radii 8.5 and 7.5, limited to rows 4 to 12. The
          // top-left is lit and everything right of x 23 is shaded.
          const double dx = (x + 0.5 - 20) / 8.5, dy = (y + 0.5 - 12) / 7.5;
          if (dx * dx + dy * dy <= 1) f.Set(x, y, x > 23 ? gd : (x < 16 && y < 8 ? gl : g));
        }
      f.Rect(11, 11, 18, 2, gd);
      if (facing == kDown) f.Rect(19, 10, 2, 6, gd);
      if (facing == kLeft) f.Rect(11, 11, 4, 6, g);
      if (facing == kUp) f.Rect(12, 12, 16, 5, g);
      if (l.head == Headgear::PlumedHelmet) {
        f.Rect(19, 1, 3, 4, Rgb(220, 40, 40));
        if (facing == kLeft) f.Rect(21, 2, 6, 3, Rgb(220, 40, 40));
      }
      break;
    case Headgear::PeakedCap:
      for (int y = 3; y < 10; ++y)
        for (int x = 11; x < 29; ++x) {
          const double dx = (x + 0.5 - 20) / 9, dy = (y + 0.5 - 8) / 5;
          if (dx * dx + dy * dy <= 1) f.Set(x, y, g);
        }
      f.Rect(12, 8, 16, 1, l.trim);
      if (facing == kDown) {
        f.Rect(14, 9, 12, 2, Rgb(20, 20, 24));
        f.Rect(19, 5, 2, 2, l.trim);
      }
      if (facing == kLeft) f.Rect(9, 9, 8, 2, Rgb(20, 20, 24));
      break;
    case Headgear::Goggles:
      f.Rect(12, 8, 16, 2, Rgb(90, 60, 40));
      if (facing == kDown) {
        f.Rect(14, 6, 5, 4, Rgb(70, 60, 50));
        f.Rect(21, 6, 5, 4, Rgb(70, 60, 50));
        f.Rect(15, 7, 3, 2, g);
        f.Rect(22, 7, 3, 2, g);
      } else if (facing == kLeft) {
        f.Rect(12, 6, 5, 4, Rgb(70, 60, 50));
        f.Rect(13, 7, 3, 2, g);
      }
      break;
    case Headgear::FeatherCap:
      for (int y = 3; y < 10; ++y)
        for (int x = 11; x < 29; ++x) {
          const double dx = (x + 0.5 - 19) / 9, dy = (y + 0.5 - 8) / 4.5;
          if (dx * dx + dy * dy <= 1) f.Set(x, y, x > 24 ? gd : g);
        }
      for (int k = 0; k < 8; ++k) {
        f.Set(24 + k / 2, 6 - k, Rgb(220, 50, 40));
        f.Set(25 + k / 2, 6 - k, Rgb(250, 110, 80));
      }
      break;
    case Headgear::Headscarf:
      for (int y = 4; y < 12; ++y)
        for (int x = 11; x < 29; ++x) {
          const double dx = (x + 0.5 - 20) / 8.5, dy = (y + 0.5 - 11) / 6.5;
          if (dx * dx + dy * dy <= 1) f.Set(x, y, (x + y) % 4 == 0 ? gl : g);
        }
      if (facing == kDown) f.Rect(26, 11, 2, 3, gd);
      if (facing == kLeft) f.Rect(26, 10, 3, 4, gd);
      break;
    case Headgear::FlatCap:
      for (int y = 4; y < 10; ++y)
        for (int x = 11; x < 29; ++x) {
          const double dx = (x + 0.5 - 20) / 8.5, dy = (y + 0.5 - 9) / 5;
          if (dx * dx + dy * dy <= 1) f.Set(x, y, g);
        }
      if (facing == kDown) f.Rect(13, 9, 14, 1, gd);
      if (facing == kLeft) f.Rect(9, 8, 5, 2, gd);
      break;
    case Headgear::Horns:
      if (facing == kLeft) {
        for (int k = 0; k < 5; ++k) f.Rect(22 + k, 6 - k / 2, 2, 1, g);
      } else {
        for (int k = 0; k < 5; ++k) {
          f.Set(13 - k / 2, 6 - k, g);
          f.Set(14 - k / 2, 6 - k, g);
          f.Set(26 + k / 2, 6 - k, g);
          f.Set(25 + k / 2, 6 - k, g);
        }
      }
      f.Rect(14, 7, 12, 1, l.trim);
      break;
    case Headgear::Hairband:
      f.Rect(13, 7, 14, 1, g);
      if (facing != kUp) {
        f.Rect(12, 7, 2, 4, g);
        f.Rect(26, 7, 2, 4, Shade(g, -0.2));
      }
      break;
  }
}

// Figure calls this once with front false and, except when facing up, again with front true. The
// item draws only on the call that matches where it belongs. The right hand is at x 27 for down
// and up. handY follows the arm swing, giving row 26 in frame 0 and row 28 in frame 1. In side
// view the staff and spear use x 24.
void HeldThing(Layer& f, const Look& l, int facing, int frame, bool front) {
  // Drawn behind the body when facing up, in front otherwise.
  // A staff or spear is carried on the far side when the figure faces left.
  const bool longThing = l.held == Held::Staff || l.held == Held::Spear;
  const bool behind = facing == kUp || (facing == kLeft && longThing);
  if (behind == front) return;
  const int handX = facing == kLeft ? (longThing ? 24 : (frame == 0 ? 15 : 20)) : 27;
  const int handY = facing == kLeft ? 27 : 27 - (frame == 0 ? 1 : -1);
  switch (l.held) {
    case Held::None:
      break;
    case Held::Staff:
      // The shaft runs from row 8 to 36, in two tones. A 4 x 4 gem sits on rows 4 to 7 with a
      // white glint.
      f.Rect(handX, 8, 1, 29, Rgb(120, 80, 40));
      f.Rect(handX + 1, 8, 1, 29, Rgb(90, 56, 30));
      f.Rect(handX - 1, 4, 4, 4, Rgb(120, 220, 250));
      f.Set(handX, 5, kWhite);
      break;
    case Held::Spear:
      // The shaft runs from row 4 to 36, with the blade on rows 0 to 4.
      f.Rect(handX, 4, 2, 33, Rgb(130, 90, 50));
      f.Rect(handX - 1, 1, 4, 4, Rgb(220, 224, 236));
      f.Set(handX, 0, Rgb(220, 224, 236));
      f.Set(handX + 1, 0, Rgb(220, 224, 236));
      break;
    case Held::Sword:
      if (facing == kLeft) {
        f.Rect(22, 26, 2, 8, Rgb(200, 204, 220));
        f.Rect(21, 25, 4, 1, l.trim);
      } else {
        f.Rect(handX, handY + 2, 2, 8, Rgb(210, 214, 230));
        f.Rect(handX - 1, handY + 1, 4, 1, l.trim);
      }
      break;
  }
}

}  // namespace

// Parts are painted back to front, each overwriting what lies under it. Facing up, the held item,
// body and head come first, then the hanging hair and cape are laid over the back, then the gear
// and tail. Otherwise the cape and hanging hair go behind the body, and the held item may be
// painted in front last. The outline runs once on the finished layer, with a second purple pass
// for a glowing look.
Layer Figure(const Look& l, int facing, int frame) {
  Layer f(40, 40);
  if (facing == kUp) {
    HeldThing(f, l, facing, frame, false);
    Legs(f, l, facing, frame);
    Torso(f, l, facing, frame);
    Arms(f, l, facing, frame);
    Head(f, l, facing);
    HairBack(f, l, facing);
    Cape(f, l, facing);
    Gear(f, l, facing);
    if (l.tail) f.Rect(19, 29, 2, 7, l.hair);
  } else {
    HeldThing(f, l, facing, frame, false);
    Cape(f, l, facing);
    HairBack(f, l, facing);
    Legs(f, l, facing, frame);
    Torso(f, l, facing, frame);
    Arms(f, l, facing, frame);
    Head(f, l, facing);
    Gear(f, l, facing);
    HeldThing(f, l, facing, frame, true);
  }
  f.Outline(l.outline);
  if (l.glow) f.Outline(Rgb(120, 20, 140));
  return f;
}

Layer SmallFace(const Look& look, int expression) {
  Look l = look;
  // Works on a copy so the caller's look is untouched. Only down-facing parts are drawn.
  l.tail = false;  // only the head and shoulders show
  Layer f(40, 40);
  HairBack(f, l, kDown);
  // Shoulders under the head so the face sits in its frame like a bust.
  f.Rect(13, 20, 14, 4, l.outfit);
  f.Rect(23, 20, 4, 4, Shade(l.outfit, -0.22));
  Head(f, l, kDown);
  Gear(f, l, kDown);
  const Pixel e = l.eyes, mouth = Rgb(150, 60, 60);
  // Each expression draws over the plain eyes and face that Head has already painted. Any number
  // other than 1 to 4 gets the plain mouth.
  switch (expression) {
    case 1:  // smile: closed happy eyes
      for (int x : {16, 21}) {
        f.Set(x, 14, e);
        f.Set(x + 1, 13, e);
        f.Set(x + 2, 14, e);
      }
      f.Rect(18, 17, 4, 1, mouth);
      break;
    case 2:  // surprise: round eyes, open mouth
      f.Rect(16, 12, 2, 3, e);
      f.Rect(22, 12, 2, 3, e);
      f.Rect(19, 17, 2, 2, mouth);
      break;
    case 3:  // angry: slanted brows
      f.Set(16, 11, Shade(l.hair, -0.4));
      f.Set(17, 12, Shade(l.hair, -0.4));
      f.Set(23, 11, Shade(l.hair, -0.4));
      f.Set(22, 12, Shade(l.hair, -0.4));
      f.Rect(18, 18, 4, 1, mouth);
      break;
    case 4:  // sad: drooping brows, a tear
      f.Set(17, 11, Shade(l.hair, -0.4));
      f.Set(16, 12, Shade(l.hair, -0.4));
      f.Set(22, 11, Shade(l.hair, -0.4));
      f.Set(23, 12, Shade(l.hair, -0.4));
      f.Set(17, 16, Rgb(120, 190, 250));
      f.Set(17, 17, Rgb(120, 190, 250));
      f.Rect(19, 18, 2, 1, mouth);
      break;
    default:
      f.Rect(19, 17, 2, 1, Shade(l.skin, -0.3));
      break;
  }
  f.Outline(l.outline);
  return f;
}

}  // namespace orun::picgen
