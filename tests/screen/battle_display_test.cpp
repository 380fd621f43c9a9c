// Monster pictures on the battle screen: the image from the top rows through the mask from the
// lower half, whatever the picture's height.
#include "screen/battle_display.h"

#include <gtest/gtest.h>

#include "graphics/surface.h"

namespace orun {
namespace {

constexpr Pixel kGround = Rgb(0, 160, 0);
constexpr Pixel kBody = Rgb(200, 0, 0);

// A 3-column monster of `height` rows: image rows on top, mask rows from (height + 1) / 2, and,
// for an odd height, the black row between them. The figure is the middle column and the bottom
// row of the image.
Surface Monster(int height) {
  Surface pic(3, height, kBlack);
  int rows = height / 2, maskTop = (height + 1) / 2;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < 3; ++x) {
      bool body = x == 1 || y == rows - 1;
      if (body) pic.Set(x, y, kBody);
      pic.Set(x, maskTop + y, body ? kBlack : kWhite);
    }
  }
  return pic;
}

TEST(StretchMonster, ShowsTheFigureOverTheGroundAndNothingElse) {
  struct Case {
    int height;  // of the picture: odd like the 39 x 79 ones, or even
    int scale;
  } cases[] = {{9, 1}, {9, 2}, {8, 1}, {79, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " scale " << c.scale);
    const Surface pic = Monster(c.height);
    int rows = c.height / 2;
    Surface screen(3 * c.scale, rows * c.scale, kGround);
    StretchMonster(screen, 0, 0, 3 * c.scale, rows * c.scale, pic);
    for (int y = 0; y < rows * c.scale; ++y) {
      for (int x = 0; x < 3 * c.scale; ++x) {
        bool body = x / c.scale == 1 || y / c.scale == rows - 1;
        ASSERT_EQ(screen.Get(x, y), body ? kBody : kGround) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace orun
