/*
 * Implements the UI control tree: painting, focus and default-button display, value setters with
 * their events, and a signature of each control's state. Each control owns its children in paint
 * order; PaintChildren paints them at positions relative to the parent, so later children cover
 * earlier ones. Shown, EnabledDeep, OwnerForm and FormPosition walk the parent chain upward.
 * Setters fire Click or Change only when the value really changes. Sign feeds kind, geometry,
 * flags, texts and the child list into a Signature recursively, each subclass adding its own
 * fields after the base ones.
 */
#include "ui/control.h"

#include <algorithm>

#include "base/text_codec.h"
#include "ui/form.h"
#include "ui/ui_runtime.h"

namespace orun {

Control::Control(ControlKind k, std::string n) : kind(k), name(std::move(n)) {}

// Moves this control's owning pointer to the end of its parent's children, which PaintChildren
// paints last; a control with no parent, or not found there, stays where it is.
void Control::BringToFront() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  auto self = std::move(*it);
  siblings.erase(it);
  siblings.push_back(std::move(self));
}

// Walks to the root; the result is null when the root is not a Form, for instance for a control
// not placed on one.
Form* Control::OwnerForm() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return c->kind == ControlKind::Form ? static_cast<Form*>(c) : nullptr;
}

const Form* Control::OwnerForm() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  return c->kind == ControlKind::Form ? static_cast<const Form*>(c) : nullptr;
}

// A control shows only when it and each ancestor are visible; EnabledDeep applies the same rule to
// enabled.
bool Control::Shown() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible) return false;
  }
  return true;
}

bool Control::EnabledDeep() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled) return false;
  }
  return true;
}

// Sums left and top up the chain, stopping before the Form, so the result is relative to the
// form's area: a button at 10,5 inside a frame at 20,30 gives 30,35. On the Form itself it yields
// 0,0.
void Control::FormPosition(int& x, int& y) const {
  x = 0;
  y = 0;
  for (const Control* c = this; c && c->kind != ControlKind::Form; c = c->parent_) {
    x += c->left;
    y += c->top;
  }
}

// Hit test in form coordinates with right and bottom edges excluded: a control 10 wide at x 30
// holds 30 to 39.
bool Control::Contains(int fx, int fy) const {
  int x, y;
  FormPosition(x, y);
  return fx >= x && fy >= y && fx < x + width && fy < y + height;
}

void Control::Paint(Surface& target, int x, int y, Ui& ui) { PaintChildren(target, x, y, ui); }

void Control::PaintChildren(Surface& target, int x, int y, Ui& ui) {
  for (auto& child : children_) {
    if (!child->visible) continue;
    // Children are clipped to their container: paint them on a scratch copy of its area when they
    // reach outside it.
    bool inside = child->left >= 0 && child->top >= 0 && child->left + child->width <= width &&
                  child->top + child->height <= height;
    // Children of a Form are painted directly even when they reach outside; other containers cut
    // an overflowing child through a scratch copy of their whole area, one copy per such child.
    if (inside || kind == ControlKind::Form) {
      child->Paint(target, x + child->left, y + child->top, ui);
    } else {
      Surface scratch(width, height);
      scratch.BitBlt(0, 0, width, height, target, x, y);
      child->Paint(scratch, child->left, child->top, ui);
      target.BitBlt(x, y, width, height, scratch, 0, 0);
    }
  }
}

// --- helpers ------------------------------------------------------------------------------------

