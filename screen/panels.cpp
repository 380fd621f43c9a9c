#include "screen/panels.h"

#include <cmath>

#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

constexpr PanelSpec kPanels[] = {
    {1, "B3P", "Command2", nullptr, nullptr, false},
    {2, "B3U", "A8W", "A9N", "V1", false},
    {3, "B3V", "JA", "JA", "Command1", false},
    {4, "B3W", "A9M", nullptr, "Command6", false},
    {5, "B3X", "P2", "P4", "P5", false},
    {6, "B3Z", "Command5", "Command5", "Command9", true},
    {7, "B4A", "WC", "WC", "B4C", true},
    {8, "B4D", "QD(1)", "QD(1)", "QD(2)", false},
    {9, "B4E", "QH", "QH", "QP", true},
    {10, "B4F", "VF", "VG", "Command12", false},
    {11, "B4G", nullptr, "JY", nullptr, false},
    {14, "B6A", "B6D", "B6D", "B6D", false},
};

CommandButton* ButtonNamed(Game& g, const char* name) {
  if (!name) return nullptr;
  Control* c = g.win.A1.FindControl(name);
  return c && c->kind == ControlKind::CommandButton ? static_cast<CommandButton*>(c) : nullptr;
}

// Enables the panel's control, marks its default and cancel buttons and gives the focus.
void ArmPanel(Game& g, const PanelSpec& desc) {
  Form& form = g.win.A1;
  if (desc.number == 11) {
    form.defaultButton = ButtonNamed(g, desc.deflt);
    return;
  }
  Control* focus = desc.focus ? form.FindControl(desc.focus) : nullptr;
  if (focus) focus->enabled = true;
  form.defaultButton = ButtonNamed(g, desc.deflt);
  form.cancelButton = ButtonNamed(g, desc.cancel);
  if (focus) g.ui.SetFocus(focus);
}

PictureBox* BoxFor(Game& g, int number) {
  if (g.panels.PanelBox) return g.panels.PanelBox;
  auto it = g.win.panels.find(number);
  return it == g.win.panels.end() ? nullptr : it->second;
}

}  // namespace

