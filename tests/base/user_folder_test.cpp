// Where the game writes: its own folder when it may, else the player's XDG folders.
#include "base/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// ChooseUserFolders takes writability and the environment as arguments, so every case runs without
// touching the real environment or the file system.
TEST(UserFolder, TheChoiceFollowsWritabilityAndTheXdgVariables) {
  const std::string game = "/opt/games/Orun Game";
  // The game folder's derived name is the subfolder under "orun/" in every XDG path the cases
  // expect.
  const std::string name = UserFolderName(game);
  struct Case {
    const char* what;
    bool writable;
    // Given in the order home, data variable, config variable, read-only switch. For example,
    // read-only with home "/home/mio" and both variables unset gives data
    // "/home/mio/.local/share/orun/<name>/".
    FolderEnvironment env;
    std::string data, config;
    bool inGameFolder;
  } cases[] = {
      {"a writable folder keeps everything, whatever the variables say",
       true,
       {"/home/mio", "/xdg/data", "/xdg/config", false},
       game + "/",
       game + "/",
       true},
      {"read-only with both variables set",
       false,
       {"/home/mio", "/xdg/data", "/xdg/config", false},
       "/xdg/data/orun/" + name + "/",
       "/xdg/config/orun/" + name + "/",
       false},
      {"read-only, variables unset: the home folder's defaults",
       false,
       {"/home/mio", "", "", false},
       "/home/mio/.local/share/orun/" + name + "/",
       "/home/mio/.config/orun/" + name + "/",
       false},
      {"relative variables count as unset",
       false,
       {"/home/mio", "data", "./config", false},
       "/home/mio/.local/share/orun/" + name + "/",
       "/home/mio/.config/orun/" + name + "/",
       false},
      {"a trailing slash on a variable or home makes no double slash",
       false,
       {"/home/mio/", "/xdg/data/", "", false},
       "/xdg/data/orun/" + name + "/",
       "/home/mio/.config/orun/" + name + "/",
       false},
      {"no home: the set data variable still serves, settings beside the saves",
       false,
       {"", "/xdg/data", "", false},
       "/xdg/data/orun/" + name + "/",
       "/xdg/data/orun/" + name + "/",
       false},
      {"no home and no variable: the game folder stays the place",
       false,
       {"", "", "rel", false},
       game + "/",
       game + "/",
       true},
      {"a relative home is no home", false, {"mio", "", "", false}, game + "/", game + "/", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // If the home is missing or relative, the game folder is used only when the data variable is
    // unusable too. A set data variable also holds the settings.
    UserFolders f = ChooseUserFolders(game, c.writable, c.env);
    EXPECT_EQ(f.data, c.data);
    EXPECT_EQ(f.config, c.config);
    EXPECT_EQ(f.inGameFolder, c.inGameFolder);
  }
}

// The name is the folder's last component, then "-" and eight lower-case hex digits.
TEST(UserFolder, TheNameIsTheFolderNameAndAStableHashOfItsWholePath) {
  TempDir t;
  fs::create_directories(t.File("a/game"));
  fs::create_directories(t.File("b/game"));
  // The link resolves to a/game, so the path has to be resolved before hashing for the link to
  // share the name.
  fs::create_directory_symlink(t.File("a/game"), t.File("link"));
  const std::string name = UserFolderName(t.File("a/game"));
  EXPECT_TRUE(std::regex_match(name, std::regex("game-[0-9a-f]{8}"))) << name;
  // Every spelling of one folder names the same user folder, or the saves would seem lost.
  for (const std::string& spelling : {t.File("a/game/"), t.File("a/game/."), t.File("b/../a/game"), t.File("link")}) {
    EXPECT_EQ(UserFolderName(spelling), name) << spelling;
  }
  // Same last component, different whole path, so the hashes differ.
  EXPECT_NE(UserFolderName(t.File("b/game")), name) << "two installs of one name keep apart";

  // A relative folder is taken from the working folder.
  std::string here = fs::current_path().string();
  // Moves the working folder so that "game" resolves to a/game. It is moved back afterwards
  // because later tests in the process share the working folder.
  fs::current_path(t.File("a"));
  EXPECT_EQ(UserFolderName("game"), name);
  fs::current_path(here);

  // The hash must never change between versions: the player's saves are found by it.
  EXPECT_EQ(UserFolderName("/usr/local/share/orun"), "orun-ee5cd97c");
  EXPECT_EQ(Fnv1a("a"), 0xaf63dc4c8601ec8cull);
  // The root has no last component, so the name starts with "orun-" instead.
  EXPECT_EQ(UserFolderName("/").rfind("orun-", 0), 0u) << "the root folder has no name of its own";
}

TEST(UserFolder, WritableMeansThisProcessMayWriteThere) {
  TempDir t;
  EXPECT_TRUE(FolderWritable(t.Path()));
  EXPECT_FALSE(FolderWritable(t.File("missing")));
  // A regular file at the path must be rejected even though it exists.
  std::ofstream(t.File("file")) << "x";
  EXPECT_FALSE(FolderWritable(t.File("file"))) << "a file is no folder";
  fs::create_directory(t.File("locked"));
  ::chmod(t.File("locked").c_str(), 0555);
  // Running as root ignores the 0555 mode, so the check would fail there. Either way the mode is
  // restored so TempDir can remove the folder.
  if (::geteuid() != 0) {
    EXPECT_FALSE(FolderWritable(t.File("locked")));  // root may write anywhere
  }
  ::chmod(t.File("locked").c_str(), 0755);
}

TEST(UserFolder, TheProcessEnvironmentIsReadAsTheGameSeesIt) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  // "set" records whether each variable existed, so that one set to "" is restored as set rather
  // than removed.
  Saved saved[] = {{"HOME", "", false},
                   {"XDG_DATA_HOME", "", false},
                   {"XDG_CONFIG_HOME", "", false},
                   {"ORUN_READ_ONLY_GAME_DIR", "", false}};
  for (Saved& s : saved) {
    if (const char* v = std::getenv(s.name)) {
      s.value = v;
      s.set = true;
    }
  }
  ::setenv("HOME", "/home/mio", 1);
  ::setenv("XDG_DATA_HOME", "/d", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("ORUN_READ_ONLY_GAME_DIR", "1", 1);
  // XDG_CONFIG_HOME was unset, so it reads as an empty string.
  FolderEnvironment env = FolderEnvironment::OfProcess();
  EXPECT_EQ(env.home, "/home/mio");
  EXPECT_EQ(env.dataHome, "/d");
  EXPECT_EQ(env.configHome, "");
  EXPECT_TRUE(env.readOnlyGameDir);
  ::setenv("ORUN_READ_ONLY_GAME_DIR", "0", 1);
  // Only "1" turned the switch on in this test; "0" turns it off.
  EXPECT_FALSE(FolderEnvironment::OfProcess().readOnlyGameDir);
  ::unsetenv("HOME");
  // With HOME unset, the account's home folder is reported, so home is still not empty.
  EXPECT_FALSE(FolderEnvironment::OfProcess().home.empty()) << "the account's home stands in for HOME";
  // Restores every variable to its state before the test, because the environment is shared by the
  // whole process.
  for (const Saved& s : saved) {
    if (s.set) {
      ::setenv(s.name, s.value.c_str(), 1);
    } else {
      ::unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace orun::test
