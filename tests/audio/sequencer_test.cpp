// Merging tracks and turning ticks into exact sample times through tempo changes.
#include "audio/sequencer.h"

#include <gtest/gtest.h>

namespace orun::test {
namespace {

MidiEvent Tempo(uint32_t tick, uint32_t us) {
  return {tick, 0xFF, kMetaTempo, {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}};
}
MidiEvent End(uint32_t tick) {
  return {tick, 0xFF, kMetaEndOfTrack, {}};
}
MidiEvent On(uint32_t tick, uint8_t key) {
  return {tick, 0x90, 0, {key, 100}};
}
MidiEvent Off(uint32_t tick, uint8_t key) {
  return {tick, 0x80, 0, {key, 0}};
}

TEST(Sequencer, TempoChangesMoveLaterEventsAndTheEnd) {
  Smf smf;
  smf.division = 96;
  // 120 bpm for one quarter (0.5 s), then 240 bpm: two more quarters last 0.5 s.
  smf.tracks.push_back({{Tempo(0, 500000), Tempo(96, 250000), End(96)}});
  smf.tracks.push_back({{On(0, 60), Off(96, 60), On(96, 62), Off(144, 62), On(192, 64), Off(288, 64), End(288)}});
  Sequence seq = BuildSequence(smf);
  std::vector<uint64_t> samples;
  for (const SequencedEvent& e : seq.events) samples.push_back(e.sample);
  EXPECT_EQ(samples, (std::vector<uint64_t>{0, 22050, 22050, 27562, 33075, 44100}));
  EXPECT_EQ(seq.endSample, 44100u);
}

TEST(Sequencer, EndIsTheLastEventEvenWhenItIsATrailingEndOfTrack) {
  Smf smf;
  smf.division = 480;
  smf.tracks.push_back({{On(0, 60), Off(480, 60), End(1920)}});  // a bar with a rest at its end
  Sequence seq = BuildSequence(smf);
  EXPECT_EQ(seq.endSample, 88200u);  // four quarters at the default 120 bpm
}

TEST(Sequencer, SimultaneousEventsKeepTrackThenFileOrder) {
  Smf smf;
  smf.division = 96;
  smf.tracks.push_back({{MidiEvent{0, 0xF0, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}}, End(0)}});
  smf.tracks.push_back({{MidiEvent{0, 0xC0, 0, {5}}, On(0, 60), Off(10, 60), End(10)}});
  Sequence seq = BuildSequence(smf);
  ASSERT_EQ(seq.events.size(), 4u);
  EXPECT_EQ(seq.events[0].status, 0xF0);  // the reset comes before the program it would undo
  EXPECT_EQ(seq.sysex[seq.events[0].sysex], (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
  EXPECT_EQ(seq.events[1].status, 0xC0);
  EXPECT_EQ(seq.events[2].status, 0x90);
}

TEST(Sequencer, SmpteTimingCountsTicksPerSecond) {
  Smf smf;
  smf.division = static_cast<uint16_t>((-25 & 0xFF) << 8 | 40);  // 25 fps x 40 = 1000 ticks a second
  smf.tracks.push_back({{On(0, 60), Off(500, 60), End(1000)}});
  Sequence seq = BuildSequence(smf);
  EXPECT_EQ(seq.events[1].sample, 22050u);
  EXPECT_EQ(seq.endSample, 44100u);
}

}  // namespace
}  // namespace orun::test
