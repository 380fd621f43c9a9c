#include "save/save_load.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/scramble.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/user_files.h"
#include "core/waits.h"
#include "field/map_draw.h"
#include "field/sky_view.h"
#include "formats/map_file.h"
#include "music/music.h"
#include "save/save_files.h"
#include "screen/panels.h"
#include "script/fetch_line.h"
#include "script/run_script.h"

namespace orun {

namespace {

namespace fs = std::filesystem;

constexpr int kChrFileRecords = 20;

std::string SlotFile(const char* prefix, int n) {
  return std::string(prefix) + std::to_string(n) + ".DAT";
}

// A save file read back: unscrambled, or false when it is not there.
// The largest file of each kind the game reads back; anything larger is damaged.
constexpr size_t kMaxDirectoryBytes = 64 * 1024;
constexpr size_t kMaxPartyBytes = 256 * 1024;
constexpr size_t kMaxChrBytes = static_cast<size_t>(32768) * kChrRecord;  // record numbers are 16-bit

size_t MaxBytesOf(const std::string& name) {
  if (name.rfind("SAVE", 0) == 0) return kMaxDirectoryBytes;
  if (name.rfind("PARTY", 0) == 0) return kMaxPartyBytes;
  return kMaxChrBytes;
}

bool ReadScrambled(Game& g, const std::string& name, std::string& bytes) {
  std::string path = FindFileNoCase(g.sys.Folders.data, name);
  if (path.empty() || !ReadDataFile(path, MaxBytesOf(name), bytes)) return false;
  Scramble(bytes);
  return true;
}

// Files written side by side under temporary names, then put in place together: the files they
// replace are kept aside until every new one is in place, so a step that fails anywhere leaves
// every file as it was.
class StagedFiles {
 public:
  explicit StagedFiles(Game& g) : g_(g) {}
  ~StagedFiles() {
    for (const auto& f : files_) {
      std::error_code ec;
      fs::remove(f.staged, ec);
    }
  }
  bool Add(const std::string& name, const std::string& bytes) {
    std::string final = WritableUserFile(g_, name);
    std::string staged = final + ".tmp";
    files_.push_back({staged, final, final + ".old", false, false});
    if (Fails("write " + name)) return false;
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
  }
  bool Commit() {
    std::error_code ec;
    for (File& f : files_) {
      if (!fs::exists(f.final, ec)) continue;
      if (Fails("keep " + Name(f)) || (fs::rename(f.final, f.kept, ec), ec)) return Undo();
      f.wasKept = true;
    }
    for (File& f : files_) {
      if (Fails("place " + Name(f)) || (fs::rename(f.staged, f.final, ec), ec)) return Undo();
      f.placed = true;
    }
    for (const File& f : files_) {
      if (f.wasKept) fs::remove(f.kept, ec);
    }
    files_.clear();
    return true;
  }

 private:
  struct File {
    std::string staged, final, kept;
    bool wasKept, placed;
  };
  bool Fails(const std::string& step) { return g_.FailFileStep && g_.FailFileStep(step); }
  static std::string Name(const File& f) { return fs::path(f.final).filename().string(); }
  // Takes the new files out and puts the kept ones back.
  bool Undo() {
    std::error_code ec;
    for (File& f : files_) {
      if (f.placed) fs::remove(f.final, ec);
      if (f.wasKept) fs::rename(f.kept, f.final, ec);
    }
    return false;
  }

