#pragma once
// Texts are UTF-8 in memory and the Japanese code page (CP932) in files.
#include <cstddef>
#include <string>
#include <string_view>

namespace orun {

// Bytes of the code page to UTF-8; bytes that are not a valid character become U+FFFD.
std::string FromCp932(const std::string& bytes);
// UTF-8 to the code page; false when a character has no code-page form (it becomes '?').
bool ToCp932(const std::string& utf8, std::string& out);
std::string ToCp932(const std::string& utf8);
// A text in a code-page field of `bytes` bytes: as many whole characters as fit (a double-byte
// character is never split), then blanks.
std::string FitToCp932(const std::string& utf8, size_t bytes);
// Bytes of the UTF-8 sequence that `lead` opens: 1 for ASCII, and for a byte that opens none.
constexpr size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}
// Number of code points of a UTF-8 text.
size_t CharCount(const std::string& utf8);
// The first n code points of a UTF-8 text.
std::string FirstChars(const std::string& utf8, size_t n);
// UTF-8 to code points and back (a truncated sequence at the end counts as one byte each).
std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace orun
