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
Surface MakeMap03mg();
Surface MakePuti();
Surface MakeFune();
Surface MakeTxt001();
Surface MakeMagic04();
Surface MakeCore();
Surface MakeVes50sa();
Surface MakeAllmap();
Surface MakeTitle();
Surface MakeWhiteFlight();
Surface MakeRedSky();
// Sprite sheet and portrait of character number `no`.
Surface CharacterSheet(int no);
Surface Portrait(int no);
template <int No>
Surface MakeCharacterSheet() {
  return CharacterSheet(No);
}
// Monster picture M + `no` (image over mask).
Surface MakeMonster(int no);
template <int No>
Surface MakeMonsterPicture() {
  return MakeMonster(No);
}
template <int No>
Surface MakePortrait() {
  return Portrait(No);
}

}  // namespace orun::picgen
