// The window runtime on the scripted desktop: focus and tab order, the keyboard conventions,
// value setters and their handlers, mouse clicks, key preview, modal input, timers and painting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "ui/ui_runtime.h"

namespace orun::test {
namespace {

using T = InputEvent::Type;

// A window of every kind of control the runtime handles, laid out without overlaps (form coordinates):
//   OK (10,10) Cancel (100,10) Check (10,50)  Frame (10,80) holding Opt1 (20,100) and Opt2 (20,125)
//   Opt3 (170,80) on the form  List (170,110)  Bar (10,170)  hidden Panel (220,180) holding PBtn (230,190)
//   disabled Off (10,200)  hidden Hidden (100,200)
// Controls are added out of tab order on purpose: the tab order comes from the tab indices.
struct TestForm {
  // Declared before `ui` because `ui` is built from it and members are constructed in declaration
  // order.
  HeadlessBackend backend;
  Ui ui{backend};
  Form form{"F", kMainWindow};
  // Pointers to the controls made in the constructor; the tests reach the controls through them.
  CommandButton *ok, *cancel, *off, *hidden, *pbtn;
  CheckBox* check;
  Frame* frame;
  OptionButton *opt1, *opt2, *opt3;
  ListBox* list;
  HScrollBar* bar;
  PictureBox* panel;
  // Each test either compares the whole string or clears it between steps, so an extra handler
  // call shows up as extra text.
  std::string log;  // what the handlers saw, "name;" each

  // Sets the form-relative geometry and tab index, then returns the same pointer so Make and Place
  // chain in one expression.
  template <class C>
  static C* Place(C* c, int x, int y, int w, int h, int tab) {
    c->left = x;
    c->top = y;
    c->width = w;
    c->height = h;
    c->tabIndex = tab;
    return c;
  }

  // Builds the layout from the comment above. Bar's limits are the numbers the scroll tests trace:
  // small change 3 takes 5 to 2 or 8, and large change 4 takes 5 to 1 or 9.
  TestForm() {
    bar = Place(form.Make<HScrollBar>("Bar"), 10, 170, 200, 17, 6);
    bar->max = 10;
    bar->smallChange = 3;
    bar->largeChange = 4;
    bar->value = 5;
    cancel = Place(form.Make<CommandButton>("Cancel"), 100, 10, 80, 25, 1);
    list = Place(form.Make<ListBox>("List"), 170, 110, 150, 60, 5);
    for (const char* item : {"one", "two", "three"}) list->AddItem(item);
    ok = Place(form.Make<CommandButton>("OK"), 10, 10, 80, 25, 0);
    frame = Place(form.Make<Frame>("Frame"), 10, 80, 150, 80, 3);
    // Opt2 is made before Opt1 but has the lower position in the frame's own tab order (1 against
    // 0), so Tab still reaches Opt1 first. Frame coordinates are relative to the frame, so Opt2
    // sits at form (20,125).
    opt2 = Place(frame->Make<OptionButton>("Opt2"), 10, 45, 120, 20, 1);
    opt1 = Place(frame->Make<OptionButton>("Opt1"), 10, 20, 120, 20, 0);
    check = Place(form.Make<CheckBox>("Check"), 10, 50, 120, 20, 2);
    opt3 = Place(form.Make<OptionButton>("Opt3"), 170, 80, 120, 20, 4);
    // The panel is made and placed in separate steps so SetSize can follow the placement. It
    // cannot take the focus itself, and it starts hidden, so PBtn at form (230,190) is out of
    // reach until a test shows the panel.
    panel = form.Make<PictureBox>("Panel");
    Place(panel, 220, 180, 100, 60, 7);
    panel->SetSize(100, 60);
    panel->focusable = false;
    panel->visible = false;
    pbtn = Place(panel->Make<CommandButton>("PBtn"), 10, 10, 80, 25, 0);
    off = Place(form.Make<CommandButton>("Off"), 10, 200, 80, 25, 8);
    off->enabled = false;
    hidden = Place(form.Make<CommandButton>("Hidden"), 100, 200, 80, 25, 9);
    hidden->visible = false;
    // Enter presses defaultButton and Escape presses cancelButton, as the key tests expect.
    form.defaultButton = ok;
    form.cancelButton = cancel;

    for (CommandButton* b : {ok, cancel, off, hidden, pbtn}) {
      // Captures `b` by value so each button logs its own name rather than the loop's last
      // pointer.
      b->Click = [this, b] { log += b->name + ";"; };
    }
    // Logs the value as the handler sees it, so a log of "check=1;" proves the value changed
    // before Click ran.
    check->Click = [this] { log += "check=" + std::to_string(check->value) + ";"; };
    for (OptionButton* o : {opt1, opt2, opt3}) {
      o->Click = [this, o] { log += o->name + ";"; };
    }
    list->Click = [this] { log += "list=" + std::to_string(list->listIndex) + ";"; };
    bar->Change = [this] { log += "bar=" + std::to_string(bar->value) + ";"; };
  }

