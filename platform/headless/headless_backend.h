#pragma once
// The scripted desktop: a virtual clock that moves only while the game waits, input from a script
// of timed events, message boxes answered from the script (OK by default) and logged, frames kept
// for screenshots, and display properties that tests can set.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/instance_lock.h"

namespace orun {

// Thrown out of a wait when the scripted run is over: "idle" (the game waits for the player and
// no input is left) or "until" (the time limit).
struct SimStop {
  std::string reason;
};

struct MessageBoxRecord {
  uint32_t t = 0;
  std::string text, caption;
  MbIcon icon = MbIcon::None;
  MbButtons buttons = MbButtons::Ok;
  MbAnswer answer = MbAnswer::Ok;
};

struct DialogRecord {
  uint32_t t = 0;
  std::string caption;
};

// One line of an input script.
struct ScriptedEvent {
  enum class When { Absolute, Relative, NextWait } when = When::NextWait;
  uint32_t time = 0;
  std::string verb;               // key, mouse, click, window, answer, battles, shot, state
  std::vector<std::string> args;
  int line = 0;
};

// Parses an input script; throws std::runtime_error naming the line of a malformed event.
std::vector<ScriptedEvent> ParseInputScript(const std::string& text);
// The virtual key of a key name of the input script, or -1.
int KeyByName(const std::string& name);

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  // Configuration.
  void SetInput(std::vector<ScriptedEvent> events);
  void SetUntil(uint32_t ms) { until_ = ms; hasUntil_ = true; }
  void SetSeed(uint32_t seed) { seed_ = seed; }
  void SetDesktop(int width, int height, bool paletted) {
    desktopWidth_ = width;
    desktopHeight_ = height;
    paletted_ = paletted;
  }
  // Called for "shot NAME" and "state NAME".
  std::function<void(const std::string&)> onShot;
  std::function<void(const std::string&)> onState;
  // True while a battle waits for the player; with "battles auto" the runner answers those waits
  // with Enter, as a player who takes every first choice would.
  std::function<bool()> inBattle;
  void SetAutoBattles(bool on) { autoBattles_ = on; }
  // Queue of answers for message boxes not answered by the script.
  std::deque<MbAnswer> answers;
  // Records what the player heard when set.
  void RecordAudio(bool on) { recordAudio_ = on; }
  const std::vector<int16_t>& RecordedAudio() const { return audio_; }

  // What happened.
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
  const std::vector<std::string>& OpenedDocuments() const { return documents_; }
  const Surface& Frame(WindowId id = kMainWindow) const;
  bool WindowOpen(WindowId id) const { return frames_.count(id) && open_.count(id); }
  const std::string& WindowTitle(WindowId id) { return titles_[id]; }
  bool InputLeft() const { return !queue_.empty() || !internal_.empty() || !pending_.empty(); }
  // Puts an event straight into the pending queue (tests).
  void Push(const InputEvent& event) { pending_.push_back(event); }
  void AdvanceClock(uint32_t ms) { Advance(now_ + ms); }

  // Backend.
  uint32_t Now() override { return now_; }
  void SleepUntil(uint32_t deadline) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t deadline) override;
  void PlayerWaitBegins() override;
  bool QueryKey(int vk) override;
  bool KeyHeld(int vk) override;
  bool MouseButtonHeld(int button) override { return button >= 1 && button <= 2 && buttons_[button]; }
  void InjectKey(int vk) override;
  void OpenWindow(WindowId id, const WindowSpec& desc) override;
  void CloseWindow(WindowId id) override;
  void SetWindowTitle(WindowId id, const std::string& title) override { titles_[id] = title; }
  void Present(WindowId id, const Surface& image, int changedTop, int changedBottom) override;
  void SetWindowPosition(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  void GetWindowPosition(int& left, int& top) override {
    left = left_;
    top = top_;
  }
  WindowState GetWindowState() override { return state_; }
  void SetWindowState(WindowState state) override { state_ = state; }
  void SetBusyPointer(bool) override {}
  int DesktopWidth() override { return desktopWidth_; }
  int DesktopHeight() override { return desktopHeight_; }
  bool DisplayIsPaletted() override { return paletted_; }
  int CaptionHeight() override { return 23; }
  int FrameHeight() override { return 4; }
  MbAnswer MessageBox(const std::string& text, const std::string& caption, MbIcon icon, MbButtons buttons) override;
  void SetAudioSource(AudioSource source) override { audioSource_ = std::move(source); }
  bool OpenDocument(const std::string& path) override;
  bool AcquireInstanceLock(const std::string& dir) override { return lock_.Acquire(dir); }
  FontRasterizer& Fonts() override;
  // The run's seed mixed with the virtual clock: a battle started later draws other numbers, and
  // the same input gives the same run.
  uint32_t RandomSeed() override { return seed_ + now_ * 2654435761u; }
  // A fixed calendar for reproducible runs: 17 June, 14:05 at the start, moving with the clock.
  LocalDateTime LocalTime() override;
  void SetLocalTime(LocalDateTime start) { localStart_ = start; }
  std::vector<std::string> LibraryVersions() override;

 private:
  struct Timed {
    uint32_t time;
    InputEvent event;
  };
  // Moves the clock to `to`, delivering every scripted event that falls due on the way.
  void Advance(uint32_t to);
  // The time the next scripted or internal event falls due; false when none is scheduled.
  bool NextDue(uint32_t& when);
  void Deliver(uint32_t at);
  void DeliverScripted(const ScriptedEvent& e);
  void Record(const InputEvent& e);
  void RenderAudio(uint32_t from, uint32_t to);
  WindowId ActiveWindow() const { return windowStack_.empty() ? kMainWindow : windowStack_.back(); }

  uint32_t now_ = 0;
  static constexpr uint32_t kStuckPolls = 3000;
  uint32_t stillAt_ = 0;
  uint32_t stillPolls_ = 0;
  uint32_t until_ = 0;
  bool hasUntil_ = false;
  LocalDateTime localStart_{6, 17, 14, 5};
  uint32_t seed_ = 1;
  uint32_t lastDelivered_ = 0;
  std::deque<ScriptedEvent> queue_;
  bool headScheduled_ = false;
  bool autoBattles_ = false;
  uint32_t headTime_ = 0;
  std::vector<Timed> internal_;   // key and button releases that follow a press
  std::deque<InputEvent> pending_;
  bool held_[256] = {};
  bool buttons_[3] = {};
  bool pressed_[256] = {};
  std::map<WindowId, Surface> frames_;
  std::map<WindowId, std::string> titles_;
  std::map<WindowId, bool> open_;
  std::vector<WindowId> windowStack_;
  int left_ = 0, top_ = 0;
  WindowState state_ = WindowState::Normal;
  int desktopWidth_ = 1280, desktopHeight_ = 1024;
  bool paletted_ = false;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<DialogRecord> dialogs_;
  std::vector<std::string> documents_;
  InstanceLock lock_;
  std::unique_ptr<FontRasterizer> fonts_;
  AudioSource audioSource_;
  bool recordAudio_ = false;
  std::vector<int16_t> audio_;
  uint64_t audioFrames_ = 0;
  Surface noFrame_;
};

}  // namespace orun
