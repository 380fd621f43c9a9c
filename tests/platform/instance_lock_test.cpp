/*
 * Checks that an InstanceLock lets one holder at a time claim a folder: another Acquire on it
 * fails until the holder calls Release, is destroyed or its process dies, even by SIGKILL. The
 * folder is matched however it is reached, through other spellings, a symbolic link or a bind
 * mount, and holding it adds no entry to the folder. Each test works under its own temporary root
 * holding folders a and b.
 */
#include "platform/common/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace orun {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test's name give each test process and each test a tree of its own.
    root_ = fs::temp_directory_path() / ("orun-lock-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever a run that never reached TearDown left behind, so the folders start empty.
    fs::remove_all(root_);
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Dir(const std::string& name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(InstanceLockTest, OneHolderPerFolderAndReleasedOnDestruction) {
  // Held through a pointer so reset() can destroy it midway and show that destruction frees the
  // folder.
  auto first = std::make_unique<InstanceLock>();
  ASSERT_TRUE(first->Acquire(Dir("a")));
  InstanceLock second;
  EXPECT_FALSE(second.Acquire(Dir("a")));
  InstanceLock other;
  // A different folder is a different lock, so b is free while a is held.
  EXPECT_TRUE(other.Acquire(Dir("b")));
  first.reset();
  // The same object that was refused can try again and succeed once the folder is free.
  EXPECT_TRUE(second.Acquire(Dir("a")));
}

TEST_F(InstanceLockTest, TheSameFolderUnderAnotherSpellingIsStillLocked) {
  fs::create_directory_symlink(root_ / "a", root_ / "link");
  InstanceLock held;
  ASSERT_TRUE(held.Acquire(Dir("a")));
  // A trailing slash, a "./", a detour through b/.. and the link all lead to a.
  for (const std::string& spelling : {Dir("a") + "/", Dir("a") + "/./", Dir("b") + "/../a", Dir("link")}) {
    SCOPED_TRACE(spelling);
    InstanceLock again;
    EXPECT_FALSE(again.Acquire(spelling));
  }
}

// The folder mounted a second time elsewhere is the same folder: a second game there is refused.
TEST_F(InstanceLockTest, TheSameFolderThroughABindMountIsStillLocked) {
  // A bind mount needs privileges the process may not have; without one there is nothing to check,
  // so the test is skipped.
  if (::mount(Dir("a").c_str(), Dir("b").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount can be made here";
  }
  InstanceLock held;
  // Both results are kept and checked only after the unmount, so a failing check never leaves b
  // mounted over.
  bool taken = held.Acquire(Dir("a"));
  InstanceLock again;
  bool refused = !again.Acquire(Dir("b"));
  ::umount2(Dir("b").c_str(), MNT_DETACH);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(refused);
}

TEST_F(InstanceLockTest, LeavesNothingInTheFolder) {
  InstanceLock lock;
  ASSERT_TRUE(lock.Acquire(Dir("a")));
  EXPECT_TRUE(fs::is_empty(root_ / "a"));
}

TEST_F(InstanceLockTest, ExplicitReleaseFreesTheFolder) {
  InstanceLock lock;
  ASSERT_TRUE(lock.Acquire(Dir("a")));
  lock.Release();
  EXPECT_FALSE(lock.Held());
  InstanceLock next;
  EXPECT_TRUE(next.Acquire(Dir("a")));
}

// Another process is refused while we hold the lock, and a holder that dies (even by SIGKILL, with
// no chance to clean up) leaves the folder free.
TEST_F(InstanceLockTest, WorksAcrossProcessesAndEndsWithTheHolder) {
  {
    InstanceLock mine;
    ASSERT_TRUE(mine.Acquire(Dir("a")));
    // The child takes a fresh lock on a and reports by exit status, 0 when refused, 1 when it got
    // the lock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // _exit ends the child without running destructors or the exit handlers copied from the
      // parent.
      InstanceLock theirs;
      ::_exit(theirs.Acquire(Dir("a")) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process got the lock";
  }

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The holder reports through the pipe whether it got b, then pauses until killed, so the parent
  // tries only while a living process holds the lock.
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::close(ready[0]);
    InstanceLock theirs;
    const char answer = theirs.Acquire(Dir("b")) ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  const bool heard = ::read(ready[0], &answer, 1) == 1;
  ::close(ready[0]);
  bool refused = false;
  if (heard && answer == 'y') {
    InstanceLock mine;
    refused = !mine.Acquire(Dir("b"));
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // Checked only after the kill and waitpid, so a failed assertion never leaves the paused holder
  // running.
  ASSERT_TRUE(heard && answer == 'y') << "the other process could not take a free lock";
  EXPECT_TRUE(refused) << "the lock of a living process was taken";
  // The killed holder ran no cleanup, yet b is free: the lock ends with its process.
  InstanceLock mine;
  EXPECT_TRUE(mine.Acquire(Dir("b")));
}

// LockName is compared only for equality: a trailing slash gives the same name, another folder a
// different one, and the path need not exist.
TEST(InstanceLockName, DependsOnTheFolderOnly) {
  EXPECT_EQ(InstanceLock::LockName("/tmp"), InstanceLock::LockName("/tmp/"));
  EXPECT_NE(InstanceLock::LockName("/tmp"), InstanceLock::LockName("/var"));
  // Folders that do not exist yet still get a stable name.
  EXPECT_EQ(InstanceLock::LockName("/nonexistent/orun/x"), InstanceLock::LockName("/nonexistent/orun/x/"));
}

}  // namespace
}  // namespace orun
