#pragma once
// Fetching named pictures onto the loading surface Loading.
#include <string_view>

namespace orun {

class Game;

// Puts the picture onto Loading (Loading takes its size). False, with Loading unchanged, when there is no such
// picture.
bool CopyHolderPicture(Game& game, std::string_view name);
// Looks a name up among the pictures that can be asked for by text and fetches it. Sheets whose
// name starts with "P0" get their top pixel row painted black. An unknown name shows the picture
// error and leaves Loading as it was.
void LoadNamedPicture(Game& game, std::string_view name);

}  // namespace orun
