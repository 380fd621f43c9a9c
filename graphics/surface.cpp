#include "graphics/surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace orun {

namespace {

constexpr Pixel kColourBits = 0x00FFFFFF;  // inverting ops must keep the unused top byte clear
constexpr int kMaxPenWidth = 1024;          // wider pens are nonsense input; they draw this wide

template <Rop R>
inline Pixel Apply(Pixel d, Pixel s) {
  if constexpr (R == Rop::SrcCopy) return s;
  if constexpr (R == Rop::SrcAnd) return d & s;
  if constexpr (R == Rop::SrcPaint) return d | s;
  if constexpr (R == Rop::SrcInvert) return d ^ s;
  if constexpr (R == Rop::MergePaint) return d | (~s & kColourBits);
  if constexpr (R == Rop::NotSrcCopy) return ~s & kColourBits;
  if constexpr (R == Rop::DstInvert) return ~d & kColourBits;
  return d;
}

// One row of a rectangle copy. The rows never alias: same-surface copies go through a scratch row.
// Chunks of a fixed length let the compiler vectorise the loop at -O2.
template <Rop R>
void RopRow(Pixel* __restrict d, const Pixel* __restrict s, int n) {
  if constexpr (R == Rop::SrcCopy) {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(Pixel));
  } else {
    constexpr int kChunk = 8;
    int i = 0;
    for (; i + kChunk <= n; i += kChunk) {
      for (int k = 0; k < kChunk; ++k) d[i + k] = Apply<R>(d[i + k], s[i + k]);
    }
    for (; i < n; ++i) d[i] = Apply<R>(d[i], s[i]);
  }
}

// XOR of a row with one colour: the XOR pen, and DSTINVERT as XOR with white.
void XorRow(Pixel* d, long long n, Pixel colour) {
  constexpr int kChunk = 8;
  long long i = 0;
  for (; i + kChunk <= n; i += kChunk) {
    for (int k = 0; k < kChunk; ++k) d[i + k] ^= colour;
  }
  for (; i < n; ++i) d[i] ^= colour;
}

// One row of a stretched copy: dest column i takes source column xmap[i].
template <Rop R>
void StretchRow(Pixel* __restrict d, const Pixel* __restrict s, const int* __restrict xmap, int n) {
  for (int i = 0; i < n; ++i) d[i] = Apply<R>(d[i], s[xmap[i]]);
}

// The common double-size copy: every source pixel twice, the first possibly cut by clipping.
void DoubleRow(Pixel* __restrict d, const Pixel* __restrict s, const int* xmap, int n) {
  const Pixel* sp = s + xmap[0];
  int i = 0;
  if (n >= 2 && xmap[1] != xmap[0]) d[i++] = *sp++;
  for (; i + 8 <= n; i += 8, sp += 4) {
    for (int k = 0; k < 4; ++k) {
      d[i + 2 * k] = sp[k];
      d[i + 2 * k + 1] = sp[k];
    }
  }
  for (; i + 1 < n; i += 2) {
    const Pixel v = *sp++;
    d[i] = v;
    d[i + 1] = v;
  }
  if (i < n) d[i] = *sp;
}

template <typename F>
decltype(auto) DispatchRop(Rop rop, F&& f) {
  switch (rop) {
    case Rop::SrcAnd: return f.template operator()<Rop::SrcAnd>();
    case Rop::SrcPaint: return f.template operator()<Rop::SrcPaint>();
    case Rop::SrcInvert: return f.template operator()<Rop::SrcInvert>();
    case Rop::MergePaint: return f.template operator()<Rop::MergePaint>();
    case Rop::NotSrcCopy: return f.template operator()<Rop::NotSrcCopy>();
    case Rop::DstInvert: return f.template operator()<Rop::DstInvert>();
    case Rop::SrcCopy: break;
  }
  return f.template operator()<Rop::SrcCopy>();
}

// Clips the span [a, a + n) to [0, limit), moving the paired coordinate b by the same amount.
// 64-bit so that wild coordinates cannot overflow.
void ClipSpan(long long& a, long long& b, long long& n, long long limit) {
  if (a < 0) {
    b -= a;
    n += a;
    a = 0;
  }
  if (a + n > limit) n = limit - a;
}

