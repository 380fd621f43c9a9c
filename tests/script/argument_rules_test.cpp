// The rules for command arguments are one for the engine and the authors' lint: each line below is
// run as a scene and linted, and lint must report exactly the lines the engine refuses, with the
// problem the engine names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/command_table.h"
#include "formats/scenario_source.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The errors lint reports on scenario line 20.
std::vector<std::string> LintErrors(const std::string& line) {
  ScenarioLines lines;
  std::vector<Diagnostic> found;
  ParseScenarioSource("story.txt", "2: A8;\n20: " + line + "\n21: A8;\n", lines, found);
  LintScenario(lines, {}, found);
  std::vector<std::string> errors;
  for (const Diagnostic& d : found) {
    if (d.severity == Severity::Error && d.line == 2) errors.push_back(d.text);
  }
  return errors;
}

struct EngineRun {
  std::string result;  // "scenario error" when the engine refused the line
  std::string box;     // the message it showed
};

EngineRun RunLine(const std::string& line) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {20, line}, {21, "A8;"}});
  EXPECT_EQ(f.Run(), "idle");
  EngineRun run{f.RunScene(20), ""};
  if (!f.backend.MessageBoxes().empty()) run.box = f.backend.MessageBoxes().back().text;
  return run;
}

// Lint and the engine agree on the line, and on whether it is refused.
void ExpectAgreement(const std::string& line, bool refused) {
  std::vector<std::string> lint = LintErrors(line);
  EngineRun engine = RunLine(line);
  EXPECT_EQ(!lint.empty(), refused) << line << ": lint says " << (lint.empty() ? "nothing" : lint[0]);
  EXPECT_EQ(engine.result == "scenario error", refused) << line << ": the engine " << engine.result;
  if (!refused || lint.empty()) return;
  // Lint writes "CODE: problem"; the engine's box ends with the same problem.
  bool same = false;
  for (const std::string& error : lint) {
    size_t at = error.find(": ");
    same = same || (at != std::string::npos && engine.box.find(error.substr(at + 2)) != std::string::npos);
  }
  EXPECT_TRUE(same) << line << "\nlint: " << lint[0] << "\nbox: " << engine.box;
}

// A valid argument for each kind that has a range, the arguments of a command otherwise all valid.
std::string ValidArgument(char letter) {
  switch (letter) {
    case 'L':
      return "21";
    case 'T':
      return "あ";
    case 'M':
      return "MAP01";
    case 'P':
      return "MAP03MG";
    case 'S':
      return "014";
    case 'D':
      return "A";
    case 'X':
      return "X0";
    case 'Y':
      return "Y0";
    default:
      return "1";
  }
}

// Every flag, byte and line argument of every command, one out of its range at a time.
TEST(ArgumentRules, EveryFlagByteAndLineOutOfRangeIsRefusedByBoth) {
  int lines = 0;
  for (const CommandSpec& spec : CommandSpecs()) {
    if (spec.form != CommandForm::Plain) continue;
    for (size_t i = 0; i < spec.args.size(); ++i) {
      const char letter = spec.args[i];
      std::vector<std::string> bad = letter == 'F'   ? std::vector<std::string>{"1000", "-1"}
                                     : letter == 'B' ? std::vector<std::string>{"256", "-1"}
                                     : letter == 'L' ? std::vector<std::string>{"0", "40000"}
                                                     : std::vector<std::string>{};
      for (const std::string& value : bad) {
        std::string line(spec.code);
        for (size_t k = 0; k < spec.args.size(); ++k) line += ">" + (k == i ? value : ValidArgument(spec.args[k]));
        if (spec.code == "E2" && i == 4 && value == "0") continue;  // line 0 takes a cell's event away
        ExpectAgreement(line + ":A8;", true);
        ++lines;
      }
    }
  }
  EXPECT_GT(lines, 0);
}

