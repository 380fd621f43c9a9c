/*
 * Runs the game's open windows as a stack whose last entry is the active form, the only one that
 * gets input. It also runs the event pump, timers and tooltips, and presents each frame. DoEvents
 * polls the backend, dispatches one batch to keyboard or mouse handling, fires due timers, updates
 * the tooltip and presents. WaitUntil and RunModal loop on it until a condition holds. Mouse
 * handling keeps shared pointers for capture, the last click and the hovered control, and Hide
 * clears any of these that belong to the form being closed. Present signs each window, composes it
 * again only when the signature changes and sends only the rows that changed.
 */
#include "ui/ui_runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/keys.h"

namespace orun {

// Returns the entry of an open window, or null when no open form has that id.
Ui::OpenWindow* Ui::Find(WindowId id) {
  for (auto& w : windows_) {
    if (w.form->windowId == id) return &w;
  }
  return nullptr;
}

// The most recently shown open window is the active one, so a dialog shown over the main window
// takes the input.
Form* Ui::ActiveForm() { return windows_.empty() ? nullptr : windows_.back().form; }

void Ui::Show(Form& form, const WindowSpec& desc) {
  form.visible = true;
  // visible is set even for a form that is already open; in that case the desktop window is not
  // reopened or resized.
  if (Find(form.windowId)) return;
  form.open = true;
  form.width = desc.width;
  form.height = desc.height;
  backend_.OpenWindow(form.windowId, desc);
  // presented starts empty, so its size differs from the composed frame and the first Present
  // sends every row.
  windows_.push_back({&form, Surface(), Surface()});
  Present();
}

void Ui::Hide(Form& form) {
  form.visible = false;
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const OpenWindow& w) { return w.form == &form; });
  if (it == windows_.end()) return;
  // The pointers into this form are dropped so that later mouse events and the tooltip don't reach
  // controls of a closed window.
  if (capture_ && capture_->OwnerForm() == &form) capture_ = nullptr;
  if (lastClick_ && lastClick_->OwnerForm() == &form) lastClick_ = nullptr;
  if (hover_ && hover_->OwnerForm() == &form) {
    hover_ = nullptr;
    tipShown_ = false;
  }
  windows_.erase(it);
  form.open = false;
  backend_.CloseWindow(form.windowId);
}

void Ui::RunModal(Form& form, const WindowSpec& desc) {
  form.modalDone = false;
  Show(form, desc);
  // Gives the focus to the first control in tab order when none has it yet.
  if (form.focus == nullptr) MoveFocus(form, true);
  // Tested before waiting because a GotFocus handler run by MoveFocus may already have finished or
  // hidden the dialog.
  if (!form.modalDone && form.visible) WaitUntil([&form] { return form.modalDone || !form.visible; });
  // When the form is already hidden, Hide finds no entry and only returns; Present then repaints
  // the windows left open.
  Hide(form);
  Present();
}

bool Ui::SetFocus(Control* control) {
  if (!control) return false;
  Form* form = control->OwnerForm();
  // Refuses a control that has no form, is hidden or disabled through any container, or cannot
  // take the focus.
  if (!form || !control->Shown() || !control->EnabledDeep() || !control->Focusable()) return false;
  // Already focused: no events are raised and a TextBox's mark is not set again.
  if (form->focus == control) return true;
  Control* previous = form->focus;
  // The focus is moved before the handlers run, so LostFocus and GotFocus both see the new focus.
  form->focus = control;
  if (control->kind == ControlKind::TextBox) static_cast<TextBox*>(control)->marked = true;
  if (previous && previous->LostFocus) previous->LostFocus();
  if (control->GotFocus) control->GotFocus();
  return true;
}

void Ui::MoveFocus(Form& form, bool forward) {
  std::vector<Control*> order = form.TabOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), form.focus);
  size_t index;
  // When the focus is not in the order (none, or now hidden), forward starts at the first control
  // and backward at the last.
  if (it == order.end()) {
    index = forward ? 0 : order.size() - 1;
  } else {
    size_t cur = static_cast<size_t>(it - order.begin());
    // Example: with four controls and the focus at index 3, forward gives (3+1)%4 = 0; backward
    // from 0 gives (0+4-1)%4 = 3.
    index = forward ? (cur + 1) % order.size() : (cur + order.size() - 1) % order.size();
  }
  SetFocus(order[index]);
}