  // Opens the form 400 by 300 on the main window. Until a test sets the focus, none is set: the
  // no-focus cases expect "".
  void Show() {
    WindowSpec desc;
    desc.title = "F";
    desc.width = 400;
    desc.height = 300;
    ui.Show(form, desc);
  }
  // Only queues the event. The caller must pump, which lets a test queue several events or aim one
  // at another window.
  void Push(T type, int key, bool shift = false, WindowId window = kMainWindow) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.shift = shift;
    e.window = window;
    backend.Push(e);
  }
  // Queues a press and a release and then pumps once, so both are handled before the caller checks
  // anything.
  void Key(int vk, bool shift = false) {
    Push(T::KeyDown, vk, shift);
    Push(T::KeyUp, vk, shift);
    ui.DoEvents();
  }
  // Pumps after every mouse event so a test can check state between the press and the release.
  void Mouse(T type, int x, int y, int button = 1, WindowId window = kMainWindow) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.window = window;
    backend.Push(e);
    ui.DoEvents();
  }
  // Returns "" while nothing has the focus, which is also how the no-focus cases are written.
  std::string Focus() const { return form.focus ? form.focus->name : ""; }
  Control* Named(const std::string& name) { return form.FindControl(name); }
};

// Joins names with single spaces so a failed order prints as one readable line.
std::string Join(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

// --- focus ---------------------------------------------------------------------------------------

TEST(UiFocus, TabAndShiftTabFollowTheTabOrderSkippingWhatCannotTakeTheFocus) {
  // `order` is what successive Tab presses should visit from no focus. In "frame before the
  // buttons", tab index -1 sorts the frame ahead of OK's 0, so its options come first.
  struct Case {
    const char* what;
    std::function<void(TestForm&)> setup;
    std::vector<std::string> order;
  };
  // In "panel shown", PBtn joins after Bar through the panel's index 7, though the panel itself is
  // skipped. Off and Hidden have indices 8 and 9, so they come last once they can take the focus.
  const std::vector<Case> cases = {
      {"as built", nullptr, {"OK", "Cancel", "Check", "Opt1", "Opt2", "Opt3", "List", "Bar"}},
      {"panel shown", [](TestForm& t) { t.panel->visible = true; },
       {"OK", "Cancel", "Check", "Opt1", "Opt2", "Opt3", "List", "Bar", "PBtn"}},
      {"Off enabled, Hidden shown", [](TestForm& t) { t.off->enabled = true; t.hidden->visible = true; },
       {"OK", "Cancel", "Check", "Opt1", "Opt2", "Opt3", "List", "Bar", "Off", "Hidden"}},
      {"frame disabled", [](TestForm& t) { t.frame->enabled = false; },
       {"OK", "Cancel", "Check", "Opt3", "List", "Bar"}},
      {"frame hidden", [](TestForm& t) { t.frame->visible = false; },
       {"OK", "Cancel", "Check", "Opt3", "List", "Bar"}},
      {"no tab stop on Check", [](TestForm& t) { t.check->tabStop = false; },
       {"OK", "Cancel", "Opt1", "Opt2", "Opt3", "List", "Bar"}},
      {"frame before the buttons", [](TestForm& t) { t.frame->tabIndex = -1; },
       {"Opt1", "Opt2", "OK", "Cancel", "Check", "Opt3", "List", "Bar"}},
  };
  // Each case gets a fresh form so the setup of one cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm t;
    if (c.setup) c.setup(t);
    t.Show();
    std::vector<std::string> seen;
    // With no focus at the start, the first Tab lands on the first entry, so `order.size()`
    // presses visit the whole list once.
    for (size_t i = 0; i < c.order.size(); ++i) {
      t.Key(vk::Tab);
      seen.push_back(t.Focus());
    }
    EXPECT_EQ(Join(seen), Join(c.order));
    // One press more lands on the first control again, showing that the order wraps.
    t.Key(vk::Tab);
    EXPECT_EQ(t.Focus(), c.order.front()) << "Tab wraps to the first";
    seen.clear();
    // From the first control, `order.size()` Shift+Tab presses go last, ..., second, first: the
    // list reversed.
    for (size_t i = 0; i < c.order.size(); ++i) {
      t.Key(vk::Tab, true);
      seen.push_back(t.Focus());
    }
    // From the first, Shift+Tab goes to the last and on backwards to the first again.
    EXPECT_EQ(Join(seen), Join(std::vector<std::string>(c.order.rbegin(), c.order.rend())));
    // Moving the focus only changes the focus; no handler ran.
    EXPECT_EQ(t.log, "") << "moving the focus presses nothing";
  }
}

// The second SetFocus on the control that already has the focus still reports success but must not
// raise GotFocus again.
TEST(UiFocus, SetFocusRefusesWhatCannotTakeItAndRaisesGotFocusOnce) {
  TestForm t;
  t.Show();
  int got = 0;
  t.cancel->GotFocus = [&] { ++got; };
  EXPECT_TRUE(t.ui.SetFocus(t.cancel));
  EXPECT_TRUE(t.ui.SetFocus(t.cancel));
  EXPECT_EQ(got, 1);
  // Refused in turn: a disabled button, a hidden one, a button inside a hidden panel, a panel
  // marked not focusable, and a frame.
  for (Control* c : {static_cast<Control*>(t.off), static_cast<Control*>(t.hidden), static_cast<Control*>(t.pbtn),
                     static_cast<Control*>(t.panel), static_cast<Control*>(t.frame)}) {
    EXPECT_FALSE(t.ui.SetFocus(c)) << c->name;
  }
  // The refused calls left the focus where it was.
  EXPECT_EQ(t.Focus(), "Cancel");
}

