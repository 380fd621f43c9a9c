#pragma once
// One running game per game folder. The lock is an abstract-namespace unix socket named after the
// folder's device and inode, so it leaves no file behind, vanishes with the process however it
// ends, and holds for the folder however it is reached.
#include <string>

namespace orun {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock of `dir`; false when another holder (this process or another) has it.
  // A lock this object already holds is released first.
  bool Acquire(const std::string& dir);
  void Release();
  bool Held() const { return fd_ >= 0; }

  // The socket name used for `dir` (without the leading NUL); the same folder reached by other
  // spellings (trailing slash, symbolic link, "..", a bind mount) gives the same name.
  static std::string LockName(const std::string& dir);

 private:
  int fd_ = -1;
};

}  // namespace orun