void Ui::Press(CommandButton* button) {
  // A null button, or one that is hidden or disabled through any container, is ignored.
  if (!button || !button->Shown() || !button->EnabledDeep()) return;
  if (button->Click) button->Click();
}

void Ui::StandardKey(Form& form, int vk, bool shift) {
  Control* focus = form.focus;
  // A focus that has become hidden or disabled is treated as no focus, so only Tab, Return and
  // Escape still act.
  if (focus && (!focus->Shown() || !focus->EnabledDeep())) focus = nullptr;
  switch (vk) {
    case vk::Tab:
      MoveFocus(form, !shift);
      return;
    case vk::Return:
      // Return presses the focused button itself, matching ShownAsDefault; otherwise it presses
      // the form's default button.
      if (focus && focus->kind == ControlKind::CommandButton) {
        Press(static_cast<CommandButton*>(focus));
      } else if (form.defaultButton) {
        Press(form.defaultButton);
      }
      return;
    case vk::Escape:
      if (form.cancelButton) Press(form.cancelButton);
      return;
    default:
      break;
  }
  if (!focus) return;
  switch (focus->kind) {
    case ControlKind::CommandButton:
      if (vk == vk::Space) {
        Press(static_cast<CommandButton*>(focus));
      } else if (vk == vk::Left || vk == vk::Up) {
        MoveFocus(form, false);
      } else if (vk == vk::Right || vk == vk::Down) {
        MoveFocus(form, true);
      }
      break;
    case ControlKind::CheckBox:
      if (vk == vk::Space) {
        auto* box = static_cast<CheckBox*>(focus);
        box->SetValue(box->value ? 0 : 1);
      }
      break;
    case ControlKind::OptionButton: {
      auto* option = static_cast<OptionButton*>(focus);
      if (vk == vk::Space) {
        option->SetValue(true);
      } else if (vk == vk::Left || vk == vk::Up || vk == vk::Right || vk == vk::Down) {
        // Arrows move through the options of the same container and select as they go.
        std::vector<OptionButton*> group;
        // The group holds the shown and enabled options of the same container, in child order, and
        // wraps around like MoveFocus.
        for (auto& c : option->Parent()->Children()) {
          if (c->kind == ControlKind::OptionButton && c->Shown() && c->EnabledDeep()) {
            group.push_back(static_cast<OptionButton*>(c.get()));
          }
        }
        auto it = std::find(group.begin(), group.end(), option);
        // When the option is alone or not usable, the selection stays as it is.
        if (it == group.end() || group.size() < 2) break;
        size_t i = static_cast<size_t>(it - group.begin());
        bool forward = vk == vk::Right || vk == vk::Down;
        OptionButton* next = group[forward ? (i + 1) % group.size() : (i + group.size() - 1) % group.size()];
        // The focus moves first, so the next option's GotFocus runs before its selection.
        SetFocus(next);
        next->SetValue(true);
      }
      break;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<ListBox*>(focus);
      int count = static_cast<int>(list->items.size());
      if (count == 0) break;
      if (vk == vk::Down) {
        // With no selection, both Down and Up select row 0; otherwise the index is kept within
        // 0..count-1. Example: 5 items at index 4, Down asks for 4 again.
        list->SetListIndex(list->listIndex < 0 ? 0 : std::min(count - 1, list->listIndex + 1));
      } else if (vk == vk::Up) {
        list->SetListIndex(list->listIndex < 0 ? 0 : std::max(0, list->listIndex - 1));
      } else if (vk == vk::Home) {
        list->SetListIndex(0);
      } else if (vk == vk::End) {
        list->SetListIndex(count - 1);
      }
      break;
    }
    case ControlKind::TextBox: {
      // Keys give digits only (from the main rows or the keypad); the arrows move on as they do
      // between buttons.
      auto* box = static_cast<TextBox*>(focus);
      if (vk >= '0' && vk <= '9') {
        box->Type(static_cast<char32_t>(vk));
      } else if (vk >= vk::Numpad0 && vk <= vk::Numpad0 + 9) {
        // Keypad keys are mapped by their offset: Numpad0 + 7 types '7'.
        box->Type(static_cast<char32_t>(U'0' + (vk - vk::Numpad0)));
      } else if (vk == vk::Back) {
        box->Backspace();
      } else if (vk == vk::Left || vk == vk::Up) {
        MoveFocus(form, false);
      } else if (vk == vk::Right || vk == vk::Down) {
        MoveFocus(form, true);
      }
      break;
    }
    case ControlKind::HScrollBar: {
      auto* bar = static_cast<HScrollBar*>(focus);
      // Only Left and Right step, by smallChange; other keys leave the bar as it is.
      if (vk == vk::Left) bar->SetValue(bar->value - bar->smallChange);
      if (vk == vk::Right) bar->SetValue(bar->value + bar->smallChange);
      break;
    }
    default:
      break;
  }
}

