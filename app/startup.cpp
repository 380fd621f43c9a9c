#include "app/startup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/version_panel.h"
#include "base/ini_file.h"
#include "battle/battle.h"
#include "core/data_files.h"
#include "core/desktop.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/program_end.h"
#include "core/user_files.h"
#include "core/waits.h"
#include "field/core_mode.h"
#include "field/input.h"
#include "menus/command_menu.h"
#include "music/music.h"
#include "platform/keys.h"
#include "save/save_load.h"
#include "screen/message_window.h"
#include "screen/panels.h"
#include "screen/sky_view.h"
#include "script/run_script.h"

namespace orun {

namespace {

constexpr const char* kTitle = "ミルファーン";
constexpr int kMapRecord = 15050;

[[noreturn]] void Fail(Game& g, const std::string& text, MbIcon icon = MbIcon::Warning) {
  EndWithMessage(g, text, "data files", icon);
}

// A file the game ships must be a regular file (or a link to one): a folder, a pipe or a device in
// its place would hang the start or read without end.
void RequireGameFile(Game& g, const std::string& name, const std::string& what) {
  std::error_code ec;
  std::string path = FindFileNoCase(g.sys.AppDir, name);
  if (path.empty()) Fail(g, "ゲームファイルが足りません。\nインストールし直して下さい。");
  if (!std::filesystem::is_regular_file(path, ec)) {
    Fail(g, what + " " + name + " がファイルではありません。\nインストールし直して下さい。");
  }
}

// Orun.ini that is not a file the game can read (a folder, a pipe, a device, or larger than any
// settings file) is left alone and its defaults taken; the player is told once.
void CheckSettings(Game& g) {
  for (const std::string& path : {SettingsFile(g), g.PathOf("Orun.ini")}) {
    if (CheckSettingsFile(path) != SettingsFileKind::Odd) continue;
    g.backend.MessageBox(
        "設定ファイル " + path + " はファイルでないか大きすぎるため、読めません。\n設定は初期値になります。", kTitle,
        MbIcon::Warning, MbButtons::Ok);
    return;
  }
}

void ReadMapCount(Game& g) {
  std::string path = g.PathOf("Orun.map");
  std::ifstream in(path, std::ios::binary);
  std::string record(kMapRecord, '\0');
  if (!in || !in.read(record.data(), kMapRecord)) {
    Fail(g, "マップファイル Orun.map が壊れています。\n先頭のレコード（" + std::to_string(kMapRecord) +
                "バイト）が読めません。\nインストールし直して下さい。");
  }
  g.sys.MapCount = static_cast<int16_t>(static_cast<uint8_t>(record[0]) | (static_cast<uint8_t>(record[1]) << 8));
}

// The scenario file is opened for writing only to keep the window place in its last records. A game
// folder the player may not write to is only read, and the place goes to Orun.ini.
void OpenScenarioFile(Game& g) {
  std::string path = g.PathOf("ORUN.DAT");
  g.sys.ScenarioReadOnly = !g.sys.Folders.inGameFolder;
  if (!g.sys.ScenarioReadOnly) g.sys.ScenarioFile.open(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!g.sys.ScenarioFile.is_open()) {
    g.sys.ScenarioReadOnly = true;
    g.sys.ScenarioFile.clear();
    g.sys.ScenarioFile.open(path, std::ios::binary | std::ios::in);
  }
  if (!g.sys.ScenarioFile) {
    Fail(g, "シナリオファイル ORUN.DAT を開けません。\nインストールし直して下さい。");
  }
}

// [DISPLAY] Scale of Orun.ini: "auto" (or nothing) lets the desktop decide, 1 to 4 asks for that
// factor; anything else is told once and read as auto.
int WindowScaleSetting(Game& g) {
  std::string value = IniRead(SettingsFile(g), "DISPLAY", "Scale", "auto");
  if (value == "auto" || value.empty()) return 0;
  if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') return value[0] - '0';
  std::fprintf(stderr, "orun: Orun.ini [DISPLAY] Scale=%s is not auto or 1-4; the window scale is chosen automatically\n",
               value.c_str());
  return 0;
}

// [KEYS] of Orun.ini: "DesktopKey=GameKey" lines (W=Up, Space=Enter, ...) over the usual keys. An
// entry the game cannot use is told once on stderr and left out.
void ApplyKeySettings(Game& g) {
  std::vector<std::pair<std::string, int>> keys;
  for (const auto& [desktop, game] : IniSection(SettingsFile(g), "KEYS")) {
    int key = GameKeyByName(game);
    if (desktop.empty() || key < 0) {
      std::fprintf(stderr, "orun: Orun.ini [KEYS] %s=%s: %s is not a game key; the entry is ignored\n",
                   desktop.c_str(), game.c_str(), game.c_str());
      continue;
    }
    keys.emplace_back(desktop, key);
  }
  for (const std::string& unknown : g.backend.SetKeyMap(keys)) {
    std::fprintf(stderr, "orun: Orun.ini [KEYS] %s: no such key on this desktop; the entry is ignored\n",
                 unknown.c_str());
  }
}

// [DEBUG] TestPanel=1 of Orun.ini offers the authors' test panel, as `orun --debug` does (the
// headless runner's tests use it). Another value is told once and read as off.
void ReadDebugSettings(Game& g) {
  std::string value = IniRead(g.PathOf("Orun.ini"), "DEBUG", "TestPanel", "0");
  if (value == "1") {
    g.sys.TestPanel = true;
  } else if (value != "0" && !value.empty()) {
    std::fprintf(stderr, "orun: Orun.ini [DEBUG] TestPanel=%s is not 0 or 1; the test panel stays off\n",
                 value.c_str());
  }
}

WindowSpec MainWindowSpec(Game& g) {
  WindowSpec desc;
  desc.title = g.sys.WindowCaption;
  desc.width = kClientWidth;
  desc.height = kClientHeight;
  desc.left = g.sys.WindowLeft / 15;
  desc.top = g.sys.WindowTop / 15;
  desc.resizable = true;
  desc.scale = WindowScaleSetting(g);
  return desc;
}

void PlaceWindow(Game& g) {
  // The window's outer size in twips, as the stored place counts it.
  int width = kClientWidth * 15;
  int height = (kClientHeight + g.backend.CaptionHeight() + g.backend.FrameHeight()) * 15;
  int screenW = g.sys.DesktopWidth * 15, screenH = g.sys.DesktopHeight * 15;
  int32_t& left = g.sys.WindowLeft;
  int32_t& top = g.sys.WindowTop;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (screenW - width < left) left = std::max(0, screenW - width);
  if (screenH - height < top) top = std::max(0, screenH - height);
}

void SizeSurfaces(Game& g) {
  Surfaces& s = g.surf;
  s.BattleScratch = Surface(600, 400);
  s.LargeScratch = Surface(709, 712);
  s.EffectScratch = Surface(600, 512);
  s.Scratch = Surface(600, 400);
  s.SavedScreen = Surface(600, 400);
  s.MenuSnapshot = Surface(610, 410);
  s.CleanMap = Surface(600, 400);
  s.PartySheets = Surface(160, 960);
  s.Tint = Surface(600, 400, kWhite);  // white: no tint
  s.WorldMap = Surface(220, 220);
  s.BattleTop = Surface(600, 400);
  s.CoreBackdrop = Surface(600, 400);
  s.CoreMap = Surface(210, 210);
  s.MessageBackground = Surface(600, 100);
  s.BattleScreen = Surface(600, 400);
  s.Spare = Surface(120, 120);
  s.BattleFloor = Surface(600, 400);
  s.FieldAtBattle = Surface(600, 400);
  s.ShipViews = Surface(480, 500);
  s.Horizon = Surface(600, 200, kWhite);  // no haze until a scene builds the horizon
}

void WireMainWindow(Game& g) {
  MainWindow& w = g.win;
  w.Main.QueryUnload = [&g] {
    QuitConfirmation(g);
    return true;  // still running: the close was cancelled
  };
  w.Main.KeyDown = [&g](int key, bool) { MainKeyDown(g, key); };
  w.Main.KeyUp = [&g](int key, bool) { MainKeyUp(g, key); };
  // A waiting dialogue page goes on with a press on the scene, the window or its text, or "続き".
  auto next = [&g](int, int, int) { ContinuePage(g); };
  w.MessagePanel->MouseDown = next;
  w.MessageText->MouseDown = next;
  w.MoreButton->Click = [&g] { ContinuePage(g); };
  // The field: presses on the play area walk towards them; a press on the margin beside it makes
  // one step without repeating.
  w.Playfield->MouseDown = [&g](int button, int x, int y) { PlayAreaMouseDown(g, button, x, y); };
  w.Playfield->MouseMove = [&g](int button, int x, int y) { PlayAreaMouseMove(g, button, x, y); };
  w.Playfield->MouseUp = [&g](int, int, int) { PlayAreaMouseUp(g); };
  w.Main.MouseDown = [&g](int button, int x, int y) { BareWindowMouseDown(g, button, x, y); };
  w.Main.MouseMove = [&g](int, int, int) { StopMouseRepeat(g); };
  w.Main.MouseUp = [&g](int, int, int) { StopMouseRepeat(g); };
  WireSavePanel(g);
  WireBattlePanels(g);
  WireCommandMenu(g);
  WireCoreMode(g);
  if (!g.ui.FindTimer("MouseRepeat")) g.ui.AddTimer("MouseRepeat", 40, [&g] { MouseRepeatTick(g); });
  w.NewGameButton->Click = [&g] {
    if (g.state.UiLock == 0) g.state.ChoiceResult = Choice::NewGame;
  };
  w.ContinueButton->Click = [&g] {
    if (g.state.UiLock == 0) g.state.ChoiceResult = Choice::Continue;
  };
  w.HelpButton->Click = [&g] {
    if (g.state.UiLock == 0) OpenHelp(g);
  };
  w.VersionButton->Click = [&g] {
    if (g.state.UiLock == 0) ShowVersionPanel(g);
  };
}

// The title's own piece; it plays once, as the game opens, and belongs to the title alone.
constexpr int kOverture = 14;

// The title picture behind the menu; without it the play area stays black.
void ShowTitlePicture(Game& g) {
  Surface& play = g.win.Playfield->image;
  if (const Surface* picture = g.pictures.Find("Title")) {
    play.BitBlt(0, 0, kPlayWidth, kPlayHeight, *picture, 0, 0);
  } else {
    play.Clear(kBlack);
  }
  g.win.Playfield->Refresh();
}

}  // namespace

void StartUp(Game& g) {
  g.backend.QueryKey(vk::Shift);  // forget a Shift press made while starting
  // What a crash left half done among the player's files is settled before anything reads them.
  RecoverPlayerFiles(g);
  CheckSettings(g);
  MusicStartupProbe(g);
  g.sys.ResolutionSwitch = false;
  if (!FileExists(g, "Orun.map") || !FileExists(g, "Orun.dat")) {
    Fail(g, "ゲームファイルが足りません。\nインストールし直して下さい。");
  }
  RequireGameFile(g, "Orun.map", "マップファイル");
  RequireGameFile(g, "ORUN.DAT", "シナリオファイル");
  CreateWorkChr(g);
  ReadMapCount(g);
  MusicStartupChoice(g);
  OpenScenarioFile(g);
  LoadWindowPlace(g);
  if (g.backend.DisplayIsPaletted()) {
    g.backend.MessageBox(
        "現在２５６色モードで起動中です。\nこのゲームは２５６色に対応しておりません。\n\n"
        "色化けを起こす為、画面が正常に表示できません。\n\n２５６色を越える色数で起動して下さい！",
        kTitle, MbIcon::Warning, MbButtons::Ok);
    g.sys.WindowCaption = "ミルファーン 256ColorMode";
  }
  g.sys.DesktopWidth = g.backend.DesktopWidth();
  g.sys.DesktopHeight = g.backend.DesktopHeight();
  g.Seed(g.backend.RandomSeed());
  SizeSurfaces(g);
  PlaceWindow(g);
  PrepareShip(g);
  // The game's starting values; the music choice made above stays.
  MusicFiles midiMode = g.state.MidiMode;
  std::string trackName = g.state.TrackName;
  ResetGameState(g.state);
  g.state.MidiMode = midiMode;
  g.state.TrackName = trackName;
  g.script.ScriptRunning = false;
  g.script.StopSceneForCore = false;
  g.field.BossBattle = 0;
  g.surf.Tint.Clear(kWhite);
  ReadDebugSettings(g);
  WireMainWindow(g);
  ApplyKeySettings(g);
  g.ui.Show(g.win.Main, MainWindowSpec(g));
  PumpEvents(g);
  PrepareInterface(g);
}

void TitleMenu(Game& g) {
  // Once, not on every return from the load list: the overture goes on while the player looks.
  RequestPiece(g, kOverture);
  for (;;) {
    // A load that failed may have cleared the play area: the picture is drawn again each time.
    ShowTitlePicture(g);
    g.panels.PanelBox = g.win.TitlePanel;
    OpenPanel(g, PanelId::Title);
    WaitChoice(g);
    ShowHint(g, "");
    g.win.TitlePanel->visible = false;
    if (g.state.ChoiceResult == Choice::NewGame) break;
    if (LoadDialog(g)) return;
  }
  // A new game: the title's music stops, the play area turns black, then the story from line 2.
  RequestPiece(g, 0);
  g.win.Playfield->image.Clear(kBlack);
  g.win.Playfield->Refresh();
  RunSceneAt(g, 2);
  g.field.FieldActive = FieldMode::Walking;
}

void MessageLoop(Game& g) {
  for (;;) {
    if (g.ui.DoEvents() > 0) continue;
    g.backend.PlayerWaitBegins();
    g.backend.WaitEvent(g.ui.NextTimerDue(g.backend.Now() + 60000));
  }
}

int FinishExit(Game& g) {
  try {
    RequestPiece(g, 0);
    SaveWindowPlace(g);
  } catch (const ProgramEnd& fault) {
    return fault.exitCode;
  }
  std::error_code ec;
  std::string chr = FindFileNoCase(g.sys.Folders.data, "CHR0.DAT");
  if (!chr.empty()) std::filesystem::remove(chr, ec);
  return 0;
}

namespace {

int EndAfterFault(Game& g, const std::string& what) {
  try {
    g.backend.MessageBox("予期しないエラーが起きたため、ゲームを終了します。\n" + what, kTitle, MbIcon::Error,
                         MbButtons::Ok);
    FinishExit(g);
  } catch (...) {
    // Ending is all that is left to do.
  }
  if (g.sys.ScenarioFile.is_open()) g.sys.ScenarioFile.close();
  return 1;
}

}  // namespace

int RunGame(Game& g) {
  try {
    if (!g.backend.AcquireInstanceLock(g.sys.AppDir)) {
      g.backend.MessageBox("２重起動出来ません。", kTitle, MbIcon::None, MbButtons::Ok);
      return 1;
    }
    StartUp(g);
    TitleMenu(g);
    MessageLoop(g);
  } catch (const ProgramEnd& end) {
    int code = end.reason == "exit" ? FinishExit(g) : end.exitCode;
    if (g.sys.ScenarioFile.is_open()) g.sys.ScenarioFile.close();
    if (g.win.Main.open) g.ui.Hide(g.win.Main);
    return code;
  } catch (const std::exception& fault) {
    // The last guard: whatever went wrong is named in a box, and the program ends the orderly way.
    return EndAfterFault(g, fault.what());
  }
  return 0;
}

}  // namespace orun
