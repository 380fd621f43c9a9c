#pragma once
// A 32-bit pixel buffer with the raster operations every frame of the game is composed with.
// Pixels are 0x00RRGGBB. All copies and primitives are clipped to both surfaces.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orun {

using Pixel = uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) | static_cast<Pixel>(b & 255);
}
constexpr int Red(Pixel p) { return static_cast<int>((p >> 16) & 255); }
constexpr int Green(Pixel p) { return static_cast<int>((p >> 8) & 255); }
constexpr int Blue(Pixel p) { return static_cast<int>(p & 255); }

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

// Raster operations of rectangle copies: D = destination, S = source.
enum class Rop {
  SrcCopy,     // S
  SrcAnd,      // D & S
  SrcPaint,    // D | S
  SrcInvert,   // D ^ S
  MergePaint,  // D | ~S
  NotSrcCopy,  // ~S
  DstInvert,   // ~D
};

// Pen mixing for lines and shapes: plain colour, or XOR with what is there.
enum class PenMode { Copy, Xor };

// An 8-bit coverage mask of rendered text (see graphics/font.h).
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height, 0 = background, 255 = full ink
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // New size; the overlapping top-left part is kept, the rest is filled.
  void Resize(int width, int height, Pixel fill = kBlack);
  void Clear(Pixel colour);

  Pixel Get(int x, int y) const;  // 0 outside
  void Set(int x, int y, Pixel colour, PenMode mode = PenMode::Copy);
  // Writable access counts as a change.
  Pixel* Row(int y) {
    Touch();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  std::vector<Pixel>& Pixels() {
    Touch();
    return pixels_;
  }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  // Changes with every drawing on the surface and travels with its content when it is copied:
  // two surfaces with the same version hold the same pixels.
  uint64_t Version() const { return version_; }

  // Rectangle copy from src (sx, sy, w, h) to (dx, dy) with a raster operation.
  void BitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop = Rop::SrcCopy);
  // Nearest-neighbour stretch (colour-on-colour: no blending). A negative dw or dh mirrors.
  void StretchBlt(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
                  Rop rop = Rop::SrcCopy);

  void FillRect(int x, int y, int w, int h, Pixel colour, PenMode mode = PenMode::Copy);
  // Straight line from (x0, y0) to (x1, y1), both ends included, `width` pixels thick.
  void Line(int x0, int y0, int x1, int y1, Pixel colour, int width = 1, PenMode mode = PenMode::Copy);
  // Outline of the box with corners (x0, y0) and (x1, y1), both included.
  void Box(int x0, int y0, int x1, int y1, Pixel colour, int width = 1, PenMode mode = PenMode::Copy);
  // Ellipse of radius r around (cx, cy). aspect = height / width: below 1 the width is 2r,
  // above 1 the height is 2r. Filled uses fill for the inside and colour for the outline.
  void Circle(int cx, int cy, int r, Pixel colour, double aspect = 1.0, int width = 1, PenMode mode = PenMode::Copy);
  void FilledCircle(int cx, int cy, int r, Pixel colour, Pixel fill, double aspect = 1.0);

  // Ink rendered text at (x, y) (top-left of the text box) in colour, blending by coverage.
  void DrawText(int x, int y, const TextBitmap& text, Pixel colour);

  bool operator==(const Surface& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
  }

 private:
  void Touch();
  // Row access for the drawing code itself, which marks the change once per operation.
  Pixel* RawRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  uint64_t version_ = 0;
};

}  // namespace orun
