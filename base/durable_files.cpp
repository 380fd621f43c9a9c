#include "base/durable_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "base/files.h"
#include "base/user_folder.h"

namespace orun {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxRecordBytes = 64 * 1024;
constexpr const char* kRecordHead = "ORUN-COMMIT 1";
constexpr const char* kKeptSuffix = ".old";

std::string FolderOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

std::string NameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

std::string Join(const std::string& dir, const std::string& name) {
  return (fs::path(dir) / name).string();
}

unsigned long long HashOf(std::string_view bytes) {
  return Fnv1a(std::string(bytes));
}

bool IsRegular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The system's calls, each asked of the hook first. They give 0 or an error number.
class Disk {
 public:
  explicit Disk(const FileStepHook& hook) : hook_(hook) {}

  int Ask(const std::string& step) const { return hook_ ? hook_(step) : 0; }

  // Writes a new file whole (an older one of the name is replaced) and closes it.
  int Write(const std::string& path, std::string_view bytes) const {
    if (int e = Ask("write " + NameOf(path))) return e;
    // A staged name held by an empty folder (a leftover of someone's) is cleared; anything else
    // in the way fails the write.
    if (!IsRegular(path)) ::rmdir(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return errno;
    int error = 0;
    for (size_t at = 0; at < bytes.size() && error == 0;) {
      ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) error = n < 0 ? errno : ENOSPC;
      if (n > 0) at += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
  }
  int SyncFile(const std::string& path) const {
    if (int e = Ask("sync " + NameOf(path))) return e;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
  }
  int SyncFolder(const std::string& dir) const {
    if (int e = Ask("sync folder")) return e;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot flush a folder; what they hold is as safe as they make it.
    return error == EINVAL || error == EROFS ? 0 : error;
  }
  int Rename(const std::string& from, const std::string& to) const {
    if (int e = Ask("rename " + NameOf(from))) return e;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  int Unlink(const std::string& path) const {
    if (int e = Ask("unlink " + NameOf(path))) return e;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
  }

 private:
  const FileStepHook& hook_;
};

// A new file flushed to the disk: written, then synced.
int WriteDurably(const Disk& disk, const std::string& path, std::string_view bytes) {
  int e = disk.Write(path, bytes);
  return e ? e : disk.SyncFile(path);
}

struct RecordEntry {
  std::string name;
  size_t size = 0;
  unsigned long long hash = 0;
};

// The commit record's entries; false when the text is not a whole record.
bool ParseRecord(const std::string& text, std::vector<RecordEntry>& out) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kRecordHead) return false;
  while (std::getline(in, line)) {
    if (line == "END") return !out.empty();
    std::istringstream fields(line);
    RecordEntry e;
    fields >> e.size >> std::hex >> e.hash >> std::ws;
    std::getline(fields, e.name);
    // A name is one entry of the folder, never a path leading out of it.
    if (!fields.eof() && fields.fail()) return false;
    if (e.name.empty() || e.name.find('/') != std::string::npos || e.name == "." || e.name == "..") return false;
    out.push_back(std::move(e));
  }
  return false;
}

bool ReadSmallRegular(const std::string& path, size_t maxBytes, std::string& bytes) {
  return IsRegular(path) && ReadDataFile(path, maxBytes, bytes);
}

// Finishes the commit whose record lies in `dir`: every staged copy that is the one recorded goes
// in place, and the record goes once nothing of it is left to do. A record that is not whole never
// committed anything. False when a step failed and the record stays for the next try.
bool FinishCommit(const std::string& dir, const Disk& disk) {
  std::string record = Join(dir, kCommitRecord);
  if (!IsRegular(record)) return true;
  std::string text;
  std::vector<RecordEntry> entries;
  if (ReadSmallRegular(record, kMaxRecordBytes, text) && ParseRecord(text, entries)) {
    for (const RecordEntry& e : entries) {
      std::string staged = Join(dir, e.name + kStagedSuffix);
      std::string bytes;
      // A copy that is missing was placed already; one that is not what the record says is left
      // for the clean-up.
      if (!ReadSmallRegular(staged, e.size, bytes) || bytes.size() != e.size || HashOf(bytes) != e.hash) continue;
      if (disk.Rename(staged, Join(dir, e.name)) != 0) return false;
    }
    if (disk.SyncFolder(dir) != 0) return false;
  }
  if (disk.Unlink(record) != 0) return false;
  disk.SyncFolder(dir);
  return true;
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case 0:
      return "";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "ディスクの空きが足りません。";
    case EACCES:
    case EPERM:
    case EROFS:
      return "書き込みが許可されていません。";
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
      return "同じ名前のフォルダなど、ファイルでないものが置かれています。";
    case EIO:
      return "ディスクの読み書きに失敗しました。";
    default:
      return std::string("ファイルを書き込めません（") + std::strerror(error) + "）。";
  }
}

