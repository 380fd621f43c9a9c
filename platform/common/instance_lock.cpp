#include "platform/common/instance_lock.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/user_folder.h"

namespace orun {

std::string InstanceLock::LockName(const std::string& dir) {
  // The folder's identity on its disk: every path to it (another spelling, a link, a bind mount)
  // names the same device and inode. A folder not there yet is named by its path.
  char name[64];
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    std::snprintf(name, sizeof name, "orun-instance-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
  } else {
    std::snprintf(name, sizeof name, "orun-instance-%016llx",
                  static_cast<unsigned long long>(Fnv1a(CanonicalFolder(dir))));
  }
  return name;
}

bool InstanceLock::Acquire(const std::string& dir) {
  Release();
  // CLOEXEC: a document opener started later must not inherit (and outlive us with) the lock.
  // Only a lock that someone else holds refuses the start; when the system gives us no socket at
  // all, running unguarded beats refusing to run.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const std::string name = LockName(dir);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  address.sun_path[0] = '\0';  // abstract namespace: no file in the folder
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const bool taken = errno == EADDRINUSE;
    ::close(fd);
    return !taken;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { Release(); }

}  // namespace orun