namespace {

// Empty text draws nothing, so callers may pass a blank caption.
void DrawCaption(Surface& target, Ui& ui, const FontSpec& font, const std::string& text, int x, int y, Pixel colour) {
  if (text.empty()) return;
  target.DrawText(x, y, ui.Fonts().Render(font, text), colour);
}

// Draws a two-pixel edge: raised has white top and left with a black outer and grey inner
// bottom-right; sunken has grey top and left with white bottom-right lines.
void Bevel(Surface& t, int x, int y, int w, int h, bool raised) {
  Pixel light = raised ? kWhite : kShadowGrey;
  Pixel dark = raised ? kShadowGrey : kWhite;
  t.Line(x, y, x + w - 2, y, light);
  t.Line(x, y, x, y + h - 2, light);
  t.Line(x, y + h - 1, x + w - 1, y + h - 1, raised ? kBlack : kWhite);
  t.Line(x + w - 1, y, x + w - 1, y + h - 1, raised ? kBlack : kWhite);
  t.Line(x + 1, y + h - 2, x + w - 2, y + h - 2, dark);
  t.Line(x + w - 2, y + 1, x + w - 2, y + h - 2, dark);
}

// A dotted outline: every second pixel along each edge is set to black.
void FocusRect(Surface& t, int x, int y, int w, int h) {
  for (int i = x; i < x + w; i += 2) {
    t.Set(i, y, kBlack);
    t.Set(i, y + h - 1, kBlack);
  }
  for (int j = y; j < y + h; j += 2) {
    t.Set(x, j, kBlack);
    t.Set(x + w - 1, j, kBlack);
  }
}

// True only when the control sits on a form whose focus points at it.
bool HasFocus(Control* c) {
  Form* f = c->OwnerForm();
  return f && f->focus == c;
}

}  // namespace

// --- picture boxes --------------------------------------------------------------------------------

void PictureBox::SetSize(int w, int h) {
  width = w;
  height = h;
  // The backing image is resized with the bounds, with backColor passed along, so Paint copies an
  // image of the control's own size.
  image.Resize(w, h, backColor);
}

// Draws at currentX, currentY, then moves to the start of the next line by the rendered text's
// height.
void PictureBox::Print(Ui& ui, const std::string& utf8) {
  TextBitmap text = ui.Fonts().Render(font, utf8);
  image.DrawText(currentX, currentY, text, foreColor);
  currentX = 0;
  currentY += text.height;
}

void PictureBox::Paint(Surface& target, int x, int y, Ui& ui) {
  target.BitBlt(x, y, width, height, image, 0, 0);
  PaintChildren(target, x, y, ui);
}

void PlayArea::Paint(Surface& target, int x, int y, Ui& ui) {
  target.BitBlt(x, y, width, height, front, 0, 0);
  PaintChildren(target, x, y, ui);
}

// --- buttons --------------------------------------------------------------------------------------

bool CommandButton::ShownAsDefault() const {
  // A shown, enabled button that has the focus is drawn as the default; otherwise the form's
  // defaultButton is. A focused button that is hidden or disabled does not take the role.
  const Form* form = OwnerForm();
  if (!form) return false;
  const Control* focus = form->focus;
  bool buttonFocused = focus && focus->kind == ControlKind::CommandButton && focus->Shown() && focus->EnabledDeep();
  return buttonFocused ? focus == this : form->defaultButton == this;
}

void CommandButton::Paint(Surface& t, int x, int y, Ui& ui) {
  bool isDefault = ShownAsDefault();
  bool on = EnabledDeep();
  // A disabled button uses disabledFace when it has one, else the normal face.
  const Surface* pic = on ? face : (disabledFace ? disabledFace : face);
  int shift = pressed ? 1 : 0;
  t.FillRect(x, y, width, height, backColor);
  if (pic && !pic->Empty()) {
    // The face is centred on the button and cut to it.
    int sx = (pic->Width() - width) / 2, sy = (pic->Height() - height) / 2;
    int dx = x, dy = y, w = width, h = height;
    if (sx < 0) { dx -= sx; w = pic->Width(); sx = 0; }
    if (sy < 0) { dy -= sy; h = pic->Height(); sy = 0; }
    // The face goes through a button-sized surface filled with backColor, with the one-pixel press
    // shift, and that whole rectangle is copied onto the target.
    Surface clip(width, height, backColor);
    clip.BitBlt(dx - x + shift, dy - y + shift, w, h, *pic, sx, sy);
    t.BitBlt(x, y, width, height, clip, 0, 0);
  }
  // The default button gets a black outer box with the edge one pixel inside; pressed, that inner
  // edge is a flat grey box.
  if (isDefault) {
    t.Box(x, y, x + width - 1, y + height - 1, kBlack);
    if (pressed) {
      t.Box(x + 1, y + 1, x + width - 2, y + height - 2, kShadowGrey);
    } else {
      Bevel(t, x + 1, y + 1, width - 2, height - 2, true);
    }
  } else {
    Bevel(t, x, y, width, height, !pressed);
  }
  if (!caption.empty()) {
    int tw = ui.Fonts().TextWidth(font, caption);
    int th = ui.Fonts().LineHeight(font);
    // Caption centred: width 75 and text 40 give cx = x + 17, plus one when pressed. Disabled text
    // is a white copy one pixel down-right under grey text.
    int cx = x + (width - tw) / 2 + shift, cy = y + (height - th) / 2 + shift;
    if (on) {
      DrawCaption(t, ui, font, caption, cx, cy, foreColor);
    } else {
      DrawCaption(t, ui, font, caption, cx + 1, cy + 1, kWhite);
      DrawCaption(t, ui, font, caption, cx, cy, kShadowGrey);
    }
  }
  if (HasFocus(this)) FocusRect(t, x + 4, y + 4, width - 8, height - 8);
}

