// A save that is killed at each step of writing its files in turn, or that meets a full disk at
// any step: the next start lists every slot that was there, loads either the old slot or the new
// one (whichever the player was told of), and leaves no staged file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "save/save_load.h"
#include "tests/save/save_fixtures.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// A folder with slots 1 and 3 saved at level 12, and the game that saved them, ready to save
// again at level 13.
struct TwoSlots {
  Saving s{kSlot3};
  TwoSlots() {
    s.f.Input("key Home\nkey Enter\n");
    SaveGame(s.g, 40);
    EXPECT_EQ(s.g.panels.HintText, "1番にセーブしました。");
    s.g.state.chr.ChrLevel[0] = 13;
  }
  // The save files of the folder, copied into `dir`.
  void CopySaves(const std::string& dir) const {
    for (const auto& entry : fs::directory_iterator(s.f.dir.Path())) {
      std::string name = entry.path().filename().string();
      if (name != "ORUN.DAT" && name != "Orun.map" && name != "Orun.ini") fs::copy_file(entry.path(), dir + "/" + name);
    }
  }
};

const char* SlotKeys(int slot) {
  return slot == 2 ? "key Down\nkey Enter\n" : "key Down\nkey Down\nkey Enter\n";
}

// The child's end: saved, refused with a reason, killed by its hook, or something else.
enum class Child { Saved, Refused, Killed, Other };

// Saves into `slot` of the save files in `dir` from a child process, the hook seeing each step.
Child SaveInChild(TwoSlots& base, const std::string& dir, int slot, FileStepHook hook) {
  pid_t child = ::fork();
  if (child == 0) {
    Game& g = base.s.g;
    g.sys.Folders.data = dir + "/";
    g.FailFileStep = std::move(hook);
    base.s.f.Input(SlotKeys(slot));
    SaveGame(g, 40);
    const std::string& hint = g.panels.HintText;
    std::string refused = std::to_string(slot) + "番にセーブできません。";
    ::_exit(hint == std::to_string(slot) + "番にセーブしました。"         ? 0
            : hint.rfind(refused, 0) == 0 && hint.size() > refused.size() ? 1  // with the reason
                                                                          : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Child::Killed;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return Child::Other;
  return WEXITSTATUS(status) == 0 ? Child::Saved : Child::Refused;
}

std::vector<std::string> StagedFilesIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos || name.find(".old") != std::string::npos ||
        name.find("ORUN.COMMIT") != std::string::npos) {
      found.push_back(name);
    }
  }
  return found;
}

// Starts the game on the save files of `dir` and loads `slot`: slot 1 and slot 3 are listed, and
// `slot` holds the new save (level 13) or the old state (level 12 for slot 3, empty for slot 2).
void ExpectOldOrNew(const std::string& dir, int slot, bool wantNew) {
  std::string keys = "click 60 52\n";
  for (int k = 0; k < slot; ++k) keys += "key Down\n";
  Loading l(dir, keys + "key Enter\n");
  const SlotDirectory& slots = l.g.state.slots;
  EXPECT_EQ(slots.SlotLevel[0], 12);
  EXPECT_EQ(slots.SlotLevel[2], slot == 3 && wantNew ? 13 : 12);
  EXPECT_EQ(slots.SlotLevel[1], slot == 2 && wantNew ? 13 : 0);
  for (bool damaged : slots.SlotDamaged) EXPECT_FALSE(damaged);
  if (wantNew || slot == 3) {
    EXPECT_EQ(l.lines, std::vector<int>{40});
    EXPECT_EQ(l.g.state.chr.ChrLevel[0], wantNew ? 13 : 12);
    EXPECT_EQ(l.g.state.LastSlot, slot);
  } else {
    EXPECT_TRUE(l.lines.empty());  // an empty slot loads nothing
  }
  EXPECT_EQ(StagedFilesIn(l.f.dir.Path()), std::vector<std::string>{});
}

