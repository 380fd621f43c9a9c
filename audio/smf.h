#pragma once
// Standard MIDI Files (format 0 and 1): a strict reader that explains what is wrong with a bad
// file, and a writer for the music compiler.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orun {

struct MidiEvent {
  uint32_t tick = 0;   // absolute, from the start of its track
  uint8_t status = 0;  // 0x80..0xEF channel message, 0xF0 / 0xF7 sysex, 0xFF meta
  uint8_t meta = 0;    // meta type when status is 0xFF
  // Channel message: its 1 or 2 data bytes. Sysex 0xF0: the bytes after F0 (ending in F7).
  // Sysex escape 0xF7: the raw bytes. Meta: the meta data.
  std::vector<uint8_t> data;
};

constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTrackName = 0x03;
constexpr uint8_t kMetaTimeSignature = 0x58;

struct SmfTrack {
  std::vector<MidiEvent> events;  // ends with the end-of-track meta event
};

struct Smf {
  int format = 1;
  // Ticks per quarter note when positive; SMPTE timing (-fps in the high byte) when the raw
  // 16-bit value has its top bit set.
  uint16_t division = 480;
  std::vector<SmfTrack> tracks;
};

// The largest file we accept: our pieces are a few kilobytes.
constexpr size_t kSmfMaxFileSize = 16u << 20;

// Parses `size` bytes; on failure returns false and sets `error` to a short English reason.
bool ReadSmf(const uint8_t* bytes, size_t size, Smf& out, std::string* error = nullptr);
bool ReadSmfFile(const std::string& path, Smf& out, std::string* error = nullptr);

// Serialises a file. Each track gets an end-of-track event if it has none.
std::vector<uint8_t> WriteSmf(const Smf& smf);

}  // namespace orun
