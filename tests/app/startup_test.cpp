// Start-up, the title menu and the orderly exit, run on the scripted desktop.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "base/ini_file.h"
#include "base/text_codec.h"
#include "base/user_folder.h"
#include "core/flags.h"
#include "music/music.h"
#include "tests/save/save_fixtures.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StartUp, ReachesTheTitleMenuWithTheInitialState) {
  GameFixture f;
  EXPECT_EQ(f.Run(), "idle");
  Game& g = *f.game;
  EXPECT_TRUE(g.win.TitlePanel->visible);
  EXPECT_EQ(g.win.Main.focus, g.win.NewGameButton);
  EXPECT_EQ(g.state.UiLock, 0);
  EXPECT_EQ(g.sys.MapCount, 3);
  EXPECT_EQ(g.state.MidiMode, MusicFiles::GS);
  EXPECT_TRUE(f.backend.Dialogs().empty());
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
  // Settings and the starting spells.
  const auto& flags = g.state.Flags;
  EXPECT_EQ(flags[flag::AnimationWait], 70);
  EXPECT_EQ(flags[14], 80);
  EXPECT_EQ(flags[flag::WalkWait], 70);
  EXPECT_EQ(flags[flag::SkyScrollWait], 70);
  EXPECT_EQ(flags[83], 1);
  EXPECT_EQ(flags[84], 1);
  EXPECT_EQ(flags[86], 1);
  for (int spell = 0; spell <= 28; ++spell) {
    int zize = spell == 4 || spell == 5 ? 10000 : spell == 6 || spell == 7 ? 5000 : -1;
    EXPECT_EQ(g.state.Mastery[0][spell], zize) << spell;
    EXPECT_EQ(g.state.Mastery[1][spell], spell <= 26 ? 10000 : -1) << spell;
  }
  // The working character file holds 20 blank records.
  EXPECT_EQ(fs::file_size(f.dir.File("CHR0.DAT")), 20u * 88u);
}

TEST(StartUp, MissingFilesEndTheProgramAndCreateNothing) {
  for (const char* missing : {"Orun.map", "ORUN.DAT"}) {
    GameFixture f;
    fs::remove(f.dir.File(missing));
    std::vector<std::string> before = Files(f.dir.Path());
    int code = 0;
    EXPECT_EQ(f.Run(&code), "exit") << missing;
    EXPECT_NE(code, 0);
    ASSERT_EQ(f.backend.MessageBoxes().size(), 1u) << missing;
    const MessageBoxRecord& box = f.backend.MessageBoxes()[0];
    EXPECT_EQ(box.text, "ゲームファイルが足りません。\nインストールし直して下さい。");
    EXPECT_EQ(box.icon, MbIcon::Warning);
    EXPECT_EQ(Files(f.dir.Path()), before) << missing;
  }
}

TEST(StartUp, FileNamesMatchWithoutRegardToCase) {
  GameFixture f;
  fs::rename(f.dir.File("ORUN.DAT"), f.dir.File("Orun.dat"));
  fs::rename(f.dir.File("Orun.map"), f.dir.File("ORUN.MAP"));
  EXPECT_EQ(f.Run(), "idle");
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

TEST(StartUp, AnUnexpectedFaultIsNamedInABoxAndEndsTheOrderlyWay) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "AP>010>001:A8;"}});
  f.game->TraceCommand = [](int, const std::string&) { throw std::runtime_error("something broke"); };
  f.Input("key Enter\n");
  int code = 0;
  EXPECT_EQ(f.Run(&code), "exit");
  EXPECT_EQ(code, 1);
  ASSERT_FALSE(f.backend.MessageBoxes().empty());
  EXPECT_EQ(f.backend.MessageBoxes().back().text, "予期しないエラーが起きたため、ゲームを終了します。\nsomething broke");
  EXPECT_FALSE(fs::exists(f.dir.File("CHR0.DAT")));  // the orderly exit's clean-up ran
}

// Puts a folder, a named pipe, a link to /dev/zero or a file of 2 MB where a file was.
void Odd(const std::string& path, const std::string& with) {
  fs::remove(path);
  if (with == "folder") fs::create_directory(path);
  if (with == "pipe") mkfifo(path.c_str(), 0600);
  if (with == "zero") fs::create_symlink("/dev/zero", path);
  if (with == "huge") std::ofstream(path, std::ios::binary) << std::string(2 * 1024 * 1024, ';');
}

