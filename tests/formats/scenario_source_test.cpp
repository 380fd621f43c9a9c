// The scenario source: parsing, the checks of lint, compiling to ORUN.DAT and back.
#include "formats/scenario_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/scramble.h"
#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/game.h"
#include "formats/command_table.h"
#include "script/fetch_line.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// Lints under the name "story.txt" and passes the map count through; the cases that name maps pass
// 3. When `out` is given, it receives the parsed lines.
std::vector<Diagnostic> Lint(const std::string& source, int mapCount = -1, ScenarioLines* out = nullptr) {
  ScenarioLines lines;
  std::vector<Diagnostic> findings;
  ParseScenarioSource("story.txt", source, lines, findings);
  ScenarioLintOptions options;
  options.mapCount = mapCount;
  LintScenario(lines, options, findings);
  if (out) *out = lines;
  return findings;
}

// Keeps only errors, so warnings such as empty lines the program starts do not count.
std::vector<Diagnostic> Errors(const std::vector<Diagnostic>& all) {
  std::vector<Diagnostic> errors;
  for (const Diagnostic& d : all) {
    if (d.severity == Severity::Error) errors.push_back(d);
  }
  return errors;
}

std::string Dump(const std::vector<Diagnostic>& all) {
  std::string s;
  for (const Diagnostic& d : all) s += FormatDiagnostic(d) + "\n";
  return s;
}

