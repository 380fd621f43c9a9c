/*
 * Builds each menu, list or dialog from a table of panel descriptions. Each entry names, through
 * member pointers into the main window, its picture box, the control that takes the focus, and its
 * Enter and Escape buttons. OpenPanel paints the skin and shadow and either shows and arms the
 * panel or leaves it for its caller; arming and showing a prepared panel go through the same
 * ArmPanel step. PanelBox and PanelParking are state shared with callers. PrepareInterface must
 * run once before any panel opens: it builds the skin texture and opens every panel out of sight.
 */
#include "screen/panels.h"

#include <cmath>
#include <initializer_list>

#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "platform/keys.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

// The focus controls have different types, so the table cannot hold one member-pointer type for
// them; this converts whichever member it is given to Control* when read.
template <auto member>
Control* Focus(const MainWindow& w) {
  return w.*member;
}

using W = MainWindow;
// Looked up by id through a linear search, so order matters only to PanelSpecs; a null deflt or
// cancel member leaves that form button cleared when armed.
constexpr PanelSpec kPanels[] = {
    {PanelId::Title, &W::TitlePanel, Focus<&W::NewGameButton>, nullptr, nullptr, false},
    {PanelId::Slots, &W::SlotPanel, Focus<&W::SlotList>, &W::SlotButton, &W::SlotBack, false},
    {PanelId::CommandMenu, &W::CommandMenu, Focus<&W::MagicButton>, &W::MagicButton, &W::MenuClose, false},
    {PanelId::Settings, &W::SettingsPanel, Focus<&W::SettingsHelp>, nullptr, &W::SettingsBack, false},
    {PanelId::Magic, &W::MagicPanel, Focus<&W::SpellList>, &W::SpellUse, &W::MagicBack, false},
    {PanelId::Status, &W::StatusPanel, Focus<&W::StatusNext>, &W::StatusNext, &W::StatusBack, true},
    {PanelId::Formation, &W::FormationPanel, Focus<&W::FormationChange>, &W::FormationChange, &W::FormationBack,
     true},
    {PanelId::Engage, &W::EngagePanel, Focus<&W::Fight>, &W::Fight, &W::Retreat, false},
    {PanelId::BattleCommand, &W::BattleCommandPanel, Focus<&W::AttackButton>, &W::AttackButton,
     &W::BattleCommandBack, true},
    {PanelId::Special, &W::SpecialPanel, Focus<&W::SpecialList>, &W::SpecialUse, &W::SpecialBack, false},
    {PanelId::Message, &W::MessagePanel, nullptr, &W::MoreButton, nullptr, false},
    {PanelId::Version, &W::VersionPanel, Focus<&W::VersionBack>, &W::VersionBack, &W::VersionBack, false},
    {PanelId::Test, &W::TestPanel, Focus<&W::TestLineBox>, &W::TestJump, &W::TestBack, false},
};

// Enables the panel's control, marks its default and cancel buttons and gives the focus.
void ArmPanel(Game& g, const PanelSpec& desc) {
  Form& form = g.win.Main;
  PanelControls c = ControlsOf(g.win, desc);
  // The message panel takes Enter only; its focus and the form's cancel button are left as they
  // were.
  if (desc.id == PanelId::Message) {
    form.defaultButton = c.deflt;
    return;
  }
  if (c.focus) c.focus->enabled = true;
  form.defaultButton = c.deflt;
  form.cancelButton = c.cancel;
  if (c.focus) g.ui.SetFocus(c.focus);
}

PictureBox* BoxFor(Game& g, const PanelSpec& desc) {
  // A PanelBox already set wins, and OpenPanel stores the box it used there, so it stays in force
  // until someone clears it.
  return g.panels.PanelBox ? g.panels.PanelBox : g.win.*desc.box;
}

}  // namespace

std::span<const PanelSpec> PanelSpecs() { return kPanels; }