  Game& g_;
  std::vector<File> files_;
};

std::string TwoDigits(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// The slot chosen in the save/load panel: its number, or 99.
int ChooseSlot(Game& g, const char* caption) {
  g.win.SlotButton->caption = caption;
  FillSlotList(g);
  g.panels.PanelBox = g.win.SlotPanel;
  OpenPanel(g, 2);
  g.win.SlotPanel->Print(
      g.ui, std::string(caption) == "セーブ" ? "セーブする所を選んで下さい。" : "ロードするデータを選んで下さい。");
  WaitChoice(g);
  return g.state.ChoiceResult;
}

void ChoiceMade(Game& g) {
  ListBox& list = *g.win.SlotList;
  if (g.state.UiLock == 1 || list.listIndex < 0) return;
  g.state.ChoiceResult = static_cast<uint8_t>(list.listIndex + 1);
  g.state.SaveListPos = static_cast<int16_t>(list.listIndex);
  g.win.SlotPanel->visible = false;
}

SavedParty PartyOf(Game& g) {
  SavedParty p;
  GameState& s = g.state;
  WorldState& w = s.world;
  // The world state travels packed into the flags.
  auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  s.Flags[flag::ShipXHigh] = byte(w.ShipX / 100);
  s.Flags[flag::ShipXLow] = byte(w.ShipX % 100);
  s.Flags[flag::ShipYHigh] = byte(w.ShipY / 100);
  s.Flags[flag::ShipYLow] = byte(w.ShipY % 100);
  s.Flags[flag::SavedMarkerX] = w.MarkerX;
  s.Flags[flag::SavedMarkerY] = w.MarkerY;
  s.Flags[flag::SavedMarkerMode] = w.MarkerMode;
  s.Flags[flag::SavedMarkerSub] = w.MarkerSub;
  s.Flags[flag::SavedSaveEnabled] = w.SaveEnabled;
  s.Flags[flag::SavedSceneValue] = w.SceneValue;
  s.Flags[flag::SavedDriftMode] = w.DriftMode;
  p.ResumeLine = w.ResumeLine;
  p.PartyLast = s.PartyLast;
  p.chr = s.chr;
  p.Mastery = s.Mastery;
  p.Flags = s.Flags;
  p.SpecialLevel = w.SpecialLevel;
  for (size_t i = 0; i < p.BattleOrder.size(); ++i) p.BattleOrder[i] = s.BattleOrder[i];
  return p;
}

void ApplyParty(Game& g, const SavedParty& p) {
  GameState& s = g.state;
  WorldState& w = s.world;
  w.ResumeLine = p.ResumeLine;
  s.PartyLast = p.PartyLast;
  // Entries 0-4 come back whole: the record's fields, and the character number beside them.
  for (int k = 0; k < 5; ++k) {
    DecodeChrRecord(EncodeChrRecord(p.chr, k), s.chr, k);
    s.chr.ChrNo[static_cast<size_t>(k)] = p.chr.ChrNo[static_cast<size_t>(k)];
  }
  s.Mastery = p.Mastery;
  s.Flags = p.Flags;
  w.ShipX = static_cast<int16_t>(s.Flags[flag::ShipXHigh] * 100 + s.Flags[flag::ShipXLow]);
  w.ShipY = static_cast<int16_t>(s.Flags[flag::ShipYHigh] * 100 + s.Flags[flag::ShipYLow]);
  w.MarkerX = s.Flags[flag::SavedMarkerX];
  w.MarkerY = s.Flags[flag::SavedMarkerY];
  w.MarkerMode = s.Flags[flag::SavedMarkerMode];
  w.MarkerSub = s.Flags[flag::SavedMarkerSub];
  w.SaveEnabled = s.Flags[flag::SavedSaveEnabled];
  w.SceneValue = s.Flags[flag::SavedSceneValue];
  w.DriftMode = s.Flags[flag::SavedDriftMode];
  w.SpecialLevel = p.SpecialLevel;
  for (size_t i = 0; i < p.BattleOrder.size(); ++i) s.BattleOrder[i] = p.BattleOrder[i];
}

// Both files of slot n, read and checked before anything of the running game is touched.
bool ReadSlot(Game& g, int n, SavedParty& party, std::string& chr) {
  std::string bytes;
  if (!ReadScrambled(g, SlotFile("PARTY", n), bytes) || !DecodeParty(bytes, party)) return false;
  // The line the game resumes at must be one a scene can start at, or the load would end the game.
  if (!ScenarioHasLine(g, party.ResumeLine)) return false;
  if (!ReadScrambled(g, SlotFile("CHR", n), chr)) return false;
  return chr.size() >= static_cast<size_t>(kChrFileRecords * kChrRecord) && chr.size() % kChrRecord == 0;
}

void SlotDamaged(Game& g, int n) {
  ShowHint(g, std::to_string(n) + "番のデータは壊れているため、ロードできません。");
}

}  // namespace

std::string SlotLine(const Game& g, int k) {
  const SlotDirectory& s = g.state.slots;
  size_t i = static_cast<size_t>(k - 1);
  std::string head = "File " + std::to_string(k);
  if (s.SlotDamaged[i]) return head + " : セーブデータが壊れています。";
  if (s.SlotLevel[i] == 0) return head + " : セーブデータが入っていません。";
  std::string level = std::to_string(s.SlotLevel[i]);
  std::string pad(level.size() < 4 ? 4 - level.size() : 0, ' ');
  return head + " [" + s.SlotDate[i] + "] Lv" + pad + level + "　" + s.SlotArea[i] + "・" + s.SlotPlace[i];
}

void FillSlotList(Game& g) {
  // A folder without a directory yet has ten empty slots.
  std::string bytes;
  if (ReadScrambled(g, "SAVE.DAT", bytes)) {
    DecodeSlotDirectory(bytes, g.state.slots);
  } else {
    g.state.slots = SlotDirectory{};
  }
  ListBox& list = *g.win.SlotList;
  list.ClearItems();
  for (int k = 1; k <= kSlotCount; ++k) list.AddItem(SlotLine(g, k));
  list.topIndex = 0;
  int pos = g.state.SaveListPos;
  list.SetListIndex(g.state.Flags[flag::ListMemory] == 1 && pos >= 0 && pos < kSlotCount ? pos : -1);
}

void WireSavePanel(Game& g) {
  g.win.SlotButton->Click = [&g] { ChoiceMade(g); };
  g.win.SlotList->DblClick = [&g] { ChoiceMade(g); };
  g.win.SlotBack->Click = [&g] {
    if (g.state.UiLock == 0) g.state.ChoiceResult = 99;
  };
}

void SaveGame(Game& g, int resumeLine) {
  ShowHint(g, "");
  g.state.world.ResumeLine = static_cast<int16_t>(resumeLine);
  int n = ChooseSlot(g, "セーブ");
  if (n == 99 || n < 1 || n > kSlotCount) {
    ShowHint(g, "セーブがキャンセルされました。");
    g.win.SlotPanel->visible = false;
    return;
  }
  ShowHint(g, "データセーブ中");
  SlotDirectory slots = g.state.slots;
  size_t i = static_cast<size_t>(n - 1);
  LocalDateTime now = g.backend.LocalTime();
  slots.SlotDamaged[i] = false;
  slots.SlotStored[i].clear();
  slots.SlotLevel[i] = g.state.chr.ChrLevel[0];
  slots.SlotArea[i] = g.state.AreaName;
  slots.SlotPlace[i] = g.state.PlaceName;
  slots.SlotDate[i] =
      TwoDigits(now.month) + "月" + TwoDigits(now.day) + "日 " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute);

