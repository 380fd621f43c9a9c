#pragma once
// The people of the story as the picture generators see them: colours, hair, clothes and the few
// things that make each one recognisable. Sprite sheets, portraits and the small faces all read
// from here, so a character's colours are the same everywhere.
#include "data/pictures/paint.h"

namespace orun::picgen {

enum class HairStyle { Short, Spiky, Long, Ponytail, Bob, Bald };
enum class Headgear {
  None,
  MageHat,
  CatEars,
  Crown,
  Circlet,
  Helmet,
  PlumedHelmet,
  PeakedCap,
  Goggles,
  FeatherCap,
  Headscarf,
  FlatCap,
  Horns,
  Hairband
};
enum class Clothes { Tunic, Robe, Armour, Dress, Coat };
enum class Held { None, Staff, Spear, Sword };

struct Look {
  Pixel skin = Rgb(250, 214, 180);
  Pixel hair = Rgb(120, 70, 40);
  Pixel eyes = Rgb(60, 40, 30);
  Pixel outfit = Rgb(80, 120, 180);
  Pixel trim = Rgb(230, 200, 90);
  Pixel legs = Rgb(90, 70, 60);
  Pixel boots = Rgb(80, 50, 30);
  Pixel gear = Rgb(60, 60, 120);  // hat, helmet or cap colour
  Pixel cape = 0;                 // 0: no cape
  Pixel outline = Rgb(34, 26, 40);
  HairStyle style = HairStyle::Short;
  Headgear head = Headgear::None;
  Clothes clothes = Clothes::Tunic;
  Held held = Held::None;
  bool beard = false;
  bool tail = false;  // a cat's tail
  bool sash = false;  // a diagonal sash across the chest
  bool apron = false;
  bool satchel = false;
  bool feminine = false;  // lashes and blush in the portrait, a softer face
  bool glow = false;      // the core's hold: glowing eyes and aura
};

// The look of character number `no` (1, 5, 6, 7, 9 ... 20).
Look LookOf(int no);

// One 40 x 40 figure: facing 0 down, 1 left, 2 up; frame 0 or 1.
Layer Figure(const Look& look, int facing, int frame);

// The head of the down-facing figure with an expression, for the small faces (40 x 40 layer,
// the face within the top 25 rows). Expressions: 0 plain, 1 smile, 2 surprise, 3 angry, 4 sad.
Layer SmallFace(const Look& look, int expression);

}  // namespace orun::picgen
