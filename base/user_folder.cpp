/*
 * Decides where the game writes. OfProcess gathers HOME (or the account's home folder when HOME is
 * empty), the two XDG variables and the read-only switch. ChooseUserFolders keeps the game folder
 * when it is writable; otherwise it builds one folder per install under the XDG data and config
 * bases. Each install's folder is named after the last part of its canonical path plus eight hex
 * digits from the high half of that path's FNV-1a hash, so every spelling of one folder maps to
 * the same place. FolderWritable answers the writable question using the process's effective ids.
 */
#include "base/user_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace orun {

namespace fs = std::filesystem;

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable; this becomes "", so unset and empty look alike to
  // every caller.
  return value ? value : "";
}

bool Absolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

FolderEnvironment FolderEnvironment::OfProcess() {
  FolderEnvironment env;
  env.home = Variable("HOME");
  if (env.home.empty()) {
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) env.home = account->pw_dir;
  }
  env.dataHome = Variable("XDG_DATA_HOME");
  env.configHome = Variable("XDG_CONFIG_HOME");
  env.readOnlyGameDir = Variable("ORUN_READ_ONLY_GAME_DIR") == "1";
  return env;
}

std::string CanonicalFolder(const std::string& dir) {
  std::error_code ec;
  // weakly_canonical resolves the leading parts that exist and normalises the rest lexically; an
  // empty dir stands for the current folder.
  fs::path path = fs::weakly_canonical(fs::path(dir.empty() ? "." : dir), ec);
  // On failure only the lexical form is kept, so symbolic links are not resolved on this path.
  if (ec) path = fs::absolute(fs::path(dir), ec).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string UserFolderName(const std::string& gameDir) {
  std::string canonical = CanonicalFolder(gameDir);
  std::string name = fs::path(canonical).filename().string();
  // The canonical root "/" has an empty filename, so it gets a fixed name instead.
  if (name.empty()) name = "orun";  // the root folder
  char hash[16];
  // Only the high 32 bits are printed, as exactly eight zero-padded hex digits, which the 16-byte
  // buffer holds with its terminator.
  std::snprintf(hash, sizeof hash, "%08llx", static_cast<unsigned long long>(Fnv1a(canonical) >> 32));
  return name + "-" + hash;
}

UserFolders ChooseUserFolders(const std::string& gameDir, bool gameDirWritable, const FolderEnvironment& env) {
  UserFolders folders;
  folders.data = folders.config = WithSlash(gameDir);
  if (gameDirWritable) return folders;
  auto base = [&](const std::string& set, const char* underHome) -> std::string {
    if (Absolute(set)) return set;
    // An empty or relative variable falls back to the default under an absolute home; with no
    // absolute home the base is "".
    return Absolute(env.home) ? WithSlash(env.home) + underHome : "";
  };
  std::string data = base(env.dataHome, ".local/share");
  std::string config = base(env.configHome, ".config");
  // Without a data base the game folder stays the place for both, and inGameFolder stays true.
  if (data.empty()) return folders;
  std::string name = UserFolderName(gameDir);
  folders.data = WithSlash(WithSlash(data) + "orun/" + name);
  folders.config = config.empty() ? folders.data : WithSlash(WithSlash(config) + "orun/" + name);
  folders.inGameFolder = false;
  return folders;
}

bool FolderWritable(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return false;
  // The effective ids decide, as they do for the writes themselves; a read-only mount says no
  // even to root.
  return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace orun
