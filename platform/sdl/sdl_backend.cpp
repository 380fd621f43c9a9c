#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/common/instance_lock.h"
#include "platform/common/library_versions.h"
#include "platform/common/open_document.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/window_layout.h"
#include "platform/ttf/ttf_fonts.h"

namespace orun {
namespace {

// Blocking waits sleep in slices this long (the last one exactly to the deadline): short enough to
// keep key state and repaints current, long enough that a waiting game does not keep a core busy.
constexpr uint32_t kSleepSliceMs = 4;
constexpr uint32_t kPlaceTimeoutMs = 2000;
constexpr int kDefaultCaptionHeight = 23;
constexpr int kDefaultFrameHeight = 4;

// SDL itself: video is required, audio is welcome.
struct SdlSession {
  bool audio = false;
  bool gamepads = false;
  SdlSession() {
    // Ctrl+C and SIGTERM end the program as usual instead of arriving as a quit request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into an inactive window counts, as on the desktop the game was made for.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window surface is filled in memory; backing it with a GL renderer only costs memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A small window must not switch off the desktop's compositor while the game runs.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("画面を初期化できません: ") + SDL_GetError());
    }
    audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Gamepads are welcome too; without them the keyboard and mouse do everything.
    gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The game reads keys, never text: no input method may swallow Z, X or the digits.
    SDL_StopTextInput();
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

bool NoDisplayDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

struct SdlBackend::Impl {
  struct Window {
    WindowId id = kMainWindow;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int imageWidth = 0;  // size of the last image (the client size until then)
    int imageHeight = 0;
    int normalWidth = 0;  // the window's size when neither maximised nor full screen
    int normalHeight = 0;
    int scale = 1;
    bool resizable = false;
    // The window manager puts its frame, not the client area, where the window was created; once
    // it has told us the frame's size, the client area is moved where it belongs.
    bool placePending = false;
    int placeLeft = 0;
    int placeTop = 0;
    uint32_t placeUntil = 0;

    ~Window() {
      if (texture != nullptr) SDL_DestroyTexture(texture);
      if (renderer != nullptr) SDL_DestroyRenderer(renderer);
      if (window != nullptr) SDL_DestroyWindow(window);
    }
  };

  SdlSession session;
  TtfFonts fonts;
  SdlAudio audio{session.audio};
  InstanceLock lock;
  std::vector<std::unique_ptr<Window>> windows;  // in opening order: the last is the active one
  std::deque<InputEvent> queue;
  std::array<bool, vk::Count> held{};
  std::array<bool, vk::Count> pressed{};
  // Keyboard scancodes, then one code per gamepad input after them (a button or a stick
  // direction reads as a key held down).
  static constexpr int kKeyCodes = static_cast<int>(SDL_NUM_SCANCODES);
  static constexpr int kPadButtons = static_cast<int>(SDL_CONTROLLER_BUTTON_MAX);
  static constexpr int kCodes = kKeyCodes + kPadButtons + 4;
  std::array<bool, kCodes> scancodeDown{};
  std::array<int, kCodes> scancodeKey{};
  std::vector<SDL_GameController*> pads;
  std::vector<std::pair<SDL_Keycode, int>> keyMap;  // the player's own keys, from the settings
  SDL_Cursor* waitCursor = nullptr;

  ~Impl() {
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    windows.clear();
    if (waitCursor != nullptr) SDL_FreeCursor(waitCursor);
  }

  Window* Find(WindowId id) {
    for (auto& window : windows) {
      if (window->id == id) return window.get();
    }
    return nullptr;
  }

  Window* FindSdl(Uint32 sdlId) {
    if (sdlId == 0) return nullptr;
    for (auto& window : windows) {
      if (SDL_GetWindowID(window->window) == sdlId) return window.get();
    }
    return nullptr;
  }

  WindowId ActiveWindow() const { return windows.empty() ? kMainWindow : windows.back()->id; }