// --- labels ---------------------------------------------------------------------------------------

void Label::Paint(Surface& t, int x, int y, Ui& ui) {
  if (!transparent) t.FillRect(x, y, width, height, backColor);
  if (caption.empty()) return;
  // A label wraps nothing: each line break starts a new row.
  int row = 0;
  size_t start = 0;
  int lh = ui.Fonts().LineHeight(font);
  // The <= lets a trailing line break make one empty last row. Each row is drawn through a
  // label-sized copy so text wider than the label does not reach past it; "Yes\nNo" gives rows at
  // y and y + lh.
  while (start <= caption.size()) {
    size_t end = caption.find('\n', start);
    std::string line = caption.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int tw = ui.Fonts().TextWidth(font, line);
    int lx = x;
    // With width 100 and text 30, centre puts the row at x + 35 and right at x + 70.
    if (align == Align::Centre) lx = x + (width - tw) / 2;
    if (align == Align::Right) lx = x + width - tw;
    Surface clip(width, height);
    clip.BitBlt(0, 0, width, height, t, x, y);
    clip.DrawText(lx - x, row * lh, ui.Fonts().Render(font, line), EnabledDeep() ? foreColor : kShadowGrey);
    t.BitBlt(x, y, width, height, clip, 0, 0);
    if (end == std::string::npos) break;
    start = end + 1;
    ++row;
  }
}

// --- check boxes and option buttons --------------------------------------------------------------

void CheckBox::SetValue(int v) {
  // Any non-zero value counts as checked; Click fires only when the stored value changes.
  v = v ? 1 : 0;
  if (v == value) return;
  value = v;
  if (Click) Click();
}

void CheckBox::Paint(Surface& t, int x, int y, Ui& ui) {
  if (!transparent) t.FillRect(x, y, width, height, backColor);
  // The 13-pixel box is centred on the height; the tick is two joined lines drawn three times, one
  // pixel lower each time.
  int by = y + (height - 13) / 2;
  t.FillRect(x, by, 13, 13, EnabledDeep() ? kWhite : kButtonFace);
  Bevel(t, x, by, 13, 13, false);
  if (value) {
    for (int i = 0; i < 3; ++i) {
      t.Line(x + 3, by + 5 + i, x + 5, by + 7 + i, kBlack);
      t.Line(x + 5, by + 7 + i, x + 9, by + 3 + i, kBlack);
    }
  }
  int th = ui.Fonts().LineHeight(font);
  DrawCaption(t, ui, font, caption, x + 17, y + (height - th) / 2, EnabledDeep() ? foreColor : kShadowGrey);
  if (HasFocus(this) && !caption.empty()) {
    FocusRect(t, x + 15, y + (height - th) / 2 - 1, ui.Fonts().TextWidth(font, caption) + 4, th + 2);
  }
}

// Turning one on clears the other option buttons with the same parent by writing their value
// directly, so their Click does not fire; Click fires only for the button turned on.
void OptionButton::SetValue(bool v) {
  if (v == value) return;
  value = v;
  if (v && Parent()) {
    for (auto& sibling : Parent()->Children()) {
      if (sibling.get() != this && sibling->kind == ControlKind::OptionButton) {
        static_cast<OptionButton*>(sibling.get())->value = false;
      }
    }
  }
  if (v && Click) Click();
}

