// orun-tool scenario: compiles the scenario source into ORUN.DAT, turns ORUN.DAT back into source,
// and checks a scenario the way the game will read it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "formats/map_file.h"
#include "formats/map_source.h"
#include "formats/scenario_source.h"
#include "tools/commands.h"
#include "tools/verbs.h"

namespace orun {

namespace {

constexpr const char* kUsage =
    "usage: orun-tool scenario compile SRC... -o ORUN.DAT [--maps MAPS] [--quiet]\n"
    "       orun-tool scenario decompile ORUN.DAT -o SRC\n"
    "       orun-tool scenario lint SRC... [--maps MAPS]\n"
    "  SRC: scenario source (.txt) or a compiled scenario file (.dat)\n"
    "  MAPS: Orun.map or map sources (.txt), for the map count\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Options gathered once for every verb; each verb checks which ones it needs, and an empty string
// means not given.
struct Args {
  std::vector<std::string> inputs;
  std::string output;
  std::string maps;
  bool quiet = false;
};

// Scanning starts at index 2 because argv[1] is the verb. A repeated -o or --maps keeps the last
// value; -o or --maps as the final argument with no value lands in the unknown-option branch, as
// does a lone "-".
bool ParseArgs(int argc, char** argv, Args& args) {
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    if ((a == "-o" || a == "--maps") && i + 1 < argc) {
      (a == "-o" ? args.output : args.maps) = argv[++i];
    } else if (a == "--quiet") {
      args.quiet = true;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "scenario: unknown option %s\n", argv[i]);
      return false;
    } else {
      args.inputs.emplace_back(a);
    }
  }
  return true;
}

// Only the characters of s are lower-cased, so tail must be given in lower case: "ORUN.TXT"
// matches ".txt".
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  }
  return true;
}

// The number of maps: from a compiled map file, or from map sources.
bool MapCountOf(const std::string& path, int& count) {
  std::string error;
  // A .txt path is read as map source; any other name is taken as a compiled map file. All
  // findings are printed before errors stop the count.
  if (EndsWithNoCase(path, ".txt")) {
    MapSource source;
    std::vector<Diagnostic> findings;
    ReadMapSources({path}, source, findings);
    for (const Diagnostic& d : findings) std::fprintf(stderr, "%s\n", FormatDiagnostic(d).c_str());
    if (HasErrors(findings)) return false;
    count = static_cast<int>(source.maps.size());
    return true;
  }
  MapFile maps;
  if (!ReadMapFile(path, maps, &error)) {
    std::fprintf(stderr, "%s: error: %s\n", path.c_str(), error.substr(path.size() + 2).c_str());
    return false;
  }
  count = static_cast<int>(maps.maps.size());
  return true;
}

// Reads and checks the inputs; prints the findings (warnings unless quiet). False on errors.
bool Check(const Args& args, ScenarioLines& lines, const char* action) {
  ScenarioLintOptions options;
  // The map count comes first, so a bad --maps file stops before any scenario is read.
  if (!args.maps.empty() && !MapCountOf(args.maps, options.mapCount)) return false;
  std::vector<Diagnostic> findings;
  ReadScenarioSources(args.inputs, lines, findings);
  // Linting runs only on inputs that read without errors, so a read error reports just the reading
  // findings.
  if (!HasErrors(findings)) LintScenario(lines, options, findings);
  int errors = 0, warnings = 0;
  for (const Diagnostic& d : findings) {
    (d.severity == Severity::Error ? errors : warnings)++;
    if (d.severity == Severity::Error || !args.quiet) std::fprintf(stderr, "%s\n", FormatDiagnostic(d).c_str());
  }
  if (errors > 0) {
    std::fprintf(stderr, "scenario %s: %d error(s), %d warning(s)\n", action, errors, warnings);
    return false;
  }
  return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  if (!WriteWhole(path, bytes)) {
    std::fprintf(stderr, "scenario: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Compile(const Args& args) {
  // Compile needs at least one input and -o; the inputs are read and linted before any bytes are
  // produced.
  if (args.inputs.empty() || args.output.empty()) return Usage();
  ScenarioLines lines;
  if (!Check(args, lines, "compile")) return 1;
  std::string bytes, error;
  if (!CompileScenario(lines, bytes, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return WriteBytes(args.output, bytes) ? 0 : 1;
}

int Decompile(const Args& args) {
  if (args.inputs.size() != 1 || args.output.empty()) return Usage();
  std::string bytes;
  if (!ReadWhole(args.inputs[0], bytes)) {
    std::fprintf(stderr, "scenario decompile: cannot read %s\n", args.inputs[0].c_str());
    return 1;
  }
  ScenarioLines lines;
  std::string error;
  if (!DecompileScenario(bytes, args.inputs[0], lines, &error)) {
    std::fprintf(stderr, "scenario decompile: %s\n", error.c_str());
    return 1;
  }
  return WriteBytes(args.output, WriteScenarioSource(lines)) ? 0 : 1;
}

int Lint(const Args& args) {
  // Lint writes nothing, so giving -o counts as a wrong command line.
  if (args.inputs.empty() || !args.output.empty()) return Usage();
  ScenarioLines lines;
  return Check(args, lines, "lint") ? 0 : 1;
}

}  // namespace

int ScenarioCommand(int argc, char** argv) {
  Args args;
  if (argc < 2 || !ParseArgs(argc, argv, args)) return Usage();
  // FindVerb gives nullptr for an unknown verb, which prints the usage; argc is checked first so
  // argv[1] exists.
  auto run = FindVerb<int (*)(const Args&)>({{"compile", Compile}, {"decompile", Decompile}, {"lint", Lint}}, argv[1]);
  return run ? run(args) : Usage();
}

}  // namespace orun
