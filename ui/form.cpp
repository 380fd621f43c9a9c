/*
 * Walks a form's tree of controls to find the tab order, to hit test and to look up a control by
 * name, and composes the form into a surface. The three helpers recurse depth first through
 * Children(). HitChild passes coordinates down relative to each container. TabOrder sorts the
 * collected controls by the chain of tab indices that leads from the form down to each one.
 */
#include "ui/form.h"

#include <algorithm>

namespace orun {

namespace {

void CollectFocusable(Control& c, std::vector<Control*>& out) {
  for (auto& child : c.Children()) {
    // A hidden or disabled control is skipped with its whole subtree, so nothing inside a hidden
    // frame can take the focus.
    if (!child->visible || !child->enabled) continue;
    if (child->Focusable() && child->tabStop) out.push_back(child.get());
    CollectFocusable(*child, out);
  }
}

Control* HitChild(Control& c, int x, int y) {
  const auto& kids = c.Children();
  // Children are tried from last to first, so where siblings overlap the later one in the list
  // wins.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Control& child = **it;
    if (!child.visible) continue;
    if (x >= child.left && y >= child.top && x < child.left + child.width && y < child.top + child.height) {
      // Example: a child at left 10, top 20 hit at (15, 25) is searched with (5, 5).
      Control* deeper = HitChild(child, x - child.left, y - child.top);
      return deeper ? deeper : &child;
    }
  }
  return nullptr;
}

Control* FindIn(Control& c, const std::string& name) {
  for (auto& child : c.Children()) {
    if (child->name == name) return child.get();
    if (Control* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<Control*> Form::TabOrder() {
  std::vector<Control*> order;
  CollectFocusable(*this, order);
  // Example: a button with tabIndex 1 inside a frame with tabIndex 0 gets the key {0,1}, which
  // sorts before a form-level control with tabIndex 1 and key {1}. Equal keys keep the order in
  // which they were collected.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) {
    // Tab indices are per container; order containers by their own place first.
    auto key = [](Control* c) {
      std::vector<int> path;
      for (Control* p = c; p && p->kind != ControlKind::Form; p = p->Parent()) path.insert(path.begin(), p->tabIndex);
      return path;
    };
    return key(a) < key(b);
  });
  return order;
}

void Form::Compose(Surface& target, Ui& ui) {
  if (target.Width() != width || target.Height() != height) target.Resize(width, height);
  target.Clear(backColor);
  Paint(target, 0, 0, ui);
}

void Form::Sign(Signature& s) const {
  Control::Sign(s);
  // Signed by address because ShownAsDefault draws the default frame from the focus and the
  // default button.
  s.Add(static_cast<const void*>(focus));
  s.Add(static_cast<const void*>(defaultButton));
  s.Add(static_cast<const void*>(cancelButton));
}

Control* Form::HitTest(int x, int y) {
  Control* hit = HitChild(*this, x, y);
  return hit ? hit : this;
}

Control* Form::FindControl(const std::string& controlName) { return FindIn(*this, controlName); }

}  // namespace orun