// Span of a pen of `width` pixels: offsets lo..hi around the centre pixel (width 2 covers 0..1).
struct PenExtent {
  int lo;
  int hi;
};
PenExtent PenOf(int width) {
  width = std::clamp(width, 1, kMaxPenWidth);
  return {-(width - 1) / 2, width / 2};
}

// Horizontal spans [left, right] per row, filled once each, so an XOR pen touches every pixel once.
struct SpanRows {
  int top = 0;  // surface row of spans[0]
  std::vector<int> left, right;

  SpanRows(int firstRow, int lastRow) : top(firstRow) {
    int n = std::max(0, lastRow - firstRow + 1);
    left.assign(n, 0);
    right.assign(n, -1);
  }
  void Add(int y, int l, int r) {
    int i = y - top;
    if (i < 0 || i >= static_cast<int>(left.size()) || l > r) return;
    if (left[i] > right[i]) {
      left[i] = l;
      right[i] = r;
    } else {
      left[i] = std::min(left[i], l);
      right[i] = std::max(right[i], r);
    }
  }
};

// A filled ellipse with half-axes a (x) and b (y): half-width of row dy, or -1 outside. Half a
// pixel is added to both axes so the outline has no lone pixels at its four extremes.
int EllipseHalfWidth(double a, double b, long long dy) {
  if (a < 0 || b < 0) return -1;
  const double ra = a + 0.5, rb = b + 0.5;
  const double ady = std::fabs(static_cast<double>(dy));
  if (ady > rb) return -1;
  const double t = ady / rb;
  return static_cast<int>(std::min(std::floor(ra * std::sqrt(std::max(0.0, 1.0 - t * t))), 1e9));
}

// Inside pixels of a filled ellipse that have all four neighbours inside too: what is left of the
// ellipse once its one-pixel outline is taken away. Returns false for an empty row.
bool EllipseInterior(double a, double b, long long dy, int& l, int& r) {
  int hw = EllipseHalfWidth(a, b, dy);
  int up = EllipseHalfWidth(a, b, dy - 1);
  int down = EllipseHalfWidth(a, b, dy + 1);
  if (hw < 0 || up < 0 || down < 0) return false;
  int inner = std::min({hw - 1, up, down});
  if (inner < 0) return false;
  l = -inner;
  r = inner;
  return true;
}

// Half-axes (x, y) of a circle of radius r, as the BASIC CIRCLE statement reads aspect = height /
// width: r is the longer one. Rounded to whole pixels, since a half pixel would leave a lone pixel at
// each end of an axis. A nonsense aspect draws a circle.
std::pair<double, double> HalfAxes(int r, double aspect) {
  if (!std::isfinite(aspect) || aspect <= 0) aspect = 1.0;
  return {std::round(aspect < 1 ? r : r / aspect), std::round(aspect < 1 ? r * aspect : r)};
}

}  // namespace

namespace {
std::atomic<uint64_t> lastVersion{0};
}  // namespace

void Surface::Touch() { version_ = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1; }

Surface::Surface(int width, int height, Pixel fill) { Resize(width, height, fill); }

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), version_(other.version_) {
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.Touch();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  version_ = other.version_;
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.Touch();
  return *this;
}

void Surface::Resize(int width, int height, Pixel fill) {
  Touch();
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == 0 || height == 0) width = height = 0;
  std::vector<Pixel> pixels(static_cast<size_t>(width) * height, fill);
  int keepW = std::min(width, width_);
  int keepH = std::min(height, height_);
  for (int y = 0; y < keepH; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width, RawRow(y), static_cast<size_t>(keepW) * sizeof(Pixel));
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
}

void Surface::Clear(Pixel colour) {
  Touch();
  if (pixels_.empty()) return;
  // One row by hand, then ever larger copies of what is filled: memcpy speed for any colour.
  const size_t total = pixels_.size();
  size_t done = std::min(total, static_cast<size_t>(width_));
  std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(done), colour);
  while (done < total) {
    size_t chunk = std::min(done, total - done);
    std::memcpy(pixels_.data() + done, pixels_.data(), chunk * sizeof(Pixel));
    done += chunk;
  }
}

Pixel Surface::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Surface::Set(int x, int y, Pixel colour, PenMode mode) {
  Touch();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Pixel& p = pixels_[static_cast<size_t>(y) * width_ + x];
  p = mode == PenMode::Xor ? (p ^ colour) : colour;
}