  void Redraw(Window& window) {
    SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
    SDL_RenderClear(window.renderer);
    if (window.texture != nullptr) {
      int outWidth = 0, outHeight = 0;
      SDL_GetRendererOutputSize(window.renderer, &outWidth, &outHeight);
      const ImagePlacement place = PlaceImage(window.imageWidth, window.imageHeight, outWidth, outHeight);
      SDL_Rect target{place.x, place.y, window.imageWidth * place.scale, window.imageHeight * place.scale};
      SDL_RenderCopy(window.renderer, window.texture, nullptr, &target);
    }
    SDL_RenderPresent(window.renderer);
  }

  // Window coordinates of a mouse event back to image pixels.
  void ToImage(Window& window, int x, int y, int& ix, int& iy) {
    int windowWidth = 0, windowHeight = 0, outWidth = 0, outHeight = 0;
    SDL_GetWindowSize(window.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(window.renderer, &outWidth, &outHeight);
    if (windowWidth > 0 && windowHeight > 0 && (windowWidth != outWidth || windowHeight != outHeight)) {
      x = x * outWidth / windowWidth;
      y = y * outHeight / windowHeight;
    }
    WindowToImage(PlaceImage(window.imageWidth, window.imageHeight, outWidth, outHeight), x, y, ix, iy);
  }

  void SetKey(int scancode, int key, bool down) {
    if (scancode < 0 || scancode >= kCodes) return;
    if (down) {
      scancodeDown[scancode] = true;
      scancodeKey[scancode] = key;
      held[key] = true;
      pressed[key] = true;  // kept until the key is queried, however short the press
      return;
    }
    // Release what this key was pressed as, even if the layout changed in between.
    const int pressedAs = scancodeDown[scancode] ? scancodeKey[scancode] : key;
    scancodeDown[scancode] = false;
    held[key] = StillDown(key);
    held[pressedAs] = StillDown(pressedAs);
  }

  // Two physical keys may share a code (both Shift keys, both Enter keys).
  bool StillDown(int key) const {
    for (int sc = 0; sc < kCodes; ++sc) {
      if (scancodeDown[sc] && scancodeKey[sc] == key) return true;
    }
    return false;
  }

  void Push(InputEvent::Type type, WindowId window, InputEvent event = {}) {
    event.type = type;
    event.window = window;
    queue.push_back(event);
  }

  // Takes one SDL event: updates the key state, repaints, and queues what the game should see.
  // With `deliver` false (inside a message box) nothing is queued.
  void Handle(const SDL_Event& event, bool deliver) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (WindowKey(event.key)) return;
        int key = VirtualKeyOf(event.key.keysym.sym, event.key.keysym.scancode);
        for (const auto& [sym, mapped] : keyMap) {
          if (sym == event.key.keysym.sym) key = mapped;
        }
        if (key <= 0 || key >= vk::Count) return;
        const bool down = event.type == SDL_KEYDOWN;
        SetKey(event.key.keysym.scancode, key, down);
        if (!deliver) return;
        InputEvent input;
        input.key = key;
        input.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        // Keys go to the active window: a modal dialog owns the keyboard while it is open.
        Push(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, ActiveWindow(), input);
        return;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_IsGameController(event.cdevice.which)) {
          if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads.push_back(pad);
        }
        return;
      case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(pads.begin(), pads.end(), gone);
        if (it != pads.end()) {
          SDL_GameControllerClose(*it);
          pads.erase(it);
        }
        // Whatever it held is let go.
        for (int code = kKeyCodes; code < kCodes; ++code) {
          if (scancodeDown[static_cast<size_t>(code)]) PadInput(code, false, deliver);
        }
        return;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const int button = event.cbutton.button;
        if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
        PadInput(kKeyCodes + button, event.type == SDL_CONTROLLERBUTTONDOWN, deliver);
        return;
      }
      case SDL_CONTROLLERAXISMOTION: {
        // The left stick reads as the arrows: past half way a direction is pressed, back under a
        // third it is let go, so a stick resting near the edge does not flutter.
        const int axis = event.caxis.axis;
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
        const int value = event.caxis.value;
        const int base = kKeyCodes + kPadButtons + (axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 2);
        for (int side = 0; side < 2; ++side) {
          const int code = base + side;
          const int along = side == 0 ? -value : value;  // 0: left or up, 1: right or down
          const bool down = scancodeDown[static_cast<size_t>(code)];
          if (!down && along > 16384) PadInput(code, true, deliver);
          if (down && along < 10923) PadInput(code, false, deliver);
        }
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!deliver) return;
        Window* window = FindSdl(event.button.windowID);
        if (window == nullptr) return;
        InputEvent input;
        if (event.button.button == SDL_BUTTON_LEFT) {
          input.button = 1;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
          input.button = 2;
        } else {
          return;
        }
        ToImage(*window, event.button.x, event.button.y, input.x, input.y);
        input.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        Push(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, window->id,
             input);
        return;
      }
      case SDL_MOUSEMOTION: {
        if (!deliver) return;
        Window* window = FindSdl(event.motion.windowID);
        if (window == nullptr) return;
        InputEvent input;
        input.button = (event.motion.state & SDL_BUTTON_LMASK) ? 1 : (event.motion.state & SDL_BUTTON_RMASK) ? 2 : 0;
        ToImage(*window, event.motion.x, event.motion.y, input.x, input.y);
        input.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        Push(InputEvent::Type::MouseMove, window->id, input);
        return;
      }
      case SDL_WINDOWEVENT: {
        Window* window = FindSdl(event.window.windowID);
        if (window == nullptr) return;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            if (deliver) Push(InputEvent::Type::Close, window->id);
            return;
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (deliver) Push(InputEvent::Type::Maximize, window->id);
            Redraw(*window);
            return;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (deliver) Push(InputEvent::Type::Minimize, window->id);
            return;
          case SDL_WINDOWEVENT_RESTORED:
            if (deliver) Push(InputEvent::Type::Restore, window->id);
            RestoreNormalSize(*window);
            Redraw(*window);
            return;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Without a compositor the window's content is gone: show the last image again.
            Redraw(*window);
            return;
          default:
            return;
        }
      }
      default:
        return;
    }
  }

  // The window's own keys, never seen by the game: Alt+Enter and F11 switch full screen on and
  // off, Ctrl with Plus or Minus changes the scale. True when the key was one of them.
  bool WindowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    const bool alt = (mod & KMOD_ALT) != 0, ctrl = (mod & KMOD_CTRL) != 0;
    const bool fullScreen = sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER));
    const bool larger = ctrl && (sym == SDLK_PLUS || sym == SDLK_EQUALS || sym == SDLK_KP_PLUS);
    const bool smaller = ctrl && (sym == SDLK_MINUS || sym == SDLK_KP_MINUS);
    if (!fullScreen && !larger && !smaller) return false;
    Window* window = Main();
    if (window == nullptr || !window->resizable) return false;
    if (key.type != SDL_KEYDOWN || key.repeat != 0) return true;
    if (fullScreen) {
      ToggleFullScreen(*window);
    } else {
      SetScale(*window, window->scale + (larger ? 1 : -1));
    }
    return true;
  }

  bool IsFullScreen(Window& window) {
    return (SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // Full screen at the desktop's own mode: the picture is scaled by a whole factor on black.
  void ToggleFullScreen(Window& window) {
    const bool on = !IsFullScreen(window);
    SDL_SetWindowFullscreen(window.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) RestoreNormalSize(window);
    Redraw(window);
  }

  void UsableArea(Window& window, int& width, int& height) {
    int display = SDL_GetWindowDisplayIndex(window.window);
    SDL_Rect area{0, 0, 0, 0};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
        area.w = mode.w;
        area.h = mode.h;
      }
    }
    width = area.w;
    height = area.h;
  }

  void SetScale(Window& window, int scale) {
    int areaWidth = 0, areaHeight = 0;
    UsableArea(window, areaWidth, areaHeight);
    const int most = areaWidth > 0 ? MaxScaleFor(window.imageWidth, window.imageHeight, areaWidth, areaHeight)
                                   : kMaxScale;
    window.scale = std::clamp(scale, 1, most);
    window.normalWidth = window.imageWidth * window.scale;
    window.normalHeight = window.imageHeight * window.scale;
    RestoreNormalSize(window);
    Redraw(window);
  }

  // The game key a gamepad input stands for: the pad and the left stick are the arrows, the south
  // button confirms (Enter), the east button cancels (Escape), start opens the menu (Escape too).
  static int PadKey(int code) {
    const int stick = kKeyCodes + kPadButtons;
    if (code >= stick) {
      const int k = code - stick;
      return k == 0 ? vk::Left : k == 1 ? vk::Right : k == 2 ? vk::Up : vk::Down;
    }
    switch (code - kKeyCodes) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return vk::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return vk::Right;
      case SDL_CONTROLLER_BUTTON_DPAD_UP: return vk::Up;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return vk::Down;
      case SDL_CONTROLLER_BUTTON_A: return vk::Return;
      case SDL_CONTROLLER_BUTTON_B: return vk::Escape;
      case SDL_CONTROLLER_BUTTON_START: return vk::Escape;
      default: return 0;
    }
  }

  void PadInput(int code, bool down, bool deliver) {
    const int key = PadKey(code);
    if (key == 0) return;
    if (!down && !scancodeDown[static_cast<size_t>(code)]) return;
    SetKey(code, key, down);
    if (!deliver) return;
    InputEvent input;
    input.key = key;
    Push(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, ActiveWindow(), input);
  }

  void RestoreNormalSize(Window& window) {
    if (!window.resizable) return;
    const Uint32 flags = SDL_GetWindowFlags(window.window);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window.window, &width, &height);
    if (width != window.normalWidth || height != window.normalHeight) {
      SDL_SetWindowSize(window.window, window.normalWidth, window.normalHeight);
    }
  }

  void Pump(bool deliver = true) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, deliver);
    for (auto& window : windows) {
      if (window->placePending) FinishPlacing(*window);
    }
  }

  void FinishPlacing(Window& window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window.window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0)) {
      SDL_SetWindowPosition(window.window, window.placeLeft, window.placeTop);
      window.placePending = false;
    } else if (static_cast<int32_t>(SDL_GetTicks() - window.placeUntil) >= 0) {
      window.placePending = false;  // no frame came: the window is where it was asked to be
    }
  }

  Window* Main() { return Find(kMainWindow); }

  int DisplayIndex() {
    Window* main = Main();
    const int index = main != nullptr ? SDL_GetWindowDisplayIndex(main->window) : 0;
    return index < 0 ? 0 : index;
  }

  bool Borders(int& top, int& bottom) {
    Window* main = Main();
    int left = 0, right = 0;
    top = bottom = 0;
    if (main == nullptr) return false;
    if (SDL_GetWindowBordersSize(main->window, &top, &left, &bottom, &right) != 0) return false;
    return top > bottom && bottom >= 0;  // no title bar reported: no window manager to ask
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() = default;

uint32_t SdlBackend::Now() { return static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlBackend::SleepUntil(uint32_t deadline) {
  for (;;) {
    // Events wait in our queue for the next pumping wait; the key state and the window image
    // stay current meanwhile.
    impl_->Pump();
    const auto left = static_cast<int32_t>(deadline - Now());
    if (left <= 0) return;
    SDL_Delay(std::min<uint32_t>(static_cast<uint32_t>(left), kSleepSliceMs));
  }
}

bool SdlBackend::PollEvent(InputEvent& event) {
  impl_->Pump();
  if (impl_->queue.empty()) return false;
  event = impl_->queue.front();
  impl_->queue.pop_front();
  return true;
}

void SdlBackend::WaitEvent(uint32_t deadline) {
  impl_->Pump();
  while (impl_->queue.empty()) {
    const auto left = static_cast<int32_t>(deadline - Now());
    if (left <= 0) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, left) != 0) {
      impl_->Handle(event, true);
      impl_->Pump();
    } else if (static_cast<int32_t>(deadline - Now()) > 0) {
      SDL_Delay(1);  // woke early without an event (an error): never spin
    }
  }
}