// The ranges and rules beyond the kinds, each with a valid neighbour that both let run.
TEST(ArgumentRules, RangesAndRulesOfSingleCommandsAgree) {
  const std::string ones = ">1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1";
  struct Case {
    std::string line;
    bool refused;
  };
  const Case cases[] = {
      // Party places 0 to 4, character records from 1.
      {"AJ>5:A8;", true},
      {"AJ>-1:A8;", true},
      {"AJ>4:A8;", false},
      {"AF>5>005:A8;", true},
      {"AF>0>000:A8;", true},
      {"AF>4>005:A8;", false},
      {"AE>0>a" + ones + ":A8;", true},
      {"AE>32768>a" + ones + ":A8;", true},
      {"AE>1>a" + ones + ":A8;", false},
      // Each number of a character record fits its field: MP is 16-bit, HP and experience 32-bit.
      {"AE>1>a>1>1>99999>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1:A8;", true},
      {"AE>1>a>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>-32769:A8;", true},
      {"AE>1>a>99999>99999>1>1>1>1>1>1>1>1>1>99999>1>1>1>1>1>1>1>1:A8;", false},
      {"AE>1>a>1>1>-32768>32767>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1:A8;", false},
      // Cells of the shown screen, 15 x 10, by the pixel place rounded to a cell.
      {"E1>600>40:A8;", true},
      {"E1>40>400:A8;", true},
      {"E3>-40>0:A8;", true},
      {"Y1>0>400:A8;", true},
      {"B3>600>0>0>0:A8;", true},
      {"E1>580>340:A8;", false},  // 14.5 and 8.5 round to the even cell
      {"E1>40>380:A8;", true},    // 9.5 rounds to row 10
      {"E3>560>360:A8;", false},
      {"B3>0>0>40>0:A8;", false},
      // Any cell of any screen of the map; line 0 takes the event away.
      {"E2>5>0>0>0>21:A8;", true},
      {"E2>0>5>0>0>21:A8;", true},
      {"E2>0>0>15>0>21:A8;", true},
      {"E2>0>0>0>10>21:A8;", true},
      {"E2>4>4>14>9>21:A8;", false},
      {"E2>0>0>0>0>0:A8;", false},
      // Small sprites are the entries of their sheet, 8 x 3.
      {"AU:AR>24>40>40:A8;", true},
      {"AU:EA>-1>40>40:A8;", true},
      {"AU:AR>23>40>40:A8;", false},
      {"AU:EA>0>40>40:A8;", false},
      // Pixel places kept in 16 bits.
      {"AX>014>32768>40>A:A8;", true},
      {"AU:AR>1>40>32768:A8;", true},
      {"AU:EA>1>-32769>40:A8;", true},
      {"B1>1>32768>40:A8;", true},
      {"BA>32768>40:A8;", true},
      {"BB>40>-32769:A8;", true},
      {"BA>40>40:BB>40>40:A8;", false},
      {"AX>014>40>40>A:A8;", false},
      // Facings and drift directions are the four columns of a sheet.
      {"BT>7:A8;", true},
      {"BT>4:A8;", true},
      {"D1>7:A8;", true},
      {"BT>3:A8;", false},
      {"D1>3:A8;", false},
      // The core's rooms: rings 1 to 4, corners 1 to 4; the centre is one room.
      {"D2>9>9:A8;", true},
      {"D2>4>0:A8;", true},
      {"D2>0>1:A8;", true},
      {"D2>2>5:A8;", true},
      {"D2>4>3:A8;", false},
      {"D2>1>0:A8;", false},
      // A large monster is one of the monster pictures (there is no picture 36).
      {"EB>36:A8;", true},
      {"EB>1000:A8;", true},
      {"EB>-1:A8;", true},
      {"EB>35:A8;", false},
      // Random battles draw from groups 1 to 12; no battles need no group.
      {"AM>2>999:A8;", true},
      {"AM>2>13:A8;", true},
      {"AM>2>0:A8;", true},
      {"AM>2>12:A8;", false},
      {"AM>0>0:A8;", false},
      {"AM>0>999:A8;", false},
  };
  for (const Case& c : cases) ExpectAgreement(c.line, c.refused);
}

}  // namespace
}  // namespace orun::test
