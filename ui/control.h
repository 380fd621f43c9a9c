#pragma once
// The controls of the game's windows: a small retained form runtime. Controls keep the names the
// game gives them; what a control shows is painted from its fields whenever a frame is composed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/surface.h"

namespace orun {

class Form;
class Ui;

// Folds everything a window shows into one number: when it is the same as at the last present,
// composing the window again would give the same picture.
class Signature {
 public:
  void Add(uint64_t v) {
    h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  void Add(const std::string& text) { Add(std::hash<std::string>{}(text) ^ text.size()); }
  void Add(const Surface* s) {
    Add(reinterpret_cast<uintptr_t>(s));
    if (s) Add(s->Version());
  }
  void Add(const void* p) { Add(reinterpret_cast<uintptr_t>(p)); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0x84222325CBF29CE4ull;
};

enum class ControlKind {
  PictureBox,
  PlayArea,
  CommandButton,
  Label,
  CheckBox,
  OptionButton,
  ListBox,
  HScrollBar,
  TextBox,
  Image,
  Shape,
  Frame,
  Form
};

constexpr Pixel kButtonFace = Rgb(192, 192, 192);
constexpr Pixel kShadowGrey = Rgb(128, 128, 128);

class Control {
 public:
  Control(ControlKind kind, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlKind kind;
  const std::string name;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  std::string caption;
  FontSpec font{9, false, false};
  Pixel foreColor = kBlack;
  Pixel backColor = kButtonFace;
  int tabIndex = 0;
  bool tabStop = true;
  // Shown in a small box by the pointer once it has rested on the control for a moment.
  std::string toolTip;

  // Events, raised by the runtime (and by setting a value, as the toolkit's rule is).
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(int vk, bool shift)> KeyDown;
  std::function<void(int vk, bool shift)> KeyUp;
  std::function<void(int button, int x, int y)> MouseDown;
  std::function<void(int button, int x, int y)> MouseMove;
  std::function<void(int button, int x, int y)> MouseUp;

  Control* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
  template <class T>
  T* Add(std::unique_ptr<T> child) {
    T* raw = child.get();
    child->parent_ = this;
    children_.push_back(std::move(child));
    return raw;
  }
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return Add(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Raises the control to the top of its siblings' z-order.
  void BringToFront();

  Form* OwnerForm();
  const Form* OwnerForm() const;
  bool Shown() const;        // visible, and every container too
  bool EnabledDeep() const;  // enabled, and every container too
  // Position of the control's top-left inside its form's client area.
  void FormPosition(int& x, int& y) const;
  bool Contains(int fx, int fy) const;  // form coordinates

  virtual bool Focusable() const { return false; }
  virtual void Paint(Surface& target, int x, int y, Ui& ui);
  // Adds every field that Paint reads, of this control and of its children.
  virtual void Sign(Signature& s) const;

 protected:
  void PaintChildren(Surface& target, int x, int y, Ui& ui);

 private:
  Control* parent_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
};

// A picture box with a persistent bitmap and a text cursor for printing into it.
class PictureBox : public Control {
 public:
  explicit PictureBox(std::string controlName, ControlKind controlKind = ControlKind::PictureBox)
      : Control(controlKind, std::move(controlName)) {
    tabStop = false;
  }
  Surface image;
  int currentX = 0;
  int currentY = 0;
  bool focusable = true;
  // Sets the size of the control and of its bitmap (the overlapping part is kept).
  void SetSize(int w, int h);
  void Print(Ui& ui, const std::string& utf8);
  bool Focusable() const override { return focusable; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

// The play area: what the player sees is a front buffer that a refresh fills from the bitmap;
// drawing straight onto the window goes into the front buffer only.
class PlayArea : public PictureBox {
 public:
  explicit PlayArea(std::string controlName) : PictureBox(std::move(controlName), ControlKind::PlayArea) {}
  Surface front;
  void Refresh() { front = image; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class CommandButton : public Control {
 public:
  explicit CommandButton(std::string controlName) : Control(ControlKind::CommandButton, std::move(controlName)) {}
  const Surface* face = nullptr;          // graphical face, drawn centred
  const Surface* disabledFace = nullptr;
  bool pressed = false;  // shown pushed in (mouse held on it)
  // Drawn with the default button's frame: the button Return presses. That is the focused button
  // while a button has the focus, else the form's default button.
  bool ShownAsDefault() const;
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class Label : public Control {
 public:
  explicit Label(std::string controlName) : Control(ControlKind::Label, std::move(controlName)) { tabStop = false; }
  bool transparent = true;
  enum class Align { Left, Centre, Right } align = Align::Left;
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string controlName) : Control(ControlKind::CheckBox, std::move(controlName)) {}
  int value = 0;
  bool transparent = true;
  void SetValue(int v);  // raises Click when it changes
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class OptionButton : public Control {
 public:
  explicit OptionButton(std::string controlName) : Control(ControlKind::OptionButton, std::move(controlName)) {}
  bool value = false;
  const Surface* face = nullptr;
  bool transparent = true;
  void SetValue(bool v);  // selecting clears the other options of the same container; raises Click
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class ListBox : public Control {
 public:
  explicit ListBox(std::string controlName) : Control(ControlKind::ListBox, std::move(controlName)) {
    backColor = kWhite;
  }
  std::vector<std::string> items;  // a tab separates the second column
  int columnX = 0;                 // where the second column starts, 0 for one column
  int listIndex = -1;
  int topIndex = 0;
  void SetListIndex(int index);  // raises Click when it changes
  void AddItem(std::string text) { items.push_back(std::move(text)); }
  void ClearItems();
  int RowHeight(Ui& ui) const;
  int VisibleRows(Ui& ui) const;
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class HScrollBar : public Control {
 public:
  explicit HScrollBar(std::string controlName) : Control(ControlKind::HScrollBar, std::move(controlName)) {}
  int min = 0, max = 100, value = 0, smallChange = 1, largeChange = 10;
  std::function<void()> Change;
  void SetValue(int v);  // clamped; raises Change when it changes
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

// A one-line entry box. Typing goes to the end of the text; Backspace takes the last character
// back. When the box takes the focus its whole text is marked, and the first character typed
// replaces it, so a value shown in the box is typed over without clearing it first.
class TextBox : public Control {
 public:
  explicit TextBox(std::string controlName) : Control(ControlKind::TextBox, std::move(controlName)) {
    backColor = kWhite;
  }
  std::string text;
  size_t maxLength = 0;     // in characters; 0 for no limit
  bool digitsOnly = false;  // only 0-9 are taken
  bool marked = false;      // the whole text is marked: typing replaces it
  std::function<void()> Change;
  void SetText(std::string value);  // raises Change when it changes
  // Typing: a character at the end (or in place of the marked text); false when it is refused.
  bool Type(char32_t c);
  void Backspace();
  bool Focusable() const override { return true; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class Image : public Control {
 public:
  explicit Image(std::string controlName) : Control(ControlKind::Image, std::move(controlName)) { tabStop = false; }
  const Surface* picture = nullptr;
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class Shape : public Control {
 public:
  explicit Shape(std::string controlName) : Control(ControlKind::Shape, std::move(controlName)) { tabStop = false; }
  enum class Kind { Rectangle, Ellipse } shape = Kind::Rectangle;
  Pixel borderColor = kBlack;
  bool filled = false;
  Pixel fillColor = kBlack;
  PenMode pen = PenMode::Copy;  // Xor: drawn inverting what lies under it
  void Paint(Surface& target, int x, int y, Ui& ui) override;
  void Sign(Signature& s) const override;
};

class Frame : public Control {
 public:
  explicit Frame(std::string controlName) : Control(ControlKind::Frame, std::move(controlName)) { tabStop = false; }
  void Paint(Surface& target, int x, int y, Ui& ui) override;
};

}  // namespace orun
