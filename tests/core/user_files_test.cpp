// The files the game writes, with the game folder read-only: the player's folders are made on the
// first write and named once, the settings start from the shipped ones, and the window place is
// kept in the settings instead of the scenario file.
#include "core/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/ini_file.h"
#include "core/data_files.h"
#include "core/game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// A game folder the game may not write to, with the player's folders in a home of their own.
struct ReadOnlyFolder {
  // The data and config homes point inside the test's own home folder, so the player's folders
  // land under home/data/orun and home/config/orun, named by UserFolderName of the game folder.
  // This replaces the folders the fixture chose.
  ReadOnlyFolder() {
    FolderEnvironment env;
    env.home = home.Path();
    env.dataHome = home.File("data");
    env.configHome = home.File("config");
    f.game->sys.Folders = ChooseUserFolders(f.dir.Path(), false, env);
    data = home.File("data/orun/" + UserFolderName(f.dir.Path()));
    config = home.File("config/orun/" + UserFolderName(f.dir.Path()));
  }
  Game& game() { return *f.game; }
  GameFixture f;
  TempDir home;
  std::string data, config;
};

TEST(UserFiles, AWritableGameFolderKeepsEveryFileAndTellsNothing) {
  GameFixture f;
  Game& g = *f.game;
  // A fixture's own game folder is writable, so every path below resolves inside it.
  EXPECT_TRUE(g.sys.Folders.inGameFolder);
  EXPECT_EQ(WritableUserFile(g, "SAVE.DAT"), f.dir.File("SAVE.DAT"));
  EXPECT_EQ(ScreenshotFolder(g), f.dir.File("screenshots"));
  EXPECT_EQ(SettingsFile(g), f.dir.File("Orun.ini"));
  EXPECT_EQ(WritableSettingsFile(g), f.dir.File("Orun.ini"));
  std::ofstream(f.dir.File("party1.dat")) << "x";
  // The file is written in lower case and asked for in upper case.
  EXPECT_EQ(UserFile(g, "PARTY1.DAT"), f.dir.File("party1.dat")) << "any letter case, as before";
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

TEST(UserFiles, TheFirstWriteMakesThePlayersFolderAndNamesItOnce) {
  ReadOnlyFolder r;
  Game& g = r.game();
  // UserFile only names the path in the data folder; the next line shows that nothing was made.
  EXPECT_EQ(UserFile(g, "SAVE.DAT"), r.data + "/SAVE.DAT");
  EXPECT_FALSE(fs::exists(r.data)) << "reading makes nothing";
  EXPECT_TRUE(r.f.backend.MessageBoxes().empty());

  // The first write makes the data folder and shows one information box naming the data and config
  // folders.
  EXPECT_EQ(WritableUserFile(g, "CHR0.DAT"), r.data + "/CHR0.DAT");
  EXPECT_TRUE(fs::is_directory(r.data));
  ASSERT_EQ(r.f.backend.MessageBoxes().size(), 1u);
  const MessageBoxRecord& box = r.f.backend.MessageBoxes()[0];
  EXPECT_NE(box.text.find(r.data + "\n"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(r.config), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("書き込めない"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, MbIcon::Information);

  EXPECT_EQ(ScreenshotFolder(g), r.data + "/screenshots");
  WritableUserFile(g, "SAVE.DAT");
  EXPECT_EQ(r.f.backend.MessageBoxes().size(), 1u) << "told once";
  // A folder taken away while the game runs is made again, without telling twice.
  fs::remove_all(r.data);
  WritableUserFile(g, "SAVE.DAT");
  EXPECT_TRUE(fs::is_directory(r.data));
  EXPECT_EQ(r.f.backend.MessageBoxes().size(), 1u);
}

TEST(UserFiles, AFolderThatCannotBeMadeIsToldAndTheWriteThenFails) {
  ReadOnlyFolder r;
  // A plain file named "data" stands where the folder would be made, so making it fails. A warning
  // box names the data folder, and the write to the returned path fails.
  std::ofstream(r.home.File("data")) << "a file where the folder would go";
  std::string path = WritableUserFile(r.game(), "CHR0.DAT");
  ASSERT_EQ(r.f.backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(r.f.backend.MessageBoxes()[0].icon, MbIcon::Warning);
  EXPECT_NE(r.f.backend.MessageBoxes()[0].text.find(r.data), std::string::npos);
  EXPECT_FALSE(WriteWorkChr(r.game(), 1, {})) << path;
}

TEST(UserFiles, TheWorkFileIsWrittenBesideTheSavesFromEitherFolder) {
  ReadOnlyFolder r;
  // The shipped file is read from the game folder, but WORK.DAT is written in the player's data
  // folder.
  ASSERT_TRUE(ScrambleCopy(r.game(), "Orun.map")) << "a file the game ships";
  EXPECT_TRUE(fs::exists(r.data + "/WORK.DAT"));
  EXPECT_FALSE(fs::exists(r.f.dir.File("WORK.DAT")));
  std::ofstream(r.data + "/SAVE.DAT") << "player's";
  ASSERT_TRUE(ScrambleCopy(r.game(), "save.dat")) << "the player's own, any letter case";
  // "player's" is 8 bytes, so a WORK.DAT of size 8 shows that the player's SAVE.DAT was the
  // source.
  EXPECT_EQ(fs::file_size(r.data + "/WORK.DAT"), 8u);
  ASSERT_TRUE(ScrambleInPlace(r.game(), "WORK.DAT"));
  EXPECT_EQ(ReadFile(r.data + "/WORK.DAT"), "player's");
}

TEST(UserFiles, SettingsComeFromThePlayersFileElseTheShippedOne) {
  ReadOnlyFolder r;
  Game& g = r.game();
  // The fixture's game folder ships an Orun.ini; until the player has one, it is the settings
  // file.
  const std::string shipped = ReadFile(r.f.dir.File("Orun.ini"));
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(SettingsFile(g), r.f.dir.File("Orun.ini"));
  EXPECT_FALSE(fs::exists(r.config));

  // The first request for a writable file copies the shipped settings into the config folder.
  std::string own = WritableSettingsFile(g);
  EXPECT_EQ(own, r.config + "/Orun.ini");
  EXPECT_EQ(ReadFile(own), shipped) << "a first file of the player's starts from the shipped one";
  ASSERT_TRUE(IniWrite(own, "ORUN", "MidiFile", "GM"));
  EXPECT_EQ(SettingsFile(g), own);
  EXPECT_EQ(IniRead(SettingsFile(g), "ORUN", "MidiFile", ""), "GM");
  EXPECT_EQ(ReadFile(r.f.dir.File("Orun.ini")), shipped);

  // Without a shipped file the player's starts empty.
  ReadOnlyFolder bare;
  // With no shipped file, WritableSettingsFile makes the config folder but no file.
  fs::remove(bare.f.dir.File("Orun.ini"));
  EXPECT_EQ(SettingsFile(bare.game()), bare.f.dir.File("Orun.ini"));
  EXPECT_FALSE(fs::exists(WritableSettingsFile(bare.game())));
  EXPECT_TRUE(fs::is_directory(bare.config));
}

TEST(UserFiles, AScenarioFileOnlyReadKeepsTheWindowPlaceInTheSettings) {
  ReadOnlyFolder r;
  Game& g = r.game();
  WriteScenario(r.f.dir.Path(), {{2, "A8;"}, {541, "\"窓の位置メモ\"\r\n"}});
  const std::string scenario = ReadFile(r.f.dir.File("ORUN.DAT"));
  // Marked read-only and opened for input only, so the window place must go to the player's
  // settings.
  g.sys.ScenarioReadOnly = true;
  g.sys.ScenarioFile.open(r.f.dir.File("ORUN.DAT"), std::ios::binary | std::ios::in);
  LoadWindowPlace(g);
  EXPECT_EQ(g.sys.WindowLeft, 0) << "the scenario's records are the first place";
  EXPECT_EQ(g.sys.WindowPlaceNote, "窓の位置メモ");

  r.f.backend.SetWindowPosition(100, 60);
  r.f.backend.SetWindowState(WindowState::Maximized);
  SaveWindowPlace(g);
  // The scenario's bytes stay as they were, and the place is written to the WINDOW section of the
  // player's settings.
  EXPECT_EQ(ReadFile(r.f.dir.File("ORUN.DAT")), scenario);
  const std::string settings = r.config + "/Orun.ini";
  EXPECT_EQ(IniRead(settings, "WINDOW", "Left", ""), "1500");
  EXPECT_EQ(IniRead(settings, "WINDOW", "Top", ""), "900");
  EXPECT_EQ(IniRead(settings, "WINDOW", "State", ""), "2");
  // The player's settings were first copied from the shipped file, so its MidiFile entry is still
  // there.
  EXPECT_EQ(IniRead(settings, "ORUN", "MidiFile", ""), "GS") << "the shipped settings carried over";

  g.sys.WindowLeft = g.sys.WindowTop = 0;
  g.sys.WindowStateSaved = 0;
  g.sys.WindowPlaceNote.clear();
  // With the values cleared, the reload must take the place from the player's settings and the
  // note from the scenario.
  LoadWindowPlace(g);
  EXPECT_EQ(g.sys.WindowLeft, 1500);
  EXPECT_EQ(g.sys.WindowTop, 900);
  EXPECT_EQ(g.sys.WindowStateSaved, 2);
  EXPECT_EQ(g.sys.WindowPlaceNote, "窓の位置メモ");
}

}  // namespace
}  // namespace orun::test
