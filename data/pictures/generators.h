#pragma once
// The pictures that are drawn by code rather than written as pixel art.
#include <string_view>
#include <vector>

#include "graphics/surface.h"

namespace orun::picgen {

struct CodePicture {
  std::string_view name;
  Surface (*make)();
};

// Every code-drawn picture, in a fixed order.
const std::vector<CodePicture>& CodePictures();

Surface MakeBack();
Surface MakeBackcmd();

}  // namespace orun::picgen
