#pragma once
// The tables of the Japanese code page (CP932) that base/text_codec converts with.
#include <cstddef>
#include <cstdint>

namespace orun {

constexpr int kCp932Leads = 0xFC - 0x81 + 1;   // lead bytes 0x81-0xFC
constexpr int kCp932Trails = 0xFC - 0x40 + 1;  // trail bytes 0x40-0xFC
constexpr size_t kCp932CodeCount = 9278;

struct Cp932Code {
  uint16_t character;
  uint16_t code;  // one byte below 0x100, else lead and trail
};

extern const uint16_t kCp932Pairs[kCp932Leads][kCp932Trails];
extern const Cp932Code kCp932Codes[kCp932CodeCount];

}  // namespace orun
