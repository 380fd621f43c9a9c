/*
 * Reports the SDL and SDL_ttf versions linked at run time, each as the library's name followed by
 * major.minor.patch.
 */
#include "platform/common/library_versions.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace orun {

std::vector<std::string> DesktopLibraryVersions() {
  auto text = [](const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  };
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const SDL_version* ttf = TTF_Linked_Version();
  return {"SDL " + text(sdl), "SDL_ttf " + text(*ttf)};
}

}  // namespace orun
