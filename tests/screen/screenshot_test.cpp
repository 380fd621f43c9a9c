// F12 writes the window as it is, unscaled, into the game folder's screenshots folder, and the hint
// line names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/user_folder.h"
#include "graphics/png_codec.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

TEST(Screenshot, F12WritesTheWindowAndTellsWhere) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}});
  // Enter leaves the title, and then F12 is pressed twice.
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
  // The picture keeps the window's own size of 605 by 427.
  EXPECT_EQ(picture.Width(), 605);
  EXPECT_EQ(picture.Height(), 427);
  const std::string& hint = f.game->panels.HintText;
  // The hint begins with the relative path screenshots/orun- and ends with the notice that the
  // file was saved.
  EXPECT_EQ(hint.rfind("画面を screenshots/orun-", 0), 0u) << hint;
  EXPECT_NE(hint.find(".png に保存しました。"), std::string::npos) << hint;
}

TEST(Screenshot, AReadOnlyGameFolderKeepsThePicturesBesideThePlayersSaves) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}});
  TempDir home;
  FolderEnvironment env;
  env.home = home.Path();
  // The user folders are chosen with the temporary home as home, so the pictures go into that tree
  // and not the game folder.
  f.game->sys.Folders = ChooseUserFolders(f.dir.Path(), false, env);
  f.Input("key Enter\nkey F12\n");
  f.Run();
  EXPECT_FALSE(fs::exists(f.dir.File("screenshots")));
  // The folder is under the home's .local/share/orun, named after the game folder.
  const std::string folder = home.File(".local/share/orun/" + UserFolderName(f.dir.Path()) + "/screenshots");
  ASSERT_TRUE(fs::is_directory(folder));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  // The hint shows the same relative form, screenshots/ and the file name, even though the file is
  // in the home tree.
  EXPECT_EQ(f.game->panels.HintText, "画面を screenshots/" + files[0] + " に保存しました。");
}

TEST(Screenshot, AFolderThatCannotBeWrittenIsToldOnTheHintLine) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}});
  // A plain file named screenshots blocks the creation of the folder.
  std::ofstream(f.dir.File("screenshots")) << "a file where the folder would be";
  f.Input("key Enter\nkey F12\n");
  f.Run();
  EXPECT_EQ(f.game->panels.HintText, "画面を保存できません（screenshots に書き込めません）。");
}

}  // namespace
}  // namespace orun::test
