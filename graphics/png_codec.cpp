/*
 * Converts between PNG bytes in memory and a Surface through libpng's simplified png_image API.
 * Decoding reads the header first and rejects sizes outside 1..kMaxSide before allocating
 * anything. It then reads the whole image as RGBA and copies the colour channels into a new
 * Surface, which replaces `out` only on success. Encoding packs the pixels as RGB bytes and writes
 * them in two passes, first to learn the size and then into a buffer of that size. WritePngFile
 * puts the encoded bytes in a file with stdio, and every failure goes through Fail.
 */
#include "graphics/png_codec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orun {

namespace {

// Far above any picture of the game; keeps a hostile header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

// Returns false so that callers can write `return Fail(...)`; a null `error` just drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool DecodePng(std::span<const unsigned char> data, Surface& out, std::string* error) {
  if (data.empty()) return Fail(error, "empty PNG data");
  png_image image;
  // The simplified API needs a zeroed struct with its version set before begin_read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Only the header is parsed here; on failure image.message holds libpng's reason.
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    return Fail(error, std::string("not a readable PNG: ") + image.message);
  }
  // A 20000 x 10 header, or either side 0, is refused before any pixel buffer is made. The image
  // must be freed because begin_read succeeded.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return Fail(error, "PNG size out of range: " + std::to_string(image.width) + " x " + std::to_string(image.height));
  }
  // RGBA keeps the colours of transparent pixels as stored; a format without alpha would composite.
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format set just above: 4 bytes per pixel, so 640 x 480 needs
  // 1,228,800 bytes.
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  // Stride 0 means packed rows of width * 4 bytes.
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    std::string message = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return Fail(error, message);
  }
  Surface decoded(static_cast<int>(image.width), static_cast<int>(image.height));
  const unsigned char* p = rgba.data();
  // Steps four bytes per pixel, skipping the alpha byte p[3].
  for (Pixel& px : decoded.Pixels()) {
    px = Rgb(p[0], p[1], p[2]);
    p += 4;
  }
  png_image_free(&image);
  // Assigned only here, so every earlier return leaves `out` as it was.
  out = std::move(decoded);
  return true;
}

bool EncodePng(const Surface& image, std::vector<unsigned char>& out, std::string* error) {
  if (image.Empty()) return Fail(error, "cannot encode an empty picture");
  std::vector<unsigned char> rgb;
  rgb.reserve(image.Pixels().size() * 3);
  for (Pixel p : image.Pixels()) {
    rgb.push_back(static_cast<unsigned char>(Red(p)));
    rgb.push_back(static_cast<unsigned char>(Green(p)));
    rgb.push_back(static_cast<unsigned char>(Blue(p)));
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGB;
  // With a null buffer the first call stores the needed byte count in `size`.
  png_alloc_size_t size = 0;
  // First pass measures, second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    std::string message = std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
    return Fail(error, message);
  }
  std::vector<unsigned char> bytes(size);
  // `size` comes back as the bytes actually written, and the resize trims the buffer to that
  // count.
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
    std::string message = std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
    return Fail(error, message);
  }
  bytes.resize(size);
  out = std::move(bytes);
  return true;
}

bool WritePngFile(const std::string& path, const Surface& image, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!EncodePng(image, bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose is checked as well, because buffered bytes can fail to reach the file only at close.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace orun
