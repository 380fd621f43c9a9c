#include "audio/sequencer.h"

#include <algorithm>

namespace orun {

namespace {

struct Ref {
  uint32_t tick;
  size_t track;
  size_t index;
};

}  // namespace

Sequence BuildSequence(const Smf& smf, int rate) {
  std::vector<Ref> refs;
  for (size_t t = 0; t < smf.tracks.size(); ++t)
    for (size_t i = 0; i < smf.tracks[t].events.size(); ++i) refs.push_back({smf.tracks[t].events[i].tick, t, i});
  std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.tick < b.tick; });

  // Time is kept exactly as microseconds x ticks-per-quarter (or as ticks over a SMPTE rate), so a
  // long piece does not drift by rounding.
  const bool smpte = smf.division & 0x8000;
  const unsigned __int128 ticksPerUnit =
      smpte ? static_cast<unsigned>(-static_cast<int8_t>(smf.division >> 8)) * (smf.division & 0xFF) : smf.division;
  Sequence seq;
  if (ticksPerUnit == 0) return seq;  // the reader refuses such a file; a hand-made one plays nothing
  unsigned __int128 elapsed = 0;      // µs·division (tempo time) or ticks (SMPTE)
  uint32_t tempo = 500000;
  uint32_t lastTick = 0;
  auto toSample = [&](unsigned __int128 e) -> uint64_t {
    return smpte ? static_cast<uint64_t>(e * rate / ticksPerUnit)
                 : static_cast<uint64_t>(e * rate / (ticksPerUnit * 1000000u));
  };

  for (const Ref& ref : refs) {
    const MidiEvent& e = smf.tracks[ref.track].events[ref.index];
    elapsed += static_cast<unsigned __int128>(e.tick - lastTick) * (smpte ? 1u : tempo);
    lastTick = e.tick;
    uint64_t sample = toSample(elapsed);
    seq.endSample = std::max(seq.endSample, sample);
    if (e.status == 0xFF) {
      if (e.meta == kMetaTempo && e.data.size() == 3) tempo = e.data[0] << 16 | e.data[1] << 8 | e.data[2];
      continue;
    }
    SequencedEvent s;
    s.sample = sample;
    if (e.status == 0xF0 || e.status == 0xF7) {
      // An F7 escape carries raw bytes; only a whole F0 message means something to the synthesizer.
      if (e.status == 0xF7) continue;
      std::vector<uint8_t> body = e.data;
      if (!body.empty() && body.back() == 0xF7) body.pop_back();
      s.status = 0xF0;
      s.sysex = static_cast<uint32_t>(seq.sysex.size());
      seq.sysex.push_back(std::move(body));
    } else {
      s.status = e.status;
      s.data1 = e.data.size() > 0 ? e.data[0] : 0;
      s.data2 = e.data.size() > 1 ? e.data[1] : 0;
    }
    seq.events.push_back(s);
  }
  return seq;
}

}  // namespace orun