TEST(UiFocus, ArrowKeysMoveTheFocusWhileAButtonHasIt) {
  struct Case {
    const char* start;
    int key;
    const char* focus;
  };
  // Right or Down moves to the next control in tab order and Left or Up to the previous, with
  // wrapping. "OK Left" goes to Bar, the last in the order, and "Cancel Right" leaves the buttons
  // for Check.
  const Case cases[] = {
      {"OK", vk::Right, "Cancel"},   {"OK", vk::Down, "Cancel"},  {"Cancel", vk::Left, "OK"},
      {"Cancel", vk::Up, "OK"},      {"Cancel", vk::Right, "Check"}, {"OK", vk::Left, "Bar"},
      // Elsewhere the arrows belong to the control.
      {"Check", vk::Down, "Check"},  {"List", vk::Up, "List"},     {"Bar", vk::Left, "Bar"},
      // Options: through the options of their own container only.
      {"Opt1", vk::Down, "Opt2"},    {"Opt2", vk::Down, "Opt1"},   {"Opt3", vk::Down, "Opt3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " key " + std::to_string(c.key));
    TestForm t;
    t.Show();
    // ASSERT stops the case if the start control cannot take the focus, since the key result would
    // mean nothing.
    ASSERT_TRUE(t.ui.SetFocus(t.Named(c.start)));
    t.Key(c.key);
    EXPECT_EQ(t.Focus(), c.focus);
  }
}

// --- keys ----------------------------------------------------------------------------------------

TEST(UiKeys, EnterEscapeAndSpacePressTheRightControl) {
  struct Case {
    const char* what;
    const char* focus;
    int key;
    std::function<void(TestForm&)> setup;
    const char* log;
  };
  // Enter presses the focused button when a button has the focus, and otherwise the default
  // button. A disabled, hidden or missing default button means nothing is pressed. Escape always
  // goes to the cancel button.
  const std::vector<Case> cases = {
      {"Enter on the default button", "OK", vk::Return, nullptr, "OK;"},
      {"Enter on another button presses it", "Cancel", vk::Return, nullptr, "Cancel;"},
      {"Enter on a check box", "Check", vk::Return, nullptr, "OK;"},
      {"Enter in a list", "List", vk::Return, nullptr, "OK;"},
      {"Enter with no focus", "", vk::Return, nullptr, "OK;"},
      {"Enter, default button disabled", "Check", vk::Return, [](TestForm& t) { t.ok->enabled = false; }, ""},
      {"Enter, default button hidden", "Check", vk::Return, [](TestForm& t) { t.ok->visible = false; }, ""},
      {"Enter, no default button", "Check", vk::Return, [](TestForm& t) { t.form.defaultButton = nullptr; }, ""},
      {"Escape on a check box", "Check", vk::Escape, nullptr, "Cancel;"},
      {"Escape on the default button", "OK", vk::Escape, nullptr, "Cancel;"},
      {"Escape, no cancel button", "OK", vk::Escape, [](TestForm& t) { t.form.cancelButton = nullptr; }, ""},
      {"Space on a button", "Cancel", vk::Space, nullptr, "Cancel;"},
      {"Space on the default button", "OK", vk::Space, nullptr, "OK;"},
      {"Space on a check box", "Check", vk::Space, nullptr, "check=1;"},
      {"Space on a checked box", "Check", vk::Space, [](TestForm& t) { t.check->value = 1; }, "check=0;"},
      {"Space on an option", "Opt2", vk::Space, nullptr, "Opt2;"},
      {"Space in a list", "List", vk::Space, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm t;
    if (c.setup) c.setup(t);
    t.Show();
    // An empty `focus` leaves the form with no focus, to test Enter with nothing focused.
    if (*c.focus) {
      ASSERT_TRUE(t.ui.SetFocus(t.Named(c.focus)));
    }
    t.Key(c.key);
    EXPECT_EQ(t.log, c.log);
  }
}

TEST(UiKeys, ListKeysMoveTheSelection) {
  struct Case {
    int start;
    int key;
    int index;
    const char* log;
  };
  // The selection clamps at both ends: Down on the last row (2) and Up on row 0 change nothing and
  // log nothing. End from no selection (-1) jumps to the last row.
  const Case cases[] = {
      {-1, vk::Down, 0, "list=0;"}, {0, vk::Down, 1, "list=1;"}, {2, vk::Down, 2, ""},
      {2, vk::Up, 1, "list=1;"},    {0, vk::Up, 0, ""},          {1, vk::Home, 0, "list=0;"},
      {0, vk::End, 2, "list=2;"},   {-1, vk::End, 2, "list=2;"},  {2, vk::End, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(c.key));
    TestForm t;
    // Setting the field directly before Show raises no Click, so the log holds only what the key
    // caused.
    t.list->listIndex = c.start;
    t.Show();
    t.ui.SetFocus(t.list);
    t.Key(c.key);
    EXPECT_EQ(t.list->listIndex, c.index);
    EXPECT_EQ(t.log, c.log);
  }
  // An empty list ignores the keys.
  TestForm t;
  // With no rows, every key leaves the index at -1 and raises nothing.
  t.list->ClearItems();
  t.Show();
  t.ui.SetFocus(t.list);
  for (int key : {vk::Down, vk::Up, vk::Home, vk::End}) t.Key(key);
  EXPECT_EQ(t.list->listIndex, -1);
  EXPECT_EQ(t.log, "");
}

TEST(UiKeys, LeftAndRightMoveAFocusedScrollBarBySmallChangeClamped) {
  struct Case {
    int start;
    int key;
    int value;
    const char* log;
  };
  // min 0, max 10, small change 3
  const Case cases[] = {
      {5, vk::Left, 2, "bar=2;"}, {5, vk::Right, 8, "bar=8;"}, {2, vk::Left, 0, "bar=0;"},
      {9, vk::Right, 10, "bar=10;"}, {0, vk::Left, 0, ""},      {10, vk::Right, 10, ""},
      {5, vk::Up, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(c.key));
    TestForm t;
    t.bar->value = c.start;
    t.Show();
    t.ui.SetFocus(t.bar);
    t.Key(c.key);
    EXPECT_EQ(t.bar->value, c.value);
    EXPECT_EQ(t.log, c.log);
    EXPECT_EQ(t.Focus(), "Bar");
  }
}

// A form with keyPreview sees every key first; the focused control sees it next; the toolkit's
// own handling comes last.
TEST(UiKeys, KeyPreviewSeesTheKeyBeforeTheFocusedControl) {
  struct Case {
    bool preview;
    T type;
    const char* log;
  };
  // On KeyDown the toolkit's own handling comes last, so Return on Cancel ends with "Cancel;".
  // KeyUp presses nothing.
  const Case cases[] = {
      {true, T::KeyDown, "form down;Cancel down;Cancel;"},
      {false, T::KeyDown, "Cancel down;Cancel;"},
      {true, T::KeyUp, "form up;Cancel up;"},
      {false, T::KeyUp, "Cancel up;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.preview ? "preview " : "no preview ") + (c.type == T::KeyDown ? "down" : "up"));
    TestForm t;
    t.form.keyPreview = c.preview;
    t.form.KeyDown = [&t](int, bool) { t.log += "form down;"; };
    t.form.KeyUp = [&t](int, bool) { t.log += "form up;"; };
    t.cancel->KeyDown = [&t](int, bool) { t.log += "Cancel down;"; };
    t.cancel->KeyUp = [&t](int, bool) { t.log += "Cancel up;"; };
    t.Show();
    t.ui.SetFocus(t.cancel);
    // Pushes a single event rather than calling Key, so each case checks only one of KeyDown or
    // KeyUp.
    t.Push(c.type, vk::Return);
    t.ui.DoEvents();
    EXPECT_EQ(t.log, c.log);
  }
}

// --- values --------------------------------------------------------------------------------------

TEST(UiKeys, ATextBoxTakesDigitsTypesOverItsMarkedTextAndPassesTheArrowsOn) {
  // A number box of three digits showing "45", a button after it, and the button pressed by Enter.
  TestForm t;
  t.Show();
  // The box is made after Show, with tab index 10, the highest on the form, so it comes last in
  // the tab order.
  auto* box = TestForm::Place(t.form.Make<TextBox>("Box"), 220, 10, 60, 22, 10);
  box->digitsOnly = true;
  box->maxLength = 3;
  box->text = "45";
  int changes = 0;
  box->Change = [&] { ++changes; };
  ASSERT_TRUE(t.ui.SetFocus(box));
  // Taking the focus marks the whole text, which the next digit then replaces.
  EXPECT_TRUE(box->marked);
  t.ui.Present();
  // A reference to the live frame, so it follows later presents. `before` is a copy to compare
  // against.
  const Surface& shown = t.backend.Frame(kMainWindow);
  Surface before = shown;

  t.Key('7');  // replaces the marked "45"
  EXPECT_EQ(box->text, "7");
  EXPECT_FALSE(box->marked);
  t.ui.Present();
  EXPECT_FALSE(shown == before);  // the new text is on the screen
  // Numpad0 + 8 is the keypad's 8. Then 'A' and Space are refused, '9' fits, and '1' would be a
  // fourth digit, so it is dropped; Change ran three times, for 7, 8 and 9.
  t.Key(vk::Numpad0 + 8);         // the keypad's digits type too
  t.Key('A');                     // not a digit
  t.Key(vk::Space);
  t.Key('9');
  t.Key('1');  // a fourth digit does not fit
  EXPECT_EQ(box->text, "789");
  EXPECT_EQ(changes, 3);
  t.Key(vk::Back);
  EXPECT_EQ(box->text, "78");
  EXPECT_EQ(t.log, "");
  t.Key(vk::Return);  // Enter in the box presses the default button
  EXPECT_EQ(t.log, "OK;");
  EXPECT_EQ(t.Focus(), "Box");

  // Up goes back in the tab order, Right on (wrapping round); coming back marks the text again,
  // and Backspace then clears it all.
  t.Key(vk::Up);
  // Off is disabled, Hidden is hidden and PBtn's panel is hidden, so the control before the box is
  // Bar.
  EXPECT_EQ(t.Focus(), "Bar");
  t.Key(vk::Tab);
  EXPECT_EQ(t.Focus(), "Box");
  EXPECT_TRUE(box->marked);
  t.Key(vk::Right);
  // Right from the last control wraps round to OK; Left from OK then wraps back to the box.
  EXPECT_EQ(t.Focus(), "OK");
  t.Key(vk::Left);
  EXPECT_EQ(t.Focus(), "Box");
  // This Backspace lands on marked text, so it clears all of it instead of taking one character.
  t.Key(vk::Back);
  EXPECT_EQ(box->text, "");
  t.Key(vk::Back);  // nothing left to take
  EXPECT_EQ(box->text, "");

  // A press on the box gives it the focus.
  t.ui.SetFocus(t.ok);
  // (230,20) falls inside the box's 220..280 by 10..32.
  t.Mouse(T::MouseDown, 230, 20);
  t.Mouse(T::MouseUp, 230, 20);
  EXPECT_EQ(t.Focus(), "Box");
}

TEST(UiValues, SettingAValueRaisesItsHandlerOnceAndOnlyWhenItChanges) {
  TestForm t;
  t.Show();
  struct Step {
    const char* what;
    std::function<void()> set;
    const char* log;
  };
  // Only a change of value raises the handler. Any non-zero check value counts as on, so 1 to 5 is
  // no change. Turning an option off raises nothing. A list index out of range clears to -1. Bar
  // values clamp, so 50 after 99 stays 10.
  const std::vector<Step> steps = {
      {"check on", [&] { t.check->SetValue(1); }, "check=1;"},
      {"check on again", [&] { t.check->SetValue(1); }, ""},
      {"check any non-zero is on", [&] { t.check->SetValue(5); }, ""},
      {"check off", [&] { t.check->SetValue(0); }, "check=0;"},
      {"option on", [&] { t.opt1->SetValue(true); }, "Opt1;"},
      {"option on again", [&] { t.opt1->SetValue(true); }, ""},
      {"another option on", [&] { t.opt2->SetValue(true); }, "Opt2;"},
      {"option off", [&] { t.opt2->SetValue(false); }, ""},
      {"list index", [&] { t.list->SetListIndex(2); }, "list=2;"},
      {"list index again", [&] { t.list->SetListIndex(2); }, ""},
      {"list index out of range clears it", [&] { t.list->SetListIndex(7); }, "list=-1;"},
      {"list index -1 again", [&] { t.list->SetListIndex(-1); }, ""},
      {"bar value", [&] { t.bar->SetValue(8); }, "bar=8;"},
      {"bar value again", [&] { t.bar->SetValue(8); }, ""},
      {"bar value over max", [&] { t.bar->SetValue(99); }, "bar=10;"},
      {"bar value clamped to the same", [&] { t.bar->SetValue(50); }, ""},
      {"bar value under min", [&] { t.bar->SetValue(-4); }, "bar=0;"},
  };
  // The log is cleared before every step, but the values carry over from step to step.
  for (const Step& s : steps) {
    t.log.clear();
    s.set();
    EXPECT_EQ(t.log, s.log) << s.what;
  }
  EXPECT_EQ(t.bar->value, 0);
  EXPECT_EQ(t.list->listIndex, -1);
}

TEST(UiValues, SelectingAnOptionClearsTheOthersOfItsContainerOnly) {
  struct Way {
    const char* what;
    std::function<void(TestForm&, OptionButton*)> select;
  };
  // The same outcome must follow from each of these three ways of selecting an option.
  const Way ways[] = {
      {"SetValue", [](TestForm&, OptionButton* o) { o->SetValue(true); }},
      {"click",
       [](TestForm& t, OptionButton* o) {
         int x, y;
         // FormPosition gives the option's place in form coordinates; for Opt1 inside the frame
         // that is (20,100). The click lands 5 pixels in.
         o->FormPosition(x, y);
         t.Mouse(T::MouseDown, x + 5, y + 5);
         t.Mouse(T::MouseUp, x + 5, y + 5);
       }},
      {"Space",
       [](TestForm& t, OptionButton* o) {
         t.ui.SetFocus(o);
         t.Key(vk::Space);
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    TestForm t;
    t.Show();
    // Set directly, so it logs nothing; Opt3 sits in a different container from Opt1 and Opt2.
    t.opt3->value = true;
    w.select(t, t.opt1);
    EXPECT_TRUE(t.opt1->value);
    EXPECT_FALSE(t.opt2->value);
    EXPECT_TRUE(t.opt3->value) << "another container keeps its option";
    w.select(t, t.opt2);
    EXPECT_FALSE(t.opt1->value);
    EXPECT_TRUE(t.opt2->value);
    EXPECT_TRUE(t.opt3->value);
    // Opt2's selection clears Opt1 without raising Opt1's Click, so only the two selections appear
    // in the log.
    EXPECT_EQ(t.log, "Opt1;Opt2;");
  }
}

// --- mouse ---------------------------------------------------------------------------------------

TEST(UiMouse, APressAndReleaseOnAControlClicksIt) {
  struct Case {
    const char* what;
    std::function<void(TestForm&)> setup;
    int downX, downY, upX, upY, button;
    const char* log;
    const char* focus;
  };
  // A click needs a left-button press and release on the same control. The press alone moves the
  // focus, even when the release is elsewhere. A press on empty form area at (300,50) focuses
  // nothing, and a release there presses nothing.
  const std::vector<Case> cases = {
      {"button", nullptr, 50, 20, 52, 22, 1, "OK;", "OK"},
      {"release outside the button", nullptr, 50, 20, 300, 50, 1, "", "OK"},
      {"press outside, release on the button", nullptr, 300, 50, 50, 20, 1, "", ""},
      {"right button", nullptr, 50, 20, 50, 20, 2, "", "OK"},
      {"disabled button", nullptr, 50, 210, 50, 210, 1, "", ""},
      {"button in a disabled frame", [](TestForm& t) { t.frame->enabled = false; }, 25, 105, 25, 105, 1, "", ""},
      {"where a hidden panel's button is", nullptr, 240, 200, 240, 200, 1, "", ""},
      {"button in a shown panel", [](TestForm& t) { t.panel->visible = true; }, 240, 200, 240, 200, 1, "PBtn;", "PBtn"},
      {"check box", nullptr, 20, 60, 20, 60, 1, "check=1;", "Check"},
      {"option", nullptr, 25, 130, 25, 130, 1, "Opt2;", "Opt2"},
      {"scroll bar left arrow", nullptr, 12, 178, 12, 178, 1, "bar=2;", "Bar"},
      {"scroll bar right arrow", nullptr, 205, 178, 205, 178, 1, "bar=8;", "Bar"},
      {"scroll bar track right of the thumb", nullptr, 180, 178, 180, 178, 1, "bar=9;", "Bar"},
      {"scroll bar track left of the thumb", nullptr, 30, 178, 30, 178, 1, "bar=1;", "Bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm t;
    if (c.setup) c.setup(t);
    t.Show();
    t.Mouse(T::MouseDown, c.downX, c.downY, c.button);
    t.Mouse(T::MouseUp, c.upX, c.upY, c.button);
    EXPECT_EQ(t.log, c.log);
    EXPECT_EQ(t.Focus(), c.focus);
  }
}

TEST(UiMouse, TwoQuickClicksOnOneControlAreADoubleClick) {
  struct Case {
    const char* what;
    uint32_t gap;
    int secondX, secondY;
    int doubles;
  } cases[] = {{"quick, same row", 200, 200, 120, 1}, {"too slow", 800, 200, 120, 0}, {"another control", 200, 50, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm t;
    int doubles = 0;
    t.list->DblClick = [&] { ++doubles; };
    t.Show();
    t.Mouse(T::MouseDown, 200, 120);
    t.Mouse(T::MouseUp, 200, 120);
    // The virtual clock is moved forward between the clicks instead of the test sleeping.
    t.backend.AdvanceClock(c.gap);
    t.Mouse(T::MouseDown, c.secondX, c.secondY);
    t.Mouse(T::MouseUp, c.secondX, c.secondY);
    EXPECT_EQ(doubles, c.doubles);
  }
}

TEST(UiMouse, AButtonShowsPushedWhileTheMouseHoldsItInside) {
  TestForm t;
  t.Show();
  t.Mouse(T::MouseDown, 50, 20);
  // `pressed` follows whether the held pointer is inside the button. (150,150) is outside OK, and
  // (60,25) is back in.
  EXPECT_TRUE(t.ok->pressed);
  t.Mouse(T::MouseMove, 150, 150);
  EXPECT_FALSE(t.ok->pressed);
  t.Mouse(T::MouseMove, 60, 25);
  EXPECT_TRUE(t.ok->pressed);
  t.Mouse(T::MouseUp, 60, 25);
  EXPECT_FALSE(t.ok->pressed);
  EXPECT_EQ(t.log, "OK;");
}

TEST(UiMouse, APressOnAListRowSelectsIt) {
  TestForm t;
  t.Show();
  int rowHeight = t.list->RowHeight(t.ui);
  ASSERT_GT(rowHeight, 0);
  int x = t.list->left + 10;
  // Row n runs from top + 2 + n * rowHeight, so this is the middle of row 1.
  int y = t.list->top + 2 + rowHeight + rowHeight / 2;  // the second row
  t.Mouse(T::MouseDown, x, y);
  // The list selects on the press, not on the release.
  EXPECT_EQ(t.log, "list=1;");
  t.Mouse(T::MouseUp, x, y);
  EXPECT_EQ(t.log, "list=1;") << "the release adds nothing";
  EXPECT_EQ(t.Focus(), "List");
}

// --- windows -------------------------------------------------------------------------------------

TEST(UiWindows, WhileAModalDialogIsOpenOnlyItGetsInput) {
  TestForm t;
  t.Show();
  // The dialog runs on window 1.
  Form dialog("D", 1);
  auto* yes = TestForm::Place(dialog.Make<CommandButton>("Yes"), 10, 10, 80, 25, 0);
  auto* no = TestForm::Place(dialog.Make<CommandButton>("No"), 100, 10, 80, 25, 1);
  dialog.defaultButton = yes;
  dialog.cancelButton = no;
  yes->Click = [&] { t.log += "Yes;"; };
  no->Click = [&] {
    t.log += "No;";
    dialog.modalDone = true;
  };
  // Input for the main window while the dialog is on top, then the dialog's own Escape.
  t.Push(T::KeyDown, vk::Return, false, kMainWindow);
  InputEvent click;
  click.type = T::MouseDown;
  click.x = 50;
  click.y = 20;
  t.backend.Push(click);
  click.type = T::MouseUp;
  t.backend.Push(click);
  t.Push(T::KeyDown, vk::Escape, false, 1);
  WindowSpec desc;
  desc.title = "D";
  desc.width = 200;
  desc.height = 60;
  try {
    t.ui.RunModal(dialog, desc);
  } catch (const SimStop& stop) {
    FAIL() << "the dialog never ended: " << stop.reason;
  }
  EXPECT_EQ(t.log, "No;");
  EXPECT_FALSE(t.backend.WindowOpen(1));
  EXPECT_EQ(t.ui.ActiveForm(), &t.form);
  // The main window takes input again.
  t.Key(vk::Return);
  EXPECT_EQ(t.log, "No;OK;");
}

TEST(UiWindows, TheCloseBoxClosesUnlessQueryUnloadKeepsTheWindow) {
  struct Case {
    const char* what;
    std::function<bool()> query;
    bool open;
  };
  // A QueryUnload that returns true keeps the window open; false, or no handler at all, lets the
  // close box close it and hands activity back to the main form.
  const std::vector<Case> cases = {
      {"no handler", nullptr, false},
      {"handler keeps it", [] { return true; }, true},
      {"handler lets it close", [] { return false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm t;
    t.Show();
    Form dialog("D", 1);
    dialog.QueryUnload = c.query;
    WindowSpec desc;
    desc.width = 100;
    desc.height = 50;
    t.ui.Show(dialog, desc);
    ASSERT_EQ(t.ui.ActiveForm(), &dialog);
    InputEvent close;
    close.type = T::Close;
    close.window = 1;
    t.backend.Push(close);
    t.ui.DoEvents();
    EXPECT_EQ(t.backend.WindowOpen(1), c.open);
    EXPECT_EQ(t.ui.ActiveForm(), c.open ? &dialog : &t.form);
  }
}

// --- timers --------------------------------------------------------------------------------------

TEST(UiTimers, ATimerTicksOnlyWhileEnabledAndAtItsInterval) {
  HeadlessBackend backend;
  Ui ui(backend);
  int ticks = 0;
  // A new timer starts disabled. FindTimer looks up a timer by its name and returns null for an
  // unknown name.
  WindowTimer& timer = ui.AddTimer("T", 100, [&] { ++ticks; });
  EXPECT_EQ(ui.FindTimer("T"), &timer);
  EXPECT_EQ(ui.FindTimer("U"), nullptr);

  backend.AdvanceClock(500);
  ui.DoEvents();
  EXPECT_EQ(ticks, 0) << "a new timer is off";
  // NextTimerDue returns the earliest due time of the enabled timers, or the given limit when none
  // is due sooner.
  EXPECT_EQ(ui.NextTimerDue(9999), 9999u);

  // Enabled at clock 500 with interval 100, so it is first due at 600.
  ui.EnableTimer(timer, true);  // at 500
  EXPECT_EQ(ui.NextTimerDue(9999), 600u);
  backend.AdvanceClock(99);
  ui.DoEvents();
  EXPECT_EQ(ticks, 0);
  backend.AdvanceClock(1);
  ui.DoEvents();
  EXPECT_EQ(ticks, 1);
  ui.DoEvents();
  EXPECT_EQ(ticks, 1) << "once per interval";

  // A pumping wait sleeps exactly until the tick.
  backend.WaitEvent(ui.NextTimerDue(backend.Now() + 1000));
  EXPECT_EQ(backend.Now(), 700u);
  ui.DoEvents();
  EXPECT_EQ(ticks, 2);

  // A late pump ticks once, not once per missed interval, and the interval starts again.
  backend.AdvanceClock(250);
  ui.DoEvents();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(ui.NextTimerDue(99999), 1050u);

  ui.EnableTimer(timer, false);
  backend.AdvanceClock(1000);
  ui.DoEvents();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(ui.NextTimerDue(backend.Now() + 5), backend.Now() + 5);

  // Enabling again starts a fresh interval.
  ui.EnableTimer(timer, true);
  // Enabling again counts a full interval from now, not from the old schedule.
  EXPECT_EQ(ui.NextTimerDue(99999), backend.Now() + 100);
}

TEST(UiTimers, AnIntervalOfZeroSwitchesATimerOff) {
  HeadlessBackend backend;
  Ui ui(backend);
  int ticks = 0;
  WindowTimer& timer = ui.AddTimer("Z", 0, [&] { ++ticks; });
  ui.EnableTimer(timer, true);
  backend.AdvanceClock(50);
  ui.DoEvents();
  EXPECT_EQ(ticks, 0);
  // An enabled timer with interval 0 never ticks, and its due time does not wake a wait early.
  EXPECT_EQ(ui.NextTimerDue(backend.Now() + 40), backend.Now() + 40) << "no busy wake-ups";
}

TEST(UiTimers, TimersOfDifferentIntervalsTickAtTheirOwnTimesOnTheVirtualClock) {
  HeadlessBackend backend;
  Ui ui(backend);
  std::string log;
  WindowTimer& a = ui.AddTimer("A", 30, [&] { log += "A@" + std::to_string(backend.Now()) + ";"; });
  WindowTimer& b = ui.AddTimer("B", 70, [&] { log += "B@" + std::to_string(backend.Now()) + ";"; });
  ui.EnableTimer(a, true);
  ui.EnableTimer(b, true);
  // Each turn sleeps until the next tick and then pumps. At 210 both timers are due, and A is
  // logged before B, the order in which they were added.
  while (backend.Now() < 210) {
    backend.WaitEvent(ui.NextTimerDue(backend.Now() + 1000));
    ui.DoEvents();
  }
  EXPECT_EQ(log, "A@30;A@60;B@70;A@90;A@120;B@140;A@150;A@180;A@210;B@210;");
}

// --- painting ------------------------------------------------------------------------------------

TEST(UiPaint, HiddenControlsAreNotPaintedAndPanelChildrenAreClippedToThePanel) {
  // The panel covers 20..80 by 20..60. The block sits at panel (40,10), so it reaches form x
  // 60..110 and is clipped at x 80. The hidden box covers 120..160 by 20..60.
  const Pixel blue = Rgb(0, 0, 255), green = Rgb(0, 255, 0), red = Rgb(255, 0, 0), yellow = Rgb(255, 255, 0);
  HeadlessBackend backend;
  Ui ui(backend);
  Form form("F", kMainWindow);
  form.backColor = blue;
  auto* panel = form.Make<PictureBox>("Panel");
  panel->left = 20;
  panel->top = 20;
  panel->backColor = green;
  panel->SetSize(60, 40);
  auto* block = panel->Make<Shape>("Block");  // reaches 30 pixels past the panel's right edge
  block->left = 40;
  block->top = 10;
  block->width = 50;
  block->height = 20;
  block->filled = true;
  block->fillColor = red;
  block->borderColor = red;
  auto* hiddenBox = form.Make<PictureBox>("Hidden");
  hiddenBox->left = 120;
  hiddenBox->top = 20;
  hiddenBox->backColor = yellow;
  hiddenBox->SetSize(40, 40);
  hiddenBox->visible = false;

  WindowSpec desc;
  desc.width = 200;
  desc.height = 100;
  ui.Show(form, desc);
  const Surface& frame = backend.Frame(kMainWindow);
  ASSERT_EQ(frame.Width(), 200);
  EXPECT_EQ(frame.Get(25, 25), green);
  EXPECT_EQ(frame.Get(65, 35), red) << "the child inside the panel";
  EXPECT_EQ(frame.Get(79, 35), red);
  EXPECT_EQ(frame.Get(80, 35), blue) << "the child is cut at the panel's edge";
  EXPECT_EQ(frame.Get(100, 35), blue);
  EXPECT_EQ(frame.Get(140, 40), blue) << "a hidden box is not painted";

  hiddenBox->visible = true;
  block->visible = false;
  // DoEvents alone puts the change on the screen without an explicit Present: the yellow box
  // appears, and the panel shows through where the block was.
  ui.DoEvents();
  EXPECT_EQ(backend.Frame(kMainWindow).Get(140, 40), yellow);
  EXPECT_EQ(backend.Frame(kMainWindow).Get(65, 35), green);
}

// A present composes again only what changed; every kind of change still reaches the screen.
TEST(UiPaint, EveryKindOfChangeReachesTheScreenAndNothingElseIsPresented) {
  TestForm t;
  WindowSpec desc;
  desc.width = 340;
  desc.height = 230;
  t.ui.Show(t.form, desc);
  // Added after Show, so the present must pick up controls created later.
  auto* box = t.form.Make<PictureBox>("Box");
  box->left = 250;
  box->top = 10;
  box->SetSize(40, 40);
  auto* mark = t.form.Make<Shape>("Mark");
  mark->left = 300;
  mark->top = 10;
  mark->width = 10;
  mark->height = 10;
  mark->filled = true;
  mark->fillColor = Rgb(255, 0, 0);
  t.ui.Present();
  // The live frame; each change below compares it with a copy taken just before.
  const Surface& shown = t.backend.Frame(kMainWindow);
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"pixels drawn through a row", [&] { box->image.Row(5)[5] = Rgb(1, 2, 3); }},
      {"pixels drawn by a primitive", [&] { box->image.FillRect(20, 20, 5, 5, Rgb(4, 5, 6)); }},
      {"a shape moved", [&] { mark->left = 320; }},
      {"a shape's colour", [&] { mark->fillColor = Rgb(0, 0, 255); }},
      {"a list's selection", [&] { t.list->listIndex = 1; }},
      {"a caption", [&] { t.check->caption = "Changed"; }},
      {"the focus", [&] { t.ui.SetFocus(t.cancel); }},
  };
  for (const Change& c : changes) {
    Surface before = shown;
    c.make();
    t.ui.Present();
    EXPECT_FALSE(shown == before) << c.what;
    // Presenting again with nothing changed leaves the picture as it is.
    Surface after = shown;
    t.ui.Present();
    EXPECT_TRUE(shown == after) << c.what;
  }
}

// --- tooltips ------------------------------------------------------------------------------------

TEST(UiToolTip, ShowsAfterTheRestAndGoesWithAPressOrAMove) {
  TestForm t;
  t.ok->toolTip = "press me";
  t.Show();
  // (20,20) rests on OK. The tip does not appear at once; it waits for the delay.
  t.Mouse(T::MouseMove, 20, 20);
  EXPECT_EQ(t.ui.ShownToolTip(), "");
  // The wait of a pumping loop ends when the tip is due.
  EXPECT_EQ(t.ui.NextTimerDue(t.backend.Now() + 5000), t.backend.Now() + Ui::kToolTipDelayMs);
  t.backend.AdvanceClock(Ui::kToolTipDelayMs);
  t.ui.DoEvents();
  EXPECT_EQ(t.ui.ShownToolTip(), "press me");
  // The box is on the screen below the pointer.
  EXPECT_EQ(t.backend.Frame().Get(22, 41), Rgb(255, 255, 225));

  t.Mouse(T::MouseDown, 20, 20);
  t.Mouse(T::MouseUp, 20, 20);
  // Even twice the delay later, the tip stays away after a press until the pointer moves again.
  t.backend.AdvanceClock(Ui::kToolTipDelayMs * 2);
  t.ui.DoEvents();
  EXPECT_EQ(t.ui.ShownToolTip(), "") << "a press puts it away until the pointer moves";

  // Resting on a control without a tip shows nothing; a key press also puts a tip away.
  t.Mouse(T::MouseMove, 120, 20);
  t.backend.AdvanceClock(Ui::kToolTipDelayMs);
  t.ui.DoEvents();
  EXPECT_EQ(t.ui.ShownToolTip(), "");
  t.Mouse(T::MouseMove, 21, 21);
  t.backend.AdvanceClock(Ui::kToolTipDelayMs);
  t.ui.DoEvents();
  EXPECT_EQ(t.ui.ShownToolTip(), "press me");
  // Tab, a key press, puts the shown tip away.
  t.Key(vk::Tab);
  EXPECT_EQ(t.ui.ShownToolTip(), "");
  // A tip taken away from its control vanishes at once.
  t.Mouse(T::MouseMove, 22, 22);
  t.backend.AdvanceClock(Ui::kToolTipDelayMs);
  t.ui.DoEvents();
  // Clearing the text of a shown tip hides it at the next pump.
  t.ok->toolTip.clear();
  t.ui.DoEvents();
  EXPECT_EQ(t.ui.ShownToolTip(), "");
}

}  // namespace
}  // namespace orun::test
