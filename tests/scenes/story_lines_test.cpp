// Single lines of the shipped story run on a small game folder: what each leaves of the screen and
// of the party's state at the moment it matters.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "core/game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// A game at its title on the shipped scenario (the fixture's own maps and pictures).
struct ShippedLines {
  GameFixture f;
  Game& g = *f.game;
  ShippedLines() {
    fs::copy_file(std::string(ORUN_GAME_DIR) + "/ORUN.DAT", f.dir.File("ORUN.DAT"),
                  fs::copy_options::overwrite_existing);
    f.Input("");
    f.Run();
  }
  // Runs `line` with Enter for every page; `at` sees each command before it runs.
  void Run(int line, const std::function<void(int line, const std::string& code)>& at) {
    g.TraceCommand = at;
    std::string enters;
    for (int i = 0; i < 40; ++i) enters += "key Enter\n";
    f.Input(enters);
    try {
      f.RunScene(line);
    } catch (const SimStop&) {
      // The scene went on past what the fixture holds; the moment looked at has passed.
    }
    g.TraceCommand = nullptr;
  }
};

TEST(StoryLines, TheWaveCannonLeavesTheMiniMapCellItFiresOverAsItWas) {
  ShippedLines s;
  const Pixel sky = Rgb(10, 20, 30), elsewhere = Rgb(200, 0, 0);
  s.g.win.Playfield->image.Clear(sky);
  s.g.surf.BattleFloor.Clear(elsewhere);
  bool fired = false;
  Pixel after = kBlack;
  s.Run(411, [&](int line, const std::string& code) {
    if (line == 411 && code == "BL") fired = true;
    if (fired && line == 411 && code == "A3" && after == kBlack) after = s.g.win.Playfield->image.Get(530, 290);
  });
  ASSERT_TRUE(fired);
  EXPECT_EQ(after, sky);
}

TEST(StoryLines, TheCoreBindingZizeKeepsTheFormation) {
  ShippedLines s;
  s.g.state.PartyLast = 4;
  s.g.state.BattleOrder = {2, 0, 1, 4, 3, 0, 0, 0, 0, 0};
  std::array<uint8_t, 5> order{};
  bool bound = false;
  s.Run(492, [&](int line, const std::string& code) {
    if (line == 492 && code == "AF") bound = true;
    if (bound && line == 492 && code == "A5" && !order[0] && !order[1]) {
      for (size_t i = 0; i < 5; ++i) order[i] = s.g.state.BattleOrder[i];
    }
  });
  ASSERT_TRUE(bound);
  EXPECT_EQ(order, (std::array<uint8_t, 5>{2, 0, 1, 4, 3}));
}

}  // namespace
}  // namespace orun::test