void OptionButton::Paint(Surface& t, int x, int y, Ui& ui) {
  if (!transparent) t.FillRect(x, y, width, height, backColor);
  // With a face picture the option draws as a toggle button: raised when off, sunken when on,
  // caption centred on the face.
  if (face) {
    Surface clip(width, height, backColor);
    clip.BitBlt(0, 0, width, height, *face, (face->Width() - width) / 2, (face->Height() - height) / 2);
    t.BitBlt(x, y, width, height, clip, 0, 0);
    Bevel(t, x, y, width, height, !value);
    int tw = ui.Fonts().TextWidth(font, caption);
    int th = ui.Fonts().LineHeight(font);
    DrawCaption(t, ui, font, caption, x + (width - tw) / 2, y + (height - th) / 2, foreColor);
    if (HasFocus(this)) FocusRect(t, x + 3, y + 3, width - 6, height - 6);
    return;
  }
  int cy = y + height / 2;
  t.FilledCircle(x + 6, cy, 6, kShadowGrey, EnabledDeep() ? kWhite : kButtonFace);
  if (value) t.FilledCircle(x + 6, cy, 2, kBlack, kBlack);
  int th = ui.Fonts().LineHeight(font);
  DrawCaption(t, ui, font, caption, x + 17, y + (height - th) / 2, EnabledDeep() ? foreColor : kShadowGrey);
  if (HasFocus(this) && !caption.empty()) {
    FocusRect(t, x + 15, y + (height - th) / 2 - 1, ui.Fonts().TextWidth(font, caption) + 4, th + 2);
  }
}

// --- list boxes -----------------------------------------------------------------------------------

void ListBox::SetListIndex(int index) {
  // Indexes out of range become -1, no selection; Click fires only when the index changes.
  if (index < -1 || index >= static_cast<int>(items.size())) index = -1;
  if (index == listIndex) return;
  listIndex = index;
  if (Click) Click();
}

// Clearing resets the selection and scroll without firing Click.
void ListBox::ClearItems() {
  items.clear();
  listIndex = -1;
  topIndex = 0;
}

int ListBox::RowHeight(Ui& ui) const { return ui.Fonts().LineHeight(font); }

// Four pixels go to the sunken border, and at least one row is reported: height 84 with rows of 16
// gives 5.
int ListBox::VisibleRows(Ui& ui) const { return std::max(1, (height - 4) / std::max(1, RowHeight(ui))); }

void ListBox::Paint(Surface& t, int x, int y, Ui& ui) {
  Surface clip(width, height, backColor);
  int rh = RowHeight(ui);
  int rows = VisibleRows(ui);
  // Paint scrolls topIndex to keep the selection visible: with 5 rows, top 0 and selection 7, top
  // becomes 3; a selection above top becomes the top.
  if (listIndex >= 0) {
    if (listIndex < topIndex) topIndex = listIndex;
    if (listIndex >= topIndex + rows) topIndex = listIndex - rows + 1;
  }
  for (int r = 0; r < rows && topIndex + r < static_cast<int>(items.size()); ++r) {
    int i = topIndex + r;
    int ry = 2 + r * rh;
    bool selected = i == listIndex;
    Pixel ink = selected ? kWhite : foreColor;
    if (selected) clip.FillRect(2, ry, width - 4, rh, Rgb(0, 0, 128));
    const std::string& text = items[static_cast<size_t>(i)];
    // Text after the first tab is drawn as a second column, columnX past the left padding.
    size_t tab = text.find('\t');
    clip.DrawText(4, ry, ui.Fonts().Render(font, text.substr(0, tab)), ink);
    if (tab != std::string::npos) {
      clip.DrawText(4 + columnX, ry, ui.Fonts().Render(font, text.substr(tab + 1)), ink);
    }
    if (selected && HasFocus(this)) FocusRect(clip, 2, ry, width - 4, rh);
  }
  Bevel(clip, 0, 0, width, height, false);
  t.BitBlt(x, y, width, height, clip, 0, 0);
}

// --- scroll bars ----------------------------------------------------------------------------------

void HScrollBar::SetValue(int v) {
  // Values are clamped into the range even when min is above max; Change fires only on a real
  // change.
  v = std::clamp(v, std::min(min, max), std::max(min, max));
  if (v == value) return;
  value = v;
  if (Change) Change();
}

