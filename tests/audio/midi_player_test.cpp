// The MIDI player behind the command layer: the mode follows the piece to its exact end on the
// virtual clock, a real piece is heard, and a missing soundfont leaves the game silent but fine.
#include "audio/midi_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/notation.h"
#include "base/files.h"
#include "music/music.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a nested name such as MidiGM/Open_GM.mid can be written
// into a fresh temporary folder; binary mode keeps the bytes as they are.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One second of music: a quarter at 120 bpm, then two quarters at 240 bpm.
std::vector<uint8_t> OneSecond() {
  // At 96 ticks a quarter, the first quarter lasts 500000 us (0.5 s) and ticks 96 to 288 are two
  // quarters at 250000 us (0.5 s), so the note ends exactly one second in, which is 44100 samples.
  Smf smf;
  smf.division = 96;
  // Packs the microseconds a quarter into the three big-endian bytes of a tempo meta event; 500000
  // becomes 0x07 0xA1 0x20.
  auto tempo = [](uint32_t tick, uint32_t us) {
    return MidiEvent{tick, 0xFF, kMetaTempo, {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}};
  };
  smf.tracks.push_back({{tempo(0, 500000), tempo(96, 250000)}});
  smf.tracks.push_back({{MidiEvent{0, 0x90, 0, {60, 100}}, MidiEvent{288, 0x80, 0, {60, 0}}}});
  return WriteSmf(smf);
}

// Root mean square of the samples from index `from` on; with no samples past `from` it returns 0
// instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0;
}

// The members are built in declaration order, so backend and dir exist before game is constructed
// from them.
struct PlayerTest : ::testing::Test {
  HeadlessBackend backend;
  TempDir dir;
  Game game{backend, dir.Path()};
  // A failed status query is recorded by EXPECT_EQ, and the function then returns an empty mode
  // string rather than aborting the test.
  std::string Status() {
    std::string mode;
    EXPECT_EQ(game.mci.Send("status midifile mode", &mode), 0);
    return mode;
  }
  std::string OpenCommand(const std::string& file) {
    // The quotes keep a path with spaces as one argument, and the alias is the name every later
    // command uses.
    return "open \"" + dir.File(file) + "\" type MPEGVideo alias midifile";
  }
  void RunsUntilTheExactEnd();
};

// The timing needs no sound: it holds without a soundfont and with the output off.
TEST_F(PlayerTest, PlaysUntilTheExactEndOfThePiece) {
  game.mci.Player().SetSoundFont(dir.File("none.sf2"));
  RunsUntilTheExactEnd();
}

TEST_F(PlayerTest, KeepsTimeWithTheOutputOff) {
  game.mci.Player().SetOutput(false);
  backend.RecordAudio(true);
  RunsUntilTheExactEnd();
  EXPECT_EQ(game.mci.SilenceReason(), "") << "no synthesizer was made";
  EXPECT_EQ(Rms(backend.RecordedAudio()), 0);
}

void PlayerTest::RunsUntilTheExactEnd() {
  WriteBytes(dir.File("one.mid"), OneSecond());
  backend.AdvanceClock(1234);  // a start between two audio frames
  ASSERT_EQ(game.mci.Send(OpenCommand("one.mid")), 0);
  // The clock counts milliseconds here: 999 plus 1 is the whole 1000 ms piece, so the mode must
  // turn to stopped on exactly the last millisecond.
  EXPECT_EQ(game.mci.Player().EndSample(), 44100u);
  EXPECT_EQ(Status(), "stopped");
  ASSERT_EQ(game.mci.Send("play midifile"), 0);
  EXPECT_EQ(Status(), "playing");
  backend.AdvanceClock(999);
  EXPECT_EQ(Status(), "playing");
  backend.AdvanceClock(1);
  EXPECT_EQ(Status(), "stopped");

  // Stop and play again start from the top; stop ends it at once.
  game.mci.Send("stop midifile ");
  game.mci.Send("play midifile");
  // After 600 ms the mode is still playing, so this play started again from the top; resuming from
  // the old end position would already read stopped.
  backend.AdvanceClock(600);
  EXPECT_EQ(Status(), "playing");
  game.mci.Send("stop midifile ");
  EXPECT_EQ(Status(), "stopped");
}

