// The MIDI file reader on good files and on every kind of damage it must refuse, and the writer.
#include "audio/smf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orun::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian, as every length in a MIDI file is stored.
Bytes Be32(uint32_t v) {
  return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The declared header length defaults to 6 but can be set to anything, so a bad length can be
// built; format, track count and division are 16-bit big-endian.
Bytes Header(int format, int tracks, int division = 96, uint32_t length = 6) {
  Bytes b = {'M', 'T', 'h', 'd'};
  for (uint8_t x : Be32(length)) b.push_back(x);
  b.insert(b.end(), {uint8_t(format >> 8), uint8_t(format), uint8_t(tracks >> 8), uint8_t(tracks),
                     uint8_t(division >> 8), uint8_t(division)});
  return b;
}

// The declared length is given apart from the body, so a chunk can claim more bytes than it holds.
Bytes Chunk(const char* id, const Bytes& body, uint32_t length) {
  Bytes b(id, id + 4);
  for (uint8_t x : Be32(length)) b.push_back(x);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}
// A track chunk whose length matches its body.
Bytes Track(const Bytes& body) {
  return Chunk("MTrk", body, static_cast<uint32_t>(body.size()));
}

// Concatenation: `a` is taken by value, so neither operand is changed.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Delta 0, then the end-of-track meta event with an empty body.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

TEST(SmfReader, ReadsRunningStatusSysexMetaAndSkipsForeignChunks) {
  // The tick trace: the first three events are at 0; delta 0x60 (96) with running status 0x90
  // gives the note at 96; the two-byte delta 0x81 0x00 is 128, so the next note is at 224. The
  // velocity-0 note keeps status 0x90, and the foreign XTRA chunk gives no events, so there are 7
  // in all.
  Bytes body = {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // GM system on
                0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // tempo 500000
                0x00, 0x90, 0x3C, 0x64,                          // note on
                0x60, 0x40, 0x50,                                // running status: another note on
                0x81, 0x00, 0x3C, 0x00,                          // delta 128, running status, velocity 0
                0x00, 0xC1, 0x05};                               // one data byte
  Bytes file = Header(1, 1) + Chunk("XTRA", {1, 2, 3}, 3) + Track(body + kEnd);
  Smf smf;
  std::string error;
  ASSERT_TRUE(ReadSmf(file.data(), file.size(), smf, &error)) << error;
  ASSERT_EQ(smf.tracks.size(), 1u);
  const auto& ev = smf.tracks[0].events;
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[0].status, 0xF0);
  EXPECT_EQ(ev[0].data, (Bytes{0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(ev[1].meta, kMetaTempo);
  EXPECT_EQ(ev[3].status, 0x90);
  EXPECT_EQ(ev[3].tick, 96u);
  EXPECT_EQ(ev[3].data, (Bytes{0x40, 0x50}));
  EXPECT_EQ(ev[4].tick, 224u);
  EXPECT_EQ(ev[4].status, 0x90);
  EXPECT_EQ(ev[5].status, 0xC1);
  EXPECT_EQ(ev[5].data, (Bytes{0x05}));
  EXPECT_EQ(ev[6].meta, kMetaEndOfTrack);
}

TEST(SmfReader, RefusesDamagedFilesWithAReason) {
  const Bytes good = Track(Bytes{0x00, 0x90, 0x3C, 0x40} + kEnd);
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  } cases[] = {
      {"empty", {}, "no MThd"},
      {"other format", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, "no MThd"},
      {"short header length", Header(0, 1, 96, 5) + good, "header length"},
      {"truncated header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, "header length"},
      {"format 2", Header(2, 1) + good, "format 2"},
      {"format 0 with two tracks", Header(0, 2) + good + good, "2 tracks"},
      {"no tracks", Header(1, 0), "0 tracks"},
      {"zero division", Header(0, 1, 0) + good, "division"},
      {"missing track", Header(1, 2) + good, "expected 2 tracks, found 1"},
      {"huge chunk length", Header(0, 1) + Chunk("MTrk", kEnd, 0xFFFFFFF0u), "past the end of the file"},
      {"truncated chunk header", Header(0, 1) + Bytes{'M', 'T', 'r'}, "chunk header"},
      {"no end of track", Header(0, 1) + Track({0x00, 0x90, 0x3C, 0x40}), "no end-of-track"},
      {"data after end", Header(0, 1) + Track(kEnd + Bytes{0x00, 0x90, 0x3C, 0x40}), "after the end-of-track"},
      {"no running status", Header(0, 1) + Track(Bytes{0x00, 0x3C, 0x40} + kEnd), "no running status"},
      {"truncated note", Header(0, 1) + Track({0x00, 0x90, 0x3C}), "missing a data byte"},
      {"status inside data", Header(0, 1) + Track(Bytes{0x00, 0x90, 0x3C, 0x90} + kEnd), "missing a data byte"},
      {"five-byte delta", Header(0, 1) + Track(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40} + kEnd),
       "delta time"},
      {"meta past the end", Header(0, 1) + Track({0x00, 0xFF, 0x01, 0x7F, 'a'}), "past the end of the track"},
      {"huge sysex length", Header(0, 1) + Track({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x01}), "past the end"},
      {"bad tempo", Header(0, 1) + Track(Bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + kEnd), "bad tempo"},
      {"realtime byte", Header(0, 1) + Track(Bytes{0x00, 0xF8} + kEnd), "not allowed"},
  };
  for (const Case& c : cases) {
    Smf smf;
    std::string error;
    EXPECT_FALSE(ReadSmf(c.file.data(), c.file.size(), smf, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// Every cut and every single damaged byte of a valid file is either read or refused, never a crash.
TEST(SmfReader, SurvivesEveryTruncationAndDamagedByte) {
  // The file holds a tempo track and a second track with sysex, a note on and a running-status
  // note with velocity 0.
  Bytes file = Header(1, 2) + Track(Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20} + kEnd) +
               Track(Bytes{0x00, 0xF0, 0x03, 0x41, 0x10, 0xF7, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd);
  // Any cut shorter than the whole file ends inside a chunk or before the second track, so each
  // one must be refused with a reason.
  for (size_t n = 0; n < file.size(); ++n) {
    Smf smf;
    std::string error;
    EXPECT_FALSE(ReadSmf(file.data(), n, smf, &error)) << "cut at " << n;
    EXPECT_FALSE(error.empty());
  }
  for (size_t i = 0; i < file.size(); ++i) {
    // 0x7F is the largest data byte and 0x80 the smallest status byte. A damaged file may still
    // read, and only a refusal must come with a reason.
    for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      Bytes damaged = file;
      damaged[i] = value;
      Smf smf;
      std::string error;
      if (!ReadSmf(damaged.data(), damaged.size(), smf, &error)) {
        EXPECT_FALSE(error.empty()) << i;
      }
    }
  }
}

TEST(SmfReader, ReadsBackWhatTheWriterWrote) {
  Smf smf;
  smf.format = 1;
  smf.division = 480;
  MidiEvent tempo{0, 0xFF, kMetaTempo, {0x07, 0xA1, 0x20}};
  smf.tracks.push_back({{tempo}});
  smf.tracks.push_back({{MidiEvent{0, 0xF0, 0, {0x41, 0x10, 0xF7}}, MidiEvent{10, 0x90, 0, {60, 100}},
                         MidiEvent{200000, 0x80, 0, {60, 0}}}});
  Bytes bytes = WriteSmf(smf);
  Smf back;
  std::string error;
  ASSERT_TRUE(ReadSmf(bytes.data(), bytes.size(), back, &error)) << error;
  ASSERT_EQ(back.tracks.size(), 2u);
  EXPECT_EQ(back.division, 480);
  ASSERT_EQ(back.tracks[1].events.size(), 4u);  // the writer added the end of track
  // Tick 200000 follows one at 10, so the delta of 199990 needs a three-byte variable-length
  // number, which the writer must encode and the reader decode.
  EXPECT_EQ(back.tracks[1].events[2].tick, 200000u);
  EXPECT_EQ(back.tracks[1].events[0].data, (Bytes{0x41, 0x10, 0xF7}));
  EXPECT_EQ(back.tracks[1].events[3].meta, kMetaEndOfTrack);
}

}  // namespace
}  // namespace orun::test