const PanelSpec* FindPanelSpec(PanelId id) {
  for (const PanelSpec& p : kPanels) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

PanelControls ControlsOf(const MainWindow& w, const PanelSpec& p) {
  PanelControls c;
  c.box = w.*p.box;
  c.focus = p.focus ? p.focus(w) : nullptr;
  c.deflt = p.deflt ? w.*p.deflt : nullptr;
  c.cancel = p.cancel ? w.*p.cancel : nullptr;
  return c;
}

void OpenPanel(Game& g, PanelId id) {
  const PanelSpec* desc = FindPanelSpec(id);
  PictureBox* box = desc ? BoxFor(g, *desc) : nullptr;
  // An unknown id or a window without that box opens nothing and changes no state.
  if (!desc || !box) return;
  g.panels.PanelBox = box;
  g.state.UiLock = 1;
  g.panels.PanelNo = id;
  // During the warm-up pass the box is placed at 401,601 instead of the play area's origin.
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
  // A prepare-only panel stays hidden and unarmed, with UiLock still set, until ShowPreparedPanel.
  if (desc->prepareOnly) return;
  box->visible = true;
  box->enabled = true;
  box->BringToFront();
  if (id == PanelId::Message) return;  // the message window keeps the lock until the scene's release wait
  ArmPanel(g, *desc);
  WaitKeysReleased(g);
}

void ShowPreparedPanel(Game& g, PanelId id) {
  const PanelSpec* desc = FindPanelSpec(id);
  PictureBox* box = desc ? BoxFor(g, *desc) : nullptr;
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
  // The gradient step is the rounded quotient 255 / h; for a 25-pixel bar it is 10, so row y gets
  // blue 255 - 10y, down to 5 at y = 25, with the clamp stopping b at 255.
  int h = static_cast<int>(std::nearbyint(static_cast<double>(bar.height)));
  int b = 0;
  for (int y = 0; y <= h; ++y) {
    s.Line(0, y, 599, y, Rgb(0, 0, 255 - b));
    b = static_cast<int>(std::nearbyint(255.0 / h + b));
    if (b >= 256) b = 255;
  }
  // The two top rows are drawn over the gradient as a grey and black edge.
  s.Line(0, 0, 599, 0, Rgb(128, 128, 128));
  s.Line(0, 1, 599, 1, kBlack);
  if (!text.empty()) s.DrawText(10, 5, g.ui.Fonts().Render(bar.font, text), kWhite);
  PumpEvents(g);
}

void PrepareInterface(Game& g) {
  Surface& back = g.surf.PanelTexture;
  // A plain grey texture stays in use when no "Back" picture exists.
  back = Surface(640, 480, Rgb(192, 192, 192));
  if (CopyHolderPicture(g, "Back")) back.BitBlt(0, 0, 640, 480, g.surf.Loading, 0, 0);

  // Every command button wears the same face picture.
  static_cast<void>(CopyHolderPicture(g, "Backcmd"));
  const Surface* face = g.pictures.Find("Backcmd");
  // Depth-first walk over every control of the main form.
  std::vector<Control*> stack{&g.win.Main};
  while (!stack.empty()) {
    Control* c = stack.back();
    stack.pop_back();
    if (c->kind == ControlKind::CommandButton) {
      auto* button = static_cast<CommandButton*>(c);
      button->face = face;
      button->disabledFace = face;
    } else if (c->kind == ControlKind::OptionButton && (c == g.win.Caster[0] || c == g.win.Caster[1])) {
      static_cast<OptionButton*>(c)->face = face;
    }
    for (auto& child : c->Children()) stack.push_back(child.get());
  }

  g.backend.SetBusyPointer(true);
  // Parking makes OpenPanel put each box at 401,601 while it is warmed up.
  g.panels.PanelParking = true;
  g.ui.SetFocus(g.win.Playfield);

  // Open every panel once out of sight, so that the first real opening is quick.
  for (const PanelSpec& desc : kPanels) {
    PictureBox* box = g.win.*desc.box;
    if (desc.id == PanelId::Test || !box) continue;
    // Set before OpenPanel so that BoxFor picks this panel's own box and not a leftover one.
    g.panels.PanelBox = box;
    OpenPanel(g, desc.id);
    // Prepare-only panels would otherwise never be armed during the warm-up.
    if (desc.prepareOnly) ShowPreparedPanel(g, desc.id);
    g.ui.SetFocus(box);
    std::vector<Control*> controls{box};
    while (!controls.empty()) {
      Control* c = controls.back();
      controls.pop_back();
      // Each focusable child takes the focus once in turn.
      if (c != box && c->Focusable()) g.ui.SetFocus(c);
      for (auto& child : c->Children()) controls.push_back(child.get());
    }
    box->visible = false;
  }
  g.panels.PanelBox = nullptr;
  // ArmPanel left the last warmed panel's Enter and Escape buttons on the form.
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
  for (Control* hidden : std::initializer_list<Control*>{g.win.Caster[1], g.win.ShipInsideButton, g.win.MoreButton}) {
    if (hidden) hidden->visible = false;
  }

  g.panels.PanelParking = false;
  g.backend.SetBusyPointer(false);
  // Set after the warm-up, once all panels have been opened once.
  g.sys.ResolutionSwitch = true;
}

void WalkWithArrows(Game& g, Control& control) {
  Control* c = &control;
  // The handler keeps a reference to the game and a pointer to the control, so both must outlive
  // the control's key events.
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
