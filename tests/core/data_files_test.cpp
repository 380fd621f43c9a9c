// The shared data-file services: scrambled copies, the working character file and its records,
// name fitting, case-blind file names, numbers read from texts, writing scenario records back,
// the window place records, and the code-page conversion under all of them.
#include "core/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "core/game.h"
#include "script/fetch_line.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

// Opens in binary with truncation, so the file holds exactly these bytes, with no line-end
// translation and nothing left from an earlier, longer file.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds the expected scrambled bytes by XORing every byte with one fixed value, so applying it
// twice gives back the input. The string is taken by value, so the caller's copy is unchanged.
std::string Xor(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xA7);
  return bytes;
}

const std::string kFullBlank = "\x81\x40";  // the full-width blank in the code page

// A game folder with nothing in it yet, and a Game on it.
struct EmptyFolder {
  // Members are built in declaration order: the folder and the backend must exist before the Game,
  // which is given both.
  TempDir dir;
  HeadlessBackend backend;
  Game game{backend, dir.Path()};
};

// --- scrambled copies ----------------------------------------------------------------------------

TEST(DataFiles, ScrambleCopyThenScrambleInPlaceOfWorkDatGivesTheFirstFilesBytes) {
  EmptyFolder f;
  std::string original;
  // All 256 byte values go in, so the round trip is shown for every possible byte, not just text.
  for (int i = 0; i < 256; ++i) original += static_cast<char>(i);
  // Multi-byte UTF-8 and a CR LF pair follow, to show that no text or line-end handling touches
  // the bytes.
  original += "セーブ\r\n";
  WriteBytes(f.dir.File("Save1.dat"), original);

  // The file on disk is "Save1.dat" but is asked for as "SAVE1.DAT", so the lookup must ignore
  // letter case. The scrambled copy goes to WORK.DAT.
  ASSERT_TRUE(ScrambleCopy(f.game, "SAVE1.DAT"));
  EXPECT_EQ(ReadFile(f.dir.File("WORK.DAT")), Xor(original));
  // The lower-case "work.dat" must find the same WORK.DAT and unscramble it where it lies.
  ASSERT_TRUE(ScrambleInPlace(f.game, "work.dat"));
  EXPECT_EQ(ReadFile(f.dir.File("WORK.DAT")), original);
  EXPECT_EQ(ReadFile(f.dir.File("Save1.dat")), original) << "the source is left alone";
}

TEST(DataFiles, ScrambleCopyIsExactEvenOverALongerLeftoverWorkFile) {
  EmptyFolder f;
  WriteBytes(f.dir.File("WORK.DAT"), std::string(1000, 'x'));  // left by an interrupted operation
  WriteBytes(f.dir.File("SAVE.DAT"), "short");
  ASSERT_TRUE(ScrambleCopy(f.game, "SAVE.DAT"));
  // Five expected bytes against a 1000-byte leftover: the copy must truncate WORK.DAT, not
  // overwrite just its start.
  EXPECT_EQ(ReadFile(f.dir.File("WORK.DAT")), Xor("short"));
}

TEST(DataFiles, ScramblingAMissingFileGivesFalseAndCreatesNothing) {
  EmptyFolder f;
  EXPECT_FALSE(ScrambleCopy(f.game, "SAVE9.DAT"));
  EXPECT_FALSE(ScrambleInPlace(f.game, "SAVE9.DAT"));
  // Neither failing call may leave a WORK.DAT or any other file behind.
  EXPECT_TRUE(fs::is_empty(f.dir.Path()));
}

// --- the working character file ------------------------------------------------------------------

std::string BlankRecord() {
  // Ten two-byte full-width blanks fill the 20-byte name field; 88 - 20 = 68 zero bytes fill the
  // rest of the 88-byte record.
  std::string r;
  for (int i = 0; i < 10; ++i) r += kFullBlank;
  r.append(88 - 20, '\0');
  return r;
}

