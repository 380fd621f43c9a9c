// The music notation compiler: what a phrase turns into, the errors it explains, and every piece of
// the game compiling to a valid MIDI file in both flavours.
#include "audio/notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/sequencer.h"
#include "audio/smf.h"
#include "base/files.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// One sounding note: on and off ticks, key and velocity; the defaulted equality lets whole vectors
// of notes be compared.
struct Note {
  uint32_t on, off;
  int key, velocity;
  bool operator==(const Note&) const = default;
};

// The compiled bytes go back through ReadSmf, so every test checks the file as a reader sees it. A
// failure is only recorded, and an empty Smf is returned.
Smf Compile(const std::string& text, MidiFlavour flavour = MidiFlavour::GM) {
  NotationPiece piece;
  std::string error;
  EXPECT_TRUE(CompileNotation(text, "t.txt", flavour, piece, &error)) << error;
  Smf smf;
  EXPECT_TRUE(ReadSmf(piece.smf.data(), piece.smf.size(), smf, &error)) << error;
  return smf;
}

// The notes of one track (1 = the first part), paired on and off.
std::vector<Note> Notes(const Smf& smf, size_t track) {
  // Maps a key to the index of its latest note; a second note on the same key replaces the entry,
  // and an off without a matching on makes at() throw.
  std::vector<Note> notes;
  std::map<int, size_t> sounding;
  for (const MidiEvent& e : smf.tracks.at(track).events) {
    // Only a note on with a nonzero velocity starts a note; a note on with velocity 0 is ignored
    // here rather than read as an off.
    if ((e.status & 0xF0) == 0x90 && e.data[1] > 0) {
      sounding[e.data[0]] = notes.size();
      notes.push_back({e.tick, 0, e.data[0], e.data[1]});
    } else if ((e.status & 0xF0) == 0x80) {
      notes[sounding.at(e.data[0])].off = e.tick;
    }
  }
  return notes;
}

TEST(Notation, NotesLengthsOctavesChordsAndTies) {
  // At 480 ticks a quarter: c4 is 0..480, d8 is 480..720, dotted e8 is 720..1080, f16 is
  // 1080..1200, and the dotted rest fills to 1920, one 4/4 bar. The chord takes 960, ">" lifts c
  // to 72 for a tied 480+240, and "<" gives b flat, key 70. With q100 each note is off at its full
  // length.
  Smf smf = Compile(
      "tempo 120\n"
      "part A ch=1 prog=74\n"
      "  o4 l4 v80 q100 c d8 e8. f16 r4. | {c e g}2 > c4^8 < b-8 |\n");
  ASSERT_EQ(smf.tracks.size(), 2u);
  EXPECT_EQ(smf.division, 480);
  EXPECT_EQ(Notes(smf, 1), (std::vector<Note>{{0, 480, 60, 80},
                                              {480, 720, 62, 80},
                                              {720, 1080, 64, 80},
                                              {1080, 1200, 65, 80},
                                              {1920, 2880, 60, 80},
                                              {1920, 2880, 64, 80},
                                              {1920, 2880, 67, 80},
                                              {2880, 3600, 72, 80},
                                              {3600, 3840, 70, 80}}));
  // Program 74 (flute) is sent as 73, before the first note.
  const auto& ev = smf.tracks[1].events;
  // Part ch=1 sends its program on channel index 0, so the status is exactly 0xC0.
  auto program = std::find_if(ev.begin(), ev.end(), [](const MidiEvent& e) { return e.status == 0xC0; });
  ASSERT_NE(program, ev.end());
  EXPECT_EQ(program->data[0], 73);
}

TEST(Notation, RepeatsFirstEndingsRestsTransposeGateAndDrums) {
  // In 2/4 a bar is 960 ticks. The repeat plays c d e f and then only c d, because ":" ends the
  // last pass early; k2 raises the closing c to 62. Six eighths and a quarter give 1920, two bars.
  Smf smf = Compile(
      "tempo 100\ntime 2/4\n"
      "define up c d\n"
      "part A ch=2\n  l8 q50 [ $up : e f ]2 k2 c4 |\n"
      "part D ch=10\n  [ bd8 {hh sd}8 ]2 r2 |\n");
  std::vector<int> keys;
  for (const Note& n : Notes(smf, 1)) keys.push_back(n.key);
  EXPECT_EQ(keys, (std::vector<int>{60, 62, 64, 65, 60, 62, 62}));
  EXPECT_EQ(Notes(smf, 1)[0].off, 120u);  // half of an eighth
  // The drum repeat gives bd, hh and sd twice. The second pass starts after two eighths, at 480.
  std::vector<Note> drums = Notes(smf, 2);
  ASSERT_EQ(drums.size(), 6u);
  EXPECT_EQ(drums[0].key, 36);
  EXPECT_EQ(drums[1].key, 42);
  EXPECT_EQ(drums[2].key, 38);
  EXPECT_EQ(drums[3].on, 480u);
  // Status 0xC9 is a program change on channel index 9, which is the part's ch=10.
  EXPECT_EQ(smf.tracks[2].events[1].status, 0xC9);  // drums on channel 10
}

