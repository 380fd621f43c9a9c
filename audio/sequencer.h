#pragma once
// One time-ordered list of a file's events, every event at its sample time, and the exact end of
// the piece (its last event, end-of-track included).
#include <cstdint>
#include <vector>

#include "audio/smf.h"

namespace orun {

constexpr int kMusicRate = 44100;

struct SequencedEvent {
  uint64_t sample = 0;
  uint8_t status = 0;  // channel message or 0xF0 (sysex, `sysex` indexes Sequence::sysex)
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  uint32_t sysex = 0;
};

struct Sequence {
  std::vector<SequencedEvent> events;       // what the synthesizer plays
  std::vector<std::vector<uint8_t>> sysex;  // payloads without the F0 / F7 framing
  uint64_t endSample = 0;                   // the sample where the piece has played out
};

// Merges the tracks (ties keep track order, then file order) and turns ticks into samples with the
// tempo map; meta events are consumed here.
Sequence BuildSequence(const Smf& smf, int rate = kMusicRate);

}  // namespace orun