  std::string directory = EncodeSlotDirectory(slots);
  std::string chr, party = EncodeParty(PartyOf(g));
  bool ok = ReadDataFile(UserFile(g, "CHR0.DAT"), kMaxChrBytes, chr);
  Scramble(directory);
  Scramble(chr);
  Scramble(party);
  StagedFiles files(g);
  // The directory goes in place last, so it never lists a slot whose files did not arrive.
  ok = ok && files.Add(SlotFile("CHR", n), chr) && files.Add(SlotFile("PARTY", n), party) &&
       files.Add("SAVE.DAT", directory) && files.Commit();
  if (ok) {
    g.state.slots = slots;
    ShowHint(g, std::to_string(n) + "番にセーブしました。");
    g.state.LastSlot = static_cast<uint8_t>(n);
  } else {
    ShowHint(g, std::to_string(n) + "番にセーブできません。空きと書込許可を確認して下さい。");
  }
  g.win.SlotPanel->visible = false;
}

int LoadDialog(Game& g) {
  int n = ChooseSlot(g, "ロード");
  g.win.SlotPanel->visible = false;
  if (n == 99) return 99;
  if (n >= 1 && n <= kSlotCount && g.state.slots.SlotDamaged[static_cast<size_t>(n - 1)]) {
    SlotDamaged(g, n);
    g.state.ChoiceResult = 99;
    return 99;
  }
  if (n < 1 || n > kSlotCount || g.state.slots.SlotLevel[static_cast<size_t>(n - 1)] == 0) {
    g.state.ChoiceResult = 99;
    return 99;
  }
  // A slot that cannot be read is refused like an empty one, before anything changes.
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) {
    SlotDamaged(g, n);
    g.state.ChoiceResult = 99;
    return 99;
  }
  g.state.MagicListPos = {-1, -1};
  g.state.SpecialListPos = -1;
  g.win.Playfield->image.Clear(kBlack);
  g.surf.CleanMap.Clear(kBlack);
  g.surf.MenuSnapshot = Surface(610, 410, kBlack);
  PumpEvents(g);
  g.state.LoadSlot = static_cast<uint8_t>(n);
  if (!LoadSlotNow(g)) {
    g.state.ChoiceResult = 99;
    return 99;
  }
  g.state.LastSlot = static_cast<uint8_t>(n);
  // The slot, whatever the resumed scene left in ChoiceResult (a cancelled save point sets 99).
  return n;
}

