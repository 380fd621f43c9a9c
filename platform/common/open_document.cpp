#include "platform/common/open_document.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

extern char** environ;

namespace orun {
namespace {

// The opener may run as long as the document is shown (or hand over and end at once); a small
// waiter collects its exit status so no zombie is left, without touching the process-wide SIGCHLD.
void ReapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the exit status is collected by nobody, which costs one process slot.
  }
}

}  // namespace

bool OpenDocumentWith(const std::string& opener, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty() || !fs::exists(fs::path(path), ec)) return false;
  // Absolute: the opener's working folder does not matter, and a name starting with '-' is never
  // read as an option.
  const std::string absolute = fs::absolute(fs::path(path), ec).lexically_normal().string();
  if (ec) return false;

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::string program = opener;
  std::string argument = absolute;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return false;
  ReapLater(pid);
  return true;
}

bool OpenDocument(const std::string& path) { return OpenDocumentWith("xdg-open", path); }

}  // namespace orun
