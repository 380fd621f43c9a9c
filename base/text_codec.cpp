/*
 * Converts between code page 932 bytes and UTF-8, and counts, cuts and fits UTF-8 text. Decoding
 * looks a byte pair up in the two-dimensional table indexed by lead and trail byte; encoding
 * binary-searches the code list, which must be sorted by character. Undecodable bytes become
 * U+FFFD; characters the code page lacks become '?'.
 */
#include "base/text_codec.h"

#include <algorithm>

#include "base/cp932_tables.h"

namespace orun {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Encodes one character through EncodeUtf8.
void AppendUtf8(std::string& out, char32_t c) { out += EncodeUtf8(std::u32string_view(&c, 1)); }

// The character the code page's bytes at `i` stand for, and how many bytes it takes; false for
// bytes that stand for none (the caller skips one byte).
bool DecodeCp932(const std::string& bytes, size_t i, char32_t& c, size_t& used) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  used = 1;
  if (b < 0x80) {
    c = b;
    return true;
  }
  // 0xA1 maps to U+FF61 and 0xDF to U+FF9F; 0x80, 0xA0 and 0xFD-0xFF fail here or below.
  if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
    c = 0xFF61 + (b - 0xA1);
    return true;
  }
  // A lead byte that is the last byte of the input fails.
  if (b < 0x81 || b > 0xFC || i + 1 >= bytes.size()) return false;
  unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
  if (t < 0x40 || t > 0xFC) return false;
  // Bytes 0x81 0x40 read entry [0][0]; a zero entry means the pair is unassigned, and since the
  // caller then skips only the lead byte, the trail byte is decoded again on its own.
  c = kCp932Pairs[b - 0x81][t - 0x40];
  used = 2;
  return c != 0;
}

// The character of the UTF-8 sequence at `i` of `len` bytes; false for a sequence that is cut
// short, overlong, a surrogate or past U+10FFFF.
bool DecodeUtf8Strict(const std::string& s, size_t i, size_t len, char32_t& c) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  // A length of one is valid only for an ASCII byte.
  if (len == 1) {
    c = lead;
    return lead < 0x80;
  }
  if (i + len > s.size() || lead > 0xF4) return false;
  // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  c = lead & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) {
    unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms fall under the least value for their length: C0 80 assembles to 0, below 0x80,
  // and fails.
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kLeast[len] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Null when `c` is not in the list; lower_bound needs the list sorted by character.
const Cp932Code* FindCode(char32_t c) {
  const Cp932Code* end = kCp932Codes + kCp932CodeCount;
  const Cp932Code* it =
      std::lower_bound(kCp932Codes, end, c, [](const Cp932Code& e, char32_t v) { return e.character < v; });
  return it != end && it->character == c ? it : nullptr;
}

}  // namespace

std::string FromCp932(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    size_t used = 1;
    if (DecodeCp932(bytes, i, c, used)) {
      AppendUtf8(out, c);
      i += used;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

bool ToCp932(const std::string& utf8, std::string& out) {
  out.clear();
  bool clean = true;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = Utf8Length(static_cast<unsigned char>(utf8[i]));
    char32_t c = 0;
    if (DecodeUtf8Strict(utf8, i, len, c)) {
      if (c < 0x80) {
        out += static_cast<char>(c);
        i += len;
        continue;
      }
      // The language tags have no place in the code page and are dropped, not refused.
      if (c >= 0xE0000 && c <= 0xE007F) {
        i += len;
        continue;
      }
      if (const Cp932Code* code = FindCode(c)) {
        // A code above 0xFF is written lead byte first, then trail; a single-byte code such as
        // half-width katakana is written as one byte.
        if (code->code > 0xFF) out += static_cast<char>(code->code >> 8);
        out += static_cast<char>(code->code & 0xFF);
        i += len;
        continue;
      }
    }
    clean = false;
    out += '?';
    // One '?' takes the place of the sequence's bytes, never reaching past the end, so a sequence
    // cut short at the end closes the loop.
    i += std::min(len, utf8.size() - i);
  }
  return clean;
}

std::string ToCp932(const std::string& utf8) {
  std::string out;
  ToCp932(utf8, out);
  return out;
}

// Counts every byte that is not a continuation byte, so each stray byte counts as one character.
size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string FirstChars(const std::string& utf8, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // Cuts just before the lead byte of character n+1: "aあb" with n 2 gives "aあ", and n 0 gives
      // "".
      if (count == n) return utf8.substr(0, i);
      ++count;
    }
  }
  return utf8;
}

// Nothing is checked: continuation bits are joined as they come, and a sequence cut off by the end
// is taken as single bytes.
std::u32string DecodeUtf8(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t len = Utf8Length(c);
    if (i + len > utf8.size()) len = 1;
    char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Encodes each value by its range alone; surrogates are not refused.
std::string EncodeUtf8(std::u32string_view text) {
  std::string s;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return s;
}

// Converts one UTF-8 sequence at a time, so a double-byte character is never split, and stops at
// the first one that does not fit. For 3 bytes and "あい", あ takes 2 bytes, い would make 4, so one
// space pads it to "あ ". An unconvertible character takes one byte as '?'.
std::string FitToCp932(const std::string& utf8, size_t bytes) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = Utf8Length(static_cast<unsigned char>(utf8[i]));
    std::string one = ToCp932(utf8.substr(i, len));
    if (out.size() + one.size() > bytes) break;
    out += one;
    i += len;
  }
  // Since `out` never exceeds `bytes`, the padding brings the result to exactly `bytes` bytes.
  out.append(bytes - out.size(), ' ');
  return out;
}

}  // namespace orun
