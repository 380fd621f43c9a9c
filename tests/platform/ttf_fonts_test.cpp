#include "platform/ttf/ttf_fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orun {
namespace {

class TtfFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = std::make_unique<TtfFonts>(); }
  static void TearDownTestSuite() { fonts_.reset(); }

  static long Ink(const TextBitmap& bitmap) { return std::accumulate(bitmap.alpha.begin(), bitmap.alpha.end(), 0L); }

  static std::unique_ptr<TtfFonts> fonts_;
};

std::unique_ptr<TtfFonts> TtfFontsTest::fonts_;

TEST_F(TtfFontsTest, RendersJapaneseAsACoverageMaskOfTheMeasuredSize) {
  const FontSpec font{12, true, false};
  const TextBitmap text = fonts_->Render(font, "ミルファーンへようこそ");
  EXPECT_EQ(text.width, fonts_->TextWidth(font, "ミルファーンへようこそ"));
  EXPECT_EQ(text.height, fonts_->LineHeight(font));
  ASSERT_EQ(text.alpha.size(), static_cast<size_t>(text.width) * text.height);
  EXPECT_GT(Ink(text), 0);
  // Anti-aliased coverage: full ink somewhere, and a clear background around the glyphs.
  EXPECT_EQ(*std::max_element(text.alpha.begin(), text.alpha.end()), 255);
  EXPECT_EQ(text.alpha[0], 0);
}

// Points are taken at 96 pixels per inch (12 pt = 16 px), and the UI font is fixed pitch: a full-width
// character is exactly two half-width columns, which the game's layout relies on.
TEST_F(TtfFontsTest, WidthsFollowPointsAtNinetySixDpiInFixedPitch) {
  struct Case {
    int points;
    int fullWidth;
  };
  for (const Case c : {Case{9, 12}, Case{12, 16}, Case{15, 20}, Case{24, 32}}) {
    SCOPED_TRACE(c.points);
    const FontSpec font{c.points, false, false};
    EXPECT_EQ(fonts_->TextWidth(font, "あ"), c.fullWidth);
    EXPECT_EQ(fonts_->TextWidth(font, "戦闘"), 2 * c.fullWidth);
    EXPECT_EQ(fonts_->TextWidth(font, "AB"), c.fullWidth);
    EXPECT_GE(fonts_->LineHeight(font), c.fullWidth);
  }
  EXPECT_GT(fonts_->LineHeight({15, true, false}), fonts_->LineHeight({12, true, false}));
}

TEST_F(TtfFontsTest, BoldIsHeavierThanRegular) {
  const TextBitmap regular = fonts_->Render({12, false, false}, "ゲーム終了");
  const TextBitmap bold = fonts_->Render({12, true, false}, "ゲーム終了");
  EXPECT_GE(bold.width, regular.width);
  EXPECT_GT(Ink(bold), Ink(regular) * 11 / 10);
}

// Bold at the hint line's size keeps the counters of dense letters open: each ink row of "m"
// in its middle shows its three stems apart, and "M" and "G" keep their insides.
TEST_F(TtfFontsTest, BoldKeepsTheInsidesOfDenseLettersOpen) {
  const FontSpec font{15, true, false};
  for (const char* letter : {"m", "M", "G"}) {
    SCOPED_TRACE(letter);
    const TextBitmap bold = fonts_->Render(font, letter);
    EXPECT_EQ(bold.width, fonts_->TextWidth(font, letter));
    int inkRows = 0, openRows = 0;
    for (int y = 0; y < bold.height; ++y) {
      int runs = 0;
      bool inRun = false;
      for (int x = 0; x < bold.width; ++x) {
        const bool ink = bold.alpha[static_cast<size_t>(y) * bold.width + x] >= 128;
        if (ink && !inRun) ++runs;
        inRun = ink;
      }
      inkRows += runs > 0;
      openRows += runs >= 2;
    }
    ASSERT_GT(inkRows, 0);
    // Every letter has rows where the ink is broken by a clear gap.
    EXPECT_GE(openRows * 2, inkRows) << openRows << " of " << inkRows;
  }
}