TEST(StartUp, BadDataFilesNameTheFileAndEndCleanly) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    const char* fileNamed;
  } cases[] = {
      {"map header cut short", [](const std::string& d) { fs::resize_file(d + "/Orun.map", 100); }, "Orun.map"},
      {"scenario without the window place records", [](const std::string& d) { WriteScenario(d, {{2, "A8;"}}, 400); },
       "ORUN.DAT"},
      // Something other than a file in a game file's place ends the start instead of hanging it or
      // reading without end.
      {"a pipe as the map file", [](const std::string& d) { Odd(d + "/Orun.map", "pipe"); }, "Orun.map"},
      {"a folder as the map file", [](const std::string& d) { Odd(d + "/Orun.map", "folder"); }, "Orun.map"},
      {"/dev/zero as the map file", [](const std::string& d) { Odd(d + "/Orun.map", "zero"); }, "Orun.map"},
      {"a pipe as the scenario", [](const std::string& d) { Odd(d + "/ORUN.DAT", "pipe"); }, "ORUN.DAT"},
      {"/dev/zero as the scenario", [](const std::string& d) { Odd(d + "/ORUN.DAT", "zero"); }, "ORUN.DAT"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    c.damage(f.dir.Path());
    int code = 0;
    EXPECT_EQ(f.Run(&code), "exit") << c.what;
    EXPECT_EQ(code, 1) << c.what;
    ASSERT_EQ(f.backend.MessageBoxes().size(), 1u) << c.what;
    EXPECT_NE(f.backend.MessageBoxes()[0].text.find(c.fileNamed), std::string::npos)
        << c.what << ": " << f.backend.MessageBoxes()[0].text;
  }
}

TEST(StartUp, ASettingsFileThatIsNoFileIsToldOfAndLeftAlone) {
  for (const char* with : {"folder", "pipe", "zero", "huge"}) {
    SCOPED_TRACE(with);
    GameFixture f;
    Odd(f.dir.File("Orun.ini"), with);
    f.Input("key Enter\n");  // the music set-up's answer
    f.Run();                 // the start comes to a wait instead of hanging or reading without end
    ASSERT_FALSE(f.backend.MessageBoxes().empty());
    EXPECT_EQ(f.backend.MessageBoxes()[0].text,
              "設定ファイル " + f.dir.File("Orun.ini") +
                  " はファイルでないか大きすぎるため、読めません。\n設定は初期値になります。");
    // Defaults are taken: the music set-up is offered, and what it chose is not written over the file.
    EXPECT_EQ(f.backend.Dialogs().size(), 1u);
    bool huge = std::string(with) == "huge";
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(f.dir.File("Orun.ini"))), huge);
    if (huge) {
      EXPECT_EQ(fs::file_size(f.dir.File("Orun.ini")), 2u * 1024 * 1024);
    }
  }
}

TEST(StartUp, MusicSetUpIsOfferedUntilAKnownChoiceIsStored) {
  struct Case {
    const char* stored;  // nullptr: no settings file
    bool offered;
    MusicFiles mode;
  } cases[] = {{nullptr, true, MusicFiles::GS},
               {"gs", true, MusicFiles::GS},
               {"GM", false, MusicFiles::GM},
               {"GS", false, MusicFiles::GS},
               {"0", false, MusicFiles::None}};
  for (const Case& c : cases) {
    GameFixture f(false);
    if (c.stored) WriteIni(f.dir.Path(), c.stored);
    f.Input("key Enter\n");  // answers the dialog when it is shown, starts a new game otherwise
    f.Run();
    std::string label = c.stored ? c.stored : "none";
    ASSERT_EQ(f.backend.Dialogs().size(), c.offered ? 1u : 0u) << label;
    if (c.offered) {
      EXPECT_EQ(f.backend.Dialogs()[0].caption, "ミルファーン　音楽環境初期設定");
    }
    EXPECT_EQ(f.game->state.MidiMode, c.mode) << label;
  }
}

