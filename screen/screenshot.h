#pragma once
// F12: the window as it is now, unscaled, as a PNG in the screenshots folder of the game folder,
// named by the date and time; the hint line says where it went.
namespace orun {

class Game;

void SaveScreenshot(Game& game);

}  // namespace orun