void Surface::BitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  Touch();
  long long x = dx, y = dy, cw = w, ch = h, srcX = sx, srcY = sy;
  if (cw <= 0 || ch <= 0) return;
  const bool usesSource = rop != Rop::DstInvert;
  if (usesSource) {
    ClipSpan(srcX, x, cw, src.width_);
    ClipSpan(srcY, y, ch, src.height_);
  }
  ClipSpan(x, srcX, cw, width_);
  ClipSpan(y, srcY, ch, height_);
  if (cw <= 0 || ch <= 0) return;
  const int n = static_cast<int>(cw);
  const int rows = static_cast<int>(ch);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);

  if (!usesSource) {
    for (int r = 0; r < rows; ++r) XorRow(RawRow(y0 + r) + x0, n, kColourBits);
    return;
  }

  const int sx0 = static_cast<int>(srcX), sy0 = static_cast<int>(srcY);
  const bool same = &src == this;
  // On one surface, a copy downwards must run bottom-up so it reads rows before it overwrites them.
  const bool bottomUp = same && y0 > sy0;
  std::vector<Pixel> scratch;
  if (same && rop != Rop::SrcCopy) scratch.resize(n);

  DispatchRop(rop, [&]<Rop R>() {
    for (int k = 0; k < rows; ++k) {
      int r = bottomUp ? rows - 1 - k : k;
      Pixel* d = RawRow(y0 + r) + x0;
      const Pixel* s = src.Row(sy0 + r) + sx0;
      if constexpr (R == Rop::SrcCopy) {
        // memmove: on one surface the rows may overlap sideways.
        std::memmove(d, s, static_cast<size_t>(n) * sizeof(Pixel));
      } else if (!same) {
        RopRow<R>(d, s, n);
      } else {
        std::memcpy(scratch.data(), s, static_cast<size_t>(n) * sizeof(Pixel));
        RopRow<R>(d, scratch.data(), n);
      }
    }
  });
}

// A negative extent follows the desktop convention: the rectangle runs from the given edge leftwards
// (upwards), so dw = -40 at dx = 79 covers columns 40..79. When exactly one of dw and sw is negative
// the picture is mirrored. Each destination pixel samples the source at its own centre.
void Surface::StretchBlt(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
                         Rop rop) {
  Touch();
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  if (&src == this) {
    Surface copy = src;
    StretchBlt(dx, dy, dw, dh, copy, sx, sy, sw, sh, rop);
    return;
  }
  const bool mirrorX = (dw < 0) != (sw < 0);
  const bool mirrorY = (dh < 0) != (sh < 0);
  const long long adw = std::llabs(static_cast<long long>(dw)), adh = std::llabs(static_cast<long long>(dh));
  const long long asw = std::llabs(static_cast<long long>(sw)), ash = std::llabs(static_cast<long long>(sh));
  const long long left = dw < 0 ? static_cast<long long>(dx) + dw + 1 : dx;
  const long long top = dh < 0 ? static_cast<long long>(dy) + dh + 1 : dy;
  const long long srcLeft = sw < 0 ? static_cast<long long>(sx) + sw + 1 : sx;
  const long long srcTop = sh < 0 ? static_cast<long long>(sy) + sh + 1 : sy;

  if (rop == Rop::DstInvert) {
    long long x = left, y = top, w = adw, h = adh, unused = 0;
    ClipSpan(x, unused, w, width_);
    ClipSpan(y, unused, h, height_);
    if (w > 0 && h > 0) {
      FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), kColourBits,
               PenMode::Xor);
    }
    return;
  }

  // Source offset of destination column i (0 = leftmost of the destination rectangle).
  auto sourceIndex = [](long long i, long long dn, long long sn, bool mirror) {
    if (mirror) i = dn - 1 - i;
    return static_cast<long long>((static_cast<__int128>(2 * i + 1) * sn) / (2 * dn));
  };
  // Visible destination columns whose source column lies inside the source surface. The mapping is
  // monotonic, so trimming both ends leaves a contiguous range.
  auto visibleRange = [&](long long origin, long long dn, long long srcOrigin, long long sn, bool mirror, int dLimit,
                          int sLimit, std::vector<int>& map) {
    long long first = std::max(0LL, origin), last = std::min(static_cast<long long>(dLimit), origin + dn) - 1;
    auto valid = [&](long long d) {
      long long s = srcOrigin + sourceIndex(d - origin, dn, sn, mirror);
      return s >= 0 && s < sLimit;
    };
    while (first <= last && !valid(first)) ++first;
    while (last >= first && !valid(last)) --last;
    map.clear();
    for (long long d = first; d <= last; ++d) {
      map.push_back(static_cast<int>(srcOrigin + sourceIndex(d - origin, dn, sn, mirror)));
    }
    return first;
  };
  std::vector<int> xmap, ymap;
  const int x0 = static_cast<int>(visibleRange(left, adw, srcLeft, asw, mirrorX, width_, src.width_, xmap));
  const int y0 = static_cast<int>(visibleRange(top, adh, srcTop, ash, mirrorY, height_, src.height_, ymap));
  const int n = static_cast<int>(xmap.size());
  if (n == 0 || ymap.empty()) return;
  const bool plainColumns = !mirrorX && adw == asw;
  const bool doubleColumns = !mirrorX && adw == 2 * asw;

  DispatchRop(rop, [&]<Rop R>() {
    for (size_t r = 0; r < ymap.size(); ++r) {
      Pixel* d = RawRow(y0 + static_cast<int>(r)) + x0;
      const Pixel* s = src.Row(ymap[r]);
      if constexpr (R == Rop::SrcCopy) {
        // Rows taken from the same source row are equal: copy the one just drawn.
        if (r > 0 && ymap[r] == ymap[r - 1]) {
          std::memcpy(d, d - width_, static_cast<size_t>(n) * sizeof(Pixel));
          continue;
        }
      }
      if (plainColumns) {
        RopRow<R>(d, s + xmap[0], n);
      } else if (R == Rop::SrcCopy && doubleColumns) {
        DoubleRow(d, s, xmap.data(), n);
      } else {
        StretchRow<R>(d, s, xmap.data(), n);
      }
    }
  });
}