TEST(StartUp, SetUpDialogWritesTheChosenMusic) {
  struct Case {
    const char* input;
    const char* written;
  } cases[] = {
      {"key Enter\n", "GS"},                                   // nothing chosen: GS
      {"key Tab\nkey Down\nkey Tab\nkey Tab\nkey Enter\n", "GM"},  // arrows select as they walk
      {"click 30 62\nkey Enter\n", "GM"},                      // the second option, then the button
      {"click 30 84\nclick 200 300\n", "0"},
  };
  for (const Case& c : cases) {
    GameFixture f(false);
    f.Input(c.input);
    f.Run();
    std::string ini = ReadFile(f.dir.File("Orun.ini"));
    EXPECT_NE(ini.find(std::string("[ORUN]")), std::string::npos) << c.input << ini;
    EXPECT_NE(ini.find(std::string("MidiFile=") + c.written), std::string::npos) << c.input << ini;
  }
}

TEST(StartUp, SetUpDialogClosedOtherwiseWritesNothing) {
  GameFixture f(false);
  f.game->sys.AppDir = f.dir.Path() + "/";
  InputEvent close;
  close.type = InputEvent::Type::Close;
  close.window = 1;
  f.backend.Push(close);
  ShowMusicSetup(*f.game, false);
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("Orun.ini")));
  ReadMusicChoice(*f.game);
  EXPECT_EQ(f.game->state.MidiMode, MusicFiles::GS);
}

TEST(StartUp, StoredWindowPlaceIsKeptOnTheScreen) {
  struct Case {
    const char* left;
    const char* top;
    int wantLeft, wantTop;  // pixels
  } cases[] = {
      {"1500", "900", 100, 60},
      {"-300", "-15", 0, 0},
      {"999999", "999999", 1280 - 605, 1024 - 427 - 23 - 4},
  };
  for (const Case& c : cases) {
    GameFixture f;
    WriteScenario(f.dir.Path(), {{2, "A8;"}, {538, std::string("\"") + c.left + "\"\r\n"},
                                 {539, std::string("\"") + c.top + "\"\r\n"}});
    f.Run();
    int left = 0, top = 0;
    f.backend.GetWindowPosition(left, top);
    EXPECT_EQ(left, c.wantLeft) << c.left;
    EXPECT_EQ(top, c.wantTop) << c.top;
  }
}

TEST(StartUp, PaletteDisplayIsWarnedAboutAndTheGameGoesOn) {
  GameFixture f;
  f.backend.SetDesktop(640, 480, true);
  EXPECT_EQ(f.Run(), "idle");
  ASSERT_EQ(f.backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(f.backend.MessageBoxes()[0].text,
            "現在２５６色モードで起動中です。\nこのゲームは２５６色に対応しておりません。\n\n"
            "色化けを起こす為、画面が正常に表示できません。\n\n２５６色を越える色数で起動して下さい！");
  EXPECT_EQ(f.backend.MessageBoxes()[0].icon, MbIcon::Warning);
  EXPECT_EQ(f.backend.WindowTitle(kMainWindow), "ミルファーン 256ColorMode");
  EXPECT_TRUE(f.game->win.TitlePanel->visible);
}

TEST(StartUp, SecondInstanceInTheSameFolderIsRefused) {
  GameFixture first;
  EXPECT_EQ(first.Run(), "idle");
  HeadlessBackend backend;
  Game second(backend, first.dir.Path());
  int code = RunGame(second);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(backend.MessageBoxes()[0].text, "２重起動出来ません。");
  // The first game's files are untouched.
  EXPECT_TRUE(fs::exists(first.dir.File("CHR0.DAT")));

  GameFixture elsewhere;  // another folder runs beside the first
  EXPECT_EQ(elsewhere.Run(), "idle");
  EXPECT_TRUE(elsewhere.backend.MessageBoxes().empty());
}

// Size and change time of every entry of a folder, the folder itself included.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
  entries["."] = {0, fs::last_write_time(dir)};
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    entries[fs::relative(e.path(), dir).string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
  }
  return entries;
}