// Every step a save of `slot` takes.
std::vector<std::string> StepsOfASave(int slot) {
  TwoSlots base;
  TempDir dir;
  base.CopySaves(dir.Path());
  std::vector<std::string> steps;
  base.s.g.sys.Folders.data = dir.Path() + "/";
  base.s.g.FailFileStep = [&](const std::string& step) {
    steps.push_back(step);
    return 0;
  };
  base.s.f.Input(SlotKeys(slot));
  SaveGame(base.s.g, 40);
  return steps;
}

TEST(SaveCrash, AKillAtEveryStepOfASaveLosesNoSlot) {
  for (int slot : {2, 3}) {
    std::vector<std::string> steps = StepsOfASave(slot);
    // Three files written and flushed, the commit record, three renames, the record's removal.
    ASSERT_EQ(steps.size(), 16u);
    size_t commit = 0;
    while (steps[commit] != "rename ORUN.COMMIT.tmp") ++commit;
    TwoSlots base;
    for (size_t k = 1; k <= steps.size(); ++k) {
      SCOPED_TRACE("slot " + std::to_string(slot) + " killed at " + steps[k - 1]);
      TempDir dir;
      base.CopySaves(dir.Path());
      Child end = SaveInChild(base, dir.Path(), slot, [k, count = size_t{0}](const std::string&) mutable {
        if (++count == k) ::raise(SIGKILL);
        return 0;
      });
      ASSERT_EQ(end, Child::Killed);
      ExpectOldOrNew(dir.Path(), slot, k > commit + 1);
    }
  }
}

TEST(SaveCrash, AFullDiskAtEveryStepOfASaveSaysWhatHappened) {
  for (int slot : {2, 3}) {
    std::vector<std::string> steps = StepsOfASave(slot);
    TwoSlots base;
    for (size_t k = 1; k <= steps.size(); ++k) {
      SCOPED_TRACE("slot " + std::to_string(slot) + " full at " + steps[k - 1]);
      TempDir dir;
      base.CopySaves(dir.Path());
      Child end = SaveInChild(base, dir.Path(), slot,
                              [k, count = size_t{0}](const std::string&) mutable { return ++count == k ? ENOSPC : 0; });
      ASSERT_TRUE(end == Child::Saved || end == Child::Refused);
      // A refused save leaves nothing staged even before the next start.
      if (end == Child::Refused) {
        EXPECT_EQ(StagedFilesIn(dir.Path()), std::vector<std::string>{});
      }
      ExpectOldOrNew(dir.Path(), slot, end == Child::Saved);
    }
  }
}

// A small file system of its own, filled up to leave a number of free pages.
class SmallDisk {
 public:
  SmallDisk() { mounted_ = ::mount("orun-test", dir_.Path().c_str(), "tmpfs", 0, "size=256k") == 0; }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Path() const { return dir_.Path(); }
  // Leaves `pages` pages free with a file that takes the rest.
  void LeaveFree(size_t pages) {
    struct statvfs st {};
    ASSERT_EQ(::statvfs(Path().c_str(), &st), 0);
    size_t free = static_cast<size_t>(st.f_bavail) * st.f_bsize;
    size_t keep = pages * st.f_bsize;
    std::ofstream(Path() + "/FILLER", std::ios::binary) << std::string(free > keep ? free - keep : 0, 'x');
  }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

TEST(SaveCrash, ASaveOnANearlyFullDiskIsReadBackOrRefused) {
  TwoSlots base;
  bool saved = false, refused = false;
  for (size_t pages = 0; pages <= 8; ++pages) {
    SCOPED_TRACE(std::to_string(pages) + " pages free");
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the fault hook covers a full disk";
    base.CopySaves(disk.Path());
    disk.LeaveFree(pages);
    Child end = SaveInChild(base, disk.Path(), 3, {});
    ASSERT_TRUE(end == Child::Saved || end == Child::Refused);
    (end == Child::Saved ? saved : refused) = true;
    if (end == Child::Refused) {
      EXPECT_EQ(StagedFilesIn(disk.Path()), std::vector<std::string>{});
    }
    fs::remove(disk.Path() + "/FILLER");
    ExpectOldOrNew(disk.Path(), 3, end == Child::Saved);
  }
  // The range of free space reaches from a save that cannot start to one that fits.
  EXPECT_TRUE(saved);
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace orun::test
