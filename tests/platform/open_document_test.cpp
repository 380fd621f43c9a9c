#include "platform/common/open_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/files.h"

namespace orun {
namespace {

namespace fs = std::filesystem;

// A stand-in opener: records its arguments and pid, then stays until the test lets it go, so the
// test sees whether the caller waited for it and whether its exit status was collected.
class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("orun-open-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    opener_ = root_ / "opener";
    std::ofstream(opener_) << "#!/bin/sh\n"
                           << "echo $$ > '" << (root_ / "pid").string() << "'\n"
                           << "printf '%s\\n' \"$#\" \"$1\" > '" << (root_ / "args.tmp").string() << "'\n"
                           << "mv '" << (root_ / "args.tmp").string() << "' '" << (root_ / "args").string() << "'\n"
                           << "n=0; while [ ! -e '" << (root_ / "go").string() << "' ] && [ $n -lt 200 ]; do"
                           << " sleep 0.05; n=$((n+1)); done\n";
    fs::permissions(opener_, fs::perms::owner_all);
  }
  void TearDown() override {
    std::ofstream(root_ / "go") << "";
    fs::remove_all(root_);
  }

  // Polls for a condition the opener brings about; a bounded wait on another process, not a timing.
  template <typename Condition>
  static bool Eventually(Condition condition) {
    for (int i = 0; i < 400; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return condition();
  }

  static std::string Read(const fs::path& file) {
    std::string text;
    orun::ReadWhole(file.string(), text);
    return text;
  }

  fs::path root_;
  fs::path opener_;
};

TEST_F(OpenDocumentTest, RefusesAPathThatDoesNotExist) {
  EXPECT_FALSE(OpenDocument((root_ / "help" / "index.html").string()));
  EXPECT_FALSE(OpenDocumentWith(opener_.string(), (root_ / "missing.html").string()));
  EXPECT_FALSE(OpenDocumentWith(opener_.string(), ""));
  EXPECT_FALSE(fs::exists(root_ / "pid")) << "the opener ran for a missing document";
}

TEST_F(OpenDocumentTest, FailsWhenTheOpenerCannotBeStarted) {
  std::ofstream(root_ / "page.html") << "<p>";
  EXPECT_FALSE(OpenDocumentWith("orun-no-such-opener-program", (root_ / "page.html").string()));
  EXPECT_FALSE(OpenDocumentWith((root_ / "page.html").string(), (root_ / "page.html").string()));  // not executable
}

// The path reaches the opener as one argument exactly as written (no shell in between), made
// absolute; the caller does not wait for the opener, and no zombie is left once it ends.
TEST_F(OpenDocumentTest, PassesThePathVerbatimWithoutWaitingAndReapsTheOpener) {
  const fs::path page = root_ / "a b'c\"$HOME;`x` -d" / "index.html";
  fs::create_directories(page.parent_path());
  std::ofstream(page) << "<p>";
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  const bool started = OpenDocumentWith(opener_.string(), fs::relative(page, root_).string());
  fs::current_path(previous);
  ASSERT_TRUE(started);
  ASSERT_TRUE(Eventually([&] { return fs::exists(root_ / "args"); }));
  EXPECT_EQ(Read(root_ / "args"), "1\n" + page.string() + "\n");
  // The opener is still waiting for "go": OpenDocument came back while it ran.
  const std::string pid = Read(root_ / "pid").substr(0, Read(root_ / "pid").find('\n'));
  EXPECT_TRUE(fs::exists("/proc/" + pid));

  std::ofstream(root_ / "go") << "";
  EXPECT_TRUE(Eventually([&] { return !fs::exists("/proc/" + pid); })) << "the opener was not reaped";
}

}  // namespace
}  // namespace orun
