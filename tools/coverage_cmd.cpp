// orun-tool coverage: what one or more headless runs reached of a game folder's scenario and maps.
// The runs' logs (sim --log) say which lines ran, with which command codes, and which map cells'
// events were triggered; the game folder says what there is.
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/files.h"
#include "formats/command_table.h"
#include "formats/map_file.h"
#include "formats/scenario_source.h"
#include "tools/commands.h"

namespace orun {

namespace {

// Lines the program keeps in itself (never read from the file), and the window place records.
bool BuiltIn(int line) {
  for (int n : {11, 35, 110, 283, 298, 315, 319, 512, 515}) {
    if (line == n) return true;
  }
  // Every line from 538 on counts as built-in, so the records the fixture builder adds at 538 to
  // 541 are never reported as missed.
  return line >= 538;
}

// The command codes of a scenario line, in order: each command starts the line or follows a ':'.
std::vector<std::string> CodesOf(const std::string& text) {
  // Two characters at the start and after each ':' are taken: "AB 1:CD 2" gives AB and CD. A
  // segment shorter than two characters ends the scan, and spaces after ':' are not skipped.
  std::vector<std::string> codes;
  size_t at = 0;
  while (at + 2 <= text.size()) {
    codes.push_back(text.substr(at, 2));
    size_t next = text.find(':', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return codes;
}

// One map event cell, the key of the triggered set. map counts from 1 as in the logs, sx,sy name
// the screen, and column,row name the cell in it.
struct Cell {
  int map, sx, sy, column, row;
  bool operator<(const Cell& o) const {
    return std::tie(map, sx, sy, column, row) < std::tie(o.map, o.sx, o.sy, o.column, o.row);
  }
};

// "12 13 14 20" as "12-14 20".
std::string Ranges(const std::vector<int>& numbers) {
  // Runs are found only in ascending input without repeats. An empty list gives an empty string.
  std::string out;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!out.empty()) out += ' ';
    out += std::to_string(numbers[i]);
    if (j > i) out += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return out;
}

// An empty whole counts as fully covered at 100 %, which also avoids dividing by zero.
double Percent(size_t part, size_t whole) { return whole == 0 ? 100.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole); }

int Usage() {
  std::fprintf(stderr, "usage: orun-tool coverage --data DIR LOG...\n");
  return 2;
}

}  // namespace

// Reads the folder's scenario and maps, and gathers from all logs the lines run, codes run and
// event cells hit. Prints three totals, then what was missed. Returns 2 on bad arguments and 1 on
// any read failure.
int CoverageCommand(int argc, char** argv) {
  std::string data;
  std::vector<std::string> logs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // --data given last without a value falls to the option check and prints usage.
    if (a == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      logs.push_back(a);
    }
  }
  if (data.empty() || logs.empty()) return Usage();

  std::string bytes, error;
  ScenarioLines lines;
  if (!ReadWhole(data + "/ORUN.DAT", bytes) || !DecompileScenario(bytes, data + "/ORUN.DAT", lines, &error)) {
    std::fprintf(stderr, "coverage: cannot read the scenario of %s %s\n", data.c_str(), error.c_str());
    return 1;
  }
  MapFile maps;
  if (!ReadMapFile(data + "/Orun.map", maps, &error)) {
    std::fprintf(stderr, "coverage: %s\n", error.c_str());
    return 1;
  }

