// Panels opened by number, the key-release lock, and the hint bar.
#include "screen/panels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/startup.h"
#include "platform/keys.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// A started game waiting at the title menu.
struct PanelsTest : ::testing::Test {
  GameFixture f;
  Game& g = *f.game;
  void SetUp() override { ASSERT_EQ(f.Run(), "idle"); }
};

// Each panel arms controls of its own box: a focus, default or cancel button wired to another
// panel's control would be pressed, or take the keys, while it is hidden.
TEST_F(PanelsTest, EveryPanelArmsControlsInsideItsOwnBox) {
  auto inside = [](const Control* c, const PictureBox* box) {
    while (c && c != box) c = c->Parent();
    return c == box;
  };
  int previous = 0;
  for (const PanelSpec& panel : PanelSpecs()) {
    int number = static_cast<int>(panel.id);
    EXPECT_GT(number, previous) << "panels in the order of their numbers";
    previous = number;
    PanelControls c = ControlsOf(g.win, panel);
    if (panel.id == PanelId::Test) {
      EXPECT_EQ(c.box, nullptr) << "the authors' panel exists only when offered";
      continue;
    }
    ASSERT_NE(c.box, nullptr) << number;
    EXPECT_EQ(FindPanelSpec(panel.id), &panel);
    EXPECT_EQ(c.focus != nullptr, panel.focus != nullptr) << number;
    EXPECT_EQ(c.deflt != nullptr, panel.deflt != nullptr) << number;
    EXPECT_EQ(c.cancel != nullptr, panel.cancel != nullptr) << number;
    for (const Control* armed : {static_cast<const Control*>(c.focus), static_cast<const Control*>(c.deflt),
                                 static_cast<const Control*>(c.cancel)}) {
      if (armed) EXPECT_TRUE(inside(armed, c.box)) << number << " " << armed->name;
    }
  }
  EXPECT_EQ(FindPanelSpec(PanelId::None), nullptr);
}

TEST_F(PanelsTest, HintBarIsABlueGradientUnderAGreyAndABlackRow) {
  ShowHint(g, "");
  const Surface& bar = g.win.HintBar->image;
  EXPECT_EQ(bar.Get(300, 0), Rgb(128, 128, 128));
  EXPECT_EQ(bar.Get(300, 1), kBlack);
  for (int y = 2; y < 27; ++y) EXPECT_EQ(bar.Get(300, y), Rgb(0, 0, 255 - 9 * y)) << y;
  EXPECT_EQ(bar.Get(599, 26), Rgb(0, 0, 255 - 9 * 26));
  EXPECT_EQ(g.panels.HintText, "");

  ShowHint(g, "画面クリックでウィンドウ復帰します。");
  int white = 0;
  for (int y = 5; y < 27; ++y) {
    for (int x = 10; x < 400; ++x) white += bar.Get(x, y) == kWhite;
  }
  EXPECT_GT(white, 100);
  EXPECT_EQ(g.panels.HintText, "画面クリックでウィンドウ復帰します。");
  // Left of the text the gradient is untouched.
  for (int y = 2; y < 27; ++y) EXPECT_EQ(bar.Get(5, y), Rgb(0, 0, 255 - 9 * y)) << y;
}

TEST_F(PanelsTest, OpenedPanelHasTheTextureAndAShadowBorder) {
  g.win.TitlePanel->visible = false;
  g.panels.PanelBox = g.win.VersionPanel;
  OpenPanel(g, PanelId::Version);
  const Surface& p = g.win.VersionPanel->image;
  int w = g.win.VersionPanel->width, h = g.win.VersionPanel->height;
  EXPECT_EQ(p.Get(w - 1, 10), kBlack);
  EXPECT_EQ(p.Get(w - 2, 10), Rgb(127, 127, 127));
  EXPECT_EQ(p.Get(10, h - 1), kBlack);
  EXPECT_EQ(p.Get(10, h - 2), Rgb(127, 127, 127));
  EXPECT_EQ(p.Get(50, 50), g.surf.PanelTexture.Get(50, 50));
  EXPECT_EQ(g.win.VersionPanel->left, 0);
  EXPECT_EQ(g.win.VersionPanel->top, 0);
  EXPECT_TRUE(g.win.VersionPanel->visible);
  EXPECT_EQ(g.panels.PanelNo, PanelId::Version);
  EXPECT_EQ(g.win.Main.focus, g.win.VersionBack);
  EXPECT_EQ(g.win.Main.defaultButton, g.win.VersionBack);
  EXPECT_EQ(g.win.Main.cancelButton, g.win.VersionBack);
}

