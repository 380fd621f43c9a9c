#pragma once
// Reading files whole and finding them in a folder the way the game's files are named.
#include <string>
#include <string_view>

namespace orun {

// The entry of `dir` whose name matches `name` without regard to case, as a full path, or "".
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// The whole of a file's bytes; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes);
// A file the game keeps its data in: false unless it is a regular file (or a link to one) of at
// most `maxBytes`, so a folder, a pipe or a device in its place reads as missing, never hangs.
bool ReadDataFile(const std::string& path, size_t maxBytes, std::string& bytes);
// Replaces a file's content with `bytes`, making its folder first; false when that fails.
bool WriteWhole(const std::string& path, std::string_view bytes);

}  // namespace orun
