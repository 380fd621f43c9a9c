// The game's own art as the engine uses it: every picture at its catalogue size, and every sprite
// picture split into image and mask the way the drawing code reads it (mask AND, then image OR).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "graphics/picture_store.h"

namespace orun {
namespace {

// A sprite cell of a picture: the image at (x, y) and its mask at (x, y + maskDy), w x h.
struct Cell {
  int x, y, w, h, maskDy;
};

// "P" or "M" and three digits: a character sheet or a monster picture.
bool Numbered(const std::string& name, char letter) {
  return name.size() == 4 && name[0] == letter && std::isdigit(static_cast<unsigned char>(name[1])) &&
         std::isdigit(static_cast<unsigned char>(name[2])) && std::isdigit(static_cast<unsigned char>(name[3]));
}

// Where the image and mask cells of a masked picture lie; empty for pictures without a mask.
std::vector<Cell> CellsOf(const std::string& name, const Surface& s) {
  std::vector<Cell> cells;
  if (Numbered(name, 'P')) {  // three facings x two frames, masks 80 below
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) cells.push_back({col * 40, row * 40, 40, 40, 80});
  } else if (Numbered(name, 'M')) {  // image over mask, the mask half the height below
    const int half = (s.Height() + 1) / 2;
    cells.push_back({0, 0, s.Width(), s.Height() - half, half});
  } else if (name == "Puti") {  // eight columns; entries 40 x 40 with the mask 40 below
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 8; ++col) cells.push_back({col * 40, row * 80, 40, 40, 40});
  } else if (name == "Fune") {  // four 60 x 30 views over their masks
    for (int k = 0; k < 4; ++k) cells.push_back({k * 60, 0, 60, 30, 30});
  } else if (name == "Ase") {
    cells.push_back({0, 0, 10, 10, 10});
  }
  return cells;
}

TEST(PicturesArt, EveryPictureHasItsSizeAndEverySpriteFollowsTheMaskRule) {
  const PictureStore store;
  int masked = 0;
  for (const CatalogueEntry& entry : Catalogue()) {
    const std::string name(entry.name);
    if (!store.Has(name)) continue;  // not drawn yet
    const Surface* s = store.Find(name);
    ASSERT_NE(s, nullptr) << name;
    ASSERT_EQ(s->Width(), entry.width) << name;
    ASSERT_EQ(s->Height(), entry.height) << name;
    const std::vector<Cell> cells = CellsOf(name, *s);
    if (!cells.empty()) ++masked;
    for (size_t c = 0; c < cells.size(); ++c) {
      const Cell& cell = cells[c];
      int opaque = 0, badMask = 0, colourOutside = 0;
      for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
          const Pixel m = s->Get(x, y + cell.maskDy);
          if (m != kBlack && m != kWhite) ++badMask;
          if (m == kBlack) ++opaque;
          if (m == kWhite && s->Get(x, y) != kBlack) ++colourOutside;
        }
      EXPECT_EQ(badMask, 0) << name << " cell " << c << ": mask pixels that are neither black nor white";
      EXPECT_EQ(colourOutside, 0) << name << " cell " << c << ": image not black where the mask is white";
      EXPECT_GT(opaque, 0) << name << " cell " << c << " is empty";
    }
  }
  // The character sheets, small faces, sweat drop, ship and monsters exist; a lost source shows here.
  EXPECT_GE(masked, 16 + 3 + 33);
}

// A walking figure must move its legs: the two frames of every facing differ.
TEST(PicturesArt, CharacterSheetsStepBetweenTheirTwoFrames) {
  const PictureStore store;
  for (const CatalogueEntry& entry : Catalogue()) {
    if (!Numbered(std::string(entry.name), 'P') || !store.Has(entry.name)) continue;
    const Surface* s = store.Find(entry.name);
    ASSERT_NE(s, nullptr) << entry.name;
    for (int facing = 0; facing < 3; ++facing) {
      int differ = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = facing * 40; x < facing * 40 + 40; ++x) differ += s->Get(x, y) != s->Get(x, y + 40);
      EXPECT_GE(differ, 8) << entry.name << " facing " << facing;
    }
  }
}

// The face in the message window is the top 40 x 25 of the down-facing first frame (and of a small
// face entry): it must show a head there, not an empty strip.
TEST(PicturesArt, SpeakerFacesLieInTheTopRowsOfTheirCells) {
  const PictureStore store;
  auto opaqueIn = [](const Surface& s, int x0, int y0, int maskDy) {
    int n = 0;
    for (int y = y0; y < y0 + 25; ++y)
      for (int x = x0; x < x0 + 40; ++x) n += s.Get(x, y + maskDy) == kBlack;
    return n;
  };
  for (const CatalogueEntry& entry : Catalogue()) {
    if (!Numbered(std::string(entry.name), 'P') || !store.Has(entry.name)) continue;
    EXPECT_GE(opaqueIn(*store.Find(entry.name), 0, 0, 80), 150) << entry.name;
  }
  if (store.Has("Puti")) {
    const Surface* puti = store.Find("Puti");
    ASSERT_NE(puti, nullptr);
    for (int n = 0; n < 16; ++n) EXPECT_GE(opaqueIn(*puti, (n % 8) * 40, (n / 8) * 80, 40), 150) << "Puti " << n;
  }
}

// Txt001 is ANDed onto floors and boxes, so all of it must be light.
TEST(PicturesArt, HazePatternsAreLight) {
  const PictureStore store;
  if (!store.Has("Txt001")) GTEST_SKIP() << "no Txt001 yet";
  const Surface* s = store.Find("Txt001");
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) {
      const Pixel p = s->Get(x, y);
      ASSERT_GE(std::min({Red(p), Green(p), Blue(p)}), 140) << "at " << x << "," << y;
    }
}

}  // namespace
}  // namespace orun