void HScrollBar::Paint(Surface& t, int x, int y, Ui&) {
  t.FillRect(x, y, width, height, Rgb(224, 224, 224));
  int arrow = height;
  t.FillRect(x, y, arrow, height, kButtonFace);
  Bevel(t, x, y, arrow, height, true);
  t.FillRect(x + width - arrow, y, arrow, height, kButtonFace);
  Bevel(t, x + width - arrow, y, arrow, height, true);
  for (int i = 0; i < 4; ++i) {
    t.Line(x + arrow / 2 - 2 + i, y + height / 2 - i, x + arrow / 2 - 2 + i, y + height / 2 + i, kBlack);
    t.Line(x + width - arrow / 2 + 1 - i, y + height / 2 - i, x + width - arrow / 2 + 1 - i, y + height / 2 + i, kBlack);
  }
  // The track is the width less two end arrows and the thumb: width 100, height 16, range 0 to 10,
  // value 5 give track 52, pos 26 and the thumb at x + 42.
  int track = width - 3 * arrow;
  int range = max - min;
  int pos = range == 0 ? 0 : (value - min) * track / range;
  t.FillRect(x + arrow + pos, y, arrow, height, kButtonFace);
  Bevel(t, x + arrow + pos, y, arrow, height, true);
  if (HasFocus(this)) FocusRect(t, x + arrow + pos + 2, y + 2, arrow - 4, height - 4);
}

// --- text boxes ----------------------------------------------------------------------------------

void TextBox::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  if (Change) Change();
}

bool TextBox::Type(char32_t c) {
  // Characters below space, and non-digits when digitsOnly, are refused. While marked, the whole
  // text is selected and the typed character replaces it. maxLength counts code points, 0 meaning
  // no limit; a full box refuses input and keeps the mark.
  if (c < U' ' || (digitsOnly && (c < U'0' || c > U'9'))) return false;
  std::u32string chars = marked ? std::u32string() : DecodeUtf8(text);
  if (maxLength != 0 && chars.size() >= maxLength) return false;
  marked = false;
  chars.push_back(c);
  SetText(EncodeUtf8(chars));
  return true;
}

void TextBox::Backspace() {
  // With marked text everything is cleared; otherwise the last code point goes, and empty text
  // stays empty.
  std::u32string chars = DecodeUtf8(text);
  if (marked) chars.clear();
  if (!chars.empty()) chars.pop_back();
  marked = false;
  SetText(EncodeUtf8(chars));
}

void TextBox::Paint(Surface& t, int x, int y, Ui& ui) {
  bool on = EnabledDeep();
  Surface clip(width, height, on ? backColor : kButtonFace);
  int th = ui.Fonts().LineHeight(font);
  int ty = (height - th) / 2;
  int tw = ui.Fonts().TextWidth(font, text);
  bool focused = HasFocus(this);
  // Marked text shows white on navy only while the box has the focus.
  if (focused && marked && !text.empty()) {
    clip.FillRect(3, ty, tw + 2, th, Rgb(0, 0, 128));
    DrawCaption(clip, ui, font, text, 4, ty, kWhite);
  } else {
    DrawCaption(clip, ui, font, text, 4, ty, on ? foreColor : kShadowGrey);
  }
  // The caret stands after the text while the box has the focus.
  if (focused && !marked) clip.FillRect(4 + tw + 1, ty, 1, th, foreColor);
  Bevel(clip, 0, 0, width, height, false);
  t.BitBlt(x, y, width, height, clip, 0, 0);
}

// --- images, shapes, frames ----------------------------------------------------------------------

void Image::Paint(Surface& t, int x, int y, Ui& ui) {
  // The picture is copied from its top-left corner, cut to the smaller of its size and the
  // control's.
  if (picture) t.BitBlt(x, y, std::min(width, picture->Width()), std::min(height, picture->Height()), *picture, 0, 0);
  PaintChildren(t, x, y, ui);
}

