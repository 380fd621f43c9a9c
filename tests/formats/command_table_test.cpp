// The command table the engine and the authors' tools share.
#include "formats/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/scenario_source.h"
#include "script/fetch_line.h"
#include "script/run_script.h"

namespace orun {
namespace {

std::set<std::string> CodesWhere(bool (*pick)(const CommandSpec&)) {
  std::set<std::string> codes;
  for (const CommandSpec& c : CommandSpecs()) {
    if (pick(c)) codes.insert(std::string(c.code));
  }
  return codes;
}

TEST(CommandTable, EveryCodeOnceWithKnownArgumentLetters) {
  std::set<std::string> codes;
  for (const CommandSpec& c : CommandSpecs()) {
    const std::string code(c.code);
    EXPECT_TRUE(codes.insert(code).second) << code << " twice";
    ASSERT_EQ(code.size(), 2u);
    for (char ch : code)
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(ch)) || std::isdigit(static_cast<unsigned char>(ch))) << code;
    // A typing slip in the letters would silently read as a number.
    for (char letter : c.args) EXPECT_NE(std::string("NFBLT*MPSDXYW").find(letter), std::string::npos) << code;
    EXPECT_EQ(FindCommandSpec(code), &c);
  }
  EXPECT_EQ(codes.size(), 133u);  // with EB, our own large monster of any picture
  EXPECT_EQ(FindCommandSpec("a8"), nullptr);  // codes are case-sensitive
  EXPECT_EQ(FindCommandSpec("ZZ"), nullptr);
}

TEST(CommandTable, FlowFormsAndRefreshMatchTheEngineRules) {
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.flow == CommandFlow::EndsScene; }),
            (std::set<std::string>{"A8", "C6", "CZ"}));
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.flow == CommandFlow::EndsProgram; }),
            (std::set<std::string>{"B8", "E6", "DP"}));
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.flow == CommandFlow::Jumps; }),
            (std::set<std::string>{"B5"}));
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return ClosesScene(c.flow); }),
            (std::set<std::string>{"A8", "C6", "CZ", "C3"}));
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.noRefresh; }),
            (std::set<std::string>{"BZ", "C2", "DH", "C6", "CZ", "Y1"}));
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.form != CommandForm::Plain; }),
            (std::set<std::string>{"A2", "AK", "A5", "AG", "AH"}));
  // Line arguments are what the checks follow: the jumps, the save point's resume line, E2's event.
  EXPECT_EQ(CodesWhere([](const CommandSpec& c) { return c.args.find('L') != std::string_view::npos; }),
            (std::set<std::string>{"AQ", "B5", "AL", "E2"}));
  EXPECT_EQ(FindCommandSpec("AE")->args.size(), 22u);  // n, name and 20 numbers
  EXPECT_EQ(ArgKindOf('F'), ArgKind::Flag);
  EXPECT_EQ(ArgKindOf('B'), ArgKind::Byte);
}

TEST(CommandTable, KnownLines) {
  std::set<int> builtin(BuiltinLineNumbers().begin(), BuiltinLineNumbers().end());
  EXPECT_EQ(builtin, (std::set<int>{11, 35, 110, 283, 298, 315, 319, 512, 515}));
  std::set<int> started;
  for (const StartedLine& s : ProgramStartedLines()) {
    EXPECT_FALSE(IsBuiltinLine(s.line)) << s.line;
    EXPECT_FALSE(s.caller.empty());
    started.insert(s.line);
  }
  for (int line : {2, 303, 305, 308, 309, 310, 311, 449, 451, 456, 459, 460, 461, 466, 468, 470, 489, 534}) {
    EXPECT_TRUE(started.count(line)) << line;
  }
}

// The engine's own built-in texts and its registered handlers use only codes of the table.
TEST(CommandTable, TheEngineSpeaksTheSameCodes) {
  for (int line : BuiltinLineNumbers()) {
    const char* text = BuiltinLine(line);
    if (!text) continue;
    ScenarioLines lines{{line + 1000, {text, "builtin", line}}};
    std::vector<Diagnostic> found;
    LintScenario(lines, {}, found);
    for (const Diagnostic& d : found)
      EXPECT_EQ(d.text.find("unknown command code"), std::string::npos) << line << ": " << d.text;
  }
  for (const auto& [code, handler] : CommandTable()) EXPECT_NE(FindCommandSpec(code), nullptr) << code;
}

}  // namespace
}  // namespace orun
