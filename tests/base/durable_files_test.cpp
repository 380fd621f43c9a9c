// Files replaced alone or together: a process killed at any step of the change, or a step that
// fails as a full disk would, leaves the old contents or the new ones once the folder is recovered,
// and nothing staged behind.
#include "base/durable_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/files.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

using Contents = std::map<std::string, std::string>;

bool Ours(const std::string&) {
  return true;
}

void Put(const std::string& dir, const Contents& files) {
  for (const auto& [name, bytes] : files) std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

Contents Read(const std::string& dir) {
  Contents all;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string bytes;
    ReadWhole(entry.path().string(), bytes);
    all[entry.path().filename().string()] = bytes;
  }
  return all;
}

const Contents kOld = {{"A.DAT", "old a"}, {"B.DAT", "old b, longer"}, {"C.DAT", "old c"}};
const Contents kNew = {{"A.DAT", "new a, longer than before"}, {"B.DAT", "new b"}, {"C.DAT", "new c"}};

// Replaces A, B and C of `dir` together, the hook seeing each step.
bool ReplaceAll(const std::string& dir, const FileStepHook& hook, int* error = nullptr) {
  FileSet set(hook);
  bool ok = true;
  for (const auto& [name, bytes] : kNew) ok = ok && set.Stage(dir + "/" + name, bytes);
  ok = ok && set.Commit();
  if (error) *error = set.Error();
  return ok;
}

std::vector<std::string> StepsOf(const std::function<void(const std::string&, const FileStepHook&)>& change) {
  TempDir dir;
  Put(dir.Path(), kOld);
  std::vector<std::string> steps;
  change(dir.Path(), [&](const std::string& step) {
    steps.push_back(step);
    return 0;
  });
  return steps;
}

