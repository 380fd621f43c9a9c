#pragma once
// A top-level window of the game: the main window or a modal dialog.
#include <functional>

#include "platform/backend.h"
#include "ui/control.h"

namespace orun {

class Form : public Control {
 public:
  Form(std::string controlName, WindowId id) : Control(ControlKind::Form, std::move(controlName)), windowId(id) {
    backColor = kButtonFace;
  }
  const WindowId windowId;
  bool keyPreview = false;            // the form sees keys before the focused control
  CommandButton* defaultButton = nullptr;  // pressed by Enter
  CommandButton* cancelButton = nullptr;   // pressed by Escape
  Control* focus = nullptr;
  bool open = false;                  // has a desktop window
  bool modalDone = false;             // ends a modal run

  // The close box: return true to keep the window open.
  std::function<bool()> QueryUnload;
  std::function<void(WindowState)> Resize;

  // The focusable controls that can take the focus now, in tab order.
  std::vector<Control*> TabOrder();
  void Compose(Surface& target, Ui& ui);
  void Sign(Signature& s) const override;
  Control* HitTest(int x, int y);  // the top-most shown control at form coordinates, or the form
  Control* FindControl(const std::string& controlName);
};

}  // namespace orun