void Surface::FillRect(int x, int y, int w, int h, Pixel colour, PenMode mode) {
  Touch();
  long long cx = x, cy = y, cw = w, ch = h, unused = 0;
  if (cw <= 0 || ch <= 0) return;
  ClipSpan(cx, unused, cw, width_);
  ClipSpan(cy, unused, ch, height_);
  if (cw <= 0 || ch <= 0) return;
  Pixel* first = RawRow(static_cast<int>(cy)) + cx;
  if (mode == PenMode::Copy) std::fill(first, first + cw, colour);
  for (long long r = 0; r < ch; ++r) {
    Pixel* d = RawRow(static_cast<int>(cy + r)) + cx;
    if (mode == PenMode::Xor) {
      XorRow(d, cw, colour);
    } else if (r > 0) {
      std::memcpy(d, first, static_cast<size_t>(cw) * sizeof(Pixel));  // the filled first row, at memcpy speed
    }
  }
}

void Surface::Line(int x0, int y0, int x1, int y1, Pixel colour, int width, PenMode mode) {
  Touch();
  if (Empty()) return;
  const PenExtent pen = PenOf(width);
  const long long ddx = static_cast<long long>(x1) - x0, ddy = static_cast<long long>(y1) - y0;
  const bool xMajor = std::llabs(ddx) >= std::llabs(ddy);
  const long long steps = std::max(std::llabs(ddx), std::llabs(ddy));
  const long long majorStart = xMajor ? x0 : y0;
  const long long majorDelta = xMajor ? ddx : ddy;
  const long long minorStart = xMajor ? y0 : x0;
  const long long minorDelta = xMajor ? ddy : ddx;
  const int majorLimit = xMajor ? width_ : height_;
  const int majorSign = majorDelta < 0 ? -1 : 1;

  // Only the steps whose pen can reach the surface along the major axis are walked.
  long long tFirst = 0, tLast = steps;
  auto clampSteps = [&](long long lowMajor, long long highMajor) {
    if (majorSign > 0) {
      tFirst = std::max(tFirst, lowMajor - majorStart);
      tLast = std::min(tLast, highMajor - majorStart);
    } else {
      tFirst = std::max(tFirst, majorStart - highMajor);
      tLast = std::min(tLast, majorStart - lowMajor);
    }
  };
  clampSteps(-pen.hi, static_cast<long long>(majorLimit) - 1 - pen.lo);
  if (tFirst > tLast) return;

  // Point t of the line: the minor coordinate is the exact one rounded, so both ends are hit.
  auto pointAt = [&](long long t, int& px, int& py) {
    long long major = majorStart + majorSign * t;
    long long minor = minorStart;
    if (steps > 0) {
      // 128-bit: a line between wild coordinates overflows 64 bits here.
      __int128 num = static_cast<__int128>(2 * t) * (minorDelta < 0 ? -minorDelta : minorDelta);
      long long q = static_cast<long long>((num + steps) / (2 * static_cast<__int128>(steps)));
      minor += minorDelta < 0 ? -q : q;
    }
    long long cx = xMajor ? major : minor, cy = xMajor ? minor : major;
    px = static_cast<int>(std::clamp(cx, -(1LL << 30), 1LL << 30));
    py = static_cast<int>(std::clamp(cy, -(1LL << 30), 1LL << 30));
  };

  if (pen.lo == 0 && pen.hi == 0) {
    for (long long t = tFirst; t <= tLast; ++t) {
      int px, py;
      pointAt(t, px, py);
      Set(px, py, colour, mode);
    }
    return;
  }

  // Thick line: a round pen stamped at every point; the union is filled row by row.
  const int size = pen.hi - pen.lo + 1;
  const double centre = (pen.lo + pen.hi) / 2.0, radius2 = size * size / 4.0;
  std::vector<int> penLeft(size), penRight(size);
  for (int oy = pen.lo; oy <= pen.hi; ++oy) {
    // Pixels of this pen row whose centre lies within the disc.
    const double ey = oy - centre;
    const double half = std::sqrt(std::max(0.0, radius2 - ey * ey)) + 1e-9;
    penLeft[oy - pen.lo] = static_cast<int>(std::ceil(centre - half));
    penRight[oy - pen.lo] = static_cast<int>(std::floor(centre + half));
  }
  SpanRows spans(0, height_ - 1);
  for (long long t = tFirst; t <= tLast; ++t) {
    int px, py;
    pointAt(t, px, py);
    if (py + pen.hi < 0 || py + pen.lo >= height_) continue;
    for (int oy = pen.lo; oy <= pen.hi; ++oy) {
      int k = oy - pen.lo;
      spans.Add(py + oy, px + penLeft[k], px + penRight[k]);
    }
  }
  for (int y = 0; y < height_; ++y) {
    int l = std::max(spans.left[y], 0), r = std::min(spans.right[y], width_ - 1);
    if (l <= r) FillRect(l, y, r - l + 1, 1, colour, mode);
  }
}