TEST(DataFiles, CreateWorkChrWritesTwentyBlankRecords) {
  EmptyFolder f;
  CreateWorkChr(f.game);
  std::string bytes = ReadFile(f.dir.File("CHR0.DAT"));
  ASSERT_EQ(bytes.size(), 20u * 88u);
  for (int n = 0; n < 20; ++n) EXPECT_EQ(bytes.substr(static_cast<size_t>(n) * 88, 88), BlankRecord()) << n;
  // Record 7 loads as a member with a blank name and every value 0.
  std::array<uint8_t, kChrRecord> record{};
  // Copies record 7, which starts at byte 7 * 88 = 616.
  std::memcpy(record.data(), bytes.data() + 7 * 88, kChrRecord);
  CharacterTable table;
  // HP is set to 99 first, so the later check shows that decoding wrote 0 rather than leaving the
  // old value.
  table.ChrHP[4] = 99;
  DecodeChrRecord(record, table, 4);
  // The decoded name keeps all ten full-width blanks; it is not trimmed.
  EXPECT_EQ(table.ChrName[4], "　　　　　　　　　　");
  EXPECT_EQ(table.ChrHP[4], 0);
}

TEST(DataFiles, CreateWorkChrKeepsTheRecordsBeyondTwentyOfALongerFile) {
  struct Case {
    int records;
    size_t size;
  };
  // With 25 records, the file stays 25 * 88 bytes: the first 20 are blanked and the last 5 keep
  // their 0x55 bytes. With 5 records, it grows to 20 * 88 bytes and nothing follows record 20, so
  // the tail check compares two empty strings.
  for (Case c : {Case{25, 25u * 88u}, Case{5, 20u * 88u}}) {
    SCOPED_TRACE(c.records);
    EmptyFolder f;
    // The lower-case name checks that CreateWorkChr reuses this file rather than making a CHR0.DAT
    // beside it.
    WriteBytes(f.dir.File("chr0.dat"), std::string(static_cast<size_t>(c.records) * 88, '\x55'));
    CreateWorkChr(f.game);
    ASSERT_EQ(std::distance(fs::directory_iterator(f.dir.Path()), fs::directory_iterator()), 1)
        << "the existing file is reused whatever its letter case";
    std::string bytes = ReadFile(f.dir.File("chr0.dat"));
    ASSERT_EQ(bytes.size(), c.size);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(bytes.substr(static_cast<size_t>(n) * 88, 88), BlankRecord()) << n;
    EXPECT_EQ(bytes.substr(20 * 88), std::string(c.size - 20 * 88, '\x55'));
  }
}

// --- character records ---------------------------------------------------------------------------

struct Field {
  // Describes one numeric field of a character record: a name for failure messages, its byte
  // offset and width, and a setter and getter that reach the field of one character through
  // int32_t.
  std::string name;
  int offset;
  int size;
  std::function<void(CharacterTable&, int, int32_t)> set;
  std::function<int32_t(const CharacterTable&, int)> get;
};

template <class V>
Field MakeField(std::string name, int offset, std::array<V, kCharacterCount> CharacterTable::*member) {
  return {
      std::move(name), offset, static_cast<int>(sizeof(V)),
      [member](CharacterTable& c, int i, int32_t v) { (c.*member)[static_cast<size_t>(i)] = static_cast<V>(v); },
      [member](const CharacterTable& c, int i) { return static_cast<int32_t>((c.*member)[static_cast<size_t>(i)]); }};
}