  // Sets merge all logs, so a line or cell hit in several runs counts once.
  std::set<int> ran;
  std::set<std::string> codesRun;
  std::set<Cell> triggered;
  for (const std::string& path : logs) {
    std::string text;
    if (!ReadWhole(path, text)) {
      std::fprintf(stderr, "coverage: cannot read %s\n", path.c_str());
      return 1;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      long t = 0;
      std::string first;
      // Each log line starts with a number. Then comes either "event" with map, screen, cell and
      // target, or a line number and a command code. Anything else is skipped.
      if (!(words >> t >> first)) continue;
      if (first == "event") {
        Cell c{};
        int target = 0;
        // The target must be present for the cell to count, but it is not stored.
        if (words >> c.map >> c.sx >> c.sy >> c.column >> c.row >> target) triggered.insert(c);
        continue;
      }
      std::string code;
      // Only an all-digit second word followed by a code counts as a run line.
      if (first.find_first_not_of("0123456789") != std::string::npos || !(words >> code)) continue;
      ran.insert(std::stoi(first));
      codesRun.insert(code);
    }
  }

  // Lines: every line with text in the file that the program may run.
  std::vector<int> missed;
  size_t total = 0;
  std::set<std::string> codesWritten;
  for (const auto& [number, line] : lines) {
    // Built-in and empty lines count toward no total.
    if (BuiltIn(number) || line.text.empty()) continue;
    ++total;
    for (const std::string& code : CodesOf(line.text)) {
      // Only pairs with a command spec count as written codes; other two-character pieces from
      // CodesOf are dropped.
      if (FindCommandSpec(code)) codesWritten.insert(code);
    }
    if (!ran.count(number)) missed.push_back(number);
  }
  std::printf("lines: %zu of %zu run (%.1f %%)\n", total - missed.size(), total,
              Percent(total - missed.size(), total));

  std::vector<std::string> codesMissed, languageMissed;
  // languageMissed holds every known code no log ran, and codesMissed holds those of them that the
  // scenario also writes.
  for (const CommandSpec& command : CommandSpecs()) {
    std::string code(command.code);
    if (!codesRun.count(code)) {
      languageMissed.push_back(code);
      if (codesWritten.count(code)) codesMissed.push_back(code);
    }
  }
  size_t known = CommandSpecs().size();
  std::printf("command codes: %zu of the %zu the scenario uses run; %zu of the language's %zu\n",
              codesWritten.size() - codesMissed.size(), codesWritten.size(), known - languageMissed.size(), known);

  std::vector<std::string> cellsMissed;
  size_t cells = 0;
  // Every cell with a non-zero event target counts, and map m + 1 matches the numbering in the
  // logs.
  for (size_t m = 0; m < maps.maps.size(); ++m) {
    const MapRecord& record = maps.maps[m];
    for (int sy = 0; sy < kMapScreensAcross; ++sy) {
      for (int sx = 0; sx < kMapScreensAcross; ++sx) {
        for (int row = 0; row < kScreenRows; ++row) {
          for (int column = 0; column < kScreenColumns; ++column) {
            int target = record.events[static_cast<size_t>(MapCellIndex(sx, sy, column, row))];
            if (target == 0) continue;
            ++cells;
            Cell c{static_cast<int>(m) + 1, sx, sy, column, row};
            if (!triggered.count(c)) {
              cellsMissed.push_back("map " + std::to_string(c.map) + " screen " + std::to_string(sx) + "," +
                                    std::to_string(sy) + " cell " + std::to_string(column) + "," +
                                    std::to_string(row) + " -> " + std::to_string(target));
            }
          }
        }
      }
    }
  }
  std::printf("event cells: %zu of %zu triggered (%.1f %%)\n", cells - cellsMissed.size(), cells,
              Percent(cells - cellsMissed.size(), cells));

  if (!missed.empty()) std::printf("lines never run: %s\n", Ranges(missed).c_str());
  auto list = [](const char* title, const std::vector<std::string>& items) {
    if (items.empty()) return;
    std::printf("%s:", title);
    for (const std::string& s : items) std::printf(" %s", s.c_str());
    std::printf("\n");
  };
  list("codes in the scenario never run", codesMissed);
  list("codes of the language never run", languageMissed);
  for (const std::string& c : cellsMissed) std::printf("event cell never triggered: %s\n", c.c_str());
  return 0;
}

}  // namespace orun
