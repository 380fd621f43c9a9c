// orun-icon: draws the desktop icon, a faceted crystal rising from a night sea inside a round
// frame, at the sizes the desktop asks for. Usage: orun-icon DIR SIZE... writes DIR/orun-SIZE.png.
// Each pixel is the average of 8 × 8 samples, so the edges stay smooth at every size.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Point {
  double x, y;
};

struct Colour {
  double r, g, b, a;
};

constexpr double kPi = 3.14159265358979323846;

Colour Hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1.0};
}

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Inside(const std::vector<Point>& polygon, Point p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double SegmentDistance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The picture in unit coordinates (0..1 across, 0..1 down): the colour at one sample.
Colour Sample(Point p) {
  const Colour clear{0, 0, 0, 0};
  const double radius = std::hypot(p.x - 0.5, p.y - 0.5);
  if (radius > 0.47) return clear;

  // Night sky, lighter towards the horizon, then the frame's rim.
  Colour c = Mix(Hex(0x141a44), Hex(0x3b3f86), std::clamp((p.y - 0.08) / 0.62, 0.0, 1.0));
  // The sea below a gently rolling line, with a pale band where the crystal's light falls.
  const double sea = 0.71 + 0.012 * std::sin(p.x * 6 * kPi);
  if (p.y > sea) {
    c = Mix(Hex(0x0f4a6e), Hex(0x082238), std::clamp((p.y - sea) / 0.2, 0.0, 1.0));
    double glow = std::max(0.0, 1.0 - std::abs(p.x - 0.5) / 0.16) * std::max(0.0, 1.0 - (p.y - sea) / 0.16);
    c = Mix(c, Hex(0x7fd8ff), 0.55 * glow);
  }
  // A few stars.
  const Point stars[] = {{0.22, 0.30}, {0.30, 0.18}, {0.80, 0.42}, {0.18, 0.52}, {0.84, 0.58}};
  for (Point s : stars) {
    if (std::hypot(p.x - s.x, p.y - s.y) < 0.011) c = Hex(0xdfe6ff);
  }

  // The crystal: a tall hexagonal point in four faces, lit from the upper left.
  const Point top{0.50, 0.10}, upperLeft{0.34, 0.31}, upperRight{0.66, 0.31}, middle{0.50, 0.36};
  const Point lowerLeft{0.38, 0.70}, lowerRight{0.62, 0.70}, bottom{0.50, 0.81};
  const std::vector<std::vector<Point>> faces = {{top, upperLeft, middle},
                                                 {top, middle, upperRight},
                                                 {upperLeft, middle, bottom, lowerLeft},
                                                 {middle, upperRight, lowerRight, bottom}};
  const Colour faceColours[] = {Hex(0xc9f4ff), Hex(0x6fd0f5), Hex(0x3d98e0), Hex(0x2859b8)};
  bool inCrystal = false;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (Inside(faces[i], p)) {
      // A soft sheen down each face.
      double t = std::clamp((p.y - 0.10) / 0.71, 0.0, 1.0);
      c = Mix(faceColours[i], Hex(0x1a2f7a), 0.35 * t);
      inCrystal = true;
    }
  }
  const Point outline[] = {top, upperRight, lowerRight, bottom, lowerLeft, upperLeft, top};
  const double lineWidth = 0.012;
  double edge = 1.0;
  for (size_t i = 0; i + 1 < std::size(outline); ++i)
    edge = std::min(edge, SegmentDistance(p, outline[i], outline[i + 1]));
  if (edge < lineWidth) c = Hex(0x0b1538);
  if (inCrystal) {
    double ridge = std::min({SegmentDistance(p, upperLeft, middle), SegmentDistance(p, middle, upperRight),
                             SegmentDistance(p, middle, bottom)});
    if (ridge < lineWidth * 0.45) c = Hex(0xe8fbff);
  }

  // A four-pointed glint at the crystal's shoulder.
  const Point glint{0.70, 0.20};
  double dx = std::abs(p.x - glint.x), dy = std::abs(p.y - glint.y);
  if (dx * dy < 0.00012 && dx + dy < 0.085) c = Hex(0xfff4c2);

  if (radius > 0.445) c = Hex(0x8a93d8);  // the rim
  return c;
}

bool WriteIcon(const std::string& path, int size) {
  constexpr int kSub = 8;
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          Colour c = Sample({(x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size});
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      unsigned char* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Colours are stored unpremultiplied.
      px[0] = static_cast<unsigned char>(a > 0 ? std::lround(255 * r / a) : 0);
      px[1] = static_cast<unsigned char>(a > 0 ? std::lround(255 * g / a) : 0);
      px[2] = static_cast<unsigned char>(a > 0 ? std::lround(255 * b / a) : 0);
      px[3] = static_cast<unsigned char>(std::lround(255 * a / (kSub * kSub)));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  if (!ok) std::fprintf(stderr, "orun-icon: cannot write %s: %s\n", path.c_str(), image.message);
  png_image_free(&image);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orun-icon DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "orun-icon: size %s is not 16 to 1024\n", argv[i]);
      return 2;
    }
    if (!WriteIcon(std::string(argv[1]) + "/orun-" + argv[i] + ".png", size)) return 1;
  }
  return 0;
}
