#pragma once
// Everything the game asks of the desktop: clock, events, key state, windows and frames, message
// boxes, audio, documents, the single-instance lock and text rendering. The core talks to the desktop
// only through this interface; platform/sdl is the real one, platform/headless the scripted one.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/font.h"
#include "graphics/surface.h"

namespace orun {

enum class MbIcon { None, Warning, Error, Information };
// OkCancelDefaultCancel: a question whose OK cannot be undone; Return answers Cancel until the
// player moves to OK.
enum class MbButtons { Ok, OkCancel, OkCancelDefaultCancel };
enum class MbAnswer { Ok, Cancel };

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// One desktop window of the game: the main window is 0, modal dialogs get their own ids.
using WindowId = int;
constexpr WindowId kMainWindow = 0;

struct WindowSpec {
  std::string title;
  int width = 0;   // client area
  int height = 0;
  int left = 0;    // screen position of the client area (ignored when centred)
  int top = 0;
  bool centred = false;
  bool resizable = false;  // the main window may be maximised, scaled and shown full screen
  int scale = 0;           // whole factor the window opens at; 0 picks one that suits the desktop
};

struct InputEvent {
  enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Close, Maximize, Restore, Minimize };
  Type type = Type::KeyDown;
  WindowId window = kMainWindow;
  int key = 0;     // virtual key for key events
  int x = 0;       // client coordinates for mouse events
  int y = 0;
  int button = 1;  // 1 left, 2 right
  bool shift = false;
};

// The desktop's local date and time, as a save slot records it.
struct LocalDateTime {
  int month = 1, day = 1, hour = 0, minute = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Milliseconds since the backend started (32-bit, wraps like the desktop clock).
  virtual uint32_t Now() = 0;
  // Blocking wait: returns at `deadline` (a Now() value) and delivers no event.
  virtual void SleepUntil(uint32_t deadline) = 0;
  // Takes the next pending event, if any, without waiting.
  virtual bool PollEvent(InputEvent& event) = 0;
  // Waits until an event is pending or `deadline` is reached, whichever comes first.
  virtual void WaitEvent(uint32_t deadline) = 0;
  // The game now waits for the player (a choice, a page, an open panel, the idle field).
  virtual void PlayerWaitBegins() {}

  // Key state: down now, or pressed since the last query of that key (the query clears the mark).
  virtual bool QueryKey(int vk) = 0;
  virtual bool KeyHeld(int vk) = 0;
  // Whether a mouse button (1 left, 2 right) is down now.
  virtual bool MouseButtonHeld(int button) = 0;
  // Sends a key press and release as if typed.
  virtual void InjectKey(int vk) = 0;

  // Windows and frames.
  virtual void OpenWindow(WindowId id, const WindowSpec& desc) = 0;
  virtual void CloseWindow(WindowId id) = 0;
  virtual void SetWindowTitle(WindowId id, const std::string& title) = 0;
  // A new picture of the window; only rows [changedTop, changedBottom) differ from the one
  // presented before (all of them when the size changed).
  virtual void Present(WindowId id, const Surface& image, int changedTop, int changedBottom) = 0;
  virtual void SetWindowPosition(int left, int top) = 0;  // main window client area, pixels
  virtual void GetWindowPosition(int& left, int& top) = 0;
  virtual WindowState GetWindowState() = 0;
  virtual void SetWindowState(WindowState state) = 0;
  virtual void SetBusyPointer(bool busy) = 0;

  // Display properties.
  virtual int DesktopWidth() = 0;
  virtual int DesktopHeight() = 0;
  virtual bool DisplayIsPaletted() = 0;
  virtual int CaptionHeight() = 0;
  virtual int FrameHeight() = 0;

  // Modal message box; blocks until answered.
  virtual MbAnswer MessageBox(const std::string& text, const std::string& caption, MbIcon icon,
                              MbButtons buttons) = 0;

  // Audio: the source is called to fill interleaved 16-bit stereo frames at 44100 Hz.
  using AudioSource = std::function<void(int16_t* frames, int count)>;
  virtual void SetAudioSource(AudioSource source) = 0;
  // Why nothing can be heard whatever plays (no audio device), or "" when sound can be heard.
  virtual std::string AudioProblem() { return ""; }

  // Opens a document with the desktop's opener; false when it could not be started.
  virtual bool OpenDocument(const std::string& path) = 0;
  // Takes the single-instance lock of a game folder; false when another instance holds it.
  virtual bool AcquireInstanceLock(const std::string& dir) = 0;

  // Desktop keys (by the desktop's own key names) that stand for game keys, over the usual ones.
  // Returns the names the desktop does not know; those are left out.
  virtual std::vector<std::string> SetKeyMap(const std::vector<std::pair<std::string, int>>& keys) {
    (void)keys;
    return {};
  }

  virtual FontRasterizer& Fonts() = 0;
  // "Name version" lines of the libraries the desktop layer runs on, for the version panel.
  virtual std::vector<std::string> LibraryVersions() { return {}; }
  virtual uint32_t RandomSeed() = 0;
  virtual LocalDateTime LocalTime() = 0;
};

}  // namespace orun
