// F12 writes the window as it is, unscaled, into the game folder's screenshots folder, and the hint
// line names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/png_codec.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

TEST(Screenshot, F12WritesTheWindowAndTellsWhere) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}});
  f.Input("key Enter\nkey F12\nkey F12\n");
  f.Run();
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(f.dir.File("screenshots"))) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 2u);  // two pictures in one second get different names
  Surface picture;
  std::string error;
  std::string bytes = ReadFile(files[0]);
  ASSERT_TRUE(DecodePng({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, picture, &error))
      << error;
  EXPECT_EQ(picture.Width(), 605);
  EXPECT_EQ(picture.Height(), 427);
  const std::string& hint = f.game->panels.HintText;
  EXPECT_EQ(hint.rfind("画面を screenshots/orun-", 0), 0u) << hint;
  EXPECT_NE(hint.find(".png に保存しました。"), std::string::npos) << hint;
}

TEST(Screenshot, AFolderThatCannotBeWrittenIsToldOnTheHintLine) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}});
  std::ofstream(f.dir.File("screenshots")) << "a file where the folder would be";
  f.Input("key Enter\nkey F12\n");
  f.Run();
  EXPECT_EQ(f.game->panels.HintText, "画面を保存できません（screenshots に書き込めません）。");
}

}  // namespace
}  // namespace orun::test
