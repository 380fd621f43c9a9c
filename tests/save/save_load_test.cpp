// Saving into the ten slots and loading back: file layouts, the slot list, the save point, the
// load list from the title menu, damaged slots, failed writes and the reload after a defeat.
#include "save/save_load.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "base/scramble.h"
#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/program_end.h"
#include "save/save_files.h"
#include "tests/save/save_fixtures.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

TEST(SaveFiles, APartyFileHoldsItsValuesInOrderAndReadsBack) {
  SavedParty p;
  p.ResumeLine = 40;
  p.PartyLast = 1;
  p.chr.ChrName[0] = "zize";
  p.chr.ChrHP[0] = 123456;
  p.chr.ChrExp[4] = -5;
  p.chr.ChrSpare[3][4] = 9;
  p.Mastery[1][49] = -1;
  p.Flags[999] = 255;
  p.SpecialLevel = 3;
  p.BattleOrder = {1, 0, 2, 3, 4};
  std::string bytes = EncodeParty(p);
  std::vector<SaveValue> values;
  ASSERT_TRUE(ParseSaveValues(bytes, values));
  ASSERT_EQ(values.size(), static_cast<size_t>(kPartyValues));
  EXPECT_EQ(values[0].number, 40);
  EXPECT_TRUE(values[2].isText);
  EXPECT_EQ(values[2].text, "zize                ");  // the 20-column name field
  EXPECT_EQ(values[3].number, 123456);
  EXPECT_EQ(values[2 + 22 * 4 + 12].number, -5);
  EXPECT_EQ(bytes.substr(0, 4), "40\r\n");

  SavedParty back;
  std::string why;
  ASSERT_TRUE(DecodeParty(bytes, back, &why)) << why;
  EXPECT_EQ(EncodeParty(back), bytes);
}

TEST(SaveFiles, NamesAreWrittenAsTwentyCharactersAndEitherPaddingReadsBack) {
  struct Case {
    const char* name;
    const char* written;  // between the quotes, as the file's code page has it
    const char* older;    // the same name padded to 20 bytes, as earlier saves hold it
  };
  const Case cases[] = {
      {"zize", "zize                ", "zize                "},
      {"テリーザ", "テリーザ                ", "テリーザ            "},
      {"十文字ちょうどの長い名前", "十文字ちょうどの長い          ",
       "十文字ちょうどの長い"},  // cut as the archive cuts it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedParty p;
    p.chr.ChrName[0] = FromCp932(FitName(c.name));  // as the character archive gives it
    std::string bytes = EncodeParty(p);
    std::string field = "\"" + ToCp932(c.written) + "\"\r\n";
    EXPECT_EQ(bytes.substr(bytes.find('"'), field.size()), field);

    std::string older = bytes;
    older.replace(older.find('"'), field.size(), "\"" + ToCp932(c.older) + "\"\r\n");
    for (const std::string& file : {bytes, older}) {
      SavedParty back;
      std::string why;
      ASSERT_TRUE(DecodeParty(file, back, &why)) << why;
      EXPECT_EQ(back.chr.ChrName[0], p.chr.ChrName[0]);
      EXPECT_EQ(EncodeParty(back), bytes);
    }
  }
}

