/*
 * Checks the PNG codec: a lossless round trip, grey, palette and RGBA files turned into plain RGB,
 * failures that report a message and leave the surface alone, and writing a file to disk. Noise
 * builds repeatable test surfaces. ForeignPng writes other colour types through libpng's
 * simplified API, so the decoder reads files it did not produce.
 */
#include "graphics/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/files.h"

namespace orun {
namespace {

// A linear congruential step seeded at 99 gives the same surface on every run. Taking bits 8 to 31
// and masking to 24 bits varies all three channels.
Surface Noise(int w, int h) {
  Surface s(w, h);
  uint32_t v = 99;
  for (Pixel& p : s.Pixels()) {
    v = v * 1664525u + 1013904223u;
    p = (v >> 8) & 0xFFFFFF;
  }
  return s;
}

// Writes a PNG of another colour type through libpng itself, as a drawing program would.
std::vector<unsigned char> ForeignPng(png_uint_32 format, int w, int h, const void* pixels,
                                      const void* colourMap = nullptr, int colours = 0) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = format;
  // The colour map entry count matters only for colour-mapped formats; the other callers pass
  // zero.
  image.colormap_entries = colours;
  png_alloc_size_t size = 0;
  // Passing a null buffer asks libpng for the size it needs. The second call writes the image, and
  // the resize then trims to the size actually written.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colourMap));
  std::vector<unsigned char> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colourMap));
  out.resize(size);
  return out;
}

TEST(PngCodec, RoundTripKeepsEveryPixel) {
  const Surface original = Noise(37, 23);
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(EncodePng(original, bytes, &error)) << error;
  // Byte 1 of the PNG signature is 'P', so this confirms the output is PNG.
  EXPECT_EQ(bytes[1], 'P');
  Surface decoded;
  ASSERT_TRUE(DecodePng(bytes, decoded, &error)) << error;
  EXPECT_EQ(decoded, original);
}

TEST(PngCodec, GreyPaletteAndAlphaImagesBecomePlainRgb) {
  const unsigned char grey[] = {0, 100, 255, 7};
  Surface s;
  ASSERT_TRUE(DecodePng(ForeignPng(PNG_FORMAT_GRAY, 2, 2, grey), s));
  // The grey pixels are row-major, so (1, 0) is 100 and (0, 1) is 255; each grey value fills all
  // three channels.
  EXPECT_EQ(s.Get(1, 0), Rgb(100, 100, 100));
  EXPECT_EQ(s.Get(0, 1), Rgb(255, 255, 255));

  const unsigned char palette[] = {10, 20, 30, 200, 150, 100};
  const unsigned char indices[] = {1, 0, 0, 1};
  // The palette holds two RGB entries, so index 1 becomes Rgb(200, 150, 100).
  ASSERT_TRUE(DecodePng(ForeignPng(PNG_FORMAT_RGB_COLORMAP, 2, 2, indices, palette, 2), s));
  EXPECT_EQ(s.Get(0, 0), Rgb(200, 150, 100));
  EXPECT_EQ(s.Get(1, 0), Rgb(10, 20, 30));

  // Alpha is dropped, not applied: a fully transparent pixel keeps its stored colour.
  const unsigned char rgba[] = {200, 100, 50, 0, 1, 2, 3, 255};
  ASSERT_TRUE(DecodePng(ForeignPng(PNG_FORMAT_RGBA, 2, 1, rgba), s));
  EXPECT_EQ(s.Get(0, 0), Rgb(200, 100, 50));
  EXPECT_EQ(s.Get(1, 0), Rgb(1, 2, 3));
}

TEST(PngCodec, BadDataFailsWithAMessageAndLeavesTheSurface) {
  std::vector<unsigned char> good;
  ASSERT_TRUE(EncodePng(Noise(20, 20), good));
  const std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  // Cutting the file in half drops its later chunks and the end marker.
  const std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<unsigned char> corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0xFF;  // breaks the image data checksum
  for (const auto& bad : {std::vector<unsigned char>{}, garbage, truncated, corrupt}) {
    Surface s(3, 3, kWhite);
    std::string error;
    EXPECT_FALSE(DecodePng(bad, s, &error));
    EXPECT_FALSE(error.empty());
    // Each bad input leaves the white 3 x 3 surface exactly as it was.
    EXPECT_EQ(s, Surface(3, 3, kWhite));
  }
  std::vector<unsigned char> out;
  std::string error;
  // An empty surface cannot be encoded, and the failure must explain why.
  EXPECT_FALSE(EncodePng(Surface(), out, &error));
  EXPECT_FALSE(error.empty());
}

TEST(PngCodec, WritesAFileAndNamesAPathItCannotWrite) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orun_png_codec_test";
  std::filesystem::create_directories(dir);
  const Surface picture = Noise(5, 4);
  std::string error;
  ASSERT_TRUE(WritePngFile((dir / "p.png").string(), picture, &error)) << error;
  std::string file;
  ASSERT_TRUE(ReadWhole((dir / "p.png").string(), file));
  std::vector<unsigned char> bytes(file.begin(), file.end());
  Surface back;
  ASSERT_TRUE(DecodePng(bytes, back));
  EXPECT_EQ(back, picture);

  // The parent directory does not exist, and the error must name it.
  EXPECT_FALSE(WritePngFile((dir / "missing" / "p.png").string(), picture, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orun
