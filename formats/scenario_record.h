#pragma once
// One record of the scenario file: 500 bytes, scrambled, whose first field is the line's text.
#include <string>

namespace orun {

constexpr int kScenarioRecord = 500;

// The first field of a record as a comma-delimited text reader takes it (code-page bytes).
inline std::string FirstField(const std::string& record) {
  if (!record.empty() && record[0] == '"') {
    size_t end = record.find('"', 1);
    return record.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  size_t end = record.find_first_of(",\r\n");
  return record.substr(0, end);
}

}  // namespace orun