void Ui::MouseEvent(Form& form, const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::MouseMove) {
    Control* under = form.HitTest(e.x, e.y);
    // Moving to another control or another point restarts the tooltip delay and clears any
    // dismissal.
    if (under != hover_ || e.x != hoverX_ || e.y != hoverY_) {
      hover_ = under;
      hoverX_ = e.x;
      hoverY_ = e.y;
      hoverSince_ = backend_.Now();
      tipShown_ = false;
      tipDismissed_ = false;
    }
  } else {
    // A press puts the tip away until the pointer moves on.
    tipShown_ = false;
    tipDismissed_ = true;
  }
  // Moves and releases go to this form's captured control even after the pointer has left it; a
  // press always goes to the control under the pointer.
  Control* target = capture_ && capture_->OwnerForm() == &form ? capture_ : form.HitTest(e.x, e.y);
  if (e.type == T::MouseDown) target = form.HitTest(e.x, e.y);
  if (!target) return;
  int cx, cy;
  target->FormPosition(cx, cy);
  int lx = e.x - cx, ly = e.y - cy;
  // lx and ly are relative to the target; inside tells whether the pointer is over it, which a
  // captured target may not be.
  bool inside = lx >= 0 && ly >= 0 && lx < target->width && ly < target->height;
  bool active = target->EnabledDeep();

  if (e.type == T::MouseDown) {
    // A disabled target takes no capture and gets no handlers.
    if (!active) return;
    capture_ = target;
    captureButton_ = e.button;
    if (target->Focusable()) SetFocus(target);
    switch (target->kind) {
      case ControlKind::CommandButton:
        if (e.button == 1) static_cast<CommandButton*>(target)->pressed = true;
        break;
      case ControlKind::ListBox: {
        auto* list = static_cast<ListBox*>(target);
        // Rows start 2 pixels below the top, and RowHeight is floored at 1 so it is never a
        // divisor of zero. Example: row height 15, ly 40 gives row 2. ly 0 or 1 also gives row 0,
        // because the division truncates toward zero.
        int row = (ly - 2) / std::max(1, list->RowHeight(*this));
        int index = list->topIndex + row;
        if (index >= 0 && index < static_cast<int>(list->items.size())) list->SetListIndex(index);
        break;
      }
      case ControlKind::HScrollBar: {
        auto* bar = static_cast<HScrollBar*>(target);
        // The arrow ends are square, as wide as the bar is high. A click in the track pages by
        // largeChange toward the thumb's left edge. Example: width 200, height 16, range 0..100,
        // value 50: track 152, thumb 16 + 50*152/100 = 92.
        int arrow = bar->height;
        if (lx < arrow) {
          bar->SetValue(bar->value - bar->smallChange);
        } else if (lx >= bar->width - arrow) {
          bar->SetValue(bar->value + bar->smallChange);
        } else {
          int track = bar->width - 3 * arrow;
          int range = bar->max - bar->min;
          int thumb = arrow + (range == 0 ? 0 : (bar->value - bar->min) * track / range);
          bar->SetValue(bar->value + (lx < thumb ? -bar->largeChange : bar->largeChange));
        }
        break;
      }
      default:
        break;
    }
    if (target->MouseDown) target->MouseDown(e.button, lx, ly);
  } else if (e.type == T::MouseMove) {
    if (target->kind == ControlKind::CommandButton && capture_ == target) {
      // A captured button shows pressed only while the pointer is inside it and button 1 is the
      // one held, so leaving and coming back toggles the look.
      static_cast<CommandButton*>(target)->pressed = inside && captureButton_ == 1;
    }
    // The handler gets the held button only for the captured control, otherwise 0.
    if (active && target->MouseMove) target->MouseMove(capture_ == target ? captureButton_ : 0, lx, ly);
  } else if (e.type == T::MouseUp) {
    Control* captured = capture_;
    // Capture is released on any release, even when the target is disabled.
    capture_ = nullptr;
    if (!active) return;
    if (target->MouseUp) target->MouseUp(e.button, lx, ly);
    // A click needs button 1 released over the same control it was pressed on; otherwise only the
    // pushed look is undone.
    if (captured != target || !inside || e.button != 1) {
      if (target->kind == ControlKind::CommandButton) static_cast<CommandButton*>(target)->pressed = false;
      return;
    }
    switch (target->kind) {
      case ControlKind::CommandButton: {
        auto* button = static_cast<CommandButton*>(target);
        button->pressed = false;
        Press(button);
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = static_cast<CheckBox*>(target);
        box->SetValue(box->value ? 0 : 1);
        break;
      }
      case ControlKind::OptionButton:
        static_cast<OptionButton*>(target)->SetValue(true);
        break;
      case ControlKind::ListBox:
        break;  // selection happened on the press
      default:
        if (target->Click) target->Click();
        break;
    }
    // A second click on the same control soon after the first is a double click.
    uint32_t now = backend_.Now();
    // The subtraction is unsigned, so the test still holds when Now wraps. A double click clears
    // lastClick_, so a third click starts a new pair. The check before DblClick covers handlers
    // that have just hidden or disabled the target.
    if (lastClick_ == target && now - lastClickTime_ <= kDoubleClickMs) {
      lastClick_ = nullptr;
      if (target->DblClick && target->Shown() && target->EnabledDeep()) target->DblClick();
    } else {
      lastClick_ = target;
      lastClickTime_ = now;
    }
  }
}

