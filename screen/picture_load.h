#pragma once
// Fetching named pictures onto the loading surface Loading.
#include <string_view>

namespace orun {

class Game;

class Surface;

// Puts the picture onto the loading surface, which takes its size. False, with the surface
// unchanged, when there is no such picture.
bool CopyHolderPicture(Game& game, std::string_view name);
// Looks a name up among the pictures that can be asked for by text and fetches it; returns the
// loading surface that now holds it. Sheets whose name starts with "P0" get their top pixel row
// painted black. An unknown name shows the picture error and leaves the surface as it was, so
// the caller goes on with the picture loaded before.
Surface& LoadNamedPicture(Game& game, std::string_view name);

}  // namespace orun
