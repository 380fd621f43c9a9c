#include "base/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace orun {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  // Converts `in`; on an invalid or unconvertible sequence, appends `bad` and skips `skip` bytes.
  bool Run(const std::string& in, std::string& out, const std::string& bad, bool skipUtf8Char) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    std::string buf(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buf.data();
      size_t dstLeft = buf.size();
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), buf.size() - dstLeft);
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      clean = false;
      out += bad;
      size_t skip = 1;
      if (skipUtf8Char) {
        unsigned char c = static_cast<unsigned char>(*src);
        skip = Utf8Length(c);
      }
      skip = std::min(skip, srcLeft);
      src += skip;
      srcLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return clean;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string FromCp932(const std::string& bytes) {
  Converter c("UTF-8", "CP932");
  std::string out;
  c.Run(bytes, out, "\xEF\xBF\xBD", false);
  return out;
}

bool ToCp932(const std::string& utf8, std::string& out) {
  Converter c("CP932", "UTF-8");
  out.clear();
  return c.Run(utf8, out, "?", true);
}

std::string ToCp932(const std::string& utf8) {
  std::string out;
  ToCp932(utf8, out);
  return out;
}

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
      if (count == n) return utf8.substr(0, i);
      ++count;
    }
  }
  return utf8;
}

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

std::string FitToCp932(const std::string& utf8, size_t bytes) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = Utf8Length(static_cast<unsigned char>(utf8[i]));
    std::string one = ToCp932(utf8.substr(i, len));
    if (out.size() + one.size() > bytes) break;
    out += one;
    i += len;
  }
  out.append(bytes - out.size(), ' ');
  return out;
}

}  // namespace orun
