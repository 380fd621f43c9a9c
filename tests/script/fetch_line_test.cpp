// Reading scenario lines out of the scrambled ORUN.DAT: record forms, built-in lines, the
// 500-column text, and lines the file does not hold.
#include "script/fetch_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "base/scramble.h"
#include "base/text_codec.h"
#include "core/program_end.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// A game folder with the given scenario lines, its ORUN.DAT open as the program keeps it.
struct Scenario {
  explicit Scenario(const std::map<int, std::string>& lines, int records = 541) {
    WriteScenario(fixture.dir.Path(), lines, records);
    Open();
  }
  void Open() {
    game().sys.ScenarioFile.close();
    game().sys.ScenarioFile.open(fixture.dir.File("ORUN.DAT"), std::ios::binary | std::ios::in | std::ios::out);
  }
  Game& game() { return *fixture.game; }
  // The text FetchLine gives for a line.
  std::string Fetch(int line) {
    game().script.ScriptLine = static_cast<int16_t>(line);
    FetchLine(game());
    return game().script.ScriptText;
  }
  GameFixture fixture;
};

std::string Padded(const std::string& utf8) { return utf8 + std::string(500 - CharCount(utf8), ' '); }

TEST(FetchLine, TakesTheFirstFieldOfARecord) {
  struct Case {
    const char* what;
    std::string record;  // before the compiler's blank padding
    std::string text;
  };
  const Case cases[] = {
      {"plain, up to a comma", "AB>1:CD;,rest", "AB>1:CD;"},
      {"plain, up to CR", "AB>1;\r\nrest", "AB>1;"},
      {"plain, up to LF", "AB>1;\nrest", "AB>1;"},
      {"plain, no end: the whole record", "A8;", "A8;"},
      {"quoted, to the next quote", "\"AB>1,2;\"rest,more", "AB>1,2;"},
      {"quoted, as the game writes it back", "\"0\"\r\n", "0"},
      {"quoted, empty", "\"\"\r\n", ""},
      {"quoted, no closing quote: to the record's end", "\"AB>3;", "AB>3;"},
      {"Japanese", "DK>こんにちは、勇者よ;\r\n", "DK>こんにちは、勇者よ;"},
      {"an empty record", "", ""},
  };
  std::map<int, std::string> lines;
  for (size_t i = 0; i < std::size(cases); ++i) lines[static_cast<int>(40 + i)] = cases[i].record;
  Scenario s(lines);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    int line = static_cast<int>(40 + i);
    EXPECT_EQ(s.Fetch(line), Padded(c.text)) << c.what;
    EXPECT_EQ(s.game().script.ScriptLineFetched, line) << c.what;
  }
}

TEST(FetchLine, BuiltInLinesComeFromTheProgramWhateverTheFileHolds) {
  for (int records : {541, 100}) {
    SCOPED_TRACE(records);
    std::map<int, std::string> file;
    for (int line : {11, 35, 110, 283, 298, 315, 319, 512, 515}) file[line] = "ZZ>file;";
    Scenario s(file, records);
    for (int line : {11, 35, 110, 283, 298, 315, 319, 512, 515}) {
      ASSERT_NE(BuiltinLine(line), nullptr) << line;
      EXPECT_EQ(s.Fetch(line), Padded(BuiltinLine(line))) << line;
      EXPECT_EQ(s.game().script.ScriptLineFetched, line);
    }
    EXPECT_EQ(BuiltinLine(111), nullptr);
  }
  Scenario s({{512, "ZZ>file;"}});
  EXPECT_NE(s.Fetch(512).find("ミルファーン　スタッフ"), std::string::npos);
}

TEST(FetchLine, ALineTheFileDoesNotHoldIsAScenarioErrorNamingTheLineAndTheFile) {
  struct Case {
    const char* what;
    int line;
    int extraBytes;  // a partial record after the 541 whole ones
  };
  const Case cases[] = {
      {"one past the end", 542, 0}, {"far past the end", 9000, 0}, {"a partial last record", 542, 300},
      {"line zero", 0, 0},          {"a negative line", -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s({{541, "A8;"}});
    if (c.extraBytes) {
      std::ofstream out(s.fixture.dir.File("ORUN.DAT"), std::ios::binary | std::ios::app);
      out << std::string(static_cast<size_t>(c.extraBytes), '\xA7');
      out.close();
      s.Open();
    }
    bool ended = false;
    try {
      s.Fetch(c.line);
    } catch (const ProgramEnd& end) {
      ended = true;
      EXPECT_NE(end.exitCode, 0);
    }
    EXPECT_TRUE(ended);
    const auto& boxes = s.fixture.backend.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(std::to_string(c.line) + "行"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("ORUN.DAT"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, MbIcon::Error);
    // The file still reads after the fault.
    EXPECT_EQ(s.Fetch(541), Padded("A8;"));
  }
}

// A record holds 500 bytes, so the text of a line is at most 500 characters; a full record
// is taken whole and nothing is added.
TEST(FetchLine, TheTextIsAlways500Columns) {
  const std::string halfWidthKana(500, '\xB1');  // ｱ: one byte, one character, three UTF-8 bytes
  std::map<int, std::string> lines = {{20, std::string(500, 'x')}};
  Scenario s(lines);
  // WriteScenario converts from UTF-8; put the half-width record in as raw bytes.
  {
    std::string record = halfWidthKana;
    Scramble(record);
    std::fstream f(s.fixture.dir.File("ORUN.DAT"), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(20 * 500);  // record 21
    f.write(record.data(), 500);
  }
  s.Open();
  EXPECT_EQ(s.Fetch(20), std::string(500, 'x'));
  std::string kana = s.Fetch(21);
  EXPECT_EQ(CharCount(kana), 500u);
  EXPECT_EQ(kana, FromCp932(halfWidthKana));
  std::string shortLine = s.Fetch(1);
  EXPECT_EQ(shortLine, std::string(500, ' '));
}

}  // namespace
}  // namespace orun::test
