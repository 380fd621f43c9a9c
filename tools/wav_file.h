#pragma once
// 16-bit stereo WAV files of what the music player rendered.
#include <cstdint>
#include <string>
#include <vector>

namespace orun {

// Interleaved stereo samples at 44100 Hz; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace orun