void Ui::Dispatch(const InputEvent& e) {
  using T = InputEvent::Type;
  Form* active = ActiveForm();
  if (!active) return;
  // A modal dialog takes all input; the windows under it see none.
  if (e.window != active->windowId) return;
  switch (e.type) {
    case T::KeyDown:
      tipShown_ = false;
      tipDismissed_ = true;
      if (active->keyPreview && active->KeyDown) active->KeyDown(e.key, e.shift);
      // A preview handler may close the form or open another over it; in that case the key goes no
      // further.
      if (ActiveForm() != active || !active->visible) return;
      if (active->focus && active->focus->KeyDown && active->focus->Shown()) active->focus->KeyDown(e.key, e.shift);
      // Standard handling runs after the control's own KeyDown, whether or not that handler was
      // set.
      StandardKey(*active, e.key, e.shift);
      break;
    case T::KeyUp:
      if (active->keyPreview && active->KeyUp) active->KeyUp(e.key, e.shift);
      if (ActiveForm() != active || !active->visible) return;
      if (active->focus && active->focus->KeyUp && active->focus->Shown()) active->focus->KeyUp(e.key, e.shift);
      break;
    case T::MouseDown:
    case T::MouseMove:
    case T::MouseUp:
      MouseEvent(*active, e);
      break;
    case T::Close:
      // QueryUnload returns true to keep the window open.
      if (!active->QueryUnload || !active->QueryUnload()) Hide(*active);
      break;
    case T::Maximize:
      if (active->Resize) active->Resize(WindowState::Maximized);
      break;
    case T::Restore:
      if (active->Resize) active->Resize(WindowState::Normal);
      break;
    case T::Minimize:
      if (active->Resize) active->Resize(WindowState::Minimized);
      break;
  }
}

