#pragma once
// Files that survive a crash, a full disk or a power cut. A new content is written beside the old
// one under a staged name, flushed to the disk and read back; then one rename puts it in place and
// the folder is flushed too. Several files that belong together are put in place under a commit
// record: until the record is on the disk the old set stands, after it the new one, and the next
// start finishes a commit that a crash cut short (RecoverFolder).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orun {

// Sees every step that changes the disk before it is made, named as "write NAME", "sync NAME",
// "rename NAME", "unlink NAME" or "sync folder" (NAME being a file's name in its folder). Returning
// an error number makes that step fail with it, as the system would (0 lets it go on). Tests use
// it to fail or end the program at each step in turn.
using FileStepHook = std::function<int(const std::string& step)>;

// The commit record's name, and the suffix of a file's staged copy.
inline constexpr const char* kCommitRecord = "ORUN.COMMIT";
inline constexpr const char* kStagedSuffix = ".tmp";

// Why a change of files failed, in the player's words ("ディスクの空きが足りません。", ...).
std::string FileErrorText(int error);

// Files of one folder replaced together: the old contents or the new ones, never a mix and never
// neither, whatever happens at any step. Staged files that were not committed are removed when
// the set goes away.
class FileSet {
 public:
  explicit FileSet(FileStepHook hook = {}) : hook_(std::move(hook)) {}
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  // Writes `bytes` as the next content of `path`, flushed to the disk. Every file of a set lies in
  // the same folder.
  bool Stage(const std::string& path, std::string_view bytes);
  // The staged content of `path` as the disk gives it back.
  bool ReadBack(const std::string& path, std::string& bytes) const;
  // Puts every staged file in place. False, with every file as it was, when a step fails.
  bool Commit();

  // The error number of the step that failed (0 when none did).
  int Error() const { return error_; }

 private:
  struct Staged {
    std::string path, staged;
    size_t size;
    unsigned long long hash;
  };
  bool Step(const std::string& step);
  bool WriteRecord(const std::string& dir);
  bool Fail(int error);

  FileStepHook hook_;
  std::vector<Staged> files_;
  int error_ = 0;
};

// One file replaced the same way; `error` receives the failed step's error number.
bool ReplaceFile(const std::string& path, std::string_view bytes, const FileStepHook& hook = {}, int* error = nullptr);

// Finishes or takes back whatever a crash left half done in `dir`, before anything there is read:
// a commit whose record is on the disk is finished; staged copies without one are removed; a copy
// an older kind of commit kept aside ("NAME.old") comes back where its file is missing. Only
// files whose name (without ".tmp" or ".old") `ours` accepts are touched, and only regular files.
void RecoverFolder(const std::string& dir, const std::function<bool(const std::string& name)>& ours,
                   const FileStepHook& hook = {});

}  // namespace orun