void Surface::Box(int x0, int y0, int x1, int y1, Pixel colour, int width, PenMode mode) {
  Touch();
  const PenExtent pen = PenOf(width);
  long long left = std::min(x0, x1), right = std::max(x0, x1);
  long long top = std::min(y0, y1), bottom = std::max(y0, y1);
  // Outer edge of the frame and the hole inside it; square corners.
  const long long outL = left + pen.lo, outR = right + pen.hi, outT = top + pen.lo, outB = bottom + pen.hi;
  const long long inL = left + pen.hi + 1, inR = right + pen.lo - 1, inT = top + pen.hi + 1, inB = bottom + pen.lo - 1;
  const long long rowFirst = std::max(outT, 0LL), rowLast = std::min(outB, static_cast<long long>(height_) - 1);
  auto span = [&](long long y, long long l, long long r) {
    l = std::max(l, 0LL);
    r = std::min(r, static_cast<long long>(width_) - 1);
    if (l <= r) FillRect(static_cast<int>(l), static_cast<int>(y), static_cast<int>(r - l + 1), 1, colour, mode);
  };
  for (long long y = rowFirst; y <= rowLast; ++y) {
    if (y >= inT && y <= inB && inL <= inR) {
      span(y, outL, inL - 1);
      span(y, inR + 1, outR);
    } else {
      span(y, outL, outR);
    }
  }
}

