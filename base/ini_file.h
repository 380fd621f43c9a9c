#pragma once
// Settings files of sections and keys ("[SECTION]" and "Key=Value" lines), as the desktop's
// profile-string services read and write them. Section and key names match without regard to case.
#include <string>
#include <utility>
#include <vector>

namespace orun {

// The value of `key` in `section`, or `fallback` when the file, the section or the key is missing.
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback);
// Every "Key=Value" line of `section`, in file order (empty when the file or section is missing).
std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section);
// Sets `key` in `section`, creating the file, the section or the key as needed. The file is replaced
// whole (written beside it, then renamed), so a failure leaves the old file. False on failure.
bool IniWrite(const std::string& path, const std::string& section, const std::string& key, const std::string& value);

}  // namespace orun