std::vector<Field> ChrFields() {
  // Offsets rise through the record: the name takes bytes 0 to 19, HP and max HP 4 bytes each,
  // most others 2. Bytes 46 and 47 belong to no field, and nothing follows ChrMagicUp's bytes 66
  // and 67.
  std::vector<Field> f = {
      MakeField("ChrHP", 20, &CharacterTable::ChrHP),
      MakeField("ChrMaxHP", 24, &CharacterTable::ChrMaxHP),
      MakeField("ChrMP", 28, &CharacterTable::ChrMP),
      MakeField("ChrMaxMP", 30, &CharacterTable::ChrMaxMP),
      MakeField("ChrSpeed", 32, &CharacterTable::ChrSpeed),
      MakeField("ChrAttack", 34, &CharacterTable::ChrAttack),
      MakeField("ChrDefence", 36, &CharacterTable::ChrDefence),
      MakeField("ChrMagic", 38, &CharacterTable::ChrMagic),
      MakeField("ChrLevel", 40, &CharacterTable::ChrLevel),
      MakeField("ChrHPUp", 42, &CharacterTable::ChrHPUp),
      MakeField("ChrMPUp", 44, &CharacterTable::ChrMPUp),
      MakeField("ChrExp", 48, &CharacterTable::ChrExp),
      MakeField("ChrAttackUp", 62, &CharacterTable::ChrAttackUp),
      MakeField("ChrDefenceUp", 64, &CharacterTable::ChrDefenceUp),
      MakeField("ChrMagicUp", 66, &CharacterTable::ChrMagicUp),
  };
  // Five 2-byte spare slots at 52, 54 and on to 60 fill the bytes between ChrExp (48 to 51) and
  // ChrAttackUp (62).
  for (int s = 0; s < 5; ++s) {
    f.push_back({"ChrSpare(" + std::to_string(s) + ")", 52 + 2 * s, 2,
                 [s](CharacterTable& c, int i, int32_t v) {
                   // The slot index s is captured by value, so each lambda keeps its own slot
                   // after the loop moves on.
                   c.ChrSpare[static_cast<size_t>(i)][static_cast<size_t>(s)] = static_cast<int16_t>(v);
                 },
                 [s](const CharacterTable& c, int i) {
                   return static_cast<int32_t>(c.ChrSpare[static_cast<size_t>(i)][static_cast<size_t>(s)]);
                 }});
  }
  return f;
}

TEST(DataFiles, EveryCharacterFieldIsWrittenAtItsOffsetLittleEndianAndReadBack) {
  const std::vector<Field> fields = ChrFields();
  for (const Field& field : fields) {
    // The first value's bytes all differ, so any wrong byte order shows. -2 checks that the sign
    // survives the narrowing and comes back when widened: for a 2-byte field it is stored as FE
    // FF.
    for (int32_t value : {field.size == 4 ? 0x12345678 : 0x1234, -2}) {
      SCOPED_TRACE(field.name + " = " + std::to_string(value));
      CharacterTable table;
      // The value is set on character 7 and decoded into slot 3, so the encoding does not depend
      // on a character's place in the table.
      field.set(table, 7, value);
      std::array<uint8_t, kChrRecord> r = EncodeChrRecord(table, 7);
      for (int b = 0; b < kChrRecord; ++b) {
        // The default table's empty name encodes as 20 ASCII spaces; every other byte of the
        // record must be zero.
        uint8_t want = b < 20 ? ' ' : 0;
        if (b >= field.offset && b < field.offset + field.size) {
          // Little-endian: byte b - offset of the value. For 0x12345678 at offset 20, that is 78
          // 56 34 12 at bytes 20 to 23.
          want = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * (b - field.offset)));
        }
        EXPECT_EQ(r[static_cast<size_t>(b)], want) << "byte " << b;
      }
      CharacterTable back;
      DecodeChrRecord(r, back, 3);
      for (const Field& other : fields) {
        // Every other field must decode as 0, which shows that no two fields share a byte.
        EXPECT_EQ(other.get(back, 3), &other == &field ? value : 0) << other.name;
      }
    }
  }
}

TEST(DataFiles, AFullCharacterRecordRoundTripsAndLeavesTheGapsZero) {
  const std::vector<Field> fields = ChrFields();
  CharacterTable table;
  table.ChrName[2] = "アレス";
  // Each field gets a different negative value (-1000, -1007, -1014 and so on), so a pair of
  // swapped offsets would show.
  for (size_t i = 0; i < fields.size(); ++i) fields[i].set(table, 2, -1000 - static_cast<int32_t>(i) * 7);
  std::array<uint8_t, kChrRecord> r = EncodeChrRecord(table, 2);
  // The three katakana take six code-page bytes, so 14 ASCII spaces pad the name to 20.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), 20), ToCp932("アレス") + std::string(14, ' '));
  // Bytes 46 and 47 lie between ChrMPUp (44 and 45) and ChrExp (48) and must stay zero.
  EXPECT_EQ(r[46], 0);
  EXPECT_EQ(r[47], 0);
  // Everything from byte 68, after ChrMagicUp, to the end of the record must be zero.
  for (int b = 68; b < kChrRecord; ++b) EXPECT_EQ(r[static_cast<size_t>(b)], 0) << b;
  CharacterTable back;
  DecodeChrRecord(r, back, 0);
  // The decoded name keeps the 14 padding spaces.
  EXPECT_EQ(back.ChrName[0], "アレス" + std::string(14, ' '));
  for (const Field& field : fields) EXPECT_EQ(field.get(back, 0), field.get(table, 2)) << field.name;
}

