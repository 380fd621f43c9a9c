#pragma once
// Settings files of sections and keys ("[SECTION]" and "Key=Value" lines), as the desktop's
// profile-string services read and write them. Section and key names match without regard to case.
#include <string>

namespace orun {

// The value of `key` in `section`, or `fallback` when the file, the section or the key is missing.
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback);
// Sets `key` in `section`, creating the file, the section or the key as needed. The file is replaced
// whole (written beside it, then renamed), so a failure leaves the old file. False on failure.
bool IniWrite(const std::string& path, const std::string& section, const std::string& key, const std::string& value);

}  // namespace orun