const PanelSpec* FindPanelSpec(int number) {
  for (const PanelSpec& p : kPanels) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

void OpenPanel(Game& g, int number) {
  const PanelSpec* desc = FindPanelSpec(number);
  PictureBox* box = BoxFor(g, number);
  if (!desc || !box) return;
  g.panels.PanelBox = box;
  g.state.UiLock = 1;
  g.panels.PanelNo = static_cast<int16_t>(number);
  if (g.panels.PanelParking) {
    box->left = 401;
    box->top = 601;
  } else {
    box->left = 0;
    box->top = 0;
  }
  box->image.BitBlt(0, 0, 600, 400, g.surf.B3Q, 0, 0);
  // Two-pixel shadow along the right and bottom edges.
  int w = box->width, h = box->height;
  box->image.Box(0, h - 2, w - 1, h - 2, Rgb(127, 127, 127));
  box->image.Box(0, h - 1, w - 1, h - 1, kBlack);
  box->image.Box(w - 2, 0, w - 2, h - 1, Rgb(127, 127, 127));
  box->image.Box(w - 1, 0, w - 1, h - 1, kBlack);
  box->currentX = 10;
  box->currentY = 4;
  box->foreColor = kBlack;
  if (desc->prepareOnly) return;
  box->visible = true;
  box->enabled = true;
  box->BringToFront();
  if (number == 11) return;  // the message window keeps the lock until the scene's release wait
  ArmPanel(g, *desc);
  WaitKeysReleased(g);
}

void ShowPreparedPanel(Game& g, int number) {
  const PanelSpec* desc = FindPanelSpec(number);
  PictureBox* box = BoxFor(g, number);
  if (!desc || !box) return;
  box->visible = true;
  box->enabled = true;
  box->BringToFront();
  ArmPanel(g, *desc);
  WaitKeysReleased(g);
}

void ShowHint(Game& g, const std::string& text) {
  g.panels.HintText = text;
  PictureBox& bar = *g.win.A9;
  Surface& s = bar.image;
  int h = static_cast<int>(std::nearbyint(static_cast<double>(bar.height)));
  int b = 0;
  for (int y = 0; y <= h; ++y) {
    s.Line(0, y, 599, y, Rgb(0, 0, 255 - b));
    b = static_cast<int>(std::nearbyint(255.0 / h + b));
    if (b >= 256) b = 255;
  }
  s.Line(0, 0, 599, 0, Rgb(128, 128, 128));
  s.Line(0, 1, 599, 1, kBlack);
  if (!text.empty()) s.DrawText(10, 5, g.ui.Fonts().Render(bar.font, text), kWhite);
  PumpEvents(g);
}

void PrepareInterface(Game& g) {
  Surface& back = g.surf.B3Q;
  back = Surface(640, 480, Rgb(192, 192, 192));
  if (CopyHolderPicture(g, "Back")) back.BitBlt(0, 0, 640, 480, g.surf.DB, 0, 0);

  // Every command button wears the same face picture.
  static_cast<void>(CopyHolderPicture(g, "Backcmd"));
  const Surface* face = g.pictures.Find("Backcmd");
  std::vector<Control*> stack{&g.win.A1};
  while (!stack.empty()) {
    Control* c = stack.back();
    stack.pop_back();
    if (c->kind == ControlKind::CommandButton) {
      auto* button = static_cast<CommandButton*>(c);
      button->face = face;
      button->disabledFace = face;
    } else if (c->kind == ControlKind::OptionButton && (c->name == "P7(0)" || c->name == "P7(1)")) {
      static_cast<OptionButton*>(c)->face = face;
    }
    for (auto& child : c->Children()) stack.push_back(child.get());
  }

  g.backend.SetBusyPointer(true);
  g.panels.PanelParking = 1;
  g.ui.SetFocus(g.win.A2);

  // Open every panel once out of sight, so that the first real opening is quick.
  for (int n = 1; n <= 14; ++n) {
    if (n == 12 || n == 13) continue;
    auto it = g.win.panels.find(n);
    if (it == g.win.panels.end()) continue;
    PictureBox* box = it->second;
    g.panels.PanelBox = box;
    OpenPanel(g, n);
    const PanelSpec* desc = FindPanelSpec(n);
    if (desc && desc->prepareOnly) ShowPreparedPanel(g, n);
    g.ui.SetFocus(box);
    std::vector<Control*> controls{box};
    while (!controls.empty()) {
      Control* c = controls.back();
      controls.pop_back();
      if (c != box && c->Focusable()) g.ui.SetFocus(c);
      for (auto& child : c->Children()) controls.push_back(child.get());
    }
    box->visible = false;
  }
  g.panels.PanelBox = nullptr;
  g.win.A1.defaultButton = nullptr;
  g.win.A1.cancelButton = nullptr;

  g.surf.B7B = Surface(600, 400, kBlack);
  if (CopyHolderPicture(g, "Core")) g.surf.B7B.BitBlt(0, 0, 600, 400, g.surf.DB, 0, 0);

  ShowHint(g, "");

  const int arrows[4][2] = {{280, 346}, {10, 180}, {546, 180}, {280, 10}};
  for (int i = 0; i < 4; ++i) {
    Image* a = g.win.B5C[static_cast<size_t>(i)];
    a->width = 40;
    a->height = 40;
    a->left = arrows[i][0];
    a->top = arrows[i][1];
  }
  for (const char* hidden : {"P7(1)", "A4K", "JY"}) {
    if (Control* c = g.win.A1.FindControl(hidden)) c->visible = false;
  }

  g.panels.PanelParking = 0;
  g.backend.SetBusyPointer(false);
  g.sys.ResolutionSwitch = 1;
}

}  // namespace orun