void Surface::Circle(int cx, int cy, int r, Pixel colour, double aspect, int width, PenMode mode) {
  Touch();
  if (r < 0 || Empty()) return;
  const auto [a, b] = HalfAxes(r, aspect);
  // The ring is the ellipse grown by the outer part of the pen, less the inside of the ellipse shrunk
  // by the inner part: width 1 leaves exactly the one-pixel outline.
  const int w = std::max(width, 1);
  const double outerA = a + (w - 1) / 2, outerB = b + (w - 1) / 2;
  const double innerA = a - w / 2, innerB = b - w / 2;
  const long long rowFirst = std::max(static_cast<long long>(cy) - static_cast<long long>(outerB) - 1, 0LL);
  const long long rowLast = std::min(static_cast<long long>(cy) + static_cast<long long>(outerB) + 1,
                                     static_cast<long long>(height_) - 1);
  auto span = [&](long long y, long long l, long long rr) {
    l = std::max(l, 0LL);
    rr = std::min(rr, static_cast<long long>(width_) - 1);
    if (l <= rr) FillRect(static_cast<int>(l), static_cast<int>(y), static_cast<int>(rr - l + 1), 1, colour, mode);
  };
  for (long long y = rowFirst; y <= rowLast; ++y) {
    long long dyy = y - cy;
    int hw = EllipseHalfWidth(outerA, outerB, dyy);
    if (hw < 0) continue;
    int il = 0, ir = -1;
    if (innerA >= 0 && innerB >= 0 && EllipseInterior(innerA, innerB, dyy, il, ir)) {
      span(y, static_cast<long long>(cx) - hw, static_cast<long long>(cx) + il - 1);
      span(y, static_cast<long long>(cx) + ir + 1, static_cast<long long>(cx) + hw);
    } else {
      span(y, static_cast<long long>(cx) - hw, static_cast<long long>(cx) + hw);
    }
  }
}

void Surface::FilledCircle(int cx, int cy, int r, Pixel colour, Pixel fill, double aspect) {
  Touch();
  if (r < 0 || Empty()) return;
  const auto [a, b] = HalfAxes(r, aspect);
  const long long rowFirst = std::max(static_cast<long long>(cy) - static_cast<long long>(b) - 1, 0LL);
  const long long rowLast =
      std::min(static_cast<long long>(cy) + static_cast<long long>(b) + 1, static_cast<long long>(height_) - 1);
  auto span = [&](long long y, long long l, long long rr, Pixel c) {
    l = std::max(l, 0LL);
    rr = std::min(rr, static_cast<long long>(width_) - 1);
    if (l <= rr) FillRect(static_cast<int>(l), static_cast<int>(y), static_cast<int>(rr - l + 1), 1, c);
  };
  for (long long y = rowFirst; y <= rowLast; ++y) {
    long long dyy = y - cy;
    int hw = EllipseHalfWidth(a, b, dyy);
    if (hw < 0) continue;
    const long long c = cx;
    span(y, c - hw, c + hw, colour);
    int il = 0, ir = -1;
    if (EllipseInterior(a, b, dyy, il, ir)) span(y, c + il, c + ir, fill);
  }
}

void Surface::DrawText(int x, int y, const TextBitmap& text, Pixel colour) {
  Touch();
  if (text.width <= 0 || text.height <= 0) return;
  if (text.alpha.size() < static_cast<size_t>(text.width) * text.height) return;
  long long dx = x, dy = y, tx = 0, ty = 0, w = text.width, h = text.height;
  ClipSpan(dx, tx, w, width_);
  ClipSpan(dy, ty, h, height_);
  if (w <= 0 || h <= 0) return;
  const int cr = Red(colour), cg = Green(colour), cb = Blue(colour);
  for (long long r = 0; r < h; ++r) {
    Pixel* d = RawRow(static_cast<int>(dy + r)) + dx;
    const uint8_t* a = text.alpha.data() + static_cast<size_t>(ty + r) * text.width + tx;
    for (long long i = 0; i < w; ++i) {
      const int k = a[i];
      if (k == 0) continue;
      if (k == 255) {
        d[i] = colour & kColourBits;
        continue;
      }
      const Pixel p = d[i];
      auto mix = [k](int ink, int back) { return (ink * k + back * (255 - k) + 127) / 255; };
      d[i] = Rgb(mix(cr, Red(p)), mix(cg, Green(p)), mix(cb, Blue(p)));
    }
  }
}

}  // namespace orun
