#include "screen/panels.h"

#include <cmath>

#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "platform/keys.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

constexpr PanelSpec kPanels[] = {
    {1, "TitlePanel", "NewGameButton", nullptr, nullptr, false},
    {2, "SlotPanel", "SlotList", "SlotButton", "SlotBack", false},
    {3, "CommandMenu", "MagicButton", "MagicButton", "MenuClose", false},
    {4, "SettingsPanel", "SettingsHelp", nullptr, "SettingsBack", false},
    {5, "MagicPanel", "SpellList", "SpellUse", "MagicBack", false},
    {6, "StatusPanel", "StatusNext", "StatusNext", "StatusBack", true},
    {7, "FormationPanel", "FormationChange", "FormationChange", "FormationBack", true},
    {8, "EngagePanel", "Engage(1)", "Engage(1)", "Engage(2)", false},
    {9, "BattleCommandPanel", "AttackButton", "AttackButton", "BattleCommandBack", true},
    {10, "SpecialPanel", "SpecialList", "SpecialUse", "SpecialBack", false},
    {11, "MessagePanel", nullptr, "MoreButton", nullptr, false},
    {14, "VersionPanel", "VersionBack", "VersionBack", "VersionBack", false},
    {15, "TestPanel", "TestLineBox", "TestJump", "TestBack", false},
};

CommandButton* ButtonNamed(Game& g, const char* name) {
  if (!name) return nullptr;
  Control* c = g.win.Main.FindControl(name);
  return c && c->kind == ControlKind::CommandButton ? static_cast<CommandButton*>(c) : nullptr;
}

// Enables the panel's control, marks its default and cancel buttons and gives the focus.
void ArmPanel(Game& g, const PanelSpec& desc) {
  Form& form = g.win.Main;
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
  box->image.BitBlt(0, 0, 600, 400, g.surf.PanelTexture, 0, 0);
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
  PictureBox& bar = *g.win.HintBar;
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
  Surface& back = g.surf.PanelTexture;
  back = Surface(640, 480, Rgb(192, 192, 192));
  if (CopyHolderPicture(g, "Back")) back.BitBlt(0, 0, 640, 480, g.surf.Loading, 0, 0);

  // Every command button wears the same face picture.
  static_cast<void>(CopyHolderPicture(g, "Backcmd"));
  const Surface* face = g.pictures.Find("Backcmd");
  std::vector<Control*> stack{&g.win.Main};
  while (!stack.empty()) {
    Control* c = stack.back();
    stack.pop_back();
    if (c->kind == ControlKind::CommandButton) {
      auto* button = static_cast<CommandButton*>(c);
      button->face = face;
      button->disabledFace = face;
    } else if (c->kind == ControlKind::OptionButton && (c->name == "Caster(0)" || c->name == "Caster(1)")) {
      static_cast<OptionButton*>(c)->face = face;
    }
    for (auto& child : c->Children()) stack.push_back(child.get());
  }

  g.backend.SetBusyPointer(true);
  g.panels.PanelParking = true;
  g.ui.SetFocus(g.win.Playfield);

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
  g.win.Main.defaultButton = nullptr;
  g.win.Main.cancelButton = nullptr;

  g.surf.CoreBackdrop = Surface(600, 400, kBlack);
  if (CopyHolderPicture(g, "Core")) g.surf.CoreBackdrop.BitBlt(0, 0, 600, 400, g.surf.Loading, 0, 0);

  ShowHint(g, "");

  const int arrows[4][2] = {{280, 346}, {10, 180}, {546, 180}, {280, 10}};
  for (int i = 0; i < 4; ++i) {
    Image* a = g.win.EdgeArrows[static_cast<size_t>(i)];
    a->width = 40;
    a->height = 40;
    a->left = arrows[i][0];
    a->top = arrows[i][1];
  }
  for (const char* hidden : {"Caster(1)", "ShipInsideButton", "MoreButton"}) {
    if (Control* c = g.win.Main.FindControl(hidden)) c->visible = false;
  }

  g.panels.PanelParking = false;
  g.backend.SetBusyPointer(false);
  g.sys.ResolutionSwitch = true;
}

void WalkWithArrows(Game& g, Control& control) {
  Control* c = &control;
  c->KeyDown = [&g, c](int key, bool) {
    Form* form = c->OwnerForm();
    if (!form) return;
    bool slider = c->kind == ControlKind::HScrollBar;
    if (key == vk::Up || (key == vk::Left && !slider)) g.ui.MoveFocus(*form, false);
    if (key == vk::Down || (key == vk::Right && !slider)) g.ui.MoveFocus(*form, true);
    if (key == vk::Return && c->kind == ControlKind::CheckBox) {
      auto* box = static_cast<CheckBox*>(c);
      box->SetValue(box->value ? 0 : 1);
    }
  };
}

}  // namespace orun
