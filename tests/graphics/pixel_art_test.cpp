/*
 * Checks ParsePixelArt, which turns a line-based text with picture, fill, colour, grid and end
 * directives into a named surface. A grid paints colour keys at an offset and can also write a
 * black and white mask at a second offset. Every failure returns false with an error that starts
 * with "line N:".
 */
#include "data/pictures/pixel_art.h"

#include <gtest/gtest.h>

namespace orun::picgen {
namespace {

TEST(PixelArt, MaskedGridWritesImageAndMask) {
  // The text has a comment line and one CRLF line ending, and the parser must accept both.
  const char* text =
      "# a 3 x 2 sprite over its mask\n"
      "picture Dot 4 4\r\n"
      "fill 102030\n"
      "colour . transparent\n"
      "colour r FF0000\n"
      "colour # 00ff00\n"
      "grid 1 0 mask 1 2\n"
      ".r#\n"
      "r..\n"
      "end\n"
      "grid 0 3\n"
      "r.\n"
      "end\n";
  PixelArt art;
  std::string error;
  ASSERT_TRUE(ParsePixelArt(text, art, error)) << error;
  EXPECT_EQ(art.name, "Dot");
  ASSERT_EQ(art.image.Width(), 4);
  ASSERT_EQ(art.image.Height(), 4);
  const Pixel fill = 0x102030, red = 0xFF0000, green = 0x00FF00;
  // The first grid sits at (1, 0) and its mask at (1, 2). A '.' gives black in the image and white
  // in the mask, while 'r' gives red over black. The second grid has no mask, so its '.' at (1, 3)
  // keeps the black already written there by the mask of "r..".
  const Pixel want[4][4] = {
      {fill, kBlack, red, green},  // image: transparent is black
      {fill, red, kBlack, kBlack},
      {fill, kWhite, kBlack, kBlack},  // mask: opaque is black
      {red, kBlack, kWhite, kWhite},   // unmasked grid: '.' leaves the mask below as it was
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(art.image.Get(x, y), want[y][x]) << x << "," << y;
}

TEST(PixelArt, FaultsNameTheLine) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  const Case cases[] = {
      {"colour a 000000\n", "line 1:", "picture NAME"},
      {"picture A 2 2\npicture B 2 2\n", "line 2:", "second"},
      {"picture A 0 2\n", "line 1:", "size"},
      {"picture A-1 2 2\n", "line 1:", "name"},
      {"picture A 2 2\ncolour ab 000000\n", "line 2:", "colour CHAR"},
      {"picture A 2 2\ncolour a 12345G\n", "line 2:", "bad colour"},
      {"picture A 2 2\ncolour a 000000\ngrid 0 0\naa\nab\nend\n", "line 5:", "unknown colour key 'b'"},
      {"picture A 2 2\ncolour a 000000\ngrid 0 0\naa\na\nend\n", "line 5:", "first row 2"},
      {"picture A 2 2\ncolour a 000000\ngrid 0 0\naa\n", "line 3:", "no 'end'"},
      {"picture A 2 2\ncolour a 000000\ngrid 1 0\naa\nend\n", "line 3:", "does not fit"},
      {"picture A 2 4\ncolour a 000000\ngrid 0 0 mask 0 3\naa\naa\nend\n", "line 3:", "does not fit"},
      {"picture A 2 2\nblur 3\n", "line 2:", "unknown directive"},
      {"", "line 0:", "no 'picture'"},
  };
  for (const Case& c : cases) {
    PixelArt art;
    std::string error;
    EXPECT_FALSE(ParsePixelArt(c.text, art, error)) << c.text;
    // rfind with position 0 returns 0 only when the error begins with that prefix.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orun::picgen