// The story's pauses, 「……」 and 「‥」, stay rows of dots in bold: along the row through them,
// each dot is narrower than the gap after it, so the pause does not read as a dashed line.
TEST_F(TtfFontsTest, BoldKeepsTheDotsOfAnEllipsisApart) {
  struct Case {
    const char* text;
    size_t dots;
  } cases[] = {{"……", 6}, {"‥", 2}};
  for (int points : {12, 15}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.text << " at " << points << " points");
      const TextBitmap bold = fonts_->Render({points, true, false}, c.text);
      std::vector<std::pair<int, int>> dots;  // start and width of each inked run of the dots' row
      for (int y = 0; y < bold.height; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < bold.width; ++x) {
          if (bold.alpha[static_cast<size_t>(y) * bold.width + x] < 128) continue;
          if (runs.empty() || runs.back().first + runs.back().second != x) runs.push_back({x, 0});
          ++runs.back().second;
        }
        if (runs.size() > dots.size()) dots = runs;
      }
      ASSERT_EQ(dots.size(), c.dots);
      for (size_t i = 0; i + 1 < dots.size(); ++i) {
        EXPECT_LT(dots[i].second, dots[i + 1].first - (dots[i].first + dots[i].second)) << "dot " << i;
      }
    }
  }
}

TEST_F(TtfFontsTest, UnderlineInksEvenABlank) {
  EXPECT_EQ(Ink(fonts_->Render({12, false, false}, "  ")), 0);
  const TextBitmap underlined = fonts_->Render({12, false, true}, "  ");
  EXPECT_GT(Ink(underlined), 0);
  EXPECT_EQ(underlined.height, fonts_->LineHeight({12, false, true}));
}

TEST_F(TtfFontsTest, EmptyTextHasNoWidthButAFullLine) {
  const FontSpec font{15, true, false};
  const TextBitmap empty = fonts_->Render(font, "");
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, fonts_->LineHeight(font));
  EXPECT_TRUE(empty.alpha.empty());
  EXPECT_EQ(fonts_->TextWidth(font, ""), 0);
}

TEST_F(TtfFontsTest, TextIsTakenByLengthNotByTerminator) {
  const std::string text = "あいう";
  const FontSpec font{12, false, false};
  EXPECT_EQ(fonts_->TextWidth(font, std::string_view(text).substr(0, 3)), fonts_->TextWidth(font, "あ"));
  EXPECT_EQ(fonts_->Render(font, std::string_view(text).substr(0, 6)).width, fonts_->TextWidth(font, "あい"));
}

TEST_F(TtfFontsTest, OddInputNeverBreaksRendering) {
  for (int points : {0, -7, 100000}) {
    SCOPED_TRACE(points);
    const FontSpec font{points, true, false};
    EXPECT_GT(fonts_->LineHeight(font), 0);
    EXPECT_GT(fonts_->Render(font, "A").width, 0);
  }
  // Broken UTF-8 (a lone lead byte of a three-byte sequence) still measures and renders.
  const std::string broken = "A\xE3" "B";
  EXPECT_GE(fonts_->TextWidth({12, false, false}, broken), 0);
  fonts_->Render({12, false, false}, broken);
}

TEST(TtfFontsFile, MissingOrBrokenFontFileIsNamedInTheError) {
  namespace fs = std::filesystem;
  const fs::path junk = fs::temp_directory_path() / "orun-not-a-font.ttf";
  std::ofstream(junk) << "this is not a font";
  for (const std::string& file : {std::string("/nonexistent/orun/missing.ttf"), junk.string()}) {
    SCOPED_TRACE(file);
    try {
      TtfFonts fonts(file);
      ADD_FAILURE() << "no error for " << file;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
  fs::remove(junk);
}

}  // namespace
}  // namespace orun