void Shape::Paint(Surface& t, int x, int y, Ui&) {
  if (shape == Kind::Rectangle) {
    if (filled) t.FillRect(x, y, width, height, fillColor, pen);
    // The border is drawn only with the Copy pen.
    if (pen == PenMode::Copy) t.Box(x, y, x + width - 1, y + height - 1, borderColor);
  } else {
    // An ellipse with radius half the longer side and aspect height over width: 40 by 20 gives r
    // 20, aspect 0.5; zero width uses aspect 1.
    double aspect = width > 0 ? static_cast<double>(height) / width : 1.0;
    int r = std::max(width, height) / 2;
    if (filled) {
      t.FilledCircle(x + width / 2, y + height / 2, r, borderColor, fillColor, aspect);
    } else {
      t.Circle(x + width / 2, y + height / 2, r, borderColor, aspect);
    }
  }
}

void Frame::Paint(Surface& t, int x, int y, Ui& ui) {
  int th = ui.Fonts().LineHeight(font);
  // The frame starts half a text line down so the caption sits across it; the fill behind the
  // caption breaks the line, and two boxes one pixel apart give the etched edge.
  int frameTop = y + th / 2;
  t.Box(x, frameTop, x + width - 2, y + height - 2, kShadowGrey);
  t.Box(x + 1, frameTop + 1, x + width - 1, y + height - 1, kWhite);
  if (!caption.empty()) {
    int tw = ui.Fonts().TextWidth(font, caption);
    t.FillRect(x + 6, y, tw + 4, th, backColor);
    DrawCaption(t, ui, font, caption, x + 8, y, foreColor);
  }
  PaintChildren(t, x, y, ui);
}

// --- signatures ----------------------------------------------------------------------------------

void Control::Sign(Signature& s) const {
  // Flags go into bits 1, 2, 4, 8 and 16 and both colours into one 64-bit value; the child count,
  // then each child's address with its own signature, makes reordering or replacing children
  // change the result.
  s.Add(static_cast<uint64_t>(kind));
  for (int v : {left, top, width, height, font.points, tabIndex}) s.Add(static_cast<uint64_t>(static_cast<int64_t>(v)));
  s.Add((visible ? 1u : 0u) | (enabled ? 2u : 0u) | (font.bold ? 4u : 0u) | (font.underline ? 8u : 0u) |
        (tabStop ? 16u : 0u));
  s.Add(static_cast<uint64_t>(foreColor) << 32 | backColor);
  s.Add(caption);
  s.Add(children_.size());
  for (const auto& child : children_) {
    s.Add(static_cast<const void*>(child.get()));
    child->Sign(s);
  }
}

void PictureBox::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(&image);
}

void PlayArea::Sign(Signature& s) const {
  PictureBox::Sign(s);
  s.Add(&front);
}

void CommandButton::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(face);
  s.Add(disabledFace);
  // The default look is included because it depends on the form's focus, not only on this button.
  s.Add((pressed ? 1u : 0u) | (ShownAsDefault() ? 2u : 0u));
}

void Label::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add((transparent ? 1u : 0u) | static_cast<uint64_t>(align) << 1);
}

void CheckBox::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(static_cast<uint64_t>(static_cast<int64_t>(value)) << 1 | (transparent ? 1u : 0u));
}

void OptionButton::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(face);
  s.Add((value ? 1u : 0u) | (transparent ? 2u : 0u));
}

void ListBox::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(items.size());
  for (const std::string& item : items) s.Add(item);
  // topIndex is included because Paint itself may change it.
  for (int v : {columnX, listIndex, topIndex}) s.Add(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

void HScrollBar::Sign(Signature& s) const {
  Control::Sign(s);
  for (int v : {min, max, value, smallChange, largeChange}) s.Add(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

void TextBox::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(text);
  // maxLength sits above the two flag bits.
  s.Add(static_cast<uint64_t>(maxLength) << 2 | (digitsOnly ? 1u : 0u) | (marked ? 2u : 0u));
}

void Image::Sign(Signature& s) const {
  Control::Sign(s);
  s.Add(picture);
}

void Shape::Sign(Signature& s) const {
  Control::Sign(s);
  // Shape in the low bits, pen from bit 4, filled at bit 8.
  s.Add(static_cast<uint64_t>(shape) | static_cast<uint64_t>(pen) << 4 | (filled ? 256u : 0u));
  s.Add(static_cast<uint64_t>(borderColor) << 32 | fillColor);
}

}  // namespace orun
