#pragma once
// Where the game writes. A game folder the player may write to keeps everything, as it always did;
// a read-only one (a system-wide install, a mounted image) keeps only what the game ships, and the
// player's files go to folders of their own under the XDG base directories:
//   saves, CHR0.DAT, WORK.DAT, screenshots  $XDG_DATA_HOME/orun/<folder name>-<hash>/
//   Orun.ini (and the window place)         $XDG_CONFIG_HOME/orun/<folder name>-<hash>/
// The hash is of the game folder's absolute path, so two installs of the same name keep apart.
#include <cstdint>
#include <string>

namespace orun {

// What the choice depends on, as the process finds it.
struct FolderEnvironment {
  std::string home;        // HOME (or the account's home folder when HOME is unset)
  std::string dataHome;    // XDG_DATA_HOME as set ("" when unset)
  std::string configHome;  // XDG_CONFIG_HOME as set
  // ORUN_READ_ONLY_GAME_DIR=1 treats the game folder as read-only whatever its permissions say.
  // Tests use it: they run as root, who may write anywhere.
  bool readOnlyGameDir = false;

  static FolderEnvironment OfProcess();
};

// The folders the game writes into; each ends in '/'.
struct UserFolders {
  std::string data;          // saves, CHR0.DAT, WORK.DAT, screenshots
  std::string config;        // Orun.ini
  bool inGameFolder = true;  // both are the game folder itself
};

// The game folder's absolute path with symbolic links, "." and ".." resolved and no trailing '/',
// so every spelling of one folder gives the same text.
std::string CanonicalFolder(const std::string& dir);
// 64-bit FNV-1a: the same on every build and version, unlike std::hash.
uint64_t Fnv1a(const std::string& text);
// "<folder name>-<8 hex digits of the hash of its canonical path>", e.g. "orun-3f2a09c1".
std::string UserFolderName(const std::string& gameDir);
// The game folder when it is writable; else the XDG folders (a variable that is unset or not an
// absolute path counts as unset: ~/.local/share and ~/.config). With no usable home either, the
// game folder stays the place (its writes then fail and say so).
UserFolders ChooseUserFolders(const std::string& gameDir, bool gameDirWritable, const FolderEnvironment& env);
// Whether this process may create and replace files in `dir`.
bool FolderWritable(const std::string& dir);

}  // namespace orun
