#pragma once
// The window runtime: open forms, focus, keyboard conventions, mouse capture, window timers and
// the event pump every wait of the game goes through.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/form.h"

namespace orun {

struct WindowTimer {
  std::string name;
  uint32_t interval = 0;
  bool enabled = false;
  uint32_t nextDue = 0;
  std::function<void()> Tick;
};

class Ui {
 public:
  explicit Ui(Backend& backend);
  Backend& GetBackend() { return backend_; }
  FontRasterizer& Fonts() { return backend_.Fonts(); }

  // Forms: the main window is shown with Show; dialogs run modally on top of it.
  void Show(Form& form, const WindowSpec& desc);
  void Hide(Form& form);
  // Shows a dialog and pumps events until it sets modalDone or hides itself.
  void RunModal(Form& form, const WindowSpec& desc);
  Form* ActiveForm();

  // Focus: false when the control cannot take it now.
  bool SetFocus(Control* control);
  void MoveFocus(Form& form, bool forward);

  // Handles one event as the desktop delivers it.
  void Dispatch(const InputEvent& event);
  // Delivers every pending event and due timer tick, then shows what changed.
  // Returns the number of events handled.
  int DoEvents();
  // Delivers events, sleeping whenever none is pending, until `answered` holds after a batch: the
  // one loop of every wait for a handler's answer (a dialog's button, a panel's choice).
  void WaitUntil(const std::function<bool()>& answered);
  // How many times events were delivered so far: a loop that sees it unchanged has not pumped.
  uint64_t PumpCount() const { return pumps_; }
  // The earliest moment a timer is due (or `fallback`).
  uint32_t NextTimerDue(uint32_t fallback);
  // Composes the windows and presents those whose image changed.
  void Present();

  WindowTimer& AddTimer(std::string name, uint32_t interval, std::function<void()> tick);
  void EnableTimer(WindowTimer& timer, bool enabled);
  WindowTimer* FindTimer(const std::string& name);

  // Key handling as the toolkit defines it, for a key that reached `form` (after its preview).
  void StandardKey(Form& form, int vk, bool shift);
  // Presses a button as a click does.
  void Press(CommandButton* button);

  const Surface& LastFrame(WindowId id);
  // The tooltip showing now (empty when none).
  const std::string& ShownToolTip() const { return tipShown_ ? tipText_ : empty_text_; }

  static constexpr uint32_t kToolTipDelayMs = 700;

 private:
  struct OpenWindow {
    Form* form;
    Surface composed;
    Surface presented;
    bool composedOnce = false;
    uint64_t signature = 0;  // of what was composed last
  };
  OpenWindow* Find(WindowId id);
  void MouseEvent(Form& form, const InputEvent& event);

  Backend& backend_;
  std::deque<InputEvent> queue_;     // taken from the desktop, not yet handled
  std::vector<OpenWindow> windows_;  // z-order: the last is the active one
  std::vector<std::unique_ptr<WindowTimer>> timers_;
  static constexpr uint32_t kDoubleClickMs = 500;
  Control* capture_ = nullptr;  // the control that got the last mouse press
  Control* lastClick_ = nullptr;  // for double clicks
  uint32_t lastClickTime_ = 0;
  int captureButton_ = 0;
  Surface empty_;
  // ORUN_CHECK_PRESENT=1: compose even when the signature says nothing changed, and stop the
  // program if the picture differs (a field that Sign misses).
  bool checkSignatures_ = false;
  uint64_t pumps_ = 0;
  // The pointer's rest: the control under it, where and since when; the tip once it shows.
  Control* hover_ = nullptr;
  int hoverX_ = 0, hoverY_ = 0;
  uint32_t hoverSince_ = 0;
  bool tipShown_ = false;
  bool tipDismissed_ = false;
  std::string tipText_;
  const std::string empty_text_;
  void UpdateToolTip();
  void PaintToolTip(Form& form, Surface& target);
};

}  // namespace orun
