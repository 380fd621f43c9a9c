#include "screen/screenshot.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/user_files.h"
#include "graphics/png_codec.h"
#include "screen/panels.h"

namespace orun {

void SaveScreenshot(Game& g) {
  namespace fs = std::filesystem;
  g.ui.Present();
  const Surface& frame = g.ui.LastFrame(kMainWindow);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The folder sits beside the saves: in the game folder, or in the player's own folder that the
  // notice and the help page name. The hint line has room for the file's name from there only.
  std::string folder = ScreenshotFolder(g);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Two pictures in one second get a number after the time.
  std::string name = std::string("orun-") + stamp + ".png";
  for (int n = 2; fs::exists(folder + "/" + name, ec) && n < 100; ++n) {
    name = std::string("orun-") + stamp + "-" + std::to_string(n) + ".png";
  }
  std::string error;
  if (frame.Empty() || !WritePngFile(folder + "/" + name, frame, &error)) {
    ShowHint(g, "画面を保存できません（screenshots に書き込めません）。");
    return;
  }
  ShowHint(g, "画面を screenshots/" + name + " に保存しました。");
}

}  // namespace orun