bool SdlBackend::QueryKey(int key) {
  if (key <= 0 || key >= vk::Count) return false;
  impl_->Pump();
  const bool result = impl_->held[key] || impl_->pressed[key];
  impl_->pressed[key] = false;
  return result;
}

bool SdlBackend::MouseButtonHeld(int button) {
  impl_->Pump();
  Uint32 state = SDL_GetMouseState(nullptr, nullptr);
  return (state & SDL_BUTTON(button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT)) != 0;
}

bool SdlBackend::KeyHeld(int key) {
  if (key <= 0 || key >= vk::Count) return false;
  impl_->Pump();
  return impl_->held[key];
}

void SdlBackend::InjectKey(int key) {
  if (key <= 0 || key >= vk::Count) return;
  impl_->pressed[key] = true;
  InputEvent event;
  event.key = key;
  event.shift = impl_->held[vk::Shift];
  const WindowId target = impl_->ActiveWindow();
  impl_->Push(InputEvent::Type::KeyDown, target, event);
  impl_->Push(InputEvent::Type::KeyUp, target, event);
}

void SdlBackend::OpenWindow(WindowId id, const WindowSpec& desc) {
  CloseWindow(id);
  auto window = std::make_unique<Impl::Window>();
  window->id = id;
  window->normalWidth = window->imageWidth = std::max(1, desc.width);
  window->normalHeight = window->imageHeight = std::max(1, desc.height);
  window->resizable = desc.resizable;
  if (desc.resizable) {
    // The main window opens at a whole factor of its picture: the one asked for, or one that suits
    // the desktop it opens on.
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{0, 0, 0, 0};
    int scale = desc.scale;
    if (scale <= 0) {
      scale = area.w > 0 ? AutoScale(window->imageWidth, window->imageHeight, area.w, area.h) : 1;
    } else if (area.w > 0) {
      scale = std::min(scale, MaxScaleFor(window->imageWidth, window->imageHeight, area.w, area.h));
    }
    window->scale = std::clamp(scale, 1, kMaxScale);
    window->normalWidth = window->imageWidth * window->scale;
    window->normalHeight = window->imageHeight * window->scale;
  }
  const int x = desc.centred ? SDL_WINDOWPOS_CENTERED : desc.left;
  const int y = desc.centred ? SDL_WINDOWPOS_CENTERED : desc.top;
  Uint32 flags = SDL_WINDOW_SHOWN;
  // Resizable only so that the window manager offers maximising; the image then scales by whole
  // factors and never shrinks below its own size.
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window->window = SDL_CreateWindow(desc.title.c_str(), x, y, window->normalWidth, window->normalHeight, flags);
  if (window->window == nullptr) {
    throw std::runtime_error(std::string("ウィンドウを作成できません: ") + SDL_GetError());
  }
  // The picture is composed in memory and only copied to the window when it changes: the software
  // renderer does that without loading a GL driver (on a machine without a GPU, a whole compiler).
  window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
  if (window->renderer == nullptr) window->renderer = SDL_CreateRenderer(window->window, -1, 0);
  if (window->renderer == nullptr) {
    throw std::runtime_error(std::string("ウィンドウに描画できません: ") + SDL_GetError());
  }
  if (desc.resizable) SDL_SetWindowMinimumSize(window->window, window->imageWidth, window->imageHeight);
  if (!desc.centred) {
    window->placePending = true;
    window->placeLeft = desc.left;
    window->placeTop = desc.top;
    window->placeUntil = Now() + kPlaceTimeoutMs;
  }
  if (id != kMainWindow) {
    if (Impl::Window* main = impl_->Main()) SDL_SetWindowModalFor(window->window, main->window);
    SDL_RaiseWindow(window->window);
    SDL_SetWindowInputFocus(window->window);
  }
  impl_->Redraw(*window);
  impl_->windows.push_back(std::move(window));
}

