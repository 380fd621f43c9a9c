/*
 * Writes a 44-byte PCM WAV header, 16-bit stereo at 44100 Hz, followed by each sample as two
 * little-endian bytes.
 */
#include "tools/wav_file.h"

#include <string_view>

#include "base/files.h"

namespace orun {

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size counts what follows it: 36 header bytes plus data, so 88200 samples give 176400
  // data bytes and 176436.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  tag("data");
  u32(bytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return WriteWhole(path, std::string_view(reinterpret_cast<const char*>(w.data()), w.size()));
}


}  // namespace orun
