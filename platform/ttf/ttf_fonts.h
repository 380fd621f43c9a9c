#pragma once
// The UI font through SDL_ttf: one fixed-pitch Japanese gothic at the game's point sizes (96 pixels
// per inch). Needs no video subsystem, so the headless backend renders the same text as the window.
#include <memory>
#include <string>
#include <string_view>

#include "graphics/font.h"

namespace orun {

class TtfFonts : public FontRasterizer {
 public:
  // The font file the build was configured with.
  TtfFonts();
  // Any TrueType/OpenType file; throws std::runtime_error naming the file when it cannot be opened.
  explicit TtfFonts(std::string fontFile);
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  TextBitmap Render(const FontSpec& font, std::string_view utf8) override;
  int TextWidth(const FontSpec& font, std::string_view utf8) override;
  int LineHeight(const FontSpec& font) override;

  const std::string& FontFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orun
