/*
 * Drives a simulated desktop from a parsed input script on a virtual clock that moves only when
 * the game sleeps or waits. Advance walks the clock from one due time to the next. NextDue picks
 * the earliest of the scheduled releases and the script's head, and Deliver turns whatever is due
 * into pending events that PollEvent hands out. Record keeps key and button state in step with
 * every delivered event, so QueryKey and KeyHeld agree with the event stream. Windows, frames,
 * message boxes, dialogs and opened documents are kept for tests to inspect afterwards.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/common/library_versions.h"
#include "platform/keys.h"
#include "platform/ttf/ttf_fonts.h"

namespace orun {

namespace {

// Used both for an untimed script line and for the automatic Enter in a battle: a wait that begins
// at 5000 gets its event at 5100.
constexpr uint32_t kNextWaitDelay = 100;  // an untimed event comes this long after a wait began
// Releases land at now plus 30, so a tap delivered at 1000 has its up at 1030.
constexpr uint32_t kTapLength = 30;       // a key tap or click is released after this long

// Accepts digits only, at most nine of them, so the value stays below one billion and fits
// uint32_t; an empty string, a sign or a tenth digit fails.
bool ParseNumber(const std::string& s, uint32_t& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9) return false;
  out = static_cast<uint32_t>(std::stoul(s));
  return true;
}

// An optional leading minus, then at least one digit, seven characters at most; "-" alone fails
// because the size must exceed `start`.
bool ParseCoordinate(const std::string& s, int& out) {
  size_t start = s[0] == '-' ? 1 : 0;
  if (s.size() <= start || s.size() > 7 || s.find_first_not_of("0123456789", start) != std::string::npos) return false;
  out = std::stoi(s);
  return true;
}

}  // namespace

int KeyByName(const std::string& n) { return GameKeyByName(n); }

// Each line is cut at '#', split on whitespace and skipped when blank. A leading '@N' gives an
// absolute time in ms, '@+N' a time counted from the previous scripted delivery; without either,
// the event waits for the player's next wait. Arguments are fully checked here so that
// DeliverScripted can index them without checks.
std::vector<ScriptedEvent> ParseInputScript(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("input line " + std::to_string(number) + ": " + why);
    };
    ScriptedEvent e;
    e.line = number;
    size_t i = 0;
    // '@1200' gives Absolute 1200 and '@+250' gives Relative 250; a bare '@' or '@+' fails because
    // ParseNumber rejects the empty rest.
    if (w[0][0] == '@') {
      bool relative = w[0].size() > 1 && w[0][1] == '+';
      if (!ParseNumber(w[0].substr(relative ? 2 : 1), e.time)) fail("bad time '" + w[0] + "'");
      e.when = relative ? ScriptedEvent::When::Relative : ScriptedEvent::When::Absolute;
      i = 1;
    }
    // A line holding only a time fails instead of being dropped.
    if (i >= w.size()) fail("a time without an event");
    e.verb = w[i];
    e.args.assign(w.begin() + static_cast<long>(i) + 1, w.end());
    const auto& a = e.args;
    // Coordinates are parsed here only to test that they parse; DeliverScripted reads them again.
    int x = 0;
    if (e.verb == "key") {
      if (a.empty() || a.size() > 2 || KeyByName(a[0]) < 0) fail("key NAME [down|up] with a known key name");
      if (a.size() == 2 && a[1] != "down" && a[1] != "up") fail("key NAME [down|up]");
    } else if (e.verb == "click") {
      if (a.size() < 2 || a.size() > 3 || !ParseCoordinate(a[0], x) || !ParseCoordinate(a[1], x) ||
          (a.size() == 3 && a[2] != "right" && a[2] != "left")) {
        fail("click X Y [right]");
      }
    } else if (e.verb == "mouse") {
      if (a.size() < 3 || a.size() > 4 || (a[0] != "down" && a[0] != "up" && a[0] != "move") ||
          !ParseCoordinate(a[1], x) || !ParseCoordinate(a[2], x) || (a.size() == 4 && a[3] != "left" && a[3] != "right")) {
        fail("mouse down|up|move X Y [left|right]");
      }
    } else if (e.verb == "window") {
      if (a.size() != 1 || (a[0] != "close" && a[0] != "maximize" && a[0] != "restore" && a[0] != "minimize")) {
        fail("window close|maximize|restore|minimize");
      }
    } else if (e.verb == "answer") {
      if (a.size() != 1 || (a[0] != "ok" && a[0] != "cancel")) fail("answer ok|cancel");
    } else if (e.verb == "battles") {
      if (a.size() != 1 || (a[0] != "auto" && a[0] != "manual")) fail("battles auto|manual");
    } else if (e.verb == "shot" || e.verb == "state") {
      // A name with a slash, or "." or "..", is refused, so only a plain file name passes.
      if (a.size() != 1 || a[0].find('/') != std::string::npos || a[0] == "." || a[0] == "..") {
        fail(e.verb + " NAME (a plain file name)");
      }
    } else {
      fail("unknown event '" + e.verb + "'");
    }
    events.push_back(std::move(e));
  }
  return events;
}

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

// Replaces whatever script is still queued; clearing headScheduled_ makes NextDue work out the new
// head's time afresh.
void HeadlessBackend::SetInput(std::vector<ScriptedEvent> events) {
  queue_.assign(events.begin(), events.end());
  headScheduled_ = false;
}

// The head's time is fixed once, on the first call that sees it: absolute as written, relative
// from lastDelivered_. A NextWait head stays unscheduled until PlayerWaitBegins gives it a time,
// so until then only releases count. A head that is already late is due now: headTime_ 900 with
// now_ 1000 gives 1000.
bool HeadlessBackend::NextDue(uint32_t& when) {
  bool any = false;
  for (const Timed& t : internal_) {
    if (!any || t.time < when) when = t.time;
    any = true;
  }
  if (!queue_.empty()) {
    const ScriptedEvent& head = queue_.front();
    if (!headScheduled_ && head.when != ScriptedEvent::When::NextWait) {
      headTime_ = head.when == ScriptedEvent::When::Absolute ? head.time : lastDelivered_ + head.time;
      headScheduled_ = true;
    }
    if (headScheduled_) {
      uint32_t t = std::max(headTime_, now_);
      if (!any || t < when) when = t;
      any = true;
    }
  }
  return any;
}

// Button 1 is left and 2 is right; other buttons and keys outside 0..255 change nothing. pressed_
// latches a down until QueryKey reads it.
void HeadlessBackend::Record(const InputEvent& e) {
  if (e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp) {
    if (e.button >= 1 && e.button <= 2) buttons_[e.button] = e.type == InputEvent::Type::MouseDown;
    return;
  }
  if (e.key < 0 || e.key >= vk::Count) return;
  if (e.type == InputEvent::Type::KeyDown) {
    held_[e.key] = true;
    pressed_[e.key] = true;
  } else if (e.type == InputEvent::Type::KeyUp) {
    held_[e.key] = false;
  }
}

// A key or click without an explicit up schedules its release kTapLength later in internal_.
// Answer, battles, shot and state change runner state and queue no event.
void HeadlessBackend::DeliverScripted(const ScriptedEvent& e) {
  using T = InputEvent::Type;
  const auto& a = e.args;
  InputEvent ev;
  // Input goes to the topmost window, so a dialog open at that moment receives it.
  ev.window = ActiveWindow();
  auto push = [&](const InputEvent& x) {
    Record(x);
    pending_.push_back(x);
  };
  if (e.verb == "key") {
    ev.key = KeyByName(a[0]);
    ev.type = a.size() == 2 && a[1] == "up" ? T::KeyUp : T::KeyDown;
    push(ev);
    if (a.size() == 1) {
      InputEvent up = ev;
      up.type = T::KeyUp;
      internal_.push_back({now_ + kTapLength, up});
    }
  } else if (e.verb == "click" || e.verb == "mouse") {
    bool click = e.verb == "click";
    size_t at = click ? 0 : 1;
    ev.x = std::stoi(a[at]);
    ev.y = std::stoi(a[at + 1]);
    // Button 2 only for an explicit "right"; "left" or no button gives 1. The button word is
    // args[2] for click and args[3] for mouse.
    ev.button = a.size() > at + 2 && a[at + 2] == "right" ? 2 : 1;
    if (click) {
      ev.type = T::MouseDown;
      push(ev);
      InputEvent up = ev;
      up.type = T::MouseUp;
      internal_.push_back({now_ + kTapLength, up});
    } else {
      ev.type = a[0] == "down" ? T::MouseDown : a[0] == "up" ? T::MouseUp : T::MouseMove;
      push(ev);
    }
  } else if (e.verb == "window") {
    // Window verbs always address the main window, and the kept state follows so that
    // GetWindowState reports what the script did.
    ev.window = kMainWindow;
    if (a[0] == "close") {
      ev.type = T::Close;
    } else if (a[0] == "maximize") {
      ev.type = T::Maximize;
      state_ = WindowState::Maximized;
    } else if (a[0] == "restore") {
      ev.type = T::Restore;
      state_ = WindowState::Normal;
    } else {
      ev.type = T::Minimize;
      state_ = WindowState::Minimized;
    }
    push(ev);
  } else if (e.verb == "answer") {
    // Kept for a later message box; MessageBox may also take an answer straight from the head of
    // the script.
    answers.push_back(a[0] == "ok" ? MbAnswer::Ok : MbAnswer::Cancel);
  } else if (e.verb == "battles") {
    autoBattles_ = a[0] == "auto";
  } else if (e.verb == "shot") {
    if (onShot) onShot(a[0]);
  } else if (e.verb == "state") {
    if (onState) onState(a[0]);
  }
}

// Delivers every release due by `at`, then at most one scripted event. Two script lines due at the
// same time go out on successive passes of Advance's loop.
void HeadlessBackend::Deliver(uint32_t at) {
  // Releases first, in time order, so a tap's up never overtakes a later down.
  std::stable_sort(internal_.begin(), internal_.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
  while (!internal_.empty() && internal_.front().time <= at) {
    Timed t = internal_.front();
    internal_.erase(internal_.begin());
    Record(t.event);
    pending_.push_back(t.event);
  }
  uint32_t when = 0;
  // NextDue is called here for its side effect of scheduling the head, which goes only once
  // scheduled and with its time, raised to now_, not after `at`.
  if (!queue_.empty() && NextDue(when) && headScheduled_ && std::max(headTime_, now_) <= at) {
    ScriptedEvent e = queue_.front();
    queue_.pop_front();
    headScheduled_ = false;
    // The next '@+N' counts from here: delivered at 2000, '@+300' falls due at 2300.
    lastDelivered_ = at;
    DeliverScripted(e);
  }
}

// Pulls just enough 44100 Hz stereo frames to reach `to` ms from the clock's start. At 1000 ms the
// target is 44100 frames, and with 44000 already made, 100 are pulled into 200 samples. Counting
// frames made rather than the span keeps rounding from losing or repeating any.
void HeadlessBackend::RenderAudio(uint32_t from, uint32_t to) {
  if (!audioSource_ || to <= from) return;
  uint64_t target = static_cast<uint64_t>(to) * 44100 / 1000;
  if (target <= audioFrames_) return;
  int count = static_cast<int>(target - audioFrames_);
  std::vector<int16_t> buffer(static_cast<size_t>(count) * 2);
  audioSource_(buffer.data(), count);
  audioFrames_ = target;
  if (recordAudio_) audio_.insert(audio_.end(), buffer.begin(), buffer.end());
}

// Renders audio up to each due time before delivering there, so sound and input keep their order.
// Past the SetUntil limit the clock stops at the limit, never going back, delivers what is due by
// then and throws SimStop "until".
void HeadlessBackend::Advance(uint32_t to) {
  bool stop = false;
  if (hasUntil_ && to > until_) {
    to = std::max(until_, now_);
    stop = true;
  }
  uint32_t due = 0;
  while (NextDue(due) && due <= to) {
    RenderAudio(now_, due);
    now_ = std::max(now_, due);
    Deliver(due);
  }
  RenderAudio(now_, to);
  now_ = std::max(now_, to);
  if (stop) throw SimStop{"until"};
}

// A sleep only moves the virtual clock; no real time passes.
void HeadlessBackend::SleepUntil(uint32_t deadline) { Advance(deadline); }

bool HeadlessBackend::PollEvent(InputEvent& event) {
  if (pending_.empty()) {
    // The game asks for events again and again while the clock stands still: nothing it does
    // waits, so no input can ever arrive. The run ends rather than spinning for ever.
    if (now_ != stillAt_) {
      stillAt_ = now_;
      stillPolls_ = 0;
    } else if (++stillPolls_ > kStuckPolls) {
      throw SimStop{"stuck"};
    }
    return false;
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Advancing only to the first due time hands control back at that event instead of running the
// clock on to the deadline.
void HeadlessBackend::WaitEvent(uint32_t deadline) {
  if (!pending_.empty()) return;
  uint32_t due = 0;
  if (NextDue(due) && due <= deadline) {
    Advance(due);
  } else {
    Advance(deadline);
  }
}

// Gives a NextWait head its time, kNextWaitDelay from now. Throws SimStop "idle" when no script
// line or release is left.
void HeadlessBackend::PlayerWaitBegins() {
  if (!pending_.empty()) return;
  if (autoBattles_ && inBattle && inBattle()) {
    // Enter after the usual pause; the script's own events wait until the battle is over.
    if (internal_.empty()) {
      InputEvent down;
      down.type = InputEvent::Type::KeyDown;
      down.key = vk::Return;
      down.window = ActiveWindow();
      InputEvent up = down;
      up.type = InputEvent::Type::KeyUp;
      internal_.push_back({now_ + kNextWaitDelay, down});
      internal_.push_back({now_ + kNextWaitDelay + kTapLength, up});
    }
    return;
  }
  if (queue_.empty() && internal_.empty()) throw SimStop{"idle"};
  if (!queue_.empty() && !headScheduled_ && queue_.front().when == ScriptedEvent::When::NextWait) {
    headTime_ = now_ + kNextWaitDelay;
    headScheduled_ = true;
  }
}

// Adds whole virtual minutes and wraps the hour at 24: from 14:05, 600000 ms later is 14:15, and
// ten hours later is 00:05 with month and day unchanged.
LocalDateTime HeadlessBackend::LocalTime() {
  // Minutes pass with the virtual clock; the day does not change within a run.
  int minutes = localStart_.hour * 60 + localStart_.minute + static_cast<int>(now_ / 60000);
  LocalDateTime t = localStart_;
  t.hour = (minutes / 60) % 24;
  t.minute = minutes % 60;
  return t;
}

// A tap that went down and up between two queries is still reported once, then the latch clears.
bool HeadlessBackend::QueryKey(int key) {
  if (key < 0 || key >= vk::Count) return false;
  bool r = held_[key] || pressed_[key];
  pressed_[key] = false;
  return r;
}

bool HeadlessBackend::KeyHeld(int key) { return key >= 0 && key < vk::Count && held_[key]; }

// Both events go straight to pending_ without Record, so held_ is never set; only pressed_ is
// latched for the next QueryKey.
void HeadlessBackend::InjectKey(int key) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = key;
  down.window = ActiveWindow();
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  if (key >= 0 && key < vk::Count) pressed_[key] = true;
  pending_.push_back(down);
  pending_.push_back(up);
}

// Reopening an id moves it to the top instead of duplicating it, making it the window that gets
// scripted input. The main window sets the kept position and resets the state to Normal; any other
// window is logged as a dialog at the current time.
void HeadlessBackend::OpenWindow(WindowId id, const WindowSpec& desc) {
  open_[id] = true;
  titles_[id] = desc.title;
  windowStack_.erase(std::remove(windowStack_.begin(), windowStack_.end(), id), windowStack_.end());
  windowStack_.push_back(id);
  if (id == kMainWindow) {
    left_ = desc.left;
    top_ = desc.top;
    state_ = WindowState::Normal;
  } else {
    dialogs_.push_back({now_, desc.title});
  }
}

// A first image, or one of a new size, replaces the kept frame whole. Otherwise only rows from
// changedTop up to changedBottom are copied, and the clamps turn an inverted span into an empty
// one: top 50, bottom 20 becomes 50 to 50.
void HeadlessBackend::Present(WindowId id, const Surface& image, int changedTop, int changedBottom) {
  Surface& frame = frames_[id];
  if (frame.Width() != image.Width() || frame.Height() != image.Height()) {
    frame = image;
    return;
  }
  // Only the rows that changed are copied into the kept frame.
  changedTop = std::clamp(changedTop, 0, image.Height());
  changedBottom = std::clamp(changedBottom, changedTop, image.Height());
  frame.BitBlt(0, changedTop, image.Width(), changedBottom - changedTop, image, 0, changedTop);
}

// The kept frame stays, so Frame still returns the last image; WindowOpen needs both entries and
// reports false.
void HeadlessBackend::CloseWindow(WindowId id) {
  open_.erase(id);
  windowStack_.erase(std::remove(windowStack_.begin(), windowStack_.end(), id), windowStack_.end());
}

MbAnswer HeadlessBackend::MessageBox(const std::string& text, const std::string& caption, MbIcon icon,
                                     MbButtons buttons) {
  // The oldest answer already delivered goes first; only when none waits does the box take an
  // answer that directly follows in the input.
  MbAnswer answer = MbAnswer::Ok;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (!queue_.empty() && queue_.front().verb == "answer") {
    answer = queue_.front().args[0] == "cancel" ? MbAnswer::Cancel : MbAnswer::Ok;
    queue_.pop_front();
    headScheduled_ = false;
    lastDelivered_ = now_;
  }
  // An OK-only box answers OK but still uses up the queued or scripted answer.
  if (buttons == MbButtons::Ok) answer = MbAnswer::Ok;
  boxes_.push_back({now_, text, caption, icon, buttons, answer});
  return answer;
}

// Nothing is launched: the path is logged, and success means it names an existing regular file.
bool HeadlessBackend::OpenDocument(const std::string& path) {
  documents_.push_back(path);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

FontRasterizer& HeadlessBackend::Fonts() {
  // Made on first use, so a run that draws no text never creates it.
  if (!fonts_) fonts_ = std::make_unique<TtfFonts>();
  return *fonts_;
}

std::vector<std::string> HeadlessBackend::LibraryVersions() { return DesktopLibraryVersions(); }

// An id that was never presented gives the empty noFrame_ without adding an entry to frames_.
const Surface& HeadlessBackend::Frame(WindowId id) const {
  auto it = frames_.find(id);
  return it == frames_.end() ? noFrame_ : it->second;
}

}  // namespace orun
