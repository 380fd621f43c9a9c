#pragma once
// The readable source of the scenario file and its checks.
//
// Source format: one scenario line per text line, "NNN: CODE>arg:CODE;" — the number, a colon and
// the line exactly as the game reads it. Lines whose first non-blank character is '#' are comments;
// blank lines are skipped. Several files together make one scenario; each number is written once.
#include <map>
#include <string>
#include <vector>

namespace orun {

enum class Severity { Error, Warning };

// One finding, attached to a place in a source file (line 0: the file as a whole).
struct Diagnostic {
  std::string file;
  int line = 0;
  Severity severity = Severity::Error;
  std::string text;
};
// "file:line: error: text"
std::string FormatDiagnostic(const Diagnostic& d);
bool HasErrors(const std::vector<Diagnostic>& diagnostics);
// Orders findings by file (in first-seen order) and line, keeping equal places in their order.
void SortDiagnostics(std::vector<Diagnostic>& diagnostics);

// One scenario line and where it was written.
struct ScenarioLine {
  std::string text;  // UTF-8, exactly as it goes into the record
  std::string file;
  int sourceLine = 0;
};
// Scenario line number -> line.
using ScenarioLines = std::map<int, ScenarioLine>;

// Adds the lines of one source text; format faults (bad numbers, a number written twice) are errors.
void ParseScenarioSource(const std::string& file, const std::string& content, ScenarioLines& lines,
                         std::vector<Diagnostic>& diagnostics);
// A file named *.dat (any case) is a compiled scenario file, not a source.
bool IsCompiledScenarioName(const std::string& path);
// Reads and parses source files; an unreadable file is an error. A compiled scenario file is read
// back, its lines placed at "file:record".
void ReadScenarioSources(const std::vector<std::string>& paths, ScenarioLines& lines,
                         std::vector<Diagnostic>& diagnostics);

struct ScenarioLintOptions {
  int mapCount = -1;  // maps in the map file; -1 when no map file is given
};
// Every check of a scenario: command syntax and arguments, jump targets, pictures, maps, sizes, and
// the lines the program runs by itself.
void LintScenario(const ScenarioLines& lines, const ScenarioLintOptions& options, std::vector<Diagnostic>& diagnostics);

// The bytes of ORUN.DAT: 500-byte scrambled records, line n in record n, blank-padded; records 538
// to 541 hold the window place as the game writes it back. False (with the reason) for a line the
// code page cannot hold or that is longer than a record.
bool CompileScenario(const ScenarioLines& lines, std::string& bytes, std::string* error = nullptr);
// The lines of an ORUN.DAT back (the window place records are not scenario lines). `file` names the
// data in the lines' places. False when the data is not a whole number of records or a record
// holds bytes that are not code-page text.
bool DecompileScenario(const std::string& bytes, const std::string& file, ScenarioLines& lines,
                       std::string* error = nullptr);
// The source text of lines, one "N: text" per line in line order.
std::string WriteScenarioSource(const ScenarioLines& lines);

}  // namespace orun
