/*
 * Copies named pictures from the picture holder onto the shared Loading surface, the one surface
 * callers read a fetched picture from. LoadNamedPicture adds a catalogue check and an error box in
 * front of that copy.
 */
#include "screen/picture_load.h"

#include "core/game.h"

namespace orun {

bool CopyHolderPicture(Game& g, std::string_view name) {
  const Surface* picture = g.pictures.Find(name);
  if (!picture) return false;
  g.surf.Loading = *picture;
  return true;
}

Surface& LoadNamedPicture(Game& g, std::string_view name) {
  const CatalogueEntry* entry = FindCatalogueEntry(name);
  // Only catalogue entries marked quoted may be fetched.
  bool askable = entry && entry->quoted;
  if (!askable || !CopyHolderPicture(g, name)) {
    g.backend.MessageBox("CG呼び出しエラー：無効なファイルを呼び出しました", "ミルファーン", MbIcon::None,
                         MbButtons::Ok);
    return g.surf.Loading;
  }
  if (name.substr(0, 2) == "P0") g.surf.Loading.FillRect(0, 0, 120, 1, kBlack);
  return g.surf.Loading;
}

}  // namespace orun