void SdlBackend::CloseWindow(WindowId id) {
  auto& windows = impl_->windows;
  auto found = std::find_if(windows.begin(), windows.end(), [id](const auto& w) { return w->id == id; });
  if (found == windows.end()) return;
  windows.erase(found);
  // Events of a window that is gone would reach whatever takes its number next.
  auto& queue = impl_->queue;
  queue.erase(std::remove_if(queue.begin(), queue.end(), [id](const InputEvent& e) { return e.window == id; }),
              queue.end());
  // Hand the keyboard back to the window below (without a window manager nobody else does).
  if (!windows.empty() && id != kMainWindow) {
    SDL_RaiseWindow(windows.back()->window);
    SDL_SetWindowInputFocus(windows.back()->window);
  }
}

void SdlBackend::SetWindowTitle(WindowId id, const std::string& title) {
  if (Impl::Window* window = impl_->Find(id)) SDL_SetWindowTitle(window->window, title.c_str());
}

void SdlBackend::Present(WindowId id, const Surface& image, int changedTop, int changedBottom) {
  Impl::Window* window = impl_->Find(id);
  if (window == nullptr || image.Empty()) return;
  if (window->texture == nullptr || window->imageWidth != image.Width() || window->imageHeight != image.Height()) {
    changedTop = 0;
    changedBottom = image.Height();
    if (window->texture != nullptr) SDL_DestroyTexture(window->texture);
    // 0x00RRGGBB words: the image's own pixel layout, uploaded without conversion.
    window->texture = SDL_CreateTexture(window->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        image.Width(), image.Height());
    if (window->texture == nullptr) return;
    window->imageWidth = image.Width();
    window->imageHeight = image.Height();
  }
  // Only the rows that changed travel to the texture.
  changedTop = std::clamp(changedTop, 0, image.Height());
  changedBottom = std::clamp(changedBottom, changedTop, image.Height());
  if (changedBottom > changedTop) {
    SDL_Rect rows{0, changedTop, image.Width(), changedBottom - changedTop};
    SDL_UpdateTexture(window->texture, &rows, image.Row(changedTop), image.Width() * 4);
  }
  impl_->Redraw(*window);
}