// --- names ---------------------------------------------------------------------------------------

TEST(DataFiles, FitNameKeepsWholeCharactersAndPadsWithBlanks) {
  // The expected bytes for ten full-width blanks: 20 bytes, exactly the field's width.
  std::string tenBlanks;
  for (int i = 0; i < 10; ++i) tenBlanks += kFullBlank;
  const std::string ken = ToCp932("剣");
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
  };
  // FitName cuts only at character boundaries. With 19 'a' plus 剣 (21 bytes), the 剣 would need
  // bytes 19 and 20, so it is dropped and one space fills byte 19. Nine 剣 (18 bytes) plus 'a' give
  // 19, and the next 剣 does not fit. Twelve blanks (24 bytes) give ten.
  const Case cases[] = {
      {"twelve full-width blanks become ten", "　　　　　　　　　　　　", tenBlanks},
      {"a double-byte character is never split", std::string(19, 'a') + "剣", std::string(19, 'a') + " "},
      {"odd place in a mixed name", "剣剣剣剣剣剣剣剣剣a剣", ToCp932("剣剣剣剣剣剣剣剣剣a") + " "},
      {"exactly twenty bytes", "剣剣剣剣剣剣剣剣剣剣", ToCp932("剣剣剣剣剣剣剣剣剣剣")},
      {"short names are padded", "アレス", ToCp932("アレス") + std::string(14, ' ')},
      {"half-width katakana take one byte", "ｱﾚｽ", "\xB1\xDA\xBD" + std::string(17, ' ')},
      {"empty", "", std::string(20, ' ')},
      {"long ASCII is cut", std::string(25, 'b'), std::string(20, 'b')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitName(c.name), c.bytes) << c.what;
  }
  // The second argument sets the width. Five bytes hold two 剣 (4 bytes); the third would need
  // bytes 4 and 5, so a space fills the last byte.
  EXPECT_EQ(FitName("剣剣剣", 5), ToCp932("剣剣") + " ") << "other widths";
}

// --- file names ----------------------------------------------------------------------------------

TEST(DataFiles, FileNamesAreFoundWithoutRegardToLetterCase) {
  EmptyFolder f;
  WriteBytes(f.dir.File("Orun.ini"), "x");
  for (const char* asked : {"Orun.ini", "ORUN.INI", "orun.ini", "oRuN.InI"}) {
    SCOPED_TRACE(asked);
    // FindFileNoCase returns the full path with the name as spelled on disk, whatever case was
    // asked for.
    std::string found = FindFileNoCase(f.dir.Path(), asked);
    EXPECT_EQ(fs::path(found).filename(), "Orun.ini");
    EXPECT_TRUE(FileExists(f.game, asked));
  }
  // With no match, the result is the empty string.
  EXPECT_EQ(FindFileNoCase(f.dir.Path(), "Orun.map"), "");
  EXPECT_FALSE(FileExists(f.game, "ORUN.MAP"));
  // A folder that does not exist also gives the empty string rather than failing.
  EXPECT_EQ(FindFileNoCase(f.dir.File("no-such-folder"), "Orun.ini"), "");
  // PathOf uses the same case-blind lookup, so an existing file is named as it is on disk.
  EXPECT_EQ(fs::path(f.game.PathOf("ORUN.INI")).filename(), "Orun.ini");
}

// --- numbers from texts --------------------------------------------------------------------------