// Runs `change` in a child process, which its hook kills at a step as a crash or a power cut would
// end it; true when the child was killed.
bool Killed(const std::function<void()>& change) {
  pid_t child = ::fork();
  if (child == 0) {
    change();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

FileStepHook KillAt(int k) {
  return [k, count = 0](const std::string&) mutable {
    if (++count == k) ::raise(SIGKILL);
    return 0;
  };
}

TEST(FileSet, ThreeFilesTakeSixteenStepsInAKnownOrder) {
  auto steps = StepsOf([](const std::string& dir, const FileStepHook& hook) { ReplaceAll(dir, hook); });
  std::vector<std::string> want = {
      "write A.DAT.tmp",        "sync A.DAT.tmp", "write B.DAT.tmp",       "sync B.DAT.tmp",
      "write C.DAT.tmp",        "sync C.DAT.tmp", "write ORUN.COMMIT.tmp", "sync ORUN.COMMIT.tmp",
      "rename ORUN.COMMIT.tmp", "sync folder",    "rename A.DAT.tmp",      "rename B.DAT.tmp",
      "rename C.DAT.tmp",       "sync folder",    "unlink ORUN.COMMIT",    "sync folder"};
  EXPECT_EQ(steps, want);
}

TEST(FileSet, AKillAtAnyStepLeavesTheOldSetOrTheNewOneAfterRecovery) {
  auto steps = StepsOf([](const std::string& dir, const FileStepHook& hook) { ReplaceAll(dir, hook); });
  // Killed before the record's rename, the old set stands; from then on, the new one.
  size_t commitPoint = 0;
  while (steps[commitPoint] != "rename ORUN.COMMIT.tmp") ++commitPoint;
  for (size_t k = 1; k <= steps.size(); ++k) {
    SCOPED_TRACE("killed at " + steps[k - 1]);
    TempDir dir;
    Put(dir.Path(), kOld);
    ASSERT_TRUE(Killed([&] { ReplaceAll(dir.Path(), KillAt(static_cast<int>(k))); }));
    RecoverFolder(dir.Path(), Ours);
    EXPECT_EQ(Read(dir.Path()), k <= commitPoint + 1 ? kOld : kNew);
  }
}

TEST(FileSet, AStepThatFailsLeavesTheOldSetOrReportsTheNewOne) {
  auto steps = StepsOf([](const std::string& dir, const FileStepHook& hook) { ReplaceAll(dir, hook); });
  for (size_t k = 1; k <= steps.size(); ++k) {
    SCOPED_TRACE("failed at " + steps[k - 1]);
    TempDir dir;
    Put(dir.Path(), kOld);
    int count = 0, error = 0;
    bool ok = ReplaceAll(
        dir.Path(), [&](const std::string&) { return ++count == static_cast<int>(k) ? ENOSPC : 0; }, &error);
    // What the caller is told is what the folder holds, now and after the next start.
    EXPECT_EQ(Read(dir.Path()), ok ? kNew : kOld);
    if (!ok) {
      EXPECT_EQ(error, ENOSPC);
    }
    RecoverFolder(dir.Path(), Ours);
    EXPECT_EQ(Read(dir.Path()), ok ? kNew : kOld);
  }
}

TEST(ReplaceFile, AKillOrAFailureAtAnyStepLeavesTheOldFileOrTheNewOne) {
  auto change = [](const std::string& dir, const FileStepHook& hook) { ReplaceFile(dir + "/A.DAT", "new", hook); };
  auto steps = StepsOf(change);
  EXPECT_EQ(steps, (std::vector<std::string>{"write A.DAT.tmp", "sync A.DAT.tmp", "rename A.DAT.tmp", "sync folder"}));
  for (size_t k = 1; k <= steps.size(); ++k) {
    SCOPED_TRACE(steps[k - 1]);
    TempDir killed;
    Put(killed.Path(), {{"A.DAT", "old"}});
    ASSERT_TRUE(Killed([&] { change(killed.Path(), KillAt(static_cast<int>(k))); }));
    RecoverFolder(killed.Path(), Ours);
    // Killed before the rename, the old file stands.
    EXPECT_EQ(Read(killed.Path()), (Contents{{"A.DAT", k <= 3 ? "old" : "new"}}));

    TempDir failed;
    Put(failed.Path(), {{"A.DAT", "old"}});
    int count = 0;
    bool ok = ReplaceFile(failed.Path() + "/A.DAT", "new",
                          [&](const std::string&) { return ++count == static_cast<int>(k) ? EACCES : 0; });
    EXPECT_EQ(Read(failed.Path()), (Contents{{"A.DAT", ok ? "new" : "old"}}));
  }
}

TEST(RecoverFolder, SettlesEveryMixOfLeftovers) {
  struct Case {
    const char* what;
    Contents before, after;
  } cases[] = {
      {"staged copies without a record go",
       {{"A.DAT", "a"}, {"A.DAT.tmp", "x"}, {"ORUN.COMMIT.tmp", "y"}},
       {{"A.DAT", "a"}}},
      {"a record that is not whole commits nothing",
       {{"A.DAT", "a"}, {"A.DAT.tmp", "x"}, {"ORUN.COMMIT", "ORUN-COMMIT 1\n1 af63f54c86021707 A.DAT\n"}},
       {{"A.DAT", "a"}}},
      {"a record naming a path outside the folder is refused",
       {{"A.DAT", "a"}, {"ORUN.COMMIT", "ORUN-COMMIT 1\n1 af63f54c86021707 ../A.DAT\nEND\n"}},
       {{"A.DAT", "a"}}},
      {"a staged copy that is not the recorded one stays out",
       {{"A.DAT", "a"}, {"A.DAT.tmp", "xx"}, {"ORUN.COMMIT", "ORUN-COMMIT 1\n1 af63f54c86021707 A.DAT\nEND\n"}},
       {{"A.DAT", "a"}}},
      {"a whole record puts its copies in place",
       {{"A.DAT", "a"}, {"A.DAT.tmp", "x"}, {"ORUN.COMMIT", "ORUN-COMMIT 1\n1 af63f54c86021707 A.DAT\nEND\n"}},
       {{"A.DAT", "x"}}},
      // An older kind of commit kept the old files aside as NAME.old while it placed the new ones.
      {"a kept copy of a missing file comes back",
       {{"A.DAT.old", "old a"}, {"A.DAT", "new a"}, {"B.DAT.old", "old b"}},
       {{"A.DAT.old", "old a"}, {"A.DAT", "new a"}, {"B.DAT", "old b"}}},
      {"files of others are left alone", {{"NOTES.txt.tmp", "mine"}}, {{"NOTES.txt.tmp", "mine"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    Put(dir.Path(), c.before);
    RecoverFolder(dir.Path(), [](const std::string& name) { return name.find(".DAT") != std::string::npos; });
    EXPECT_EQ(Read(dir.Path()), c.after);
  }
}

TEST(RecoverFolder, LeavesWhatIsNotARegularFileAlone) {
  TempDir dir;
  fs::create_directory(dir.File("A.DAT.tmp"));
  fs::create_directory(dir.File("B.DAT.old"));
  fs::create_directory(dir.File("ORUN.COMMIT"));
  ASSERT_EQ(::mkfifo(dir.File("C.DAT.tmp").c_str(), 0600), 0);
  RecoverFolder(dir.Path(), Ours);
  EXPECT_TRUE(fs::is_directory(dir.File("A.DAT.tmp")));
  EXPECT_TRUE(fs::is_directory(dir.File("B.DAT.old")));
  EXPECT_TRUE(fs::is_fifo(dir.File("C.DAT.tmp")));
}

TEST(FileSet, SaysWhyAStepFailed) {
  EXPECT_EQ(FileErrorText(ENOSPC), "ディスクの空きが足りません。");
  EXPECT_EQ(FileErrorText(EROFS), "書き込みが許可されていません。");
  // A folder in the way of a staged copy that holds something fails the write and is kept.
  TempDir dir;
  fs::create_directories(dir.File("A.DAT.tmp/inside"));
  int error = 0;
  EXPECT_FALSE(ReplaceFile(dir.File("A.DAT"), "x", {}, &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_TRUE(fs::exists(dir.File("A.DAT.tmp/inside")));
  EXPECT_FALSE(fs::exists(dir.File("A.DAT")));
}

}  // namespace
}  // namespace orun::test
