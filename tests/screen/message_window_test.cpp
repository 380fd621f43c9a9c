// The message window: the tinted background, speakers, character-by-character text and page waits.
#include "screen/message_window.h"

#include <gtest/gtest.h>

#include "core/flags.h"
#include "graphics/png_codec.h"
#include "platform/keys.h"
#include "script/run_script.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// A started game at the title with its scenario; scenes run straight from the test.
struct Dialogue {
  GameFixture f;
  Game& g = *f.game;
  // The PNG bytes are owned here, the table's entries point into them, and the vectors must
  // outlive the store.
  std::vector<std::vector<unsigned char>> pngs;
  std::vector<EmbeddedPicture> table;
  explicit Dialogue(const std::map<int, std::string>& lines, bool speakers = false) {
    WriteScenario(f.dir.Path(), lines);
    if (speakers) UsePictures();  // before start-up: the buttons keep pointers into the store
    EXPECT_EQ(f.Run(), "idle");
  }
  // Sets the input script, places the script at the given line and position 1, then runs it.
  void Run(int line, const std::string& input = "") {
    f.backend.SetInput(ParseInputScript(input));
    g.script.ScriptLine = static_cast<int16_t>(line);
    g.script.ScriptPos = 1;
    RunScript(g);
  }
  // Pictures for the speakers: a red sheet whose mask is black in the face block, a green portrait.
  void UsePictures() {
    // The face is red in the top-left 40 by 40 cell, and the lower 80 rows are the mask, white
    // except black under the face.
    Surface sheet(120, 160, kBlack);
    sheet.FillRect(0, 0, 40, 40, Rgb(255, 0, 0));
    sheet.FillRect(0, 80, 120, 80, kWhite);
    sheet.FillRect(0, 80, 40, 40, kBlack);
    Surface portrait(140, 90, Rgb(0, 255, 0));
    for (const auto& [name, picture] : {std::pair{"P012", sheet}, {"P014", sheet}, {"K012", portrait}}) {
      std::vector<unsigned char> png;
      EXPECT_TRUE(EncodePng(picture, png));
      pngs.push_back(std::move(png));
      table.push_back({name, nullptr, 0});
    }
    // Pointers and sizes are filled in once every PNG is stored.
    for (size_t i = 0; i < table.size(); ++i) {
      table[i].png = pngs[i].data();
      table[i].size = pngs[i].size();
    }
    // The built-in pictures follow the test ones, so the game still finds its own.
    table.insert(table.end(), kEmbeddedPictures, kEmbeddedPictures + kEmbeddedPictureCount);
    g.pictures = PictureStore(table);
  }
};

TEST(MessageWindow, APageWaitsForTheReaderThenTheNextLineRuns) {
  Dialogue d({{2, "A8;"}, {20, "A3:A6>あいうえおかきくけこさしすせそたちつてと:A7:A4;"}, {21, "AP>070>001:A8;"}});
  uint32_t t0 = d.f.backend.Now();
  d.Run(20, "key Enter\n");
  EXPECT_EQ(d.g.state.Flags[70], 1);
  EXPECT_FALSE(d.g.win.MessagePanel->visible);
  EXPECT_FALSE(d.g.win.ClickMarker->visible);
  EXPECT_EQ(d.g.script.DialogueShown, 1);
  // 20 characters at 30 ms, then the reader's key 100 ms into the wait.
  EXPECT_GE(d.f.backend.Now() - t0, 700u);
  // 600 ms of text plus the key 100 ms later gives 700, and the upper bound leaves slack.
  EXPECT_LT(d.f.backend.Now() - t0, 800u);
}

TEST(MessageWindow, CharactersTake30MsEachUnlessDialogueIsFast) {
  for (int fast : {0, 1}) {
    Dialogue d({{2, "A8;"}, {20, "A3:A6>あいうえおかきくけこさしすせそたちつてと:A4:A8;"}});
    d.g.state.Flags[flag::FastDialogue] = static_cast<uint8_t>(fast);
    uint32_t t0 = d.f.backend.Now();
    d.Run(20);
    // Twenty characters at 30 ms give 600 ms, and with FastDialogue set no time passes.
    EXPECT_EQ(d.f.backend.Now() - t0, fast ? 0u : 600u) << fast;
  }
}

TEST(MessageWindow, ClickOrKeyContinuesAndHeldXSkipsEveryPage) {
  struct Case {
    const char* input;
    bool ends;
  } cases[] = {{"key Z\nkey Z\n", true},
               {"click 300 300\nclick 10 50\n", true},
               {"@0 key X down\n@5000 key X up\n", true},
               {"mouse down 300 300 right\n", true},
               {"key Space\n", false}};
  // Two pages each need a continue: two Z keys or two clicks do it, and held X or a right press is
  // expected to pass both pages, while Space is expected not to.
  for (const Case& c : cases) {
    Dialogue d({{2, "A8;"}, {20, "A3:A6>一:A7:A6>二:A7:A4:AP>071>001:A8;"}});
    try {
      d.Run(20, c.input);
    } catch (const SimStop& stop) {
      // SimStop means the scene never finished, and only the Space case expects that.
      EXPECT_FALSE(c.ends) << c.input << " stopped: " << stop.reason;
      continue;
    }
    EXPECT_TRUE(c.ends) << c.input;
    // Flag 71 is set after the last page, so it shows that the scene reached its end.
    EXPECT_EQ(d.g.state.Flags[71], 1) << c.input;
  }
}