bool LoadSlotNow(Game& g) {
  int n = g.state.LoadSlot;
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) {
    SlotDamaged(g, n);
    return false;
  }
  {
    // The working archive becomes the slot's copy; it is never left half-written.
    StagedFiles files(g);
    if (!files.Add("CHR0.DAT", chr) || !files.Commit()) {
      ShowHint(g, "CHR0.DAT に書き込めないため、ロードできません。");
      return false;
    }
  }
  g.state.LastSlot = static_cast<uint8_t>(n);
  g.win.Playfield->image.Clear(kBlack);
  g.state.ShipMode = false;
  HideShipMarkers(g);
  RequestPiece(g, 0);
  for (Shape* streak : g.win.Streaks) streak->visible = false;
  if (WindowTimer* t = g.ui.FindTimer("StreakTimer")) g.ui.EnableTimer(*t, false);
  g.script.HintClearMark = true;

  ApplyParty(g, party);
  for (int m = 0; m <= g.state.PartyLast; ++m) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", std::clamp<int>(g.state.chr.ChrNo[static_cast<size_t>(m)], 0, 999));
    PreparePartySheet(g, m, number);
  }
  RequestPiece(g, g.state.Flags[flag::MusicPiece]);

  ResumeAtLine(g, g.state.world.ResumeLine);
  return true;
}

void ResumeAtLine(Game& g, int line) {
  g.script.ScriptLine = static_cast<int16_t>(line);
  g.script.ScriptPos = 1;
  RunScript(g);
  int screen = ScreenIndex(g.field.ScreenX, g.field.ScreenY);
  int16_t entry = screen >= 0 && screen < kMapScreens ? g.script.ScreenScript[static_cast<size_t>(screen)] : 0;
  if (g.state.world.SaveEnabled == 0 && entry != 0) {
    g.script.ScriptLine = entry;
    g.script.ScriptPos = 1;
    RunScript(g);
  }
  g.surf.MenuSnapshot.BitBlt(0, 0, 600, 400, g.win.Playfield->image, 0, 0);
}

bool TakeSlotParty(Game& g, int n) {
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) return false;
  ApplyParty(g, party);
  return true;
}

void ReloadAfterDefeat(Game& g) {
  if (g.state.LastSlot == 0) throw ProgramEnd{0, "defeat"};
  g.backend.MessageBox("直前のデータをロードします。", "ロード", MbIcon::None, MbButtons::Ok);
  g.field.BattleResult = 1;
  auto practised = g.state.Mastery[0];
  g.state.LoadSlot = g.state.LastSlot;
  if (!LoadSlotNow(g)) {
    EndWithMessage(
        g, std::to_string(g.state.LoadSlot) + "番のデータが壊れているため、ロードできません。\nゲームを終了します。",
        "damaged slot", MbIcon::Error, "ロード");
  }
  g.state.Mastery[0] = practised;
}

}  // namespace orun