TEST_F(PanelsTest, LockHoldsUntilTheConfirmKeysAreReleased) {
  // Enter is held as the title panel opens again; a click on its button meanwhile does nothing.
  f.backend.SetInput(ParseInputScript("@+0 key Enter down\n@+50 click 60 20\n@+400 key Enter up\n"));
  g.win.TitlePanel->visible = false;
  g.panels.PanelBox = g.win.TitlePanel;
  int clicks = 0;
  g.win.NewGameButton->Click = [&] {
    if (g.state.UiLock == 0) ++clicks;
  };
  uint32_t t0 = f.backend.Now();
  // Let the key go down first, then open.
  f.backend.AdvanceClock(1);
  OpenPanel(g, PanelId::Title);
  EXPECT_GE(f.backend.Now() - t0, 450u);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(g.state.UiLock, 0);
  EXPECT_EQ(g.win.Main.focus, g.win.NewGameButton);
}

TEST_F(PanelsTest, PreparedPanelsStayHiddenAndLockedUntilShown) {
  PictureBox* box = g.win.StatusPanel;
  CommandButton* next = g.win.StatusNext;
  CommandButton* back = g.win.StatusBack;
  g.panels.PanelBox = box;
  OpenPanel(g, PanelId::Status);
  EXPECT_FALSE(box->visible);
  EXPECT_EQ(g.state.UiLock, 1);
  ShowPreparedPanel(g, PanelId::Status);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(g.state.UiLock, 0);
  EXPECT_EQ(g.win.Main.focus, next);
  EXPECT_EQ(g.win.Main.defaultButton, next);
  EXPECT_EQ(g.win.Main.cancelButton, back);
}

TEST_F(PanelsTest, WarmUpLeavesEveryPanelParkedOutOfSight) {
  // The version panel was only ever opened by the warm-up: still at the parking place, hidden.
  EXPECT_FALSE(g.win.VersionPanel->visible);
  EXPECT_EQ(g.win.VersionPanel->left, 401);
  EXPECT_EQ(g.win.VersionPanel->top, 601);
  EXPECT_FALSE(g.panels.PanelParking);
  EXPECT_TRUE(g.sys.ResolutionSwitch);
  // Every command button wears the face picture.
  EXPECT_NE(g.win.NewGameButton->face, nullptr);
  EXPECT_NE(g.win.VersionBack->face, nullptr);
  EXPECT_EQ(g.surf.PanelTexture.Width(), 640);
  EXPECT_EQ(g.surf.PanelTexture.Height(), 480);
}

// Every hint the program writes itself fits the hint line: found in the sources, with a slot
// number of two digits where a number is put in front.
TEST(HintLine, EveryHintTheProgramWritesFitsTheLine) {
  namespace fs = std::filesystem;
  GameFixture f;
  const FontSpec font = f.game->win.HintBar->font;
  const int room = f.game->win.HintBar->width - 10;  // the text starts at x 10
  const std::regex call(R"(ShowHint\(g, (.*)\);)");
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  int measured = 0;
  for (const char* folder : {"app", "core", "battle", "field", "music", "party", "save", "screen", "script"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORUN_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, call)) continue;
        std::string arg = m[1].str();
        if (arg.find('"') == std::string::npos) continue;  // a text from the scenario, checked there
        std::string text = arg.find("std::to_string(") == 0 ? "10" : "";
        for (std::sregex_iterator it(arg.begin(), arg.end(), literal), end; it != end; ++it) text += (*it)[1].str();
        std::string where = entry.path().filename().string() + ":" + std::to_string(number) + ": " + text;
        EXPECT_LE(f.game->ui.Fonts().TextWidth(font, text), room) << where;
        ++measured;
      }
    }
  }
  EXPECT_GE(measured, 5);
}

}  // namespace
}  // namespace orun::test
