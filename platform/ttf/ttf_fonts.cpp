#include "platform/ttf/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifndef ORUN_FONT_FILE
#error "ORUN_FONT_FILE must name the UI font file"
#endif

namespace orun {
namespace {

// Sizes outside this range are not text the game draws; clamping keeps bad values from asking
// FreeType for absurd glyph bitmaps.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 200;
constexpr unsigned kDpi = 96;

std::string OpenError(const std::string& file) {
  return "フォントファイルを開けません: " + file + " (" + TTF_GetError() + ")";
}

// The columns of `text` that hold an ellipsis (… or ‥). Their dots are two pixels high at the
// game's sizes: struck twice they grow wider than high and a run of them reads as a dashed line,
// so bold leaves them single.
std::vector<bool> DotColumns(TTF_Font* font, const std::string& text, int width) {
  std::vector<bool> dots(static_cast<size_t>(width), false);
  for (size_t at = 0; (at = text.find("\xE2\x80", at)) != std::string::npos; at += 3) {
    if (at + 2 >= text.size() || (text[at + 2] != '\xA6' && text[at + 2] != '\xA5')) continue;
    int from = 0, to = 0, h = 0;
    if (TTF_SizeUTF8(font, text.substr(0, at).c_str(), &from, &h) != 0) continue;
    if (TTF_SizeUTF8(font, text.substr(0, at + 3).c_str(), &to, &h) != 0) continue;
    for (int x = std::max(0, from); x < std::min(to, width); ++x) dots[static_cast<size_t>(x)] = true;
  }
  return dots;
}

}  // namespace

struct TtfFonts::Impl {
  std::string file;
  bool ttfStarted = false;
  struct Entry {
    FontSpec desc;
    TTF_Font* font;
  };
  std::vector<Entry> fonts;

  ~Impl() {
    for (auto& entry : fonts) TTF_CloseFont(entry.font);
    if (ttfStarted) TTF_Quit();
  }

  TTF_Font* Get(const FontSpec& requested) {
    FontSpec desc = requested;
    desc.points = std::clamp(desc.points, kMinPoints, kMaxPoints);
    for (auto& entry : fonts) {
      if (entry.desc == desc) return entry.font;
    }
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), desc.points, kDpi, kDpi);
    if (font == nullptr) throw std::runtime_error(OpenError(file));
    // Bold is struck twice, one pixel apart (see Render), not FreeType's emboldening, which at
    // the game's small sizes fills the counters of dense letters such as m, M and G.
    int style = TTF_STYLE_NORMAL;
    if (desc.underline) style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(font, style);
    fonts.push_back({desc, font});
    return font;
  }
};

TtfFonts::TtfFonts() : TtfFonts(std::string(ORUN_FONT_FILE)) {}

TtfFonts::TtfFonts(std::string fontFile) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(fontFile);
  // TTF_Init counts its callers, so the window backend and tests may each hold one.
  if (TTF_Init() != 0) {
    throw std::runtime_error(std::string("フォント描画を初期化できません: ") + TTF_GetError());
  }
  impl_->ttfStarted = true;
  // Open the common size now: a missing or broken font file shows up at start, not mid-game.
  impl_->Get(FontSpec{});
}

TtfFonts::~TtfFonts() = default;

const std::string& TtfFonts::FontFile() const { return impl_->file; }

TextBitmap TtfFonts::Render(const FontSpec& font, std::string_view utf8) {
  TTF_Font* ttf = impl_->Get(font);
  TextBitmap bitmap;
  bitmap.height = TTF_FontHeight(ttf);
  if (utf8.empty()) return bitmap;

  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return bitmap;  // nothing drawable (for example only a NUL)
  SDL_Surface* argb = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) return bitmap;
  }
  const int strike = font.bold ? 1 : 0;
  const std::vector<bool> dots = strike ? DotColumns(ttf, text, argb->w) : std::vector<bool>();
  bitmap.width = argb->w + strike;
  bitmap.height = std::max(bitmap.height, argb->h);
  bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    uint8_t* out = bitmap.alpha.data() + static_cast<size_t>(y) * bitmap.width;
    // The second strike adds its coverage to the first, so a thin stem's two half-covered
    // columns come out as one solid one.
    for (int x = 0; x < argb->w; ++x) {
      const int a = static_cast<int>(row[x] >> 24);
      const int strikes = strike && !dots[static_cast<size_t>(x)] ? strike : 0;
      for (int s = 0; s <= strikes; ++s) out[x + s] = static_cast<uint8_t>(std::min(255, out[x + s] + a));
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return bitmap;
}

int TtfFonts::TextWidth(const FontSpec& font, std::string_view utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* ttf = impl_->Get(font);
  const std::string text(utf8);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(ttf, text.c_str(), &w, &h) != 0) return 0;
  return w + (font.bold ? 1 : 0);
}

int TtfFonts::LineHeight(const FontSpec& font) { return TTF_FontHeight(impl_->Get(font)); }

}  // namespace orun