void SdlBackend::SetWindowPosition(int left, int top) {
  Impl::Window* main = impl_->Main();
  if (main == nullptr) return;
  if (main->placePending) {
    main->placeLeft = left;  // applied once the frame is known
    main->placeTop = top;
  }
  SDL_SetWindowPosition(main->window, left, top);
}

void SdlBackend::GetWindowPosition(int& left, int& top) {
  left = top = 0;
  Impl::Window* main = impl_->Main();
  if (main == nullptr) return;
  if (main->placePending) {
    left = main->placeLeft;
    top = main->placeTop;
    return;
  }
  SDL_GetWindowPosition(main->window, &left, &top);
}

WindowState SdlBackend::GetWindowState() {
  Impl::Window* main = impl_->Main();
  if (main == nullptr) return WindowState::Normal;
  const Uint32 flags = SDL_GetWindowFlags(main->window);
  if (flags & SDL_WINDOW_MINIMIZED) return WindowState::Minimized;
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return WindowState::Maximized;
  return WindowState::Normal;
}

void SdlBackend::SetWindowState(WindowState state) {
  Impl::Window* main = impl_->Main();
  if (main == nullptr) return;
  switch (state) {
    case WindowState::Normal:
      if (SDL_GetWindowFlags(main->window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(main->window, 0);
      SDL_RestoreWindow(main->window);
      impl_->RestoreNormalSize(*main);
      break;
    case WindowState::Minimized:
      SDL_MinimizeWindow(main->window);
      break;
    case WindowState::Maximized:
      SDL_MaximizeWindow(main->window);
      break;
  }
}

void SdlBackend::SetBusyPointer(bool busy) {
  if (busy) {
    if (impl_->waitCursor == nullptr) impl_->waitCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    if (impl_->waitCursor != nullptr) SDL_SetCursor(impl_->waitCursor);
  } else if (SDL_Cursor* normal = SDL_GetDefaultCursor()) {
    SDL_SetCursor(normal);
  }
}

int SdlBackend::DesktopWidth() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(impl_->DisplayIndex(), &mode) != 0 || mode.w <= 0) return 800;
  return mode.w;
}

