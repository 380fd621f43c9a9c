/*
 * Resolves the paths of the files the game writes for the player, in the data and settings folders
 * held in g.sys.Folders. Lookups match a name in any letter case through FindFileNoCase and fall
 * back to the plain joined path when nothing matches. The writable variants first make a missing
 * data folder, telling the player once per run where it went, or seed a new settings folder with
 * the shipped Orun.ini. RecoverPlayerFiles passes IsPlayerFileName as the filter, so crash
 * recovery only touches the game's own player files.
 */
#include "core/user_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/durable_files.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "core/game.h"

namespace orun {

namespace {

namespace fs = std::filesystem;

// Trims trailing slashes for display, but keeps a lone "/" so the root still shows.
std::string WithoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Makes the player's data folder when it is missing. The first time in a run that it has to be
// made, a box names it (and the settings folder), so the player knows where the saves went.
void MakeDataFolder(Game& g) {
  const UserFolders& folders = g.sys.Folders;
  std::error_code ec;
  // Nothing is made when the game folder is used or the folder already exists; the error_code
  // overloads report failure instead of throwing.
  if (folders.inGameFolder || fs::is_directory(folders.data, ec)) return;
  fs::create_directories(folders.data, ec);
  // The box appears only the first time creation is needed in a run, whether or not creation
  // succeeded.
  if (g.sys.UserFolderTold) return;
  g.sys.UserFolderTold = true;
  if (ec || !fs::is_directory(folders.data, ec)) {
    g.backend.MessageBox("ゲームのフォルダに書き込めず、代わりのフォルダも作れません。\n" + WithoutSlash(folders.data) +
                             "\n\nセーブと画面の保存はできません。",
                         "ミルファーン", MbIcon::Warning, MbButtons::Ok);
    return;
  }
  g.backend.MessageBox("ゲームのフォルダには書き込めないため、セーブデータと画面の保存は\n次のフォルダに置きます。\n" +
                           WithoutSlash(folders.data) + "\n\n設定ファイル Orun.ini は次のフォルダに置きます。\n" +
                           WithoutSlash(folders.config),
                       "ミルファーン", MbIcon::Information, MbButtons::Ok);
}

// Returns the existing file's real-case path, else dir + name, so dir must already end with a
// slash.
std::string FileIn(const std::string& dir, const std::string& name) {
  std::string found = FindFileNoCase(dir, name);
  return found.empty() ? dir + name : found;
}

}  // namespace

std::string UserFile(Game& g, const std::string& name) {
  return FileIn(g.sys.Folders.data, name);
}

std::string WritableUserFile(Game& g, const std::string& name) {
  MakeDataFolder(g);
  return UserFile(g, name);
}

std::string ScreenshotFolder(Game& g) {
  MakeDataFolder(g);
  return g.sys.Folders.data + "screenshots";
}

bool IsPlayerFileName(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "SAVE.DAT" || upper == "WORK.DAT" || upper == "ORUN.INI") return true;
  for (const char* slot : {"PARTY", "CHR"}) {
    std::string head = slot;
    // For example, PARTY12.DAT gives head PARTY, number 12 and suffix .DAT. A name too short to
    // hold both a digit and the suffix, such as PARTY.DAT, is skipped.
    if (upper.rfind(head, 0) != 0 || upper.size() <= head.size() + 4) continue;
    std::string number = upper.substr(head.size(), upper.size() - head.size() - 4);
    bool digits = !number.empty() && number.size() <= 3 &&
                  std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && upper.compare(upper.size() - 4, 4, ".DAT") == 0) return true;
  }
  return false;
}

void RecoverPlayerFiles(Game& g) {
  const UserFolders& folders = g.sys.Folders;
  RecoverFolder(folders.data, IsPlayerFileName, g.FailFileStep);
  // Skips a second pass when the settings share the data folder.
  if (folders.config != folders.data) RecoverFolder(folders.config, IsPlayerFileName, g.FailFileStep);
}

std::string SettingsFile(Game& g) {
  std::string own = FindFileNoCase(g.sys.Folders.config, "Orun.ini");
  // The game folder's copy is read only when the player has no file of their own and the settings
  // folder is elsewhere.
  if (!own.empty() || g.sys.Folders.inGameFolder) return FileIn(g.sys.Folders.config, "Orun.ini");
  return g.PathOf("Orun.ini");
}

std::string WritableSettingsFile(Game& g) {
  const UserFolders& folders = g.sys.Folders;
  std::string own = FindFileNoCase(folders.config, "Orun.ini");
  if (!own.empty() || folders.inGameFolder) return FileIn(folders.config, "Orun.ini");
  std::error_code ec;
  fs::create_directories(folders.config, ec);
  std::string shipped = FindFileNoCase(g.sys.AppDir, "Orun.ini");
  std::string bytes;
  // If the shipped file is missing or unreadable, nothing is copied, and the returned path names a
  // file that does not exist yet.
  if (!shipped.empty() && ReadSettingsText(shipped, bytes))
    ReplaceFile(folders.config + "Orun.ini", bytes, g.FailFileStep);
  return folders.config + "Orun.ini";
}

}  // namespace orun