// Each faulty line gets exactly one error, placed on its own source line (line 3 of the file).
TEST(ScenarioLint, EachFaultIsOneErrorWithFileAndLine) {
  struct Case {
    const char* line;
    const char* expect;
  };
  const Case cases[] = {
      {"10: ZZ>1:A8;", "error: unknown command code 'ZZ'"},
      {"10: A3:A6>はい:A7:A4", "error: the line does not end with ';'"},
      {"10: A8:", "error: the line does not end with ';'"},
      {"10: B5>99;", "error: B5 jumps to line 99, which is empty"},
      {"10: AQ>1>1>98:A8;", "error: AQ jumps to line 98, which is empty"},
      {"10: AL>97:A8;", "error: AL resumes a loaded game at line 97, which is empty"},
      {"10: E2>2>2>7>6>96:A8;", "error: E2 sets a cell's event to line 96, which is empty"},
      {"10: DQ:A8;", "error: DQ sets a cell's event to line 272, which is empty"},
      {"10: B5>538;", "error: B5 jumps to line 538, which holds the window place"},
      {"20: AP>1>1;", "error: the line goes on with line 21, which is empty"},
      {"10: AC>MAP99:A8;", "error: AC loads map 99, but the map file holds 3 maps"},
      {"10: AC>MAP00:A8;", "error: AC loads map 0: map numbers start at 1"},
      {"10: AC>04:A8;", "error: AC needs a map name MAP and a number"},
      {"10: AP>1000>1:A8;", "error: AP: フラグ番号 1000 は 0～999 の範囲にありません。"},
      {"10: AN>-1>1:A8;", "error: AN: フラグ番号 -1 は 0～999 の範囲にありません。"},
      {"10: AP>5>256:A8;", "error: AP: 値 256 は 0～255 の範囲にありません。"},
      {"10: BG>255.5:A8;", "error: BG: 値 256 は 0～255 の範囲にありません。"},
      {"10: A6>はい,そうです:A8;", "error: a comma cannot be stored"},
      {"10: A6>\"はい\":A8;", "error: a double quote cannot be stored"},
      {"10: A6>♥:A8;", "error: text the code page CP932 cannot hold: ♥"},
      {"10: A9>MAP99MG:A8;", "error: picture 'MAP99MG' of A9 is not in the catalogue"},
      {"10: A9>Back:A8;", "error: picture 'Back' of A9 cannot be asked for by a scenario"},
      {"10: A5>099>だれか:A8;", "error: picture 'P099' of A5 is not in the catalogue"},
      {"10: AF>0>1:A8;", "error: picture 'P1' of AF is not in the catalogue"},
      {"10: A5>14>テリーザ:A8;", "error: A5 needs three digits after its code"},
      {"10: AP>5:A8;", "error: AP takes 2 arguments, found 1"},
      {"10: B7>100>200:A8;", "error: B7 takes 1 argument, found more"},
      {"10: DK>:A8;", "error: argument 1 of DK is empty"},
      {"10: B7>abc:A8;", "error: 'abc' is not a number (argument 1 of B7)"},
      {"10: AH>X28Y240:A8;", "error: AH needs a position written >X###Y###"},
      {"10: AG>X280Y2400:A8;", "error: unexpected '0' after the arguments of AG"},
      {"10: AD>X5>Y0:A8;", "error: AD needs screen coordinates X0..X4 and Y0..Y4"},
      {"10: AX>001>10>10>Q:A8;", "error: AX needs a facing letter A, B, C, D or E"},
      {"10: A2>010>X000Y160:A8;", "error: the placement X000Y160 in the path of A2 needs a facing letter"},
      {"10: A2>010>X00Y160A:A8;", "error: a placement in the path of A2 must be written X###Y###"},
      {"10: A2>010>CCW:A8;", "error: 'W' in the path of A2 needs one digit"},
      {"10: A2>010X000Y160A:A8;", "error: A2 needs three digits after its code"},
      {"538: 0;", "error: lines 538 to 541 hold the window place"},
  };
  for (const Case& c : cases) {
    std::string source = "# test\n2: A8;\n" + std::string(c.line) + "\n";
    // A map count of 3 makes MAP99 too high while MAP03 passes.
    std::vector<Diagnostic> errors = Errors(Lint(source, 3));
    ASSERT_EQ(errors.size(), 1u) << c.line << "\n" << Dump(errors);
    std::string text = FormatDiagnostic(errors[0]);
    EXPECT_EQ(text.rfind("story.txt:3: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.expect), std::string::npos) << c.line << "\n" << text;
  }
}

TEST(ScenarioLint, CorrectLinesOfEveryFormPass) {
  const char* lines[] = {
      "A2>014>X480Y200CEX480Y200B:A8;",
      "AK>012>X280Y240A:AG>X280Y240:A8;",
      "A2>010>X000Y160CW5LCCCCCCAAACCCC:A8;",
      "A5>012>テリーザ:A6>こんにちは、…ではなく。:A7:A4:A8;",
      "A3:A6>　:A7:AV>3>　:A6>ー～①:A7:A4:A8;",
      "A9>MAP03MG:AC>MAP03:BD>2:AD>X2>Y3:AH>X360Y200:AM>30>5:DK>　:A8;",
      "AE>3>アリス>10>10>5>5>3>4>5>6>1>2>3>100>0>0>0>0>0>1>1>1:AF>0>001:AJ>0:A8;",
      "AN>000>001:AP>000>001:AQ>002>001>2:C3>5>2:B4>1:AL>2:A8;",
      "E2>2>2>7>6>2:E1>280>240:B3>0>0>40>0:BX>100>-20:BY>x:DZ>4000:AX>010>10>10>E:A8;",
      "BG>13:DR:DK>ミルファーン　スタッフ:DZ>4000:BD>3:DP;",
      "AP>1>1:B5>2;",
      "C6;",
      "A8; anything after the end is ignored",
  };
  for (const char* line : lines) {
    std::vector<Diagnostic> errors = Errors(Lint("2: A8;\n5: " + std::string(line) + "\n", 3));
    EXPECT_TRUE(errors.empty()) << line << "\n" << Dump(errors);
  }
}

TEST(ScenarioLint, WarnsForEveryEmptyLineTheProgramStarts) {
  std::vector<Diagnostic> found = Lint("2: A8;\n");
  std::string text = Dump(found);
  EXPECT_FALSE(HasErrors(found)) << text;
  EXPECT_EQ(found.size(), ProgramStartedLines().size() - 1) << text;
  for (int line : {303, 305, 308, 309, 310, 311, 449, 451, 456, 459, 460, 461, 466, 468, 470, 489, 534}) {
    EXPECT_NE(text.find("story.txt:1: warning: line " + std::to_string(line) + " is empty"), std::string::npos) << line;
  }
  // Filled in, nothing is left to say.
  std::string all;
  // Writing every started line leaves neither a warning nor an error.
  for (const StartedLine& s : ProgramStartedLines()) all += std::to_string(s.line) + ": A8;\n";
  EXPECT_EQ(Dump(Lint(all)), "");
}

TEST(ScenarioLint, BuiltinLinesAndUnreachedCommandsAreWarnings) {
  std::vector<Diagnostic> found = Lint("2: A8:A6>never;\n110: ZZ;\n");
  ASSERT_FALSE(HasErrors(found)) << Dump(found);
  std::string text = Dump(found);
  EXPECT_NE(text.find("story.txt:1: warning: the commands after A8 never run"), std::string::npos) << text;
  // An unwritten built-in line is still a valid target, as the next check shows.
  EXPECT_NE(text.find("story.txt:2: warning: line 110 is built into the program"), std::string::npos) << text;
  // A built-in line is a fine jump target.
  EXPECT_FALSE(HasErrors(Lint("2: B5>110;\n")));
}

TEST(ScenarioLint, WarnsOfJumpCyclesThatNeverWait) {
  auto spins = [](const std::string& source) {
    std::string found;
    for (const Diagnostic& d : Lint("2: A8;\n" + source)) {
      if (d.text.find("jump round without a wait") != std::string::npos) found += FormatDiagnostic(d) + "\n";
    }
    return found;
  };
  EXPECT_EQ(spins("20: B5>20;\n"), "story.txt:2: warning: lines 20 -> 20 jump round without a wait: a scene that gets there never ends\n");
  // AP sets flag 10, which nothing in the cycle tests, so the cycle still spins.
  EXPECT_EQ(spins("20: B5>21;\n21: AP>010>001:B5>20;\n"),
            "story.txt:2: warning: lines 20 -> 21 -> 20 jump round without a wait: a scene that gets there never ends\n");
  // AQ tests flag 0, and nothing in the cycle changes it.
  EXPECT_NE(spins("20: AQ>000>000>20;\n"), "");  // nothing changes flag 0
  // DH and a change to flag 11 leave flag 0, the one AQ tests, as it was.
  EXPECT_NE(spins("20: DH:AP>011>001:AQ>000>000>20;\n"), "");
  // A wait, a condition the cycle can change, or a way out of the cycle: no warning.
  EXPECT_EQ(spins("20: B7>100:B5>20;\n"), "");
  // Here the cycle itself changes flag 0, so the test can come out differently.
  EXPECT_EQ(spins("20: AP>000>001:AQ>000>000>20;\n"), "");
  EXPECT_EQ(spins("20: B5>21;\n21: A8;\n"), "");
  EXPECT_EQ(spins("20: B5>21;\n21: B5>21;\n"), "story.txt:3: warning: lines 21 -> 21 jump round without a wait: a scene that gets there never ends\n");
}

TEST(ScenarioSource, FormatFaultsNameTheirPlace) {
  struct Case {
    const char* source;
    const char* expect;
  };
  // Line numbers run 1 to 32767. A duplicate is reported where it is written again, naming the
  // first place.
  const Case cases[] = {
      {"A8;\n", "a.txt:1: error: expected a scenario line 'NNN: commands;'"},
      {"# c\n0: A8;\n", "a.txt:2: error: line number 0 is outside 1..32767"},
      {"40000: A8;\n", "a.txt:1: error: line number 40000 is outside 1..32767"},
      {"2: A8;\n\n2: A8;\n", "a.txt:3: error: line 2 is already written at a.txt:1"},
  };
  for (const Case& c : cases) {
    ScenarioLines lines;
    std::vector<Diagnostic> found;
    ParseScenarioSource("a.txt", c.source, lines, found);
    ASSERT_EQ(found.size(), 1u) << c.source;
    EXPECT_EQ(FormatDiagnostic(found[0]), c.expect);
  }
  // Two files make one scenario; a number written in both is named with the first place.
  ScenarioLines lines;
  std::vector<Diagnostic> found;
  ParseScenarioSource("a.txt", "2: A8;\n", lines, found);
  ParseScenarioSource("b.txt", "\xEF\xBB\xBF# start\r\n3:   A8;  \r\n2: A8;\r\n", lines, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(FormatDiagnostic(found[0]), "b.txt:3: error: line 2 is already written at a.txt:1");
  EXPECT_EQ(lines.at(3).text, "A8;");
  EXPECT_EQ(lines.at(3).file, "b.txt");
}

const char* const kStory =
    "# The opening\n"
    "2: A5>012>テリーザ:A6>ようこそ、ではなく　ようこそ。:A7:A4:B5>600;\n"
    "\n"
    "3: DK>　:A8;\n"
    "# far beyond the window place\n"
    "600: A6>①～－∥￢:A8;\n";

TEST(ScenarioSource, DecompileGivesTheSourceBackWithoutComments) {
  ScenarioLines lines;
  std::vector<Diagnostic> found;
  ParseScenarioSource("s.txt", kStory, lines, found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  std::string bytes, error;
  ASSERT_TRUE(CompileScenario(lines, bytes, &error)) << error;
  // The file holds one 500-byte record for each line up to the highest written one.
  EXPECT_EQ(bytes.size(), 600u * 500u);
  ScenarioLines back;
  ASSERT_TRUE(DecompileScenario(bytes, "ORUN.DAT", back, &error)) << error;
  // Comments and blank lines are not kept in the compiled records.
  EXPECT_EQ(WriteScenarioSource(back),
            "2: A5>012>テリーザ:A6>ようこそ、ではなく　ようこそ。:A7:A4:B5>600;\n"
            "3: DK>　:A8;\n"
            "600: A6>①～－∥￢:A8;\n");
  EXPECT_EQ(back.at(600).file, "ORUN.DAT");
  EXPECT_EQ(back.at(600).sourceLine, 600);
  // And once more through the source: the same bytes.
  ScenarioLines again;
  // `found` is not checked again; the point is that a second compile gives identical bytes.
  ParseScenarioSource("t.txt", WriteScenarioSource(back), again, found);
  std::string bytes2;
  ASSERT_TRUE(CompileScenario(again, bytes2));
  EXPECT_EQ(bytes2, bytes);
}

TEST(ScenarioSource, CompiledRecordsHaveTheGameLayout) {
  ScenarioLines lines;
  std::vector<Diagnostic> found;
  ParseScenarioSource("s.txt", "2: A8;\n", lines, found);
  std::string bytes;
  ASSERT_TRUE(CompileScenario(lines, bytes));
  ASSERT_EQ(bytes.size(), 541u * 500u);  // the window place records always exist
  // Scramble turns the compiled records back into plain text, blank-padded to 500 bytes.
  Scramble(bytes);
  EXPECT_EQ(bytes.substr(0, 500), std::string(500, ' '));
  EXPECT_EQ(bytes.substr(500, 500), "A8;" + std::string(497, ' '));
  // Record 538 is at index 537 and record 541 at index 540.
  EXPECT_EQ(bytes.substr(537 * 500, 500), "\"0\"\r\n" + std::string(495, ' '));
  EXPECT_EQ(bytes.substr(540 * 500, 500), "\"\"\r\n" + std::string(496, ' '));
}

TEST(ScenarioSource, CompileRefusesWhatNoRecordCanHold) {
  // ♥ has no CP932 form; the second text is 3 + 496 + 4 = 503 bytes, more than a record holds.
  for (const std::string& text : {std::string("A6>♥:A8;"), "A6>" + std::string(496, 'a') + ":A8;"}) {
    ScenarioLines lines{{2, {text, "s.txt", 7}}};
    std::string bytes, error;
    // The error names the file and the source line stored with the line.
    EXPECT_FALSE(CompileScenario(lines, bytes, &error));
    EXPECT_EQ(error.rfind("s.txt:7: ", 0), 0u) << error;
    // Lint reports each of these texts as exactly one error.
    EXPECT_EQ(Errors(Lint("2: " + text + "\n")).size(), 1u);
  }
}

TEST(ScenarioSource, MalformedScenarioFilesAreRefusedNotCrashedOn) {
  std::string bad(500, ' ');
  bad[0] = '\x81';  // a lead byte without its trail byte
  // The record is scrambled the way a compiled file is, so the decoder meets the bad byte.
  Scramble(bad);
  struct Case {
    std::string bytes;
    const char* expect;
  };
  const Case cases[] = {
      {"", "not a whole number of 500-byte records"},
      {std::string(750, 'x'), "not a whole number of 500-byte records"},
      {bad, "record 1 holds bytes that are not CP932 text"},
  };
  for (const Case& c : cases) {
    ScenarioLines lines;
    std::string error;
    // Empty input and 750 bytes both fail the record-size check.
    EXPECT_FALSE(DecompileScenario(c.bytes, "X.DAT", lines, &error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

// The game's own reader takes every compiled line back, and the window place reads as "0", "0", "0", "".
TEST(ScenarioSource, TheGameReadsCompiledLinesBack) {
  // "あ" is one character and two CP932 bytes, so 248 of them fill a record exactly.
  const std::string longLine = "A6>" + [] {
    std::string s;
    for (int i = 0; i < 248; ++i) s += "あ";
    return s;
  }() + ";";  // 3 + 496 + 1 = 500 bytes in 252 characters
  ScenarioLines lines;
  std::vector<Diagnostic> found;
  ParseScenarioSource("s.txt", std::string(kStory) + "700: " + longLine + "\n", lines, found);
  ASSERT_TRUE(found.empty()) << Dump(found);
  std::string bytes;
  ASSERT_TRUE(CompileScenario(lines, bytes));

  GameFixture f;
  {
    std::ofstream out(f.dir.File("ORUN.DAT"), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  Game& g = *f.game;
  // The file is opened binary, for reading and writing, before FetchLine reads from it.
  g.sys.ScenarioFile.open(f.dir.File("ORUN.DAT"), std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(g.sys.ScenarioFile.is_open());
  for (const auto& [number, line] : lines) {
    // FetchLine reads the record for ScriptLine into ScriptText and reports the line it fetched.
    g.script.ScriptLine = static_cast<int16_t>(number);
    FetchLine(g);
    EXPECT_EQ(g.script.ScriptLineFetched, number);
    const std::string& t = g.script.ScriptText;
    EXPECT_EQ(t.substr(0, line.text.size()), line.text) << number;
    // The text read back is padded with blanks to 500 characters, so the long line gets 248 blanks
    // after its 252 characters.
    EXPECT_EQ(CharCount(t), 500u) << number;
    EXPECT_EQ(t.find_first_not_of(' ', line.text.size()), std::string::npos) << number;
  }
  g.script.ScriptLine = 5;  // an empty record reads as blanks
  FetchLine(g);
  EXPECT_EQ(g.script.ScriptText, std::string(500, ' '));
  // Reads records 538 to 541, which compile wrote as "0", "0", "0" and "".
  LoadWindowPlace(g);
  EXPECT_EQ(g.sys.WindowLeft, 0);
  EXPECT_EQ(g.sys.WindowTop, 0);
  EXPECT_EQ(g.sys.WindowStateSaved, 0);
  EXPECT_EQ(g.sys.WindowPlaceNote, "");
}

}  // namespace
}  // namespace orun::test