void Ui::WaitUntil(const std::function<bool()>& answered) {
  for (;;) {
    // When a batch had events, the loop pumps again at once. When a batch is empty, the backend is
    // told that the player is awaited, and it is given a due time: the next timer, the tooltip
    // delay or one second from now, whichever comes first.
    int handled = DoEvents();
    if (answered()) return;
    if (handled > 0) continue;
    backend_.PlayerWaitBegins();
    backend_.WaitEvent(NextTimerDue(backend_.Now() + 1000));
  }
}

int Ui::DoEvents() {
  // One batch: the events pending now. Events that handlers cause (an injected key) wait for the
  // next batch, so the caller's loop sees the effect of each batch before going on.
  ++pumps_;
  InputEvent e;
  while (backend_.PollEvent(e)) queue_.push_back(e);
  // The batch size is taken before dispatching, so events queued by handlers wait for the next
  // call.
  int batch = static_cast<int>(queue_.size());
  int handled = 0;
  while (handled < batch && !queue_.empty()) {
    e = queue_.front();
    queue_.pop_front();
    Dispatch(e);
    ++handled;
  }
  uint32_t now = backend_.Now();
  // The size is read again on each pass, so a timer added by a Tick is checked in the same pass.
  for (size_t i = 0; i < timers_.size(); ++i) {
    WindowTimer& t = *timers_[i];
    // An interval of 0 switches a timer off, as on the desktop.
    if (!t.enabled || t.interval == 0 || static_cast<int32_t>(now - t.nextDue) < 0) continue;
    // The next due time counts from now, not from the old due time, so a late pass gives one tick
    // rather than a burst.
    t.nextDue = now + t.interval;
    if (t.Tick) t.Tick();
  }
  UpdateToolTip();
  Present();
  // The count tells WaitUntil whether to sleep; the tooltip and Present run on every call either
  // way.
  return handled;
}

void Ui::UpdateToolTip() {
  Form* active = ActiveForm();
  // A tip is shown only for a shown control with a tip on the active form, once the pointer has
  // rested at one point for kToolTipDelayMs.
  bool resting = hover_ && active && hover_->OwnerForm() == active && hover_->Shown() && !hover_->toolTip.empty();
  if (!resting || tipDismissed_) {
    tipShown_ = false;
    return;
  }
  if (!tipShown_ && backend_.Now() - hoverSince_ >= kToolTipDelayMs) tipShown_ = true;
  // The text is copied so that Present can sign it.
  tipText_ = hover_->toolTip;
}

void Ui::PaintToolTip(Form& form, Surface& target) {
  if (!tipShown_ || !hover_ || hover_->OwnerForm() != &form) return;
  TextBitmap text = Fonts().Render(FontSpec{9, false, false}, tipText_);
  // The box adds 4 px of padding at each side and 2 px above and below the text.
  int w = text.width + 8, h = text.height + 4;
  int x = std::clamp(hoverX_, 0, std::max(0, target.Width() - w));
  // The box sits 20 px below the pointer, or above it when it would run past the bottom. Example:
  // height 300, hoverY 280, h 18: 280+20+18 > 300, so y = 280-18-4 = 258.
  int y = hoverY_ + 20 + h <= target.Height() ? hoverY_ + 20 : std::max(0, hoverY_ - h - 4);
  target.FillRect(x, y, w, h, Rgb(255, 255, 225));
  target.Box(x, y, x + w - 1, y + h - 1, kBlack);
  target.DrawText(x + 4, y + 2, text, kBlack);
}