int SdlBackend::DesktopHeight() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(impl_->DisplayIndex(), &mode) != 0 || mode.h <= 0) return 600;
  return mode.h;
}

bool SdlBackend::DisplayIsPaletted() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(impl_->DisplayIndex(), &mode) != 0) return false;
  return SDL_BITSPERPIXEL(mode.format) <= 8 || SDL_ISPIXELFORMAT_INDEXED(mode.format);
}

int SdlBackend::CaptionHeight() {
  int top = 0, bottom = 0;
  return impl_->Borders(top, bottom) ? top - bottom : kDefaultCaptionHeight;
}

int SdlBackend::FrameHeight() {
  int top = 0, bottom = 0;
  return impl_->Borders(top, bottom) ? bottom : kDefaultFrameHeight;
}

MbAnswer SdlBackend::MessageBox(const std::string& text, const std::string& caption, MbIcon icon,
                                MbButtons buttons) {
  if (NoDisplayDriver()) {
    // Nobody can answer: say it on the console and take OK.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return MbAnswer::Ok;
  }
  // Over the active window: the main window, or the dialog that is open.
  SDL_Window* parent = impl_->windows.empty() ? nullptr : impl_->windows.back()->window;
  const MessageBoxRequest request{text, caption, icon, buttons};
  auto answer = RunMessageBox(impl_->fonts, parent, request, [this](const SDL_Event& e) { impl_->Handle(e, false); });
  if (answer) return *answer;

  // Our own box could not open a window: SDL's native box is the last resort.
  SDL_MessageBoxButtonData data[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MbAnswer::Ok), "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MbAnswer::Cancel), "キャンセル"},
  };
  const int count = buttons == MbButtons::Ok ? 1 : 2;
  if (count == 1) data[0].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  if (buttons == MbButtons::OkCancelDefaultCancel) {
    data[0].flags &= ~static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
    data[1].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  }
  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  if (icon == MbIcon::Warning) flags |= SDL_MESSAGEBOX_WARNING;
  if (icon == MbIcon::Error) flags |= SDL_MESSAGEBOX_ERROR;
  if (icon == MbIcon::Information) flags |= SDL_MESSAGEBOX_INFORMATION;
  const SDL_MessageBoxData box{flags, parent, caption.c_str(), text.c_str(), count, data, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return MbAnswer::Ok;
  }
  if (pressed == static_cast<int>(MbAnswer::Cancel)) return MbAnswer::Cancel;
  if (pressed < 0 && count == 2) return MbAnswer::Cancel;  // closed without a button
  return MbAnswer::Ok;
}

