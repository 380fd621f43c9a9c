/*
 * Checks how PictureStore finds and decodes named pictures, and what the picture catalogue holds.
 * A store built from a table of name, byte pointer and size decodes an entry's PNG only when Find
 * asks for it, and keeps the result so later calls return the same pointer. Has reports only that
 * a name is in the table, even when its bytes do not decode. The catalogue tests check that names
 * are unique, that sizes are positive, that FindCatalogueEntry returns the catalogue's own entry,
 * and that each built-in picture decodes at its catalogue size.
 */
#include "graphics/picture_store.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "graphics/png_codec.h"

namespace orun {
namespace {

TEST(PictureStore, FindsByExactCaseSensitiveNameAndDecodesOnce) {
  std::vector<unsigned char> tile;
  // The tile goes through EncodePng, so Find has to decode real PNG bytes back to a 3 x 2 surface
  // of Rgb(1, 2, 3).
  ASSERT_TRUE(EncodePng(Surface(3, 2, Rgb(1, 2, 3)), tile));
  const unsigned char junk[] = {1, 2, 3, 4};
  const EmbeddedPicture table[] = {
      {"Tile", tile.data(), tile.size()},
      {"Broken", junk, sizeof junk},
      {"Empty", nullptr, 0},
  };
  const PictureStore store(table);
  const Surface* found = store.Find("Tile");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, Surface(3, 2, Rgb(1, 2, 3)));
  // The same address on the second call shows the decoded surface is kept rather than decoded
  // again.
  EXPECT_EQ(store.Find("Tile"), found);  // cached
  // Matching is exact: a case change, a prefix, a trailing space or the empty string all miss.
  for (const char* miss : {"tile", "TILE", "Til", "Tile ", "", "Nothing"}) {
    EXPECT_EQ(store.Find(miss), nullptr) << '"' << miss << '"';
    EXPECT_FALSE(store.Has(miss)) << '"' << miss << '"';
  }
  // Art that is there but does not decode is reported as missing, every time.
  EXPECT_TRUE(store.Has("Broken"));
  EXPECT_EQ(store.Find("Broken"), nullptr);
  // The second call still misses, so a failed decode is not remembered as a success.
  EXPECT_EQ(store.Find("Broken"), nullptr);
  EXPECT_EQ(store.Find("Empty"), nullptr);
}

TEST(PictureCatalogue, HoldsEveryNameOnceWithItsFixedSize) {
  std::set<std::string_view> names;
  std::map<char, int> quotedByLetter;
  for (const CatalogueEntry& e : Catalogue()) {
    // insert reports false for a name it has already seen, which flags a duplicate.
    EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    EXPECT_GT(e.width, 0);
    EXPECT_GT(e.height, 0);
    if (e.quoted) ++quotedByLetter[e.name[0]];
    // Comparing addresses shows the lookup returns the entry inside the catalogue, not a copy.
    EXPECT_EQ(FindCatalogueEntry(e.name), &e);
  }
  EXPECT_EQ(quotedByLetter['K'], 9);
  EXPECT_EQ(quotedByLetter['P'], 16);
  EXPECT_EQ(quotedByLetter['M'], 33 + 1);  // the monsters and MAP03MG
  EXPECT_EQ(quotedByLetter['A'], 1);       // ALLMAP
  // The whole catalogue is counted as a sum, so adding or dropping any name fails here even when
  // its first letter is not counted above.
  EXPECT_EQ(names.size(), 9u + 16u + 33u + 2u + 12u);

  struct Want {
    const char* name;
    int width, height;
    bool quoted;
  };
  const Want samples[] = {
      {"K013", 140, 90, true},  {"P014", 120, 160, true},   {"M032", 460, 800, true},  {"M016", 19, 39, true},
      {"M018", 79, 159, true},  {"MAP03MG", 720, 440, true}, {"ALLMAP", 708, 705, true}, {"Back", 640, 480, false},
      {"Backcmd", 260, 89, false}, {"Ase", 10, 20, false},    {"Ves50sa", 600, 400, false},
      {"Title", 600, 400, false},  {"RedSky", 600, 400, true}, {"WhiteFlight", 600, 400, true},
  };
  for (const Want& w : samples) {
    const CatalogueEntry* e = FindCatalogueEntry(w.name);
    ASSERT_NE(e, nullptr) << w.name;
    EXPECT_EQ(e->width, w.width) << w.name;
    EXPECT_EQ(e->height, w.height) << w.name;
    EXPECT_EQ(e->quoted, w.quoted) << w.name;
  }
  // Near misses give null: a lowercase name, numbers outside the set, and a short prefix.
  for (const char* absent : {"map03mg", "K014", "P008", "M036", "back", "P0"}) {
    EXPECT_EQ(FindCatalogueEntry(absent), nullptr) << absent;
  }
}

TEST(PictureCatalogue, EveryBuiltInPictureDecodesAtItsCatalogueSize) {
  const PictureStore store;
  // Without this check an empty table would let the loop pass while testing nothing.
  ASSERT_GT(kEmbeddedPictureCount, 0u);
  for (size_t i = 0; i < kEmbeddedPictureCount; ++i) {
    const std::string name = kEmbeddedPictures[i].name;
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    ASSERT_NE(entry, nullptr) << name << " is not a catalogue name";
    const Surface* picture = store.Find(name);
    ASSERT_NE(picture, nullptr) << name << " does not decode";
    EXPECT_EQ(picture->Width(), entry->width) << name;
    EXPECT_EQ(picture->Height(), entry->height) << name;
  }
  EXPECT_NE(store.Find("Back"), nullptr);
  EXPECT_NE(store.Find("Backcmd"), nullptr);
  EXPECT_EQ(store.Find("back"), nullptr);
}

// The panel texture must stay light enough for black text; the middle of the button face too.
TEST(PictureCatalogue, InterfaceSkinIsLight) {
  const PictureStore store;
  // Luma is weighted 299, 587 and 114 per thousand, using integer division. For example Rgb(200,
  // 180, 160) gives (59800 + 105660 + 18240) / 1000 = 183.
  auto darkest = [](const Surface& s, int x0, int y0, int w, int h) {
    int min = 255;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Pixel p = s.Get(x, y);
        min = std::min(min, (Red(p) * 299 + Green(p) * 587 + Blue(p) * 114) / 1000);
      }
    return min;
  };
  const Surface* back = store.Find("Back");
  const Surface* face = store.Find("Backcmd");
  ASSERT_TRUE(back && face);
  EXPECT_GE(darkest(*back, 0, 0, 640, 480), 180);
  // This covers columns 69 to 189 and rows 33 to 54 of the button face.
  EXPECT_GE(darkest(*face, 69, 33, 121, 22), 180);  // a 121 x 25 button without its edge rows
}

}  // namespace
}  // namespace orun