TEST(StartUp, AReadOnlyGameFolderIsOnlyReadAndTheGameStillRunsThereOnce) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {538, "\"1500\"\r\n"}, {539, "\"900\"\r\n"}});
  TempDir home;
  FolderEnvironment env;
  env.home = home.Path();
  env.dataHome = home.File("data");
  env.configHome = home.File("config");
  f.game->sys.Folders = ChooseUserFolders(f.dir.Path(), false, env);
  const std::string data = home.File("data/orun/" + UserFolderName(f.dir.Path()));
  const std::string config = home.File("config/orun/" + UserFolderName(f.dir.Path()));
  const auto before = Snapshot(f.dir.Path());
  ::chmod(f.dir.Path().c_str(), 0555);  // holds for every user but root

  EXPECT_EQ(f.Run(), "idle");
  EXPECT_TRUE(f.game->sys.ScenarioReadOnly);
  EXPECT_EQ(f.game->sys.WindowLeft, 1500) << "the scenario's place serves until the player has one";
  ASSERT_EQ(f.backend.MessageBoxes().size(), 1u);
  EXPECT_NE(f.backend.MessageBoxes()[0].text.find(data), std::string::npos);
  EXPECT_TRUE(fs::exists(data + "/CHR0.DAT"));

  // One game per folder still: a second start there is refused, read-only or not.
  for (bool readOnly : {true, false}) {
    HeadlessBackend backend;
    Game second(backend, f.dir.Path());
    if (readOnly) second.sys.Folders = f.game->sys.Folders;
    EXPECT_EQ(RunGame(second), 1) << readOnly;
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "２重起動出来ません。");
  }

  f.backend.SetWindowPosition(120, 80);
  EXPECT_EQ(FinishExit(*f.game), 0);
  EXPECT_FALSE(fs::exists(data + "/CHR0.DAT")) << "the work file goes at the exit, as it always did";
  EXPECT_EQ(IniRead(config + "/Orun.ini", "WINDOW", "Left", ""), "1800");
  EXPECT_EQ(IniRead(config + "/Orun.ini", "WINDOW", "Top", ""), "1200");
  ::chmod(f.dir.Path().c_str(), 0755);
  EXPECT_EQ(Snapshot(f.dir.Path()), before) << "nothing in the game folder was written, made or removed";
}

TEST(Exit, CloseBoxAsksAndCancelKeepsTheGame) {
  GameFixture f;
  f.Input("window close\nanswer cancel\n");
  EXPECT_EQ(f.Run(), "idle");
  ASSERT_EQ(f.backend.MessageBoxes().size(), 1u);
  const MessageBoxRecord& box = f.backend.MessageBoxes()[0];
  EXPECT_EQ(box.text, "よろしいですか？");
  EXPECT_EQ(box.caption, "ゲームの終了");
  EXPECT_EQ(box.buttons, MbButtons::OkCancel);
  EXPECT_TRUE(fs::exists(f.dir.File("CHR0.DAT")));
  EXPECT_TRUE(f.game->win.TitlePanel->visible);
}

TEST(Exit, OkDeletesTheWorkFileAndStoresTheWindowPlace) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {538, "\"1500\"\r\n"}, {539, "\"900\"\r\n"}, {541, "\"メモ\"\r\n"}});
  f.Input("window close\nanswer ok\n");
  int code = -1;
  EXPECT_EQ(f.Run(&code), "exit");
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(f.dir.File("CHR0.DAT")));
  EXPECT_EQ(ScenarioRecord(f.dir.Path(), 538).substr(0, 6), "\"1500 ");
  EXPECT_EQ(ScenarioRecord(f.dir.Path(), 539).substr(0, 5), "\"900 ");
  EXPECT_EQ(ScenarioRecord(f.dir.Path(), 540).substr(0, 3), "\"0 ");
  EXPECT_EQ(ScenarioRecord(f.dir.Path(), 541).substr(0, 6), "\"" + ToCp932("メモ") + " ");

  // The next start reads the same place back.
  GameFixture again;
  fs::copy_file(f.dir.File("ORUN.DAT"), again.dir.File("ORUN.DAT"), fs::copy_options::overwrite_existing);
  again.Run();
  EXPECT_EQ(again.game->sys.WindowLeft, 1500);
  EXPECT_EQ(again.game->sys.WindowTop, 900);
  EXPECT_EQ(again.game->sys.WindowPlaceNote, "メモ");
}

TEST(Title, NewGameRunsLineTwoOnABlackPlayArea) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {3, "ZZ;"}});
  f.Input("key Enter\n");
  EXPECT_EQ(f.Run(), "idle");
  Game& g = *f.game;
  EXPECT_FALSE(g.win.TitlePanel->visible);
  EXPECT_EQ(g.field.FieldActive, FieldMode::Walking);
  EXPECT_EQ(g.script.ScriptLine, 2);
  EXPECT_EQ(g.win.Playfield->front.Get(300, 200), kBlack);
}