uint32_t Ui::NextTimerDue(uint32_t fallback) {
  uint32_t now = backend_.Now();
  // Takes the earliest of the fallback, the tooltip due time and the due times of active timers,
  // compared by signed difference in case the clock wraps.
  uint32_t due = fallback;
  // A pointer resting on a control with a tip wakes the wait when the tip is due.
  if (hover_ && !hover_->toolTip.empty() && !tipShown_ && !tipDismissed_) {
    uint32_t tip = hoverSince_ + kToolTipDelayMs;
    if (static_cast<int32_t>(tip - due) < 0) due = tip;
  }
  for (auto& t : timers_) {
    if (t->enabled && t->interval != 0 && static_cast<int32_t>(t->nextDue - due) < 0) due = t->nextDue;
  }
  // A due time already past is returned as now.
  return static_cast<int32_t>(due - now) < 0 ? now : due;
}

Ui::Ui(Backend& backend) : backend_(backend) {
  const char* check = std::getenv("ORUN_CHECK_PRESENT");
  // Any value but an empty one or "0" turns on the pixel check in Present.
  checkSignatures_ = check && *check && std::string(check) != "0";
}

void Ui::Present() {
  for (auto& w : windows_) {
    Signature s;
    w.form->Sign(s);
    const bool tipHere = tipShown_ && hover_ && hover_->OwnerForm() == w.form;
    s.Add(static_cast<uint64_t>(tipHere));
    if (tipHere) {
      s.Add(tipText_);
      s.Add(static_cast<uint64_t>(hoverX_) << 32 | static_cast<uint32_t>(hoverY_));
    }
    const bool same = w.composedOnce && s.Value() == w.signature;
    // When the signature is unchanged the window is skipped, unless checking is on; then it is
    // composed anyway and compared with what was presented.
    if (same && !checkSignatures_) continue;
    w.form->Compose(w.composed, *this);
    PaintToolTip(*w.form, w.composed);
    w.composedOnce = true;
    w.signature = s.Value();
    // An equal signature with different pixels means Paint read something that Sign did not add,
    // and the process stops.
    if (same && !(w.composed == w.presented)) {
      std::fprintf(stderr, "orun: window %s changed while its signature stayed the same\n", w.form->name.c_str());
      std::abort();
    }
    // Only the band from the first differing row to the last is sent. A size change sends every
    // row, and an identical frame is not sent at all.
    int top = 0, bottom = w.composed.Height();
    if (w.composed.Width() == w.presented.Width() && w.composed.Height() == w.presented.Height()) {
      const size_t rowBytes = static_cast<size_t>(w.composed.Width()) * sizeof(Pixel);
      const Surface& a = w.composed;
      const Surface& b = w.presented;
      while (top < bottom && std::memcmp(a.Row(top), b.Row(top), rowBytes) == 0) ++top;
      while (bottom > top && std::memcmp(a.Row(bottom - 1), b.Row(bottom - 1), rowBytes) == 0) --bottom;
      if (top == bottom) continue;
    }
    // The swap keeps the sent frame for the next comparison and reuses the old buffer for the next
    // compose.
    std::swap(w.presented, w.composed);
    backend_.Present(w.form->windowId, w.presented, top, bottom);
  }
}

WindowTimer& Ui::AddTimer(std::string name, uint32_t interval, std::function<void()> tick) {
  // Each timer lives in its own heap allocation, so the returned reference stays valid as more
  // timers are added.
  auto t = std::make_unique<WindowTimer>();
  t->name = std::move(name);
  t->interval = interval;
  t->Tick = std::move(tick);
  timers_.push_back(std::move(t));
  return *timers_.back();
}

void Ui::EnableTimer(WindowTimer& timer, bool enabled) {
  // Enabling (again) starts a fresh interval.
  if (enabled) timer.nextDue = backend_.Now() + timer.interval;
  timer.enabled = enabled;
}

WindowTimer* Ui::FindTimer(const std::string& name) {
  // When names repeat, the first timer added wins.
  for (auto& t : timers_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

const Surface& Ui::LastFrame(WindowId id) {
  OpenWindow* w = Find(id);
  // A window that is not open gives the shared empty surface.
  return w ? w->presented : empty_;
}

}  // namespace orun
