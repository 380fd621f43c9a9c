#pragma once
// Settings files of sections and keys ("[SECTION]" and "Key=Value" lines), as the desktop's
// profile-string services read and write them. Section and key names match without regard to case.
#include <string>
#include <utility>
#include <vector>

#include "base/durable_files.h"

namespace orun {

// The largest settings file read; a larger one is not a settings file.
constexpr size_t kMaxSettingsBytes = 1024 * 1024;

// What stands at a settings file's path.
enum class SettingsFileKind {
  Missing,  // nothing: every value is its default
  Usable,   // a regular file (or a link to one) of at most kMaxSettingsBytes
  Odd,      // a folder, a pipe, a device, a link to one of those, or a file too large: never read
};
SettingsFileKind CheckSettingsFile(const std::string& path);
// The whole text of a usable settings file; false for a missing or odd one.
bool ReadSettingsText(const std::string& path, std::string& text);

// The value of `key` in `section`, or `fallback` when the file, the section or the key is missing
// (an odd file reads as missing).
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback);
// Every "Key=Value" line of `section`, in file order (empty when the file or section is missing).
std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section);
// Sets `key` in `section`, creating the file, the section or the key as needed. The file is replaced
// whole and durably (base/durable_files.h), so a failure or a crash leaves the old file. False on
// failure, and for an odd file, which is left as it is.
bool IniWrite(const std::string& path, const std::string& section, const std::string& key, const std::string& value,
              const FileStepHook& hook = {});

}  // namespace orun
