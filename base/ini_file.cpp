/*
 * Reads and edits settings files of "[SECTION]" and "Key=Value" lines. Each call rereads the whole
 * file through ReadSettingsText, so a missing or odd file gives no lines, and splits it into lines
 * without their carriage returns. A section header line switches whether the lines after it count,
 * with names matched without regard to ASCII case. IniWrite edits the line list in memory,
 * rebuilds the text with CRLF endings, and hands it whole to ReplaceFile.
 */
#include "base/ini_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "base/files.h"

namespace orun {

namespace {

// Strips spaces, tabs, CR and LF at both ends; a line of only those gives "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Equal lengths first, then byte by byte through std::tolower.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The trailing '\r' is dropped so CRLF and LF files give the same lines.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string text;
  if (!ReadSettingsText(path, text)) return lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The trimmed line must be enclosed in brackets; the name inside is trimmed too, so "[ Game ]"
// gives "Game" and "[]" gives "".
bool IsSection(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  if (name) *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

// Only the text before the first '=' is the key, so the value may hold further '=' signs: "a =
// b=c" matches key "a" with value "b=c".
bool IsKey(const std::string& line, const std::string& key, std::string* value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  if (!SameName(Trim(line.substr(0, eq)), key)) return false;
  if (value) *value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

SettingsFileKind CheckSettingsFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return SettingsFileKind::Missing;
  std::string text;
  return ReadSettingsText(path, text) ? SettingsFileKind::Usable : SettingsFileKind::Odd;
}

bool ReadSettingsText(const std::string& path, std::string& text) {
  return ReadDataFile(path, kMaxSettingsBytes, text);
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback) {
  bool inSection = false;
  for (const std::string& line : ReadLines(path)) {
    std::string name;
    if (IsSection(line, &name)) {
      // Every header resets the flag, so a section name that appears twice is searched in each of
      // its occurrences and the first matching key wins.
      inSection = SameName(name, section);
      continue;
    }
    std::string value;
    if (inSection && IsKey(line, key, &value)) {
      // A value in matching quotes is given without them.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
  }
  return fallback;
}

std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> entries;
  bool inSection = false;
  for (const std::string& line : ReadLines(path)) {
    std::string name;
    if (IsSection(line, &name)) {
      inSection = SameName(name, section);
      continue;
    }
    size_t eq = line.find('=');
    // Lines outside the section, lines without '=', and comment lines starting with ';' are
    // skipped.
    if (!inSection || eq == std::string::npos || Trim(line).rfind(';', 0) == 0) continue;
    entries.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  return entries;
}

bool IniWrite(const std::string& path, const std::string& section, const std::string& key, const std::string& value,
              const FileStepHook& hook) {
  // An odd file is never written over; a missing one goes on with no lines and is created.
  if (CheckSettingsFile(path) == SettingsFileKind::Odd) return false;
  std::vector<std::string> lines = ReadLines(path);
  // The key and value are written as given, without quotes; IniRead later trims spaces from the
  // value.
  std::string entry = key + "=" + value;
  int sectionAt = -1;
  int lastInSection = -1;
  bool done = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    std::string name;
    if (IsSection(lines[i], &name)) {
      // Only the first occurrence of the section is searched; the next header after it ends the
      // search.
      if (sectionAt >= 0) break;
      if (SameName(name, section)) {
        sectionAt = static_cast<int>(i);
        lastInSection = sectionAt;
      }
      continue;
    }
    if (sectionAt < 0) continue;
    // The last non-blank line of the section marks where a new key goes, ahead of blank lines that
    // separate sections: with "[A]", "x=1", "", "[B]", key y lands at index 2, giving "[A]",
    // "x=1", "y=2", "", "[B]".
    if (!Trim(lines[i]).empty()) lastInSection = static_cast<int>(i);
    if (IsKey(lines[i], key, nullptr)) {
      // The whole line is replaced, so the old spacing and quotes are lost; only the first
      // matching key changes.
      lines[i] = entry;
      done = true;
    }
  }
  if (!done) {
    if (sectionAt < 0) {
      // A section that is not there yet is appended at the end of the file.
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    } else {
      lines.insert(lines.begin() + lastInSection + 1, entry);
    }
  }
  std::string text;
  // Every line, the last one included, ends with CRLF.
  for (const std::string& line : lines) text += line + "\r\n";
  return ReplaceFile(path, text, hook);
}

}  // namespace orun