TEST_F(PlayerTest, OpenRefusesDamagedMidiFiles) {
  std::vector<uint8_t> bytes = OneSecond();
  bytes.resize(bytes.size() - 3);  // the last track loses its end
  WriteBytes(dir.File("cut.mid"), bytes);
  // A failed open must leave no device behind, name the file in its error and make later commands
  // report that the device is not open.
  EXPECT_EQ(game.mci.Send(OpenCommand("cut.mid")), kMciErrBadFile);
  EXPECT_FALSE(game.mci.IsOpen());
  EXPECT_NE(game.mci.LastError().find("cut.mid"), std::string::npos) << game.mci.LastError();
  EXPECT_EQ(game.mci.Send("play midifile"), kMciErrDeviceNotOpen);
}

TEST_F(PlayerTest, MissingSoundFontIsSilentAndSaysWhy) {
  game.mci.Player().SetSoundFont(dir.File("none.sf2"));
  WriteBytes(dir.File("one.mid"), OneSecond());
  backend.RecordAudio(true);
  ASSERT_EQ(game.mci.Send(OpenCommand("one.mid")), 0);
  game.mci.Send("play midifile");
  backend.AdvanceClock(500);
  // Half a second of playback must record nothing but zeros, and the reason must say why.
  EXPECT_EQ(Rms(backend.RecordedAudio()), 0);
  EXPECT_NE(game.mci.SilenceReason().find("no soundfont"), std::string::npos) << game.mci.SilenceReason();
}

TEST_F(PlayerTest, TheVillagePieceIsClearlyHeard) {
  // Without the default soundfont the sound check cannot mean anything, so the test is skipped
  // rather than failed.
  if (!fs::exists(kDefaultSoundFont)) GTEST_SKIP() << "the soundfont package is not installed";
  std::string text;
  ASSERT_TRUE(ReadWhole((fs::path(ORUN_SOURCE_DIR) / "data/music/Open.txt").string(), text));
  NotationPiece piece;
  std::string error;
  ASSERT_TRUE(CompileNotation(text, "Open.txt", MidiFlavour::GM, piece, &error)) << error;
  WriteBytes(dir.File("MidiGM/Open_GM.mid"), piece.smf);

  game.state.MidiMode = MusicFiles::GM;
  backend.RecordAudio(true);
  RequestPiece(game, 5);
  backend.AdvanceClock(4000);
  EXPECT_EQ(game.mci.SilenceReason(), "");
  const auto& audio = backend.RecordedAudio();
  // 4000 ms at 44.1 frames a millisecond is 176400 frames, two samples each, so 352800;
  // left-to-right evaluation multiplies before the division, so nothing is truncated.
  ASSERT_EQ(audio.size(), 4000u * 441 / 10 * 2);
  EXPECT_GT(Rms(audio), 500) << "well above the noise floor";
  // Both channels carry sound.
  double left = 0, right = 0;
  // The samples are interleaved stereo: even indices are the left channel and odd ones the right.
  for (size_t i = 0; i < audio.size(); i += 2) {
    left += std::abs(audio[i]);
    right += std::abs(audio[i + 1]);
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST(MidiPlayer, RendersSilenceWhenNothingIsOpen) {
  MidiPlayer player("/nonexistent/none.sf2");
  // Filling the buffer with 77 proves that Render overwrites it; 128 stereo frames are exactly the
  // 256 samples.
  std::vector<int16_t> frames(256, 77);
  player.Render(frames.data(), 128);
  EXPECT_EQ(Rms(frames), 0);
  EXPECT_EQ(player.Mode(), "stopped");
  std::string error;
  EXPECT_FALSE(player.Open("/nonexistent/piece.mid", error));
  EXPECT_NE(error.find("not found"), std::string::npos);
}

}  // namespace
}  // namespace orun::test
