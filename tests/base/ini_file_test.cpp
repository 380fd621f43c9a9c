// Settings files: reading with fallbacks and case-blind names, and writing in place.
#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// Opens in binary mode so each "\r\n" reaches the file byte for byte with no newline translation,
// and truncates so a second write to one path replaces the first; the tests compare exact bytes.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// [Other] comes before [orun] and holds keys [orun] lacks, so a lookup that ran past its own
// section would return "other" or "here" instead of the fallback.
TEST(IniRead, GivesTheValueOrTheFallback) {
  const std::string file =
      "[Other]\r\n"
      "MidiFile=other\r\n"
      "Only=here\r\n"
      "[orun]\r\n"
      "  midifile  =   GS  \r\n"
      "Quoted=\"a b\"\r\n"
      "Empty=\r\n"
      "Spaced=x y\r\n"
      "\r\n"
      "[Third]\r\n"
      "Spaced=no\r\n";
  TempDir dir;
  WriteText(dir.File("Orun.ini"), file);
  const std::string path = dir.File("Orun.ini");
  struct Case {
    const char* what;
    std::string path, section, key, value;
  };
  // Every lookup passes "99" as the fallback, so an expected "99" means not found. The "Empty"
  // case expects "", which shows that a present key with an empty value differs from a missing
  // key.
  const Case cases[] = {
      {"names match without case, the value is trimmed", path, "ORUN", "MidiFile", "GS"},
      {"the other section's key", path, "OTHER", "midifile", "other"},
      {"a key of another section only", path, "ORUN", "Only", "99"},
      {"missing key", path, "ORUN", "Volume", "99"},
      {"missing section", path, "Sound", "MidiFile", "99"},
      {"missing file", dir.File("None.ini"), "ORUN", "MidiFile", "99"},
      {"quotes are taken off", path, "ORUN", "Quoted", "a b"},
      {"an empty value is a value", path, "ORUN", "Empty", ""},
      {"inner blanks stay", path, "ORUN", "Spaced", "x y"},
      {"the last section", path, "third", "SPACED", "no"},
  };
  // The case's description is streamed into the failure message so a failing row can be told
  // apart.
  for (const Case& c : cases) EXPECT_EQ(IniRead(c.path, c.section, c.key, "99"), c.value) << c.what;
}

TEST(IniRead, AcceptsLineFeedsWithoutCarriageReturns) {
  TempDir dir;
  // Line feeds only, and no newline after the last line, so the final value must be read up to the
  // end of the file.
  WriteText(dir.File("a.ini"), "[ORUN]\nMidiFile=GM");
  EXPECT_EQ(IniRead(dir.File("a.ini"), "ORUN", "MidiFile", "99"), "GM");
}

TEST(IniSection, GivesEveryEntryOfTheSectionInOrder) {
  TempDir dir;
  const std::string path = dir.File("Orun.ini");
  // In [keys], " W = Up " must be trimmed to W and Up, ";A=Left" is a comment, and "not an entry"
  // has no '=', so neither is returned. The section stops at [MIDI], so X=Y stays out.
  WriteText(path, "[ORUN]\r\nMidiFile=GS\r\n[keys]\r\n W = Up \r\n;A=Left\r\nnot an entry\r\nSpace=Enter\r\n[MIDI]\r\nX=Y\r\n");
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(IniSection(path, "KEYS"), (Entries{{"W", "Up"}, {"Space", "Enter"}}));
  EXPECT_TRUE(IniSection(path, "DISPLAY").empty());
  // A missing section and a missing file both give an empty list, not an error.
  EXPECT_TRUE(IniSection(dir.File("missing.ini"), "KEYS").empty());
}

TEST(IniWrite, WritesTheKeyInPlaceAndLeavesTheRestAlone) {
  struct Case {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* after;
  };
  // Each case writes MidiFile=GM. In the second case [A] and [B] also hold MidiFile, and only the
  // [ORUN] line may change. A key that is added goes straight after the section's last entry,
  // before any blank line.
  const Case cases[] = {
      {"creates the file", nullptr, "ORUN", "[ORUN]\r\nMidiFile=GM\r\n"},
      {"replaces the key in place",
       "[A]\r\nMidiFile=1\r\n[ORUN]\r\nX=1\r\nMidiFile=GS\r\nY=2\r\n\r\n[B]\r\nMidiFile=3\r\n", "ORUN",
       "[A]\r\nMidiFile=1\r\n[ORUN]\r\nX=1\r\nMidiFile=GM\r\nY=2\r\n\r\n[B]\r\nMidiFile=3\r\n"},
      {"section name in another case", "[orun]\r\nMidiFile=GS\r\n", "ORUN", "[orun]\r\nMidiFile=GM\r\n"},
      {"adds a missing key after the section's last entry", "[ORUN]\r\nX=1\r\n\r\n[B]\r\nMidiFile=3\r\n", "ORUN",
       "[ORUN]\r\nX=1\r\nMidiFile=GM\r\n\r\n[B]\r\nMidiFile=3\r\n"},
      {"adds a missing key to an empty last section", "[A]\r\nY=2\r\n[ORUN]\r\n", "ORUN",
       "[A]\r\nY=2\r\n[ORUN]\r\nMidiFile=GM\r\n"},
      {"adds a missing section at the end", "[A]\r\nMidiFile=1\r\n", "ORUN",
       "[A]\r\nMidiFile=1\r\n[ORUN]\r\nMidiFile=GM\r\n"},
      {"line feeds become CRLF", "[ORUN]\nMidiFile=GS\nX=1\n", "ORUN", "[ORUN]\r\nMidiFile=GM\r\nX=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("Orun.ini");
    // A null "before" writes no file, so IniWrite has to create it.
    if (c.before) WriteText(path, c.before);
    EXPECT_TRUE(IniWrite(path, c.section, "MidiFile", "GM"));
    EXPECT_EQ(ReadFile(path), c.after);
    // Reading the key back checks that IniRead finds what IniWrite wrote, including in the
    // lower-case [orun] section.
    EXPECT_EQ(IniRead(path, c.section, "MidiFile", "99"), "GM");
    // Nothing is left beside the file.
    int entries = 0;
    // The folder may hold only Orun.ini once the write is done, so any helper file used while
    // writing must be gone.
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      ++entries;
      EXPECT_EQ(e.path().filename(), "Orun.ini");
    }
    EXPECT_EQ(entries, 1);
  }
}

TEST(IniWrite, AFileThatCannotBeWrittenGivesFalseAndLeavesNothing) {
  TempDir dir;
  // The parent folder does not exist, so the write fails and returns false.
  EXPECT_FALSE(IniWrite(dir.File("missing-folder/Orun.ini"), "ORUN", "MidiFile", "GM"));
  // A failed write leaves no partial or helper file behind.
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

}  // namespace
}  // namespace orun::test