void SdlBackend::SetAudioSource(AudioSource source) { impl_->audio.SetSource(std::move(source)); }

std::string SdlBackend::AudioProblem() { return impl_->audio.Problem(); }

bool SdlBackend::OpenDocument(const std::string& path) { return orun::OpenDocument(path); }

bool SdlBackend::AcquireInstanceLock(const std::string& dir) { return impl_->lock.Acquire(dir); }

std::vector<std::string> SdlBackend::SetKeyMap(const std::vector<std::pair<std::string, int>>& keys) {
  std::vector<std::string> unknown;
  impl_->keyMap.clear();
  for (const auto& [name, key] : keys) {
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    if (sym == SDLK_UNKNOWN) {
      unknown.push_back(name);
      continue;
    }
    impl_->keyMap.emplace_back(sym, key);
  }
  return unknown;
}

FontRasterizer& SdlBackend::Fonts() { return impl_->fonts; }

LocalDateTime SdlBackend::LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

uint32_t SdlBackend::RandomSeed() {
  uint32_t seed = Now() * 2654435761u;
  seed ^= static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= device();
  } catch (const std::exception&) {
    // No entropy source: the clock alone still varies from run to run.
  }
  return seed;
}

SDL_Window* SdlBackend::NativeWindow(WindowId id) {
  Impl::Window* window = impl_->Find(id);
  return window != nullptr ? window->window : nullptr;
}

std::vector<std::string> SdlBackend::LibraryVersions() { return DesktopLibraryVersions(); }

}  // namespace orun
