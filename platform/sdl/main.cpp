// The game's entry on the real desktop: the game folder is the folder of the executable.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "core/game.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  // --debug offers the authors' test panel on the command menu; nothing else is taken.
  bool testPanel = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--debug") {
      testPanel = true;
    } else {
      std::fprintf(stderr, "orun: unknown option '%s'\nusage: orun [--debug]\n", arg.c_str());
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string appDir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  try {
    orun::SdlBackend backend;
    orun::Game game(backend, appDir);
    game.sys.TestPanel = testPanel;
    return orun::RunGame(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orun: %s\n", e.what());
    return 1;
  }
}