TEST(DataFiles, LeadingNumberReadsTheNumberAtTheStartOfAText) {
  struct Case {
    const char* text;
    double value;
  };
  // LeadingNumber skips leading blanks and tabs, takes an optional sign, digits and a fraction,
  // and stops at the first other character. A text with no number, the empty text and a lone "-"
  // give 0. The last case is a number followed by blank padding.
  const Case cases[] = {
      {"1500", 1500},
      {"  42abc", 42},
      {"-3", -3},
      {"abc", 0},
      {"2.5", 2.5},
      {"", 0},
      {"-", 0},
      {"\t7", 7},
      {"+12", 12},
      {".5", 0.5},
      {"1500"
       "                    ",
       1500},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(DataFiles, RoundHalfEvenRoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    long rounded;
  };
  // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2); other values go to the
  // nearest integer. Results outside the 32-bit range are clamped to 2147483647 and -2147483648.
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {1500, 1500},
      {1e12, 2147483647L},
      {-1e12, -2147483647L - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// --- scenario records written back ---------------------------------------------------------------

// A game folder whose ORUN.DAT is open for reading and writing, as the program keeps it.
struct ScenarioFolder {
  explicit ScenarioFolder(const std::map<int, std::string>& lines = {}) {
    WriteScenario(fixture.dir.Path(), lines);
    // WriteScenario must come first, because opening for input and output needs the file to exist.
    // Both directions are open so that StoreLine can overwrite records in place.
    game().sys.ScenarioFile.open(fixture.dir.File("ORUN.DAT"), std::ios::binary | std::ios::in | std::ios::out);
  }
  Game& game() { return *fixture.game; }
  GameFixture fixture;
};

// Pads by characters, not bytes, to 500 columns: "メモ" gets 498 spaces. The text must have at most
// 500 characters.
std::string Padded(const std::string& utf8) {
  return utf8 + std::string(500 - CharCount(utf8), ' ');
}

TEST(DataFiles, AStoredLineIsFetchedBackPaddedTo500Columns) {
  struct Case {
    const char* what;
    std::string text;  // ScriptText as the program holds it
    std::string fetched;
    bool closingQuote;
  };
  // A text already 500 columns wide is stored with no closing quote; a shorter one is closed with
  // one. Either way, FetchLine gives back 500 columns.
  const Case cases[] = {
      {"a full 500-column number", Padded("1500"), Padded("1500"), false},
      {"a short text", "1500", Padded("1500"), true},
      {"Japanese", Padded("メモ"), Padded("メモ"), false},
      {"an empty text", "", Padded(""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioFolder f;
    Game& g = f.game();
    // Records 537 and 539 are read first, so the test can show that StoreLine wrote only record
    // 538.
    std::string before537 = ScenarioRecord(f.fixture.dir.Path(), 537);
    std::string before539 = ScenarioRecord(f.fixture.dir.Path(), 539);
    g.script.ScriptText = c.text;
    // ScriptLineFetched picks the record StoreLine writes.
    g.script.ScriptLineFetched = 538;
    StoreLine(g);
    std::string record = ScenarioRecord(f.fixture.dir.Path(), 538);
    ASSERT_EQ(record.size(), 500u);
    EXPECT_EQ(record[0], '"');
    EXPECT_EQ(record.find('"', 1) != std::string::npos, c.closingQuote) << record;
    EXPECT_EQ(ScenarioRecord(f.fixture.dir.Path(), 537), before537);
    EXPECT_EQ(ScenarioRecord(f.fixture.dir.Path(), 539), before539);
    // The file still holds 541 records of 500 bytes (270500 bytes): the write replaced one record
    // and neither grew nor cut the file.
    EXPECT_EQ(fs::file_size(f.fixture.dir.File("ORUN.DAT")), 541u * 500u);

    // The text is cleared and ScriptLine is set, so FetchLine must read record 538 back from the
    // file.
    g.script.ScriptText.clear();
    g.script.ScriptLine = 538;
    FetchLine(g);
    EXPECT_EQ(g.script.ScriptText, c.fetched);
  }
}

TEST(DataFiles, TheWindowPlaceRoundTripsInTwipsAndKeepsTheNote) {
  struct Case {
    WindowState state;
    uint8_t saved;
  };
  // Maximized is saved as 2. Normal and Minimized are both saved as 0, since a minimised window is
  // restored before its place is taken.
  for (Case c : {Case{WindowState::Normal, 0}, Case{WindowState::Maximized, 2}, Case{WindowState::Minimized, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    ScenarioFolder f({{541, "\"窓の位置メモ\"\r\n"}});
    Game& g = f.game();
    // The fresh scenario holds no place yet, so the first load gives left 0 and reads only the
    // note from record 541.
    LoadWindowPlace(g);
    EXPECT_EQ(g.sys.WindowLeft, 0);
    EXPECT_EQ(g.sys.WindowPlaceNote, "窓の位置メモ");

    f.fixture.backend.SetWindowPosition(100, 60);  // pixels; 15 twips each
    f.fixture.backend.SetWindowState(c.state);
    SaveWindowPlace(g);
    EXPECT_NE(f.fixture.backend.GetWindowState(), WindowState::Minimized) << "a minimised window is restored first";
    // The left position, 100 pixels * 15 = 1500 twips, goes into record 538 after its opening
    // quote.
    EXPECT_EQ(ScenarioRecord(f.fixture.dir.Path(), 538).substr(0, 5), "\"1500");

    g.sys.WindowLeft = g.sys.WindowTop = 0;
    // State is set to 9 and the others cleared, so the reload must overwrite each one.
    g.sys.WindowStateSaved = 9;
    g.sys.WindowPlaceNote.clear();
    LoadWindowPlace(g);
    EXPECT_EQ(g.sys.WindowLeft, 1500);
    EXPECT_EQ(g.sys.WindowTop, 900);
    EXPECT_EQ(g.sys.WindowStateSaved, c.saved);
    EXPECT_EQ(g.sys.WindowPlaceNote, "窓の位置メモ");
  }
}

// --- the code page -------------------------------------------------------------------------------

TEST(TextCodec, JapaneseTextRoundTripsThroughTheCodePage) {
  struct Case {
    const char* utf8;
    std::string cp932;
  };
  // The marks where the code page and plain Shift-JIS part ways, the NEC and IBM extensions, and
  // the half-width forms.
  const Case cases[] = {
      {"～", "\x81\x60"},
      {"∥", "\x81\x61"},
      {"－", "\x81\x7C"},
      {"￢", "\x81\xCA"},
      {"①", "\x87\x40"},
      {"№", "\x87\x82"},
      {"髙", "\xFB\xFC"},
      {"纊", "\xFA\x5C"},
      {"\\~", "\\~"},
      {"ｱ", "\xB1"},
      {"ミルファーン", "\x83\x7E\x83\x8B\x83\x74\x83\x40\x81\x5B\x83\x93"},
      {"勇者は「①～⑳」∥ＡＢ", ""},
  };
  // Each text must convert with no loss and come back unchanged. Where bytes are given, they must
  // also match exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string bytes;
    EXPECT_TRUE(ToCp932(c.utf8, bytes));
    // An empty expected string means the case checks only the round trip.
    if (!c.cp932.empty()) {
      EXPECT_EQ(bytes, c.cp932);
    }
    EXPECT_EQ(FromCp932(bytes), c.utf8);
  }
}

TEST(TextCodec, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    const char* utf8;
  };
  // Each byte that cannot start or finish a valid character becomes U+FFFD (EF BF BD in UTF-8). A
  // bad trail byte is not swallowed: the 0x20 after a lone lead byte comes through as a space.
  const Case cases[] = {
      {"A\x81", "A\xEF\xBF\xBD"},  // a lead byte at the end
      {"\x81\x20"
       "B",
       "\xEF\xBF\xBD B"},  // a lead byte with a bad trail byte
      {"\x80"
       "a\xA0"
       "b\xFD\xFF",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\x85\x40", "\xEF\xBF\xBD@"},  // an unassigned double-byte code
  };
  for (const Case& c : cases) EXPECT_EQ(FromCp932(c.bytes), c.utf8);
}

TEST(TextCodec, CharactersTheCodePageCannotHoldMakeToCp932ReturnFalse) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  // A character the code page cannot hold becomes '?'. The rest of the text is still converted,
  // and the call returns false.
  const Case cases[] = {{"é", "?"},
                        {"a\xF0\x9F\x98\x80"
                         "b",
                         "a?b"},
                        {"剣€", "\x8C\x95?"}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_FALSE(ToCp932(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.cp932) << c.utf8;
  }
}

}  // namespace
}  // namespace orun::test
