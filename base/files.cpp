/*
 * Finds, reads and writes whole files with std::filesystem and file streams. The case-blind search
 * tries the exact name before it lists the folder. The data-file reader checks the entry's kind
 * and size before it reads anything, then reads through the whole-file reader and checks the
 * length again. The writer makes the parent folders first, then truncates and writes.
 */
#include "base/files.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orun {

namespace fs = std::filesystem;

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
  std::error_code ec;
  // An exact name is taken without listing the folder; otherwise the first entry, in the folder's
  // listing order, whose lowercased name equals the lowercased `name`.
  if (fs::exists(fs::path(dir) / name, ec)) return (fs::path(dir) / name).string();
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string want = lower(name);
  // A listing error stops the scan, and the result is then "".
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == want) return it->path().string();
  }
  return "";
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::error_code ec;
  // A folder is turned away before the stream opens it.
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    // A read error (a folder's name on some systems) throws from inside the stream buffer.
    std::string read(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) return false;
    bytes = std::move(read);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ReadDataFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // The size is checked before reading, so a huge file is never loaded, and the length is checked
  // again after, in case the file grew in between.
  uintmax_t size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return false;
  std::string read;
  if (!ReadWhole(path, read) || read.size() > maxBytes) return false;
  bytes = std::move(read);
  return true;
}

bool WriteWhole(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  fs::path p(path);
  // A failure to make the folders is not reported here; it surfaces when the stream cannot open
  // the file.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream's state after close covers a failed open, a failed write and a failed close alike.
  return static_cast<bool>(out);
}

}  // namespace orun