TEST(SaveFiles, ShortOrMistypedPartyFilesAreRefused) {
  std::string good = EncodeParty(SavedParty{});
  std::string flagTooBig = good;
  // The first flag value is the 213th line.
  size_t at = 0;
  for (int line = 0; line < 212; ++line) at = flagTooBig.find("\r\n", at) + 2;
  flagTooBig.replace(at, 1, "256");
  std::string nameAsNumber = good;
  nameAsNumber.replace(nameAsNumber.find('"'), 22, "0");
  struct Case {
    std::string bytes;
    const char* what;
  } cases[] = {
      {good.substr(0, good.size() / 2), "cut in half"},
      {good.substr(0, good.rfind("0\r\n")), "one value short"},
      {flagTooBig, "a flag over 255"},
      {nameAsNumber, "a number where the name belongs"},
      {"40\r\nabc\r\n", "a word where a number belongs"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    SavedParty p;
    std::string why;
    EXPECT_FALSE(DecodeParty(c.bytes, p, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(SlotList, LinesForEmptyAndUsedSlots) {
  GameFixture f;
  SlotDirectory& s = f.game->state.slots;
  s.SlotLevel[2] = 12;
  s.SlotArea[2] = "ミルン村";
  s.SlotPlace[2] = "宿屋";
  s.SlotDate[2] = "06月17日 14:05";
  s.SlotLevel[3] = 499;
  s.SlotLevel[4] = 5;
  s.SlotLevel[5] = 12345;
  EXPECT_EQ(SlotLine(*f.game, 3), "File 3 [06月17日 14:05] Lv  12　ミルン村・宿屋");
  EXPECT_EQ(SlotLine(*f.game, 4), "File 4 [] Lv 499　・");
  EXPECT_EQ(SlotLine(*f.game, 5), "File 5 [] Lv   5　・");
  EXPECT_EQ(SlotLine(*f.game, 6), "File 6 [] Lv12345　・");
  EXPECT_EQ(SlotLine(*f.game, 10), "File 10 : セーブデータが入っていません。");
}

TEST(SavePoint, SlotThreeWritesTheDirectoryAndBothSlotFiles) {
  Saving s(kSlot3);
  EXPECT_EQ(s.g.panels.HintText, "3番にセーブしました。");
  EXPECT_EQ(s.g.state.LastSlot, 3);
  EXPECT_FALSE(s.g.win.SlotPanel->visible);
  ASSERT_TRUE(s.Has("SAVE.DAT") && s.Has("CHR3.DAT") && s.Has("PARTY3.DAT"));
  EXPECT_FALSE(s.Has("WORK.DAT"));
  // The slot's archive is CHR0.DAT scrambled.
  EXPECT_EQ(Unscrambled(s.File("CHR3.DAT")), ReadFile(s.File("CHR0.DAT")));
  std::vector<SaveValue> values;
  ASSERT_TRUE(ParseSaveValues(Unscrambled(s.File("PARTY3.DAT")), values));
  ASSERT_EQ(values.size(), static_cast<size_t>(kPartyValues));
  EXPECT_EQ(values[0].number, 40);  // the resume line
  const size_t flags = 2 + 110 + 100;
  EXPECT_EQ(values[flags + 30].number, 6);
  EXPECT_EQ(values[flags + 31].number, 78);
  EXPECT_EQ(values[flags + 32].number, 0);
  EXPECT_EQ(values[flags + 33].number, 30);
  EXPECT_EQ(values[flags + 150].number, 7);
  // The directory lists the slot as the player sees it.
  SlotDirectory dir;
  EXPECT_EQ(DecodeSlotDirectory(Unscrambled(s.File("SAVE.DAT")), dir), kSlotCount);
  s.g.state.slots = dir;
  EXPECT_EQ(SlotLine(s.g, 3), "File 3 [06月17日 14:05] Lv  12　ミルン村・宿屋");
  EXPECT_EQ(SlotLine(s.g, 1), "File 1 : セーブデータが入っていません。");
}

TEST(SavePoint, CancellingWritesNothing) {
  Saving s("key Escape\n");
  EXPECT_EQ(s.g.panels.HintText, "セーブがキャンセルされました。");
  EXPECT_FALSE(s.Has("SAVE.DAT"));
  EXPECT_FALSE(s.Has("PARTY1.DAT"));
  EXPECT_EQ(s.g.state.LastSlot, 0);
  EXPECT_FALSE(s.g.win.SlotPanel->visible);
}

TEST(SavePoint, AnOccupiedSlotIsWrittenOverOnlyWhenThePlayerSaysSo) {
  Saving s(kSlot3);
  std::string before = ReadFile(s.File("PARTY3.DAT"));
  s.g.state.chr.ChrLevel[0] = 13;
  size_t boxes = s.f.backend.MessageBoxes().size();
  // The list opens at slot 3: Enter asks, the answer is no, the list comes back and slot 4 is
  // taken instead, which asks nothing.
  s.f.Input("key Enter\nanswer cancel\nkey Down\nkey Enter\n");
  SaveGame(s.g, 40);
  EXPECT_EQ(s.g.panels.HintText, "4番にセーブしました。");
  EXPECT_EQ(ReadFile(s.File("PARTY3.DAT")), before);
  ASSERT_EQ(s.f.backend.MessageBoxes().size(), boxes + 1);
  const MessageBoxRecord& box = s.f.backend.MessageBoxes().back();
  EXPECT_EQ(box.text, "上書きしますか？");
  EXPECT_EQ(box.caption, "セーブ");
  EXPECT_EQ(box.buttons, MbButtons::OkCancelDefaultCancel);

  // Asked again with yes, slot 3 takes the new save.
  s.f.Input("key Up\nkey Enter\nanswer ok\n");
  SaveGame(s.g, 40);
  EXPECT_EQ(s.g.panels.HintText, "3番にセーブしました。");
  EXPECT_NE(ReadFile(s.File("PARTY3.DAT")), before);
}

TEST(SavePoint, SlotTenAndTheRememberedListPosition) {
  // Two save points: the first goes down to slot 10, the second finds it selected already.
  std::string input;
  for (int i = 0; i < 10; ++i) input += "key Down\n";
  Saving s(input + "key Enter\nkey Enter\n", "AL>40:");
  EXPECT_TRUE(s.Has("PARTY10.DAT"));
  EXPECT_TRUE(s.Has("CHR10.DAT"));
  EXPECT_EQ(s.g.state.SaveListPos, 9);
  EXPECT_EQ(s.g.win.SlotList->listIndex, 9);
  EXPECT_EQ(s.g.panels.HintText, "10番にセーブしました。");
}

TEST(SavePoint, AFailedWriteLeavesThePreviousSlotAsItWasAndSaysWhy) {
  Saving s(kSlot3);
  std::map<std::string, std::string> before;
  for (const char* name : {"SAVE.DAT", "CHR3.DAT", "PARTY3.DAT"}) before[name] = ReadFile(s.File(name));
  // The next save of slot 3 finds a folder of someone's where its party file is staged; the game
  // has moved on meanwhile.
  fs::create_directories(s.File("PARTY3.DAT.tmp/notes"));
  s.g.state.LastSlot = 0;
  s.g.state.chr.ChrLevel[0] = 13;
  s.f.Input("key Enter\n");  // the list remembers slot 3
  ASSERT_EQ(s.f.RunScene(2), "ended");
  EXPECT_EQ(s.g.panels.HintText, "3番にセーブできません。同じ名前のフォルダなど、ファイルでないものが置かれています。");
  EXPECT_EQ(s.g.state.LastSlot, 0);
  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFile(s.File(name)), bytes) << name;
  EXPECT_FALSE(s.Has("SAVE.DAT.tmp"));
  EXPECT_FALSE(s.Has("CHR3.DAT.tmp"));
  EXPECT_TRUE(s.Has("PARTY3.DAT.tmp/notes"));
  // The list still shows what the slot really holds.
  FillSlotList(s.g);
  EXPECT_EQ(SlotLine(s.g, 3), "File 3 [06月17日 14:05] Lv  12　ミルン村・宿屋");
}

TEST(SavePoint, AWorkArchiveThatCannotBeReadBackIsNotSaved) {
  Saving s(kSlot3);
  std::string before = ReadFile(s.File("PARTY3.DAT"));
  // What a full disk left of the work archive: part of a record.
  std::ofstream(s.File("CHR0.DAT"), std::ios::binary | std::ios::trunc) << std::string(100, '\0');
  s.f.Input("key Enter\n");
  ASSERT_EQ(s.f.RunScene(2), "ended");
  EXPECT_EQ(s.g.panels.HintText, "3番にセーブできません。CHR0.DAT が壊れています。");
  EXPECT_EQ(ReadFile(s.File("PARTY3.DAT")), before);
}

TEST(LoadList, SlotThreeFromTheTitleMenuResumesTheGame) {
  Saving saved(kSlot3);
  Loading l(saved.f.dir.Path());
  EXPECT_EQ(l.end, "idle");
  EXPECT_EQ(l.lines, std::vector<int>{40});  // the resume line, and not line 2
  EXPECT_EQ(l.g.state.Flags[200], 1);
  EXPECT_EQ(l.g.state.Flags[150], 7);
  EXPECT_EQ(l.g.state.world.ShipX, 678);
  EXPECT_EQ(l.g.state.world.ShipY, 30);
  EXPECT_EQ(l.g.state.chr.ChrLevel[0], 12);
  EXPECT_EQ(l.g.state.chr.ChrNo[0], 1);
  EXPECT_EQ(l.g.state.LastSlot, 3);
  EXPECT_EQ(l.g.field.FieldActive, FieldMode::Walking);
  EXPECT_EQ(ReadFile(l.f.dir.File("CHR0.DAT")), Unscrambled(l.f.dir.File("CHR3.DAT")));
  EXPECT_FALSE(fs::exists(l.f.dir.File("WORK.DAT")));
  // zize's sheet was prepared again from her character number.
  EXPECT_EQ(l.g.surf.PartySheets.Get(10, 10), l.g.pictures.Find("P001")->Get(10, 10));
}

// The directory text with slot 1's level line replaced by `level`.
std::string WithSlotOneLevel(std::string text, const std::string& level) {
  return text.replace(0, text.find("\r\n"), level);
}

void WriteScrambled(const std::string& path, std::string bytes) {
  Scramble(bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first n lines of a text, line ends included.
std::string FirstLines(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 0; i < n && at < text.size(); ++i) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

TEST(SlotDirectoryFile, EachEntryIsReadOnItsOwn) {
  SlotDirectory d;
  d.SlotLevel[1] = 7;
  d.SlotArea[1] = "ミルン村";
  d.SlotPlace[1] = "宿屋";
  d.SlotDate[1] = "01月02日 03:04";
  for (const char* level : {"x", "", "-1", "40000", "\"7\""}) {
    std::string text = WithSlotOneLevel(EncodeSlotDirectory(d), level);
    SlotDirectory read;
    EXPECT_EQ(DecodeSlotDirectory(text, read), kSlotCount - 1) << level;
    EXPECT_TRUE(read.SlotDamaged[0]) << level;
    EXPECT_FALSE(read.SlotDamaged[1]) << level;
    EXPECT_EQ(read.SlotLevel[1], 7) << level;
    EXPECT_EQ(read.SlotPlace[1], "宿屋") << level;
    // Written back, every entry stands as it did, the damaged one too.
    EXPECT_EQ(EncodeSlotDirectory(read), text) << level;
  }
  // A text that ends inside an entry: that entry is damaged, the ones after it empty.
  SlotDirectory cut;
  EXPECT_EQ(DecodeSlotDirectory(FirstLines(EncodeSlotDirectory(d), 6), cut), 1);
  EXPECT_TRUE(cut.SlotDamaged[1]);
  EXPECT_FALSE(cut.SlotDamaged[2]);
  EXPECT_EQ(cut.SlotLevel[2], 0);
}

TEST(SlotDirectoryFile, ADamagedEntryLeavesTheOtherSlotsUsable) {
  Saving saved(kSlot3);
  std::string dir = saved.f.dir.Path();
  std::string text = Unscrambled(saved.File("SAVE.DAT"));
  WriteScrambled(saved.File("SAVE.DAT"), WithSlotOneLevel(text, "x"));

  // Slot 3 still loads beside the damaged slot 1.
  Loading three(dir);
  EXPECT_EQ(three.lines, std::vector<int>{40});
  EXPECT_EQ(three.g.state.LastSlot, 3);
  EXPECT_EQ(SlotLine(three.g, 1), "File 1 : セーブデータが壊れています。");

  // Slot 1 is refused with the damaged-slot hint.
  Loading one(dir, "click 60 52\nkey Down\nkey Enter\n");
  EXPECT_TRUE(one.lines.empty());
  EXPECT_EQ(one.g.state.LastSlot, 0);
  EXPECT_EQ(one.g.panels.HintText, "1番のデータは壊れているため、ロードできません。");

  // Saving into slot 2 keeps slot 1's damaged lines and slot 3's entry byte for byte.
  std::string damaged = Unscrambled(saved.File("SAVE.DAT"));
  Saving two("key Down\nkey Down\nkey Enter\n", "", [&](const std::string& to) {
    for (const char* name : {"SAVE.DAT", "PARTY3.DAT", "CHR3.DAT"}) fs::copy_file(dir + "/" + name, to + "/" + name);
  });
  EXPECT_EQ(two.g.panels.HintText, "2番にセーブしました。");
  std::string after = Unscrambled(two.File("SAVE.DAT"));
  EXPECT_EQ(FirstLines(after, 4), FirstLines(damaged, 4));
  EXPECT_EQ(FirstLines(after, 12).substr(FirstLines(after, 8).size()),
            FirstLines(damaged, 12).substr(FirstLines(damaged, 8).size()));
  SlotDirectory back;
  DecodeSlotDirectory(after, back);
  EXPECT_TRUE(back.SlotDamaged[0]);
  EXPECT_EQ(back.SlotLevel[1], 12);
  EXPECT_EQ(back.SlotLevel[2], 12);
}

TEST(LoadList, AResumedSceneThatCancelsASavePointStillLeavesTheTitleBehind) {
  Saving saved(kSlot3);
  Loading l(saved.f.dir.Path(), std::string(kLoadSlot3) + "key Escape\n", "AL>40:AP>200>1:A8;");
  EXPECT_EQ(l.end, "idle");
  EXPECT_FALSE(l.g.win.SlotPanel->visible);  // the save list came and was left with Escape
  EXPECT_EQ(l.g.state.Flags[200], 1);
  EXPECT_FALSE(l.g.win.TitlePanel->visible);
  EXPECT_EQ(l.g.field.FieldActive, FieldMode::Walking);
}

// Puts a folder, a named pipe or a link to /dev/zero where a file was.
void Replace(const std::string& path, const std::string& with) {
  fs::remove(path);
  if (with == "folder") fs::create_directory(path);
  if (with == "pipe") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  }
  if (with == "zero") fs::create_symlink("/dev/zero", path);
}

// Rewrites the resume line, the first value of a scrambled PARTY file.
void SetResumeLine(const std::string& path, const std::string& line) {
  std::string bytes = Unscrambled(path);
  bytes.replace(0, bytes.find("\r\n"), line);
  WriteScrambled(path, bytes);
}

TEST(LoadList, EmptyMissingOrDamagedSlotsAreRefusedAndChangeNothing) {
  Saving saved(kSlot3);
  std::string dir = saved.f.dir.Path();
  struct Case {
    const char* what;
    std::function<void(const std::string&)> harm;
    bool hint;
  } cases[] = {
      {"an empty slot", [](const std::string& d) { fs::remove(d + "/PARTY3.DAT"); }, false},
      {"a truncated party file",
       [](const std::string& d) {
         std::string bytes = ReadFile(d + "/PARTY3.DAT");
         std::ofstream(d + "/PARTY3.DAT", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
       },
       true},
      {"a deleted archive", [](const std::string& d) { fs::remove(d + "/CHR3.DAT"); }, true},
      // Something other than a file of its size in a file's place reads as missing or damaged.
      {"a folder as SAVE.DAT", [](const std::string& d) { Replace(d + "/SAVE.DAT", "folder"); }, false},
      {"a folder as PARTY3.DAT", [](const std::string& d) { Replace(d + "/PARTY3.DAT", "folder"); }, true},
      {"a folder as CHR3.DAT", [](const std::string& d) { Replace(d + "/CHR3.DAT", "folder"); }, true},
      {"a pipe as PARTY3.DAT", [](const std::string& d) { Replace(d + "/PARTY3.DAT", "pipe"); }, true},
      {"a pipe as SAVE.DAT", [](const std::string& d) { Replace(d + "/SAVE.DAT", "pipe"); }, false},
      {"/dev/zero as SAVE.DAT", [](const std::string& d) { Replace(d + "/SAVE.DAT", "zero"); }, false},
      {"/dev/zero as CHR3.DAT", [](const std::string& d) { Replace(d + "/CHR3.DAT", "zero"); }, true},
      {"an archive of 40000 records",
       [](const std::string& d) {
         std::ofstream(d + "/CHR3.DAT", std::ios::binary | std::ios::trunc) << std::string(40000 * kChrRecord, 'x');
       },
       true},
      // The resume line must be one a scene can start at (the scenario here holds lines 2 and 40).
      {"resume line 600", [](const std::string& d) { SetResumeLine(d + "/PARTY3.DAT", "600"); }, true},
      {"resume line -1", [](const std::string& d) { SetResumeLine(d + "/PARTY3.DAT", "-1"); }, true},
      {"resume line 0", [](const std::string& d) { SetResumeLine(d + "/PARTY3.DAT", "0"); }, true},
      {"resume line 1, empty", [](const std::string& d) { SetResumeLine(d + "/PARTY3.DAT", "1"); }, true},
      {"resume line 39, empty", [](const std::string& d) { SetResumeLine(d + "/PARTY3.DAT", "39"); }, true},
      {"a short archive",
       [](const std::string& d) {
         std::ofstream(d + "/CHR3.DAT", std::ios::binary | std::ios::trunc) << std::string(100, 'x');
       },
       true},
  };
  for (const Case& c : cases) {
    TempDir copy;
    for (const auto& entry : fs::directory_iterator(dir))
      fs::copy_file(entry.path(), copy.File(entry.path().filename().string()));
    c.harm(copy.Path());
    if (std::string(c.what) == "an empty slot") {
      // The directory says empty: write it so.
      SlotDirectory none;
      std::string bytes = EncodeSlotDirectory(none);
      Scramble(bytes);
      std::ofstream(copy.File("SAVE.DAT"), std::ios::binary | std::ios::trunc) << bytes;
    }
    Loading l(copy.Path());
    EXPECT_EQ(l.end, "idle") << c.what;
    EXPECT_TRUE(l.lines.empty()) << c.what;
    EXPECT_EQ(l.g.state.Flags[150], 0) << c.what;
    EXPECT_EQ(l.g.state.LastSlot, 0) << c.what;
    EXPECT_TRUE(l.g.win.TitlePanel->visible) << c.what;  // back at the title menu
    EXPECT_EQ(l.g.panels.HintText.empty(), !c.hint) << c.what << ": " << l.g.panels.HintText;
    if (c.hint) {
      EXPECT_EQ(l.g.panels.HintText, "3番のデータは壊れているため、ロードできません。") << c.what;
    }
  }
}

// Rewrites slot 3's party file with `change` made to its values.
void ChangeParty(const std::string& dir, const std::function<void(SavedParty&)>& change) {
  SavedParty p;
  ASSERT_TRUE(DecodeParty(Unscrambled(dir + "/PARTY3.DAT"), p));
  change(p);
  WriteScrambled(dir + "/PARTY3.DAT", EncodeParty(p));
}

TEST(LoadList, ValuesTheGameCannotUseRefuseTheSlotAndOthersAreBroughtInRange) {
  Saving saved(kSlot3);  // zize: level 12, HP 45 of 45, MP 20 of 20
  struct Case {
    const char* what;
    std::function<void(SavedParty&)> change;
    bool loads;
    int hp, mp;  // zize's after the load
  } cases[] = {
      {"negative HP", [](SavedParty& p) { p.chr.ChrHP[0] = -5; }, false, 0, 0},
      {"maximum HP 0", [](SavedParty& p) { p.chr.ChrMaxHP[0] = 0; }, false, 0, 0},
      {"maximum HP past 16 bits", [](SavedParty& p) { p.chr.ChrHP[0] = p.chr.ChrMaxHP[0] = 40000; }, false, 0, 0},
      {"level 0", [](SavedParty& p) { p.chr.ChrLevel[0] = 0; }, false, 0, 0},
      {"level 501", [](SavedParty& p) { p.chr.ChrLevel[0] = 501; }, false, 0, 0},
      {"negative MP", [](SavedParty& p) { p.chr.ChrMP[0] = -1; }, false, 0, 0},
      {"negative maximum MP", [](SavedParty& p) { p.chr.ChrMaxMP[0] = -1; }, false, 0, 0},
      {"negative speed", [](SavedParty& p) { p.chr.ChrSpeed[0] = -3; }, false, 0, 0},
      {"negative defence", [](SavedParty& p) { p.chr.ChrDefence[0] = -3; }, false, 0, 0},
      {"a second member of level 0",
       [](SavedParty& p) {
         p.PartyLast = 1;
         p.chr.ChrLevel[1] = 0;
       },
       false, 0, 0},
      // HP and MP above their maxima are what a full recovery leaves.
      {"HP above the maximum", [](SavedParty& p) { p.chr.ChrHP[0] = 9999; }, true, 45, 20},
      {"MP above the maximum", [](SavedParty& p) { p.chr.ChrMP[0] = 300; }, true, 45, 20},
      {"HP 0: a fallen member", [](SavedParty& p) { p.chr.ChrHP[0] = 0; }, true, 0, 20},
      // Entries beyond the party hold whatever they held.
      {"an entry beyond the party of level 0", [](SavedParty& p) { p.chr.ChrLevel[3] = 0; }, true, 45, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir copy;
    for (const auto& entry : fs::directory_iterator(saved.f.dir.Path()))
      fs::copy_file(entry.path(), copy.File(entry.path().filename().string()));
    ChangeParty(copy.Path(), c.change);
    Loading l(copy.Path());
    EXPECT_EQ(l.lines.empty(), !c.loads);
    if (!c.loads) {
      EXPECT_EQ(l.g.panels.HintText, "3番のデータは壊れているため、ロードできません。");
      EXPECT_EQ(l.g.state.LastSlot, 0);
      EXPECT_EQ(l.g.state.chr.ChrHP[0], 0);  // nothing of the slot was taken
      continue;
    }
    EXPECT_EQ(l.g.state.chr.ChrHP[0], c.hp);
    EXPECT_EQ(l.g.state.chr.ChrMP[0], c.mp);
  }
}

TEST(LoadList, FoldersLeftWhereAnOlderVersionKeptFilesAsideDoNotBlockALoad) {
  Saving saved(kSlot3);
  for (const char* name : {"CHR0.DAT.old", "CHR3.DAT.old", "SAVE.DAT.old"})
    fs::create_directories(saved.File(name) + "/x");
  Loading l(saved.f.dir.Path());
  EXPECT_EQ(l.lines, std::vector<int>{40});
  EXPECT_EQ(l.g.state.LastSlot, 3);
}

TEST(LoadList, ALoadedGameShowsTheObjectiveItWasSavedWith) {
  Saving saved(kSlot3, "DK>北の森へ行こう。:DK>　:");
  GameFixture f;
  for (const char* name : {"SAVE.DAT", "PARTY3.DAT", "CHR3.DAT"}) fs::copy_file(saved.File(name), f.dir.File(name));
  // The same story: the objective is read from the line that set it.
  WriteScenario(f.dir.Path(), {{2, "DK>北の森へ行こう。:A8;"}, {40, "AP>200>1:A8;"}});
  f.Input(kLoadSlot3);
  EXPECT_EQ(f.Run(), "idle");
  constexpr int kResumedFlag = 200;  // set by the resume line
  EXPECT_EQ(f.game->state.Flags[kResumedFlag], 1);
  EXPECT_EQ(f.game->panels.HintText, "北の森へ行こう。");
}

TEST(LoadList, AMissingDirectoryListsTenEmptySlots) {
  GameFixture f;
  FillSlotList(*f.game);
  ASSERT_EQ(f.game->win.SlotList->items.size(), 10u);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(f.game->win.SlotList->items[k - 1], SlotLine(*f.game, k));
  EXPECT_EQ(f.game->win.SlotList->items[0], "File 1 : セーブデータが入っていません。");
  EXPECT_EQ(f.game->win.SlotList->listIndex, -1);
}

TEST(Reload, AfterADefeatZizeKeepsHerPracticeAndTheRestReturns) {
  Saving saved(kSlot3);
  Game& g = saved.g;
  auto savedColumn1 = g.state.Mastery[1];
  g.state.Mastery[0][4] = 1234;
  g.state.Mastery[1][4] = 77;
  g.state.Flags[150] = 99;
  g.script.ScriptRunning = false;
  ReloadAfterDefeat(g);
  EXPECT_EQ(g.state.Mastery[0][4], 1234);
  EXPECT_EQ(g.state.Mastery[1], savedColumn1);
  EXPECT_EQ(g.state.Flags[150], 7);
  EXPECT_EQ(g.field.BattleResult, 1);
  EXPECT_EQ(saved.f.backend.MessageBoxes().back().text, "直前のデータをロードします。");
  EXPECT_EQ(saved.f.backend.MessageBoxes().back().caption, "ロード");

  GameFixture fresh;
  EXPECT_THROW(ReloadAfterDefeat(*fresh.game), ProgramEnd);
}

}  // namespace
}  // namespace orun::test
