#include "core/game.h"

#include "core/data_files.h"

namespace orun {

Game::Game(Backend& b, std::string appDir) : backend(b), ui(b) {
  if (appDir.empty()) appDir = "./";
  if (appDir.back() != '/') appDir += '/';
  sys.AppDir = std::move(appDir);
  FolderEnvironment env = FolderEnvironment::OfProcess();
  sys.Folders = ChooseUserFolders(sys.AppDir, !env.readOnlyGameDir && FolderWritable(sys.AppDir), env);
  mci.SetClock([this] { return backend.Now(); });
  // The music player fills the audio stream (on the desktop's audio thread).
  backend.SetAudioSource([this](int16_t* frames, int count) { mci.Player().Render(frames, count); });
  ResetGameState(state);
}

// The audio stream must stop calling into the player before the player goes away.
Game::~Game() {
  backend.SetAudioSource(nullptr);
}

std::string Game::PathOf(const std::string& fileName) const {
  std::string found = FindFileNoCase(sys.AppDir, fileName);
  return found.empty() ? sys.AppDir + fileName : found;
}

}  // namespace orun
