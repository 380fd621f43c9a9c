#pragma once
// Text rasterisation. The game asks for its UI font (a fixed-pitch Japanese gothic) by point size
// at 96 pixels per inch; the desktop layer supplies the rasteriser.
#include <string_view>

#include "graphics/surface.h"

namespace orun {

struct FontSpec {
  int points = 12;
  bool bold = true;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // The coverage mask of a one-line UTF-8 text; height is the font's line height.
  virtual TextBitmap Render(const FontSpec& font, std::string_view utf8) = 0;
  virtual int TextWidth(const FontSpec& font, std::string_view utf8) = 0;
  virtual int LineHeight(const FontSpec& font) = 0;
};

}  // namespace orun
