// Any bytes as the map file, and every map read back decompiled to its source.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/map_file.h"
#include "formats/map_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orun::MapFile maps;
  std::string error;
  if (!orun::ParseMapFile(std::string(reinterpret_cast<const char*>(data), size), "fuzz.map", maps, &error)) return 0;
  for (size_t i = 0; i < maps.maps.size() && i < 4; ++i) {
    std::string text;
    orun::DecompileMap(maps.maps[i], static_cast<int>(i) + 1, text, &error);
  }
  return 0;
}