TEST(MessageWindow, TheArrowThatWasWalkingCountsOnlyAfterItsRelease) {
  for (int presses : {1, 2}) {
    Dialogue d({{2, "A8;"}, {20, "A3:A6>一:A7:A4:AP>072>001:A8;"}});
    d.g.input.HeldArrow = vk::Left;  // the party was walking left when the scene began
    std::string input;
    // With Left held as the scene starts, the first Left press only counts as that key's release,
    // so two presses are needed to go on.
    for (int i = 0; i < presses; ++i) input += "key Left\n";
    bool ended = true;
    try {
      d.Run(20, input);
    } catch (const SimStop&) {
      ended = false;
    }
    EXPECT_EQ(ended, presses == 2) << presses;
    // HeldArrow is cleared whether or not the scene ended.
    EXPECT_EQ(d.g.input.HeldArrow, 0);
  }
}

TEST(MessageWindow, BackgroundIsTheSceneTintedBlueFadingToBlack) {
  Dialogue d({{2, "A8;"}});
  d.g.win.Playfield->image.Clear(kWhite);
  OpenMessageWindow(d.g);
  const Surface& textArea = d.g.win.MessageText->image;
  EXPECT_EQ(textArea.Get(300, 0), Rgb(0, 0, 205));  // the slanted fade, line 50
  EXPECT_EQ(textArea.Get(5, 0), Rgb(0, 0, 255));
  EXPECT_EQ(textArea.Get(500, 50), kBlack);
  // The background that was built is kept as MessageBackground.
  EXPECT_EQ(d.g.surf.MessageBackground, textArea);
  // Over a black scene only the glow at the left edge remains.
  d.g.win.Playfield->image.Clear(kBlack);
  OpenMessageWindow(d.g);
  EXPECT_EQ(textArea.Get(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(textArea.Get(300, 0), kBlack);
}

TEST(MessageWindow, SpeakerFacePortraitAndName) {
  Dialogue d({{2, "A8;"}, {20, "A5>012>テリーザ:A6>こんにちは:A4:A8;"}, {21, "A5>014>　:A4:A8;"}}, true);
  d.Run(20);
  const Surface& panel = d.g.win.MessagePanel->image;
  EXPECT_EQ(panel.Get(30, 10), Rgb(255, 0, 0)) << "face icon at 25,2";
  EXPECT_EQ(d.g.win.MessageText->image.Get(500, 40), Rgb(0, 255, 0)) << "portrait at 444,0";
  EXPECT_EQ(d.g.surf.MessageBackground.Get(500, 40), Rgb(0, 255, 0)) << "the portrait stays when the text is cleared";
  int ink = 0;
  for (int y = 8; y < 26; ++y) {
    // Counts the black outline pixels in the area where the name is printed.
    for (int x = 80; x < 200; ++x) ink += panel.Get(x, y) == kBlack;
  }
  EXPECT_GT(ink, 20) << "the name is printed at 80,8";
  EXPECT_TRUE(d.f.backend.MessageBoxes().empty());

  d.Run(21);  // no portrait for 014
  EXPECT_NE(d.g.win.MessageText->image.Get(500, 40), Rgb(0, 255, 0));
}

TEST(MessageWindow, TextIsWhiteWithABlackOutlineOnRowsOf22Pixels) {
  // Each ■ goes on its own text row.
  Dialogue d({{2, "A8;"}, {20, "A3:A6>■:A6>■:A4:A8;"}});
  d.g.state.Flags[flag::FastDialogue] = 1;
  d.Run(20);
  const Surface& textArea = d.g.win.MessageText->image;
  auto whiteIn = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 8; x < 32; ++x) n += textArea.Get(x, y) == kWhite;
    }
    return n;
  };
  EXPECT_GT(whiteIn(0, 22), 30);
  EXPECT_GT(whiteIn(22, 44), 30);
  // Rows are 22 pixels tall, so two rows end at y 44 and nothing white lies below that.
  EXPECT_EQ(whiteIn(44, 94), 0);
  // MsgRow counts the rows used so far.
  EXPECT_EQ(d.g.message.MsgRow, 2);
}

TEST(MessageWindow, ASmallFaceComesFromTheSmallSpriteSheet) {
  Dialogue d({{2, "A8;"}, {20, "AV>9>　:A6>やあ:A7:A4:A8;"}});
  const Surface* puti = d.g.pictures.Find("Puti");
  ASSERT_NE(puti, nullptr);
  d.Run(20, "key Enter\n");
  EXPECT_TRUE(d.f.backend.MessageBoxes().empty());  // no picture error
  // Entry 9 is in column 1, row 1: its picture at (40, 80), its mask 40 rows below.
  EXPECT_EQ(d.g.surf.Loading, *puti);
}

}  // namespace
}  // namespace orun::test
