#include "save/save_load.h"

#include <cstdio>

#include "base/durable_files.h"
#include "base/scramble.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/user_files.h"
#include "core/waits.h"
#include "music/music.h"
#include "save/save_files.h"
#include "screen/map_draw.h"
#include "screen/panels.h"
#include "screen/sky_view.h"
#include "script/fetch_line.h"
#include "script/run_script.h"

namespace orun {

namespace {

constexpr int kChrFileRecords = 20;

std::string SlotFile(const char* prefix, int n) {
  return std::string(prefix) + std::to_string(n) + ".DAT";
}

// The largest file of each kind the game reads back; anything larger is damaged.
constexpr size_t kMaxDirectoryBytes = 64 * 1024;
constexpr size_t kMaxPartyBytes = 256 * 1024;

size_t MaxBytesOf(const std::string& name) {
  if (name.rfind("SAVE", 0) == 0) return kMaxDirectoryBytes;
  if (name.rfind("PARTY", 0) == 0) return kMaxPartyBytes;
  return kMaxChrFileBytes;
}

// A save file read back: unscrambled, or false when it is not there.
bool ReadScrambled(Game& g, const std::string& name, std::string& bytes) {
  std::string path = FindFileNoCase(g.sys.Folders.data, name);
  if (path.empty() || !ReadDataFile(path, MaxBytesOf(name), bytes)) return false;
  Scramble(bytes);
  return true;
}

std::string TwoDigits(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// The slot chosen in the save/load panel: its number, or 0 when the player went back.
int ChooseSlot(Game& g, const char* caption) {
  g.win.SlotButton->caption = caption;
  FillSlotList(g);
  g.panels.PanelBox = g.win.SlotPanel;
  OpenPanel(g, PanelId::Slots);
  g.win.SlotPanel->Print(
      g.ui, std::string(caption) == "セーブ" ? "セーブする所を選んで下さい。" : "ロードするデータを選んで下さい。");
  WaitChoice(g);
  return g.state.ChoiceResult == Choice::SlotChosen ? g.state.ChosenSlot : 0;
}

bool SlotInUse(const Game& g, int n) {
  size_t i = static_cast<size_t>(n - 1);
  return g.state.slots.SlotLevel[i] != 0 || g.state.slots.SlotDamaged[i];
}

void ChoiceMade(Game& g) {
  ListBox& list = *g.win.SlotList;
  if (g.state.UiLock == 1 || list.listIndex < 0) return;
  g.state.ChosenSlot = static_cast<int16_t>(list.listIndex + 1);
  g.state.ChoiceResult = Choice::SlotChosen;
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

// A slot's two files, unscrambled, checked as a load takes them: the party file's values, a resume
// line a scene can start at (or the load would end the game) and an archive of whole records.
bool DecodeSlot(Game& g, const std::string& partyBytes, const std::string& chrBytes, SavedParty& party) {
  if (!DecodeParty(partyBytes, party) || !CheckPartyValues(party)) return false;
  if (!ScenarioHasLine(g, party.ResumeLine)) return false;
  return chrBytes.size() >= static_cast<size_t>(kChrFileRecords * kChrRecord) && chrBytes.size() % kChrRecord == 0;
}

// Both files of slot n, read and checked before anything of the running game is touched.
bool ReadSlot(Game& g, int n, SavedParty& party, std::string& chr) {
  std::string bytes;
  return ReadScrambled(g, SlotFile("PARTY", n), bytes) && ReadScrambled(g, SlotFile("CHR", n), chr) &&
         DecodeSlot(g, bytes, chr, party);
}

// The staged files of a save read back from the disk and decoded as a load would take them.
bool StagedSaveReads(Game& g, const FileSet& files, const std::string (&paths)[3], int n, const SlotDirectory& want) {
  std::string bytes[3];
  for (int k = 0; k < 3; ++k) {
    if (!files.ReadBack(paths[k], bytes[k])) return false;
    Scramble(bytes[k]);
  }
  SavedParty party;
  SlotDirectory slots;
  DecodeSlotDirectory(bytes[2], slots);
  size_t i = static_cast<size_t>(n - 1);
  return DecodeSlot(g, bytes[1], bytes[0], party) && !slots.SlotDamaged[i] && slots.SlotLevel[i] == want.SlotLevel[i];
}

// Writes slot n and the directory `slots` together, checked by reading them back: "" when the
// slot is saved, else why not (every file then stands as it was).
std::string WriteSlot(Game& g, int n, const SlotDirectory& slots) {
  std::string chr;
  if (!ReadDataFile(UserFile(g, "CHR0.DAT"), kMaxChrFileBytes, chr) ||
      chr.size() < static_cast<size_t>(kChrFileRecords * kChrRecord) || chr.size() % kChrRecord != 0) {
    return "CHR0.DAT が壊れています。";
  }
  std::string directory = EncodeSlotDirectory(slots);
  std::string party = EncodeParty(PartyOf(g));
  Scramble(directory);
  Scramble(chr);
  Scramble(party);
  const std::string paths[3] = {WritableUserFile(g, SlotFile("CHR", n)), WritableUserFile(g, SlotFile("PARTY", n)),
                                WritableUserFile(g, "SAVE.DAT")};
  FileSet files(g.FailFileStep);
  // A failure always has a reason to show: "" would read as a save made.
  auto failed = [&files] { return files.Error() ? FileErrorText(files.Error()) : "ファイルを書き込めません。"; };
  if (!files.Stage(paths[0], chr) || !files.Stage(paths[1], party) || !files.Stage(paths[2], directory)) {
    return failed();
  }
  if (!StagedSaveReads(g, files, paths, n, slots)) return "書き込んだデータを読み戻せません。";
  return files.Commit() ? "" : failed();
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
    if (g.state.UiLock == 0) g.state.ChoiceResult = Choice::SlotCancelled;
  };
}

void SaveGame(Game& g, int resumeLine) {
  ShowHint(g, "");
  g.state.world.ResumeLine = static_cast<int16_t>(resumeLine);
  int n = ChooseSlot(g, "セーブ");
  // A slot that holds a game is written over only when the player says so; Return alone answers
  // no, and the list comes back.
  while (n >= 1 && n <= kSlotCount && SlotInUse(g, n) &&
         g.backend.MessageBox("上書きしますか？", "セーブ", MbIcon::Warning, MbButtons::OkCancelDefaultCancel) !=
             MbAnswer::Ok) {
    n = ChooseSlot(g, "セーブ");
  }
  if (n < 1 || n > kSlotCount) {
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

  std::string why = WriteSlot(g, n, slots);
  if (why.empty()) {
    g.state.slots = slots;
    ShowHint(g, std::to_string(n) + "番にセーブしました。");
    g.state.LastSlot = static_cast<uint8_t>(n);
  } else {
    ShowHint(g, std::to_string(n) + "番にセーブできません。" + why);
  }
  g.win.SlotPanel->visible = false;
}

bool LoadDialog(Game& g) {
  int n = ChooseSlot(g, "ロード");
  g.win.SlotPanel->visible = false;
  if (n == 0) return false;
  if (n >= 1 && n <= kSlotCount && g.state.slots.SlotDamaged[static_cast<size_t>(n - 1)]) {
    SlotDamaged(g, n);
    g.state.ChoiceResult = Choice::SlotCancelled;
    return false;
  }
  if (n < 1 || n > kSlotCount || g.state.slots.SlotLevel[static_cast<size_t>(n - 1)] == 0) {
    g.state.ChoiceResult = Choice::SlotCancelled;
    return false;
  }
  // A slot that cannot be read is refused like an empty one, before anything changes.
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) {
    SlotDamaged(g, n);
    g.state.ChoiceResult = Choice::SlotCancelled;
    return false;
  }
  g.state.MagicListPos = {-1, -1};
  g.state.SpecialListPos = -1;
  g.win.Playfield->image.Clear(kBlack);
  g.surf.CleanMap.Clear(kBlack);
  g.surf.MenuSnapshot = Surface(610, 410, kBlack);
  PumpEvents(g);
  g.state.LoadSlot = static_cast<uint8_t>(n);
  if (!LoadSlotNow(g)) {
    g.state.ChoiceResult = Choice::SlotCancelled;
    return false;
  }
  g.state.LastSlot = static_cast<uint8_t>(n);
  // Loaded, whatever answer the resumed scene left (a save point it cancelled leaves SlotCancelled).
  return true;
}

bool LoadSlotNow(Game& g) {
  int n = g.state.LoadSlot;
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) {
    SlotDamaged(g, n);
    return false;
  }
  // The working archive becomes the slot's copy; it is never left half-written.
  int error = 0;
  if (!ReplaceFile(WritableUserFile(g, "CHR0.DAT"), chr, g.FailFileStep, &error)) {
    ShowHint(g, "CHR0.DAT に書き込めないため、ロードできません。" + FileErrorText(error));
    return false;
  }
  g.state.LastSlot = static_cast<uint8_t>(n);
  g.win.Playfield->image.Clear(kBlack);
  g.state.ShipMode = false;
  HideShipMarkers(g);
  RequestPiece(g, 0);
  for (Shape* streak : g.win.Streaks) streak->visible = false;
  if (WindowTimer* t = g.ui.FindTimer("StreakTimer")) g.ui.EnableTimer(*t, false);
  g.script.HintClearMark = true;

  ApplyParty(g.state, party);
  RestoreObjective(g);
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
  RunSceneAt(g, line);
  if (int entry = ScreenEntryLine(g); entry != 0) RunSceneAt(g, entry);
  g.surf.MenuSnapshot.BitBlt(0, 0, 600, 400, g.win.Playfield->image, 0, 0);
}

bool TakeSlotParty(Game& g, int n) {
  SavedParty party;
  std::string chr;
  if (!ReadSlot(g, n, party, chr)) return false;
  ApplyParty(g.state, party);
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
