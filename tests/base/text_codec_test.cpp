// The code page converts as the desktop's iconv does, byte for byte: every character both ways,
// and broken input handled the same (a replacement character for bytes that stand for none, "?"
// for a character the code page lacks or a broken UTF-8 sequence).
#include "base/text_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

namespace orun {
namespace {

// The conversion as iconv makes it, with the codec's rules for what it cannot convert.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(cd_); }
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  bool Run(const std::string& in, std::string& out, const std::string& bad, bool skipUtf8Char) {
    out.clear();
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
      if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
      clean = false;
      out += bad;
      size_t skip = skipUtf8Char ? Utf8Length(static_cast<unsigned char>(*src)) : 1;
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

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST(TextCodec, EveryOneAndTwoByteSequenceReadsAsIconvReadsIt) {
  Iconv reference("UTF-8", "CP932");
  ASSERT_TRUE(reference.Ok());
  std::string want;
  for (int a = 0; a < 256; ++a) {
    reference.Run(Bytes({a}), want, "\xEF\xBF\xBD", false);
    ASSERT_EQ(FromCp932(Bytes({a})), want) << std::hex << a;
    for (int b = 0; b < 256; ++b) {
      std::string in = Bytes({a, b});
      reference.Run(in, want, "\xEF\xBF\xBD", false);
      ASSERT_EQ(FromCp932(in), want) << std::hex << a << " " << b;
    }
  }
}

TEST(TextCodec, EveryCharacterIsWrittenAsIconvWritesIt) {
  Iconv reference("CP932", "UTF-8");
  ASSERT_TRUE(reference.Ok());
  std::string want, got;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string in = EncodeUtf8(std::u32string_view(&c, 1));
    bool wantClean = reference.Run(in, want, "?", true);
    bool gotClean = ToCp932(in, got);
    ASSERT_EQ(got, want) << std::hex << static_cast<uint32_t>(c);
    ASSERT_EQ(gotClean, wantClean) << std::hex << static_cast<uint32_t>(c);
  }
}

// Texts of random bytes, weighted towards lead bytes, cut and broken sequences: both directions
// give what iconv gives, in the same places.
TEST(TextCodec, BrokenInputIsHandledAsIconvHandlesIt) {
  Iconv fromPage("UTF-8", "CP932");
  Iconv toPage("CP932", "UTF-8");
  std::mt19937 rng(932);
  const int kinds[] = {0x41, 0x82, 0x88, 0xE0, 0xFC, 0xA5, 0x80, 0xC3, 0xE3, 0xF0, 0xF4, 0xF8, 0xED, 0xC0, 0x0A};
  std::string want, got;
  for (int n = 0; n < 20000; ++n) {
    std::string in;
    int len = 1 + static_cast<int>(rng() % 7);
    for (int k = 0; k < len; ++k) {
      in += static_cast<char>(rng() % 3 == 0 ? kinds[rng() % std::size(kinds)] : static_cast<int>(rng() % 256));
    }
    fromPage.Run(in, want, "\xEF\xBF\xBD", false);
    ASSERT_EQ(FromCp932(in), want) << testing::PrintToString(in);
    bool wantClean = toPage.Run(in, want, "?", true);
    bool gotClean = ToCp932(in, got);
    ASSERT_EQ(got, want) << testing::PrintToString(in);
    ASSERT_EQ(gotClean, wantClean) << testing::PrintToString(in);
  }
}

TEST(TextCodec, ATextRoundTripsAndTheYenSignIsTheBackslash) {
  const std::string text = "ミルファーン①～「ｶﾀｶﾅ」ABC";
  std::string bytes;
  ASSERT_TRUE(ToCp932(text, bytes));
  EXPECT_EQ(FromCp932(bytes), text);
  EXPECT_EQ(ToCp932("¥"), "\\");
  std::string out;
  EXPECT_FALSE(ToCp932("한", out));
  EXPECT_EQ(out, "?");
  EXPECT_EQ(FromCp932(Bytes({0x82})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orun
