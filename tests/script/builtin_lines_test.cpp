// The lines built into the program are well-formed scenario lines.
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "formats/command_table.h"
#include "formats/scenario_source.h"
#include "script/fetch_line.h"

namespace orun {
namespace {

TEST(BuiltinLines, EveryBuiltInLinePassesTheScenarioChecks) {
  ScenarioLines lines;
  for (int n : {11, 35, 110, 283, 298, 315, 319, 512, 515}) {
    const char* text = BuiltinLine(n);
    ASSERT_NE(text, nullptr) << n;
    EXPECT_TRUE(IsBuiltinLine(n)) << n;
    std::string bytes;
    EXPECT_TRUE(ToCp932(text, bytes)) << n;
    EXPECT_LE(bytes.size(), 500u) << n;
    lines[n] = {text, "builtin", n};
  }
  // Where the built-in lines lead: the scenario's own lines.
  for (int n : {12, 36, 76, 284, 320, 513, 516, 534}) lines[n] = {"A8;", "scenario", n};
  std::vector<Diagnostic> found;
  LintScenario(lines, ScenarioLintOptions{}, found);
  for (const Diagnostic& d : found) {
    if (d.file == "builtin" && d.severity == Severity::Error) ADD_FAILURE() << FormatDiagnostic(d);
  }
  EXPECT_EQ(BuiltinLine(12), nullptr);
}

}  // namespace
}  // namespace orun