// The title's picture and music. A small but real MIDI file stands for each piece the title and the
// loaded game ask for, so the music's commands succeed as they do in play.
struct TitleMusic {
  GameFixture f;
  Game& g = *f.game;
  explicit TitleMusic(const std::map<int, std::string>& lines = {{2, "A8;"}}) {
    WriteScenario(f.dir.Path(), lines);
    const std::string smf("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);
    fs::create_directories(f.dir.File("MidiGS"));
    for (const char* piece : {"Overture", "Ancient"})
      std::ofstream(f.dir.File(std::string("MidiGS/") + piece + "_GS.mid"), std::ios::binary) << smf;
  }
  // The pieces opened to be heard, in order, by file name (start-up's probe of the player aside).
  std::vector<std::string> Opened() const {
    std::vector<std::string> names;
    for (const auto& entry : g.mci.Log()) {
      if (entry.command.rfind("open ", 0) != 0) continue;
      size_t slash = entry.command.rfind('/');
      std::string name = entry.command.substr(slash + 1, entry.command.find('"', slash) - slash - 1);
      if (name != "Battle_GM.mid") names.push_back(name);
    }
    return names;
  }
  std::string LastCommand() const { return g.mci.Log().empty() ? "" : g.mci.Log().back().command; }
};

TEST(Title, ShowsItsPictureBehindTheMenuAndPlaysTheOvertureOnce) {
  TitleMusic t;
  // Into the load list and out again with Escape: the title comes back as it was.
  t.f.Input("key Down\nkey Enter\nkey Escape\n");
  EXPECT_EQ(t.f.Run(), "idle");
  Game& g = t.g;
  ASSERT_TRUE(g.win.TitlePanel->visible);
  const Surface* picture = g.pictures.Find("Title");
  ASSERT_NE(picture, nullptr);
  const Surface& shown = g.win.Playfield->front;
  int differ = 0, lit = 0;
  for (int y = 0; y < 400; y += 3)
    for (int x = 0; x < 600; x += 3) {
      differ += shown.Get(x, y) != picture->Get(x, y);
      lit += picture->Get(x, y) != kBlack;
    }
  EXPECT_EQ(differ, 0) << "the play area shows the title picture";
  EXPECT_GT(lit, 10000) << "the picture is more than a black screen";
  // The menu lies over the picture's top-left corner, where it always stood.
  EXPECT_EQ(g.win.TitlePanel->left, 0);
  EXPECT_EQ(g.win.TitlePanel->top, 0);
  EXPECT_EQ(g.win.TitlePanel->height, 137);
  const Surface& frame = t.f.backend.Frame();
  EXPECT_NE(frame.Get(70, 20), picture->Get(70, 20)) << "the new-game button covers the picture";
  EXPECT_EQ(frame.Get(300, 300), picture->Get(300, 300));
  // The overture plays once, not again when the title comes back from the load list.
  EXPECT_EQ(g.state.TrackName, "Overture");
  EXPECT_EQ(t.Opened(), std::vector<std::string>{"Overture_GS.mid"});
  EXPECT_EQ(t.LastCommand(), "play midifile");
  EXPECT_TRUE(g.music.MidiNoLoop) << "the overture is not started again when it ends";
}

TEST(Title, ANewGameStopsTheOvertureAndALoadedGamePlaysItsOwnPiece) {
  // A new game begins in silence until its scenario asks for a piece.
  TitleMusic fresh;
  fresh.f.Input("key Enter\n");
  EXPECT_EQ(fresh.f.Run(), "idle");
  EXPECT_EQ(fresh.g.script.ScriptLine, 2);
  EXPECT_EQ(fresh.g.state.TrackName, "");
  EXPECT_TRUE(fresh.g.music.MidiClosed);
  EXPECT_EQ(fresh.LastCommand(), "close midifile");
  EXPECT_FALSE(fresh.g.mci.IsOpen());
  EXPECT_EQ(fresh.g.win.Playfield->front.Get(300, 300), kBlack) << "the picture leaves with the title";

  // A game saved while the ruins' piece played (11) comes back with it, in place of the overture.
  Saving saved(kSlot3, "BG>11:");
  ASSERT_EQ(saved.g.panels.HintText, "3番にセーブしました。");
  // The save's resume line marks the game as resumed in a flag the scenario uses for nothing else.
  constexpr int kResumedMark = 200;
  TitleMusic loaded({{2, "A8;"}, {40, "AP>" + std::to_string(kResumedMark) + ">1:A8;"}});
  for (const char* name : {"SAVE.DAT", "PARTY3.DAT", "CHR3.DAT"})
    fs::copy_file(saved.File(name), loaded.f.dir.File(name), fs::copy_options::overwrite_existing);
  loaded.f.Input(kLoadSlot3);
  EXPECT_EQ(loaded.f.Run(), "idle");
  EXPECT_EQ(loaded.g.state.Flags[kResumedMark], 1) << "the saved game resumed";
  EXPECT_EQ(loaded.g.state.TrackName, "Ancient");
  EXPECT_EQ(loaded.Opened(), (std::vector<std::string>{"Overture_GS.mid", "Ancient_GS.mid"}));
  EXPECT_EQ(loaded.LastCommand(), "play midifile");
  EXPECT_FALSE(loaded.g.music.MidiNoLoop) << "the loaded piece goes round again";
}

TEST(Title, LoadWithNothingToLoadReturnsToTheMenu) {
  // The load list: an empty slot chosen, or the list left with Escape, is the title menu again.
  for (const char* leave : {"key Down\nkey Enter\n", "key Escape\n"}) {
    GameFixture f;
    f.Input(std::string("key Down\nkey Enter\n") + leave);
    EXPECT_EQ(f.Run(), "idle");
    EXPECT_EQ(f.game->win.SlotButton->caption, "ロード");
    EXPECT_FALSE(f.game->win.SlotPanel->visible);
    EXPECT_TRUE(f.game->win.TitlePanel->visible);
    EXPECT_EQ(f.game->field.FieldActive, FieldMode::Off);
  }
}

TEST(Title, ZConfirmsLikeEnterAndXCancels) {
  GameFixture f;
  f.Input("key Z\n");
  EXPECT_EQ(f.Run(), "idle");
  EXPECT_EQ(f.game->field.FieldActive, FieldMode::Walking);

  GameFixture version;  // X closes the version panel through its cancel button
  version.Input("key Down\nkey Down\nkey Down\nkey Z\nkey X\n");
  EXPECT_EQ(version.Run(), "idle");
  EXPECT_FALSE(version.game->win.VersionPanel->visible);
  EXPECT_TRUE(version.game->win.TitlePanel->visible);
}

TEST(Title, VersionPanelListsTheProgramAndClosesBackToTheMenu) {
  GameFixture f;
  f.Input("key Down\nkey Down\nkey Down\nkey Enter\nstate version\nkey Escape\n");
  EXPECT_EQ(f.Run(), "idle");
  Game& g = *f.game;
  EXPECT_FALSE(g.win.VersionPanel->visible);
  EXPECT_TRUE(g.win.TitlePanel->visible);
  EXPECT_EQ(g.win.Main.focus, g.win.NewGameButton);
  const auto& items = g.win.VersionList->items;
  auto has = [&](const std::string& start) {
    return std::any_of(items.begin(), items.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("ゲーム\tミルファーン"));
  EXPECT_TRUE(has("SDL\t"));
  EXPECT_TRUE(has("SDL_ttf\t"));
  EXPECT_TRUE(has("FluidSynth\t"));
  EXPECT_TRUE(has("音楽\t"));  // the soundfont in use, or why the music cannot be heard
}

TEST(Title, HelpOpensTheGameFoldersPage) {
  GameFixture f;
  fs::create_directories(f.dir.File("help"));
  std::ofstream(f.dir.File("help/index.html")) << "<html></html>";
  f.Input("key Down\nkey Down\nkey Enter\n");
  f.Run();
  ASSERT_EQ(f.backend.OpenedDocuments().size(), 1u);
  EXPECT_EQ(f.backend.OpenedDocuments()[0], f.dir.File("help/index.html"));
  EXPECT_TRUE(f.backend.MessageBoxes().empty());

  GameFixture none;  // no page: the player is told
  none.Input("key Down\nkey Down\nkey Enter\n");
  none.Run();
  ASSERT_EQ(none.backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(none.backend.MessageBoxes()[0].icon, MbIcon::Warning);
}

}  // namespace
}  // namespace orun::test