FileSet::~FileSet() {
  // Whatever was staged and not put in place goes.
  for (const Staged& f : files_) ::unlink(f.staged.c_str());
}

bool FileSet::Fail(int error) {
  error_ = error;
  return false;
}

bool FileSet::Stage(const std::string& path, std::string_view bytes) {
  if (!files_.empty() && FolderOf(files_[0].path) != FolderOf(path)) return Fail(EXDEV);
  std::string staged = path + kStagedSuffix;
  files_.push_back({path, staged, bytes.size(), HashOf(bytes)});
  int e = WriteDurably(Disk(hook_), staged, bytes);
  return e ? Fail(e) : true;
}

bool FileSet::ReadBack(const std::string& path, std::string& bytes) const {
  for (const Staged& f : files_) {
    if (f.path != path) continue;
    std::string read;
    if (!ReadSmallRegular(f.staged, f.size, read) || read.size() != f.size || HashOf(read) != f.hash) return false;
    bytes = std::move(read);
    return true;
  }
  return false;
}

bool FileSet::WriteRecord(const std::string& dir) {
  std::string text = std::string(kRecordHead) + "\n";
  for (const Staged& f : files_) {
    char line[64];
    std::snprintf(line, sizeof line, "%zu %016llx ", f.size, f.hash);
    text += line + NameOf(f.path) + "\n";
  }
  text += "END\n";
  Disk disk(hook_);
  std::string record = Join(dir, kCommitRecord);
  std::string staged = record + kStagedSuffix;
  int e = WriteDurably(disk, staged, text);
  if (!e) e = disk.Rename(staged, record);
  if (e) {
    ::unlink(staged.c_str());
    return Fail(e);
  }
  // From here the new set stands: the record is what makes it so, once the folder holds it. A
  // record the folder may not keep is taken back.
  e = disk.SyncFolder(dir);
  if (e) ::unlink(record.c_str());
  return e ? Fail(e) : true;
}

bool FileSet::Commit() {
  if (files_.empty()) return true;
  std::string dir = FolderOf(files_[0].path);
  Disk disk(hook_);
  if (files_.size() == 1) {
    // One rename replaces one file whole: no record is needed.
    if (int e = disk.Rename(files_[0].staged, files_[0].path)) return Fail(e);
    files_.clear();
    // The new file is what the folder shows from here on, flushed or not.
    disk.SyncFolder(dir);
    return true;
  }
  // A commit an earlier failure left to finish goes first; its record must not be written over.
  if (!FinishCommit(dir, disk)) return Fail(EIO);
  if (!WriteRecord(dir)) return false;
  // The record is on the disk: the set is committed. Should a step fail from here on, the record
  // is finished once more at once, and else by the next start: the staged copies must stay.
  std::string record = Join(dir, kCommitRecord);
  std::vector<Staged> placing;
  std::swap(placing, files_);
  for (const Staged& f : placing) {
    if (int e = disk.Rename(f.staged, f.path)) {
      error_ = e;
      return FinishCommit(dir, disk);
    }
  }
  int e = disk.SyncFolder(dir);
  if (!e) e = disk.Unlink(record);
  if (e) {
    error_ = e;
    return FinishCommit(dir, disk);
  }
  disk.SyncFolder(dir);
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, const FileStepHook& hook, int* error) {
  FileSet set(hook);
  bool ok = set.Stage(path, bytes) && set.Commit();
  if (error) *error = set.Error();
  return ok;
}

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void RecoverFolder(const std::string& dir, const std::function<bool(const std::string& name)>& ours,
                   const FileStepHook& hook) {
  Disk disk(hook);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  FinishCommit(dir, disk);

  // What is left: staged copies of commits that never were, and copies an older kind of commit
  // kept aside while it placed the new files.
  std::vector<std::string> staged, kept;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string path = it->path().string();
    if (!IsRegular(path)) continue;
    if (EndsWith(name, kStagedSuffix)) {
      std::string base = name.substr(0, name.size() - 4);
      if (base == kCommitRecord || ours(base)) staged.push_back(path);
    } else if (EndsWith(name, kKeptSuffix) && ours(name.substr(0, name.size() - 4))) {
      kept.push_back(path);
    }
  }
  // An older kind of commit moved the old files aside before placing the new ones: a kept copy
  // whose file is missing comes back. One beside its file may be the player's own copy and stays.
  for (const std::string& path : kept) {
    std::string final = path.substr(0, path.size() - 4);
    if (!fs::exists(fs::symlink_status(final, ec))) disk.Rename(path, final);
  }
  for (const std::string& path : staged) disk.Unlink(path);
  if (!kept.empty() || !staged.empty()) disk.SyncFolder(dir);
}

}  // namespace orun
