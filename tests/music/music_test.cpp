// Music requests as command strings, the polling tick, and the music choice.
#include "music/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/synth.h"
#include "core/flags.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

void WriteMidi(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  const unsigned char smf[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                               'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
  out.write(reinterpret_cast<const char*>(smf), sizeof smf);
}

// Each test gets its own headless backend, temp dir and game. game is declared after backend and
// dir because members are built in declaration order and the Game constructor uses both.
struct MusicTest : ::testing::Test {
  HeadlessBackend backend;
  TempDir dir;
  Game game{backend, dir.Path()};
  // Returns only the command strings logged from index from onward. Tests note Log().size() before
  // an action so they compare just what that action sent.
  std::vector<std::string> Commands(size_t from = 0) {
    std::vector<std::string> out;
    for (size_t i = from; i < game.mci.Log().size(); ++i) out.push_back(game.mci.Log()[i].command);
    return out;
  }
  // Builds the exact open command expected for a file in dir/folder. Comparisons are plain string
  // equality, so the quotes, spaces and alias must match what the game sends.
  std::string Open(const std::string& folder, const std::string& file) {
    return "open \"" + dir.Path() + "/" + folder + "/" + file + "\" type MPEGVideo alias midifile";
  }
};

// A first request for piece 5 opens and plays Open_GS.mid and starts the MusicPoll timer at 3000
// ms. A second request for the same piece stops and closes it before opening it again, so a repeat
// restarts the piece rather than being skipped.
TEST_F(MusicTest, RequestOpensAndPlaysAndARepeatRestartsThePiece) {
  WriteMidi(dir.File("MidiGS/Open_GS.mid"));
  game.state.MidiMode = MusicFiles::GS;
  RequestPiece(game, 5);
  EXPECT_EQ(Commands(), (std::vector<std::string>{Open("MidiGS", "Open_GS.mid"), "play midifile"}));
  EXPECT_EQ(game.mci.Log()[0].result, 0);
  EXPECT_EQ(game.state.TrackName, "Open");
  EXPECT_FALSE(game.music.MidiClosed);
  ASSERT_NE(game.ui.FindTimer("MusicPoll"), nullptr);
  EXPECT_TRUE(game.ui.FindTimer("MusicPoll")->enabled);
  EXPECT_EQ(game.ui.FindTimer("MusicPoll")->interval, 3000u);

  size_t before = game.mci.Log().size();
  RequestPiece(game, 5);
  EXPECT_EQ(Commands(before), (std::vector<std::string>{"stop midifile ", "close midifile",
                                                        Open("MidiGS", "Open_GS.mid"), "play midifile"}));
}

// A configured path is returned as given, without checking that it exists. An empty one picks the
// fuller font when it is installed, else the default, so this expectation follows the machine's
// files. The ini's SoundFont is used even when it names a missing file.
TEST_F(MusicTest, TheSoundFontIsConfiguredOrTheFullestInstalled) {
  EXPECT_EQ(ChooseSoundFont("/somewhere/mine.sf2"), "/somewhere/mine.sf2");
  std::string chosen = ChooseSoundFont("");
  EXPECT_EQ(chosen, fs::exists(kFullerSoundFont) ? kFullerSoundFont : kDefaultSoundFont);

  std::ofstream(dir.File("Orun.ini")) << "[ORUN]\r\nMidiFile=GS\r\n[MIDI]\r\nSoundFont=" << dir.File("none.sf2") << "\r\n";
  MusicStartupChoice(game);
  EXPECT_EQ(SoundFontInUse(game), dir.File("none.sf2"));
}

// When the ini names a missing sound font, a request records the reason, which carries the file
// name, and marks it told. With music switched off, no reason is reported at all.
TEST_F(MusicTest, SilenceIsToldOnceWithItsReason) {
  std::ofstream(dir.File("Orun.ini")) << "[ORUN]\r\nMidiFile=GS\r\n[MIDI]\r\nSoundFont=" << dir.File("none.sf2") << "\r\n";
  MusicStartupChoice(game);
  WriteMidi(dir.File("MidiGS/Open_GS.mid"));
  RequestPiece(game, 5);
  EXPECT_NE(MusicSilence(game).find("none.sf2"), std::string::npos) << MusicSilence(game);
  EXPECT_TRUE(game.music.SilenceTold);
  // Music switched off is no silence to speak of.
  game.state.MidiMode = MusicFiles::None;
  EXPECT_EQ(MusicSilence(game), "");
}

TEST_F(MusicTest, UndefinedPieceSaysSoAndStops) {
  // Pieces 2 and 16 have no data. Each request shows one message box and still sends stop and
  // close, leaving the track name empty and the device marked closed.
  for (int n : {2, 16}) {
    size_t before = game.mci.Log().size();
    size_t boxes = backend.MessageBoxes().size();
    RequestPiece(game, n);
    ASSERT_EQ(backend.MessageBoxes().size(), boxes + 1) << n;
    EXPECT_EQ(backend.MessageBoxes().back().text, "曲データがありません。");
    EXPECT_EQ(Commands(before), (std::vector<std::string>{"stop midifile ", "close midifile"})) << n;
    EXPECT_EQ(game.state.TrackName, "");
    EXPECT_TRUE(game.music.MidiClosed);
  }
}

// With music files off, nothing reaches the command layer, and the MusicOn flag is cleared to 0
// from 1.
TEST_F(MusicTest, MusicOffSendsNothing) {
  game.state.MidiMode = MusicFiles::None;
  game.state.Flags[flag::MusicOn] = 1;
  RequestPiece(game, 5);
  EXPECT_TRUE(game.mci.Log().empty());
  EXPECT_EQ(game.state.Flags[flag::MusicOn], 0);
}

// No MidiMode is set here, and the requests resolve to the MidiGM folder. Piece 13 plays once, so
// a tick sends nothing. Piece 1 loops, so a tick asks for its status while it plays and reopens it
// once it has stopped.
TEST_F(MusicTest, PollingTickRestartsOnlyLoopingPieces) {
  WriteMidi(dir.File("MidiGM/Staffroll_GM.mid"));
  WriteMidi(dir.File("MidiGM/Battle_GM.mid"));
  RequestPiece(game, 13);
  EXPECT_TRUE(game.music.MidiNoLoop);
  size_t before = game.mci.Log().size();
  MusicPollTick(game);
  EXPECT_TRUE(Commands(before).empty()) << "a piece that plays once is not polled";

  RequestPiece(game, 1);
  EXPECT_FALSE(game.music.MidiNoLoop);
  before = game.mci.Log().size();
  MusicPollTick(game);
  EXPECT_EQ(Commands(before), (std::vector<std::string>{"status midifile mode"}));

  // A stop sent by hand stands for the piece ending, so the next status reports it as not playing.
  game.mci.Send("stop midifile ");  // the piece has ended
  before = game.mci.Log().size();
  MusicPollTick(game);
  EXPECT_EQ(Commands(before), (std::vector<std::string>{"status midifile mode", "stop midifile ", "close midifile",
                                                        Open("MidiGM", "Battle_GM.mid"), "play midifile"}));
}

// Play or status before any open, and a second close, answer device-not-open. A missing file
// answers file-not-found, and a file that is not MIDI fails with some nonzero code and leaves
// nothing open. A status reply arrives through the second argument.
TEST_F(MusicTest, CommandLayerAnswersLikeTheMediaPlayer) {
  EXPECT_EQ(game.mci.Send("play midifile"), kMciErrDeviceNotOpen);
  EXPECT_EQ(game.mci.Send("status midifile mode"), kMciErrDeviceNotOpen);
  EXPECT_EQ(game.mci.Send("open \"" + dir.File("none.mid") + "\" type MPEGVideo alias midifile"), kMciErrFileNotFound);
  std::ofstream(dir.File("text.mid")) << "not music";
  EXPECT_NE(game.mci.Send("open \"" + dir.File("text.mid") + "\" type MPEGVideo alias midifile"), 0);
  EXPECT_FALSE(game.mci.IsOpen());
  WriteMidi(dir.File("a.mid"));
  EXPECT_EQ(game.mci.Send("open \"" + dir.File("a.mid") + "\" type MPEGVideo alias midifile"), 0);
  std::string mode;
  EXPECT_EQ(game.mci.Send("status midifile mode", &mode), 0);
  EXPECT_EQ(mode, "stopped");
  EXPECT_EQ(game.mci.Send("play midifile"), 0);
  EXPECT_EQ(game.mci.Send("status midifile mode", &mode), 0);
  EXPECT_EQ(mode, "playing");
  EXPECT_EQ(game.mci.Send("close midifile"), 0);
  EXPECT_EQ(game.mci.Send("close midifile"), kMciErrDeviceNotOpen);
}

TEST_F(MusicTest, StartUpProbeClosesWhatItOpened) {
  WriteMidi(dir.File("MidiGM/Battle_GM.mid"));
  MusicStartupProbe(game);
  EXPECT_EQ(Commands(), (std::vector<std::string>{Open("MidiGM", "Battle_GM.mid"), "stop midifile ", "close midifile"}));
  EXPECT_TRUE(game.music.MidiClosed);

  // With no music folder, the probe's open fails and it sends nothing after it.
  TempDir empty;
  Game bare(backend, empty.Path());
  MusicStartupProbe(bare);
  ASSERT_EQ(bare.mci.Log().size(), 1u);  // the open failed: nothing else is sent
  EXPECT_EQ(bare.mci.Log()[0].result, kMciErrFileNotFound);
}

TEST_F(MusicTest, SettingsChangeRestartsThePieceFromTheOtherFolder) {
  WriteMidi(dir.File("MidiGS/Open_GS.mid"));
  WriteMidi(dir.File("MidiGM/Open_GM.mid"));
  WriteIni(dir.Path(), "GS");
  game.state.MidiMode = MusicFiles::GS;
  // The piece number goes into the flag as well as the request. After ＯＫ the same piece reopens
  // from the MidiGM folder.
  game.state.Flags[flag::MusicPiece] = 5;
  RequestPiece(game, 5);
  size_t before = game.mci.Log().size();
  // The player picks GM in the dialog and presses ＯＫ.
  backend.SetInput(ParseInputScript("click 30 62\nkey Enter\n"));
  MusicSettings(game);
  ASSERT_FALSE(backend.Dialogs().empty());
  EXPECT_EQ(backend.Dialogs().back().caption, "ミルファーン　音楽環境設定");
  EXPECT_EQ(game.state.MidiMode, MusicFiles::GM);
  EXPECT_EQ(Commands(before), (std::vector<std::string>{"stop midifile ", "close midifile",
                                                        Open("MidiGM", "Open_GM.mid"), "play midifile"}));
}

}  // namespace
}  // namespace orun::test