TEST(Notation, FirstEventResetsTheModuleForItsFlavour) {
  // The reset is the first event of the first track, and its bytes differ by flavour; the closing
  // 0xF7 is kept in the data.
  const std::string text = "tempo 90\npart A ch=1\n c1 |\n";
  Smf gm = Compile(text, MidiFlavour::GM);
  Smf gs = Compile(text, MidiFlavour::GS);
  ASSERT_FALSE(gm.tracks[0].events.empty());
  EXPECT_EQ(gm.tracks[0].events[0].status, 0xF0);
  EXPECT_EQ(gm.tracks[0].events[0].data, (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(gs.tracks[0].events[0].data,
            (std::vector<uint8_t>{0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
}

TEST(Notation, ErrorsNameTheLineAndTheProblem) {
  // Each case must fail, and its error must contain the given text; where the text starts with
  // "t.txt:" the message must also name the line.
  struct Case {
    std::string text, where;
  } cases[] = {
      {"tempo 90\npart A ch=1\n c4 c4 c4 |\n", "t.txt:3: part A: bar line in the middle of a bar"},
      {"tempo 90\npart A ch=1\n c1\npart B ch=2\n c2\n", "t.txt:4: part B lasts 960 ticks but part A lasts 1920"},
      {"tempo 90\npart A ch=1\n c2\n", "does not end on a bar line"},
      {"tempo 90\npart D ch=10\n bd4 xx4 bd2 |\n", "t.txt:3: part D: unknown drum \"xx\""},
      {"tempo 90\npart A ch=1\n c7\n", "length 7 does not divide"},
      {"part A ch=1\n c1\n", "no tempo"},
      {"tempo 90\npart A ch=1\n $nothing\n", "t.txt:3: unknown macro $nothing"},
      {"tempo 90\npart A ch=1\n [ c4\n", "'[' without ']'"},
      {"tempo 90\npart A ch=1\n o9 b+ \n", "outside the MIDI range"},
      {"tempo 90\npart A prog=3\n c1\n", "t.txt:2: part A needs ch=1..16"},
      {"tempo 90\npart A ch=1 prog=200\n c1\n", "prog 200 is outside 1..128"},
      {"tempo 90\n c1\n", "music before the first part"},
      {"tempo 90\npart A ch=1\n c1 ?\n", "unexpected '?'"},
      {"tempo 90\npart A ch=1\n [[[[[ v90 ]999]999]999]999]999 c1\n", "too large"},
      {"tempo 90\npart A ch=1\n [[[ r1*9999 ]999]999]999\n", "too long"},
  };
  for (const Case& c : cases) {
    NotationPiece piece;
    std::string error;
    EXPECT_FALSE(CompileNotation(c.text, "t.txt", MidiFlavour::GM, piece, &error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << "\n  gave: " << error;
  }
}

// Every piece of the game: a valid file in both flavours, of the right length, with every note
// ended before the loop point.
TEST(Notation, EveryGamePieceCompilesToAValidLoopingFile) {
  // Every .txt file in the music folder except CMakeLists.txt is a piece, compiled in both
  // flavours and read back.
  fs::path dir = fs::path(ORUN_SOURCE_DIR) / "data/music";
  int pieces = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt" || entry.path().filename() == "CMakeLists.txt") continue;
    ++pieces;
    std::string text;
    ASSERT_TRUE(ReadWhole(entry.path().string(), text));
    std::string name = entry.path().stem().string();
    for (MidiFlavour flavour : {MidiFlavour::GM, MidiFlavour::GS}) {
      NotationPiece piece;
      std::string error;
      ASSERT_TRUE(CompileNotation(text, name, flavour, piece, &error)) << error;
      Smf smf;
      ASSERT_TRUE(ReadSmf(piece.smf.data(), piece.smf.size(), smf, &error)) << name << ": " << error;
      Sequence seq = BuildSequence(smf);
      // The sequencer's end sample at 44100 a second must agree with the length the compiler
      // reports to within 10 ms.
      double seconds = seq.endSample / 44100.0;
      EXPECT_NEAR(seconds, piece.seconds, 0.01) << name;
      if (name == "Staffroll") {
        EXPECT_NEAR(seconds, 141, 3) << name;
      } else {
        EXPECT_GE(seconds, 30) << name;
        EXPECT_LE(seconds, 90) << name;
      }
      // Adding the channel index times 128 to the key keeps the same key on different channels
      // apart.
      std::map<int, int> sounding;  // channel * 128 + key -> notes on
      for (const SequencedEvent& e : seq.events) {
        int id = (e.status & 0x0F) * 128 + e.data1;
        if ((e.status & 0xF0) == 0x90 && e.data2 > 0) ++sounding[id];
        // A note off, or a note on with velocity 0, ends a note; any count left nonzero is a note
        // still sounding at the end.
        if ((e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0)) --sounding[id];
      }
      for (auto [id, count] : sounding) EXPECT_EQ(count, 0) << name << ": note " << id % 128 << " left sounding";
    }
  }
  // Stops the test from passing with an empty folder.
  EXPECT_GE(pieces, 1);
}

}  // namespace
}  // namespace orun::test
