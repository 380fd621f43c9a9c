// Any text as an author's scenario source and as a map source, with every check run over it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/map_source.h"
#include "formats/scenario_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<orun::Diagnostic> found;
  orun::ScenarioLines lines;
  orun::ParseScenarioSource("fuzz.txt", text, lines, found);
  orun::LintScenario(lines, orun::ScenarioLintOptions{}, found);
  std::string bytes, error;
  orun::CompileScenario(lines, bytes, &error);
  orun::MapSource maps;
  orun::ParseMapSource("fuzz.txt", text, maps, found);
  return 0;
}
