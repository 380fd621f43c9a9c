#pragma once
// The one object that holds the whole running program: the model, its windows and surfaces, and
// the desktop it runs on.
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/mci.h"
#include "base/durable_files.h"
#include "base/user_folder.h"
#include "core/main_window.h"
#include "core/message_state.h"
#include "core/model.h"
#include "graphics/picture_store.h"
#include "graphics/surface.h"
#include "platform/backend.h"
#include "ui/ui_runtime.h"

namespace orun {

// Start-up, windows and data files.
struct SystemState {
  std::string AppDir;   // ends in '/'
  UserFolders Folders;  // where the game writes (core/user_files.h)
  bool UserFolderTold = false;
  bool ScenarioReadOnly = false;  // the window place is kept in Orun.ini, not in ORUN.DAT
  int32_t WindowLeft = 0;         // twips
  int32_t WindowTop = 0;
  uint8_t WindowStateSaved = 0;
  std::string WindowPlaceNote;
  int32_t DesktopWidth = 0;
  int32_t DesktopHeight = 0;
  bool ResolutionSwitch = false;
  int16_t MapCount = 0;
  std::fstream ScenarioFile;
  std::string WindowCaption = "ミルファーン";
  // The authors' test panel is offered on the command menu (`orun --debug`, or TestPanel=1 in the
  // [DEBUG] section of Orun.ini). Off, the game shows no trace of it.
  bool TestPanel = false;
};

// Scenario engine state shared with the rest of the program.
struct ScriptState {
  int16_t ScriptLine = 0;
  int32_t ScriptLineFetched = 0;
  std::string ScriptText;  // 500 columns once fetched
  int16_t ScriptPos = 1;
  std::string ScriptCode;
  std::string ScriptToken;
  bool ScriptRunning = false;
  // Entering the core stops the scene that did it at its next line, and no battle starts until the
  // party moves on from the room or opens the command menu.
  bool StopSceneForCore = false;
  bool SceneEndRequest = false;
  bool RunScreenScript = false;
  int16_t DialogueShown = 0;
  uint8_t WalkDelay = 2;
  bool NestedScene = false;
  bool HintClearMark = false;
  std::array<int16_t, 25> ScreenScript{};
  // Position and facing of the current sprite command, and the facing lock of a walk path.
  int16_t ArgX = 0;
  int16_t ArgY = 0;
  int16_t SpriteDir = 0;
  bool DirLock = false;
  uint8_t LockedDir = 0;
  bool RestoreFromAlt = false;  // sprites are erased from BattleFloor instead of CleanMap (CM, CN)
  uint8_t CreditRow = 0;        // next caption row of CY
  // ScriptText as characters, kept for the reader.
  std::string DecodedFrom;
  std::u32string Decoded;
};

// Frame and cue clocks of the waits.
struct WaitState {
  int32_t FrameStart = 0;
  int32_t FrameTarget = 0;
  int32_t RollStart = 0;
  int32_t RollTarget = 0;
  uint8_t RollIndex = 0;  // the next time point of the staff roll
};

// What asked for the walk under way.
enum class InputSource : uint8_t { None = 0, Mouse = 1, Keyboard = 2 };

struct InputState {
  bool StepBusy = false;
  bool KeyHandlerRunning = false;
  int32_t KeyWalkRunning = 0;
  InputSource Source = InputSource::None;
  int32_t HeldArrow = 0;
  bool MouseHeld = false;
  int16_t MouseX = 0;
  int16_t MouseY = 0;
  bool NoRepeat = false;
  bool EdgeAssistArmed = false;
  bool RoomMoveBusy = false;
  uint8_t BattleMenuWait = 0;  // 1 a battle panel waits, 2 it is hidden by a click on the screen
};

struct PanelState {
  PictureBox* PanelBox = nullptr;
  PanelId PanelNo = PanelId::None;
  bool PanelParking = false;
  std::string HintText;   // what the hint line shows
  std::string Objective;  // the story's last hint of where to go, shown again when the line is free
};

// The command menu and its formation pick.
struct MenuState {
  bool ShipInsideRequest = false;  // "船内" was chosen: the ship's inside runs when the menu closes
  bool OrderEditing = false;       // the player is picking the formation member by member
  std::array<uint8_t, 5> NewOrder{};
  int16_t NextPlace = 0;           // the place the next pick receives
};

struct MusicState {
  bool MidiClosed = true;
  bool MidiNoLoop = false;
  bool SilenceTold = false;  // the player was told once why the music cannot be heard
};

// The running program: the model the rules work on, and the stage that shows it (the window, its
// surfaces and toolkit, the waits, the player's input, the music) on the desktop it runs on.
class Game : public Model {
 public:
  Game(Backend& backend, std::string appDir);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Backend& backend;
  SystemState sys;
  ScriptState script;
  WaitState waits;
  InputState input;
  PanelState panels;
  MenuState menu;
  MusicState music;
  MessageState message;
  Ui ui;
  MainWindow win;
  Surfaces surf;
  PictureStore pictures;
  Mci mci;

  // Called for every scenario command run, with the line and the code (the headless log).
  std::function<void(int line, const std::string& code)> TraceCommand;
  // Called for every player-visible action the headless log records: `kind` names the part of the
  // game ("battle", "menu", "event": a map cell's line), `action` describes it briefly.
  std::function<void(const std::string& kind, const std::string& action)> TraceAction;
  // Asked before each step that changes the player's files (saves, CHR0.DAT, Orun.ini): an error
  // number makes that step fail, as a full disk or a lost permission would (tests).
  FileStepHook FailFileStep;

  // A file of the game folder (what the game ships), found without regard to letter case. The
  // files the game writes are found through core/user_files.h.
  std::string PathOf(const std::string& fileName) const;
};

}  // namespace orun
