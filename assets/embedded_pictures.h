#pragma once
// The named pictures built from data/pictures, compiled into the program as PNG bytes. The table is
// generated at build time (see data/pictures/CMakeLists.txt).
#include <cstddef>

namespace orun {

struct EmbeddedPicture {
  const char* name;
  const unsigned char* png;
  size_t size;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const size_t kEmbeddedPictureCount;

}  // namespace orun
