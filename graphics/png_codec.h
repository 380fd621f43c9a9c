#pragma once
// PNG in and out of a Surface, through libpng. Decoding expands palette and grey images to RGB and
// drops any alpha channel (the game's pictures carry transparency as separate masks).
#include <span>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace orun {

// Decodes a PNG held in memory. On failure `out` is left as it was and `error` says why.
bool DecodePng(std::span<const unsigned char> data, Surface& out, std::string* error = nullptr);

// Encodes a surface as an 8-bit RGB PNG.
bool EncodePng(const Surface& image, std::vector<unsigned char>& out, std::string* error = nullptr);
bool WritePngFile(const std::string& path, const Surface& image, std::string* error = nullptr);

}  // namespace orun
