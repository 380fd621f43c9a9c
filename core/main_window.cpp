/*
 * Builds the main window's control tree once, in the constructor: first the play area, the streak
 * shapes, the hint bar, the click marker, four edge arrows and the ship's markers, then every
 * panel from the kPanelLayout table. Each row names a control's kind, parent, place, caption, tab
 * index and font; MakeControl creates the control under its parent, styles it, and lets the row's
 * binder store a typed pointer in the MainWindow member for it. Controls made later lie above
 * earlier ones, so the panels cover the rest. A panel's row must come before its children's rows.
 */
#include "core/main_window.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace orun {

namespace {

using K = ControlKind;
using W = MainWindow;

// Every ControlRow takes kBold unless its builder, or WithFont, gives another; kBold and kPlain
// differ only in their second field.
constexpr FontSpec kBold{9, true, false};           // buttons, panels, most labels
constexpr FontSpec kPlain{9, false, false};         // the spell list's heading
constexpr FontSpec kSmall{8, false, false};         // a slider's ends
constexpr FontSpec kName{11, true, false};          // the status panel's name
constexpr FontSpec kList{10, false, false};         // lists
constexpr FontSpec kVersionList{9, false, false};   // the version box's two columns
constexpr FontSpec kMessageFrame{12, true, false};  // the speaker's name on the message window
constexpr FontSpec kMessageText{15, true, false};   // dialogue
constexpr Pixel kLabelCyan = Rgb(0, 255, 255);      // the back of a label on a panel

// Stores a made control into the window's member for it, as the member's own type.
using Binder = void (*)(MainWindow&, Control&);

// Checks that a made control really is a T. The table's kind and the member's type must agree; a
// mismatch stops the build with std::logic_error naming the control, rather than leaving a null
// pointer in the member.
template <class T>
T& As(Control& c) {
  auto* typed = dynamic_cast<T*>(&c);
  if (!typed) throw std::logic_error("the layout makes " + c.name + " of another kind than its member");
  return *typed;
}
// Takes a pointer to a MainWindow member such as &W::TitlePanel. T is the member's pointee type,
// found by stripping the reference and the pointer from the member's type, and the control is
// checked against it before its address is stored.
template <auto member>
void Bind(MainWindow& w, Control& c) {
  using T = std::remove_pointer_t<std::remove_reference_t<decltype(w.*member)>>;
  w.*member = &As<T>(c);
}
// The same for a member that is an array of pointers, such as WaitSlider: the array's element
// type, stripped of its pointer, gives T, and i picks the element, so the row "WaitSlider(2)"
// fills element 2.
template <auto member, size_t i>
void BindAt(MainWindow& w, Control& c) {
  using T = std::remove_pointer_t<typename std::remove_reference_t<decltype(w.*member)>::value_type>;
  (w.*member)[i] = &As<T>(c);
}

// Left, top, width and height of a control; Panel rows put x and y at 0.
struct Place {
  int x, y, w, h;
};

// One control of a panel, made in the table's order (which is also the order they are drawn and
// walked in).
struct ControlRow {
  ControlKind kind;
  const char* name;
  // Points at the MainWindow member that holds the parent panel. It is read when the row is made,
  // so that panel must already have been made and bound by an earlier row.
  PictureBox* MainWindow::*parent;  // nullptr: a panel of the window itself
  Place place;
  const char* caption = "";
  // Tab index within the parent. Each panel counts from 0 on its own, and the numbers need not
  // follow table order: the magic panel's list is 0 though its caster options come first.
  int tab = 0;
  FontSpec font = kBold;
  Binder bind = nullptr;  // nullptr: a control nothing needs to reach, such as a fixed caption
  // Copied into visible by Style; a panel of the window itself is hidden whatever this says (see
  // MakeControl).
  bool shown = true;
  bool cyan = false;
  bool right = false;
  bool tabStop = true;
  // Passed to a ListBox's columnX; it stays 0 unless Columns sets it, as the version list's 130
  // does.
  int columnX = 0;

  // Each modifier returns a changed copy and leaves the row it is called on as it was, so they
  // chain inside the constant table, as in .OnCyan().Hidden().
  constexpr ControlRow Hidden() const {
    return With([](ControlRow& r) { r.shown = false; });
  }
  constexpr ControlRow OnCyan() const {
    return With([](ControlRow& r) { r.cyan = true; });
  }
  // Only for labels: Style casts the control to Label to apply it, so on any other kind the build
  // throws.
  constexpr ControlRow RightAligned() const {
    return With([](ControlRow& r) { r.right = true; });
  }
  constexpr ControlRow NoTabStop() const {
    return With([](ControlRow& r) { r.tabStop = false; });
  }
  constexpr ControlRow Columns(int x) const {
    ControlRow r = *this;
    r.columnX = x;
    return r;
  }
  // Used on the message panel, so that its frame gets kMessageFrame instead of the kBold every
  // Panel starts with.
  constexpr ControlRow WithFont(FontSpec f) const {
    ControlRow r = *this;
    r.font = f;
    return r;
  }

 private:
  // Copies the row, lets the lambda change the copy and returns it. The flag modifiers share this,
  // while Columns and WithFont, which carry a value, copy by hand.
  template <class F>
  constexpr ControlRow With(F change) const {
    ControlRow r = *this;
    change(r);
    return r;
  }
};

using Parent = PictureBox* MainWindow::*;

// Row for a panel of the window itself: no parent, kBold, tab 0, no caption, placed at 0,0 with
// only its size given.
constexpr ControlRow Panel(const char* name, int w, int h, Binder bind) {
  return {K::PictureBox, name, nullptr, {0, 0, w, h}, "", 0, kBold, bind};
}
// A picture box inside a panel with a font of its own; the message text is the only row that uses
// it.
constexpr ControlRow Picture(Parent p, const char* name, Place place, FontSpec font, Binder bind) {
  return {K::PictureBox, name, p, place, "", 0, font, bind};
}
// These builders fill the leading fields in ControlRow's order (kind, name, parent, place,
// caption, tab, font, bind) and leave the flags at their defaults. Only buttons and labels are
// given a caption.
constexpr ControlRow Button(Parent p, const char* name, const char* caption, Place place, int tab, Binder bind) {
  return {K::CommandButton, name, p, place, caption, tab, kBold, bind};
}
// A label always has tab 0 and may have no binder, as with fixed captions such as the sliders' 0%
// and 150% ends.
constexpr ControlRow Text(Parent p, const char* name, const char* caption, Place place, FontSpec font,
                          Binder bind = nullptr) {
  return {K::Label, name, p, place, caption, 0, font, bind};
}
constexpr ControlRow List(Parent p, const char* name, Place place, int tab, FontSpec font, Binder bind) {
  return {K::ListBox, name, p, place, "", tab, font, bind};
}
constexpr ControlRow Tick(Parent p, const char* name, Place place, int tab, Binder bind) {
  return {K::CheckBox, name, p, place, "", tab, kBold, bind};
}
constexpr ControlRow Option(Parent p, const char* name, Place place, int tab, Binder bind) {
  return {K::OptionButton, name, p, place, "", tab, kBold, bind};
}
constexpr ControlRow Slider(Parent p, const char* name, Place place, int tab, Binder bind) {
  return {K::HScrollBar, name, p, place, "", tab, kBold, bind};
}

// The panels of the window, from the title menu to the version box.
const ControlRow kPanelLayout[] = {
    // Panel 1: the title menu.
    Panel("TitlePanel", 137, 137, Bind<&W::TitlePanel>),
    Button(&W::TitlePanel, "NewGameButton", "最初から始める", {8, 8, 121, 25}, 0, Bind<&W::NewGameButton>),
    Button(&W::TitlePanel, "ContinueButton", "途中から始める", {8, 40, 121, 25}, 1, Bind<&W::ContinueButton>),
    Button(&W::TitlePanel, "HelpButton", "ヘルプ表示", {8, 72, 121, 25}, 2, Bind<&W::HelpButton>),
    Button(&W::TitlePanel, "VersionButton", "バージョン情報", {8, 104, 121, 25}, 3, Bind<&W::VersionButton>),
    // Panel 2: the ten save slots.
    Panel("SlotPanel", 520, 262, Bind<&W::SlotPanel>),
    List(&W::SlotPanel, "SlotList", {10, 28, 500, 190}, 0, kList, Bind<&W::SlotList>),
    Button(&W::SlotPanel, "SlotButton", "セーブ", {258, 226, 121, 25}, 1, Bind<&W::SlotButton>),
    Button(&W::SlotPanel, "SlotBack", "戻る", {389, 226, 121, 25}, 2, Bind<&W::SlotBack>),
    // Panel 3: the command menu, two columns of buttons; セーブ and 船内 show only where they may.
    Panel("CommandMenu", 274, 137, Bind<&W::CommandMenu>),
    Button(&W::CommandMenu, "MagicButton", "魔法", {8, 8, 121, 25}, 0, Bind<&W::MagicButton>),
    Button(&W::CommandMenu, "StatusButton", "強さ", {143, 8, 121, 25}, 1, Bind<&W::StatusButton>),
    Button(&W::CommandMenu, "FormationButton", "隊列", {8, 40, 121, 25}, 2, Bind<&W::FormationButton>),
    Button(&W::CommandMenu, "SettingsButton", "システム", {143, 40, 121, 25}, 3, Bind<&W::SettingsButton>),
    Button(&W::CommandMenu, "MenuLoadButton", "ロード", {8, 72, 121, 25}, 4, Bind<&W::MenuLoadButton>),
    Button(&W::CommandMenu, "MenuSaveButton", "セーブ", {143, 72, 121, 25}, 5, Bind<&W::MenuSaveButton>).Hidden(),
    Button(&W::CommandMenu, "ShipInsideButton", "船内", {8, 104, 121, 25}, 6, Bind<&W::ShipInsideButton>).Hidden(),
    Button(&W::CommandMenu, "MenuClose", "閉じる", {143, 104, 121, 25}, 7, Bind<&W::MenuClose>),
    // Panel 4: system settings. The sliders on the left, the option boxes on the right, the buttons
    // along the bottom.
    Panel("SettingsPanel", 470, 290, Bind<&W::SettingsPanel>),
    Text(&W::SettingsPanel, "WaitTitle(0)", "アニメーションウェイト", {10, 10, 170, 16}, kBold,
         BindAt<&W::WaitTitle, 0>)
        .OnCyan(),
    Text(&W::SettingsPanel, "WaitValue(0)", "", {180, 10, 50, 16}, kBold, BindAt<&W::WaitValue, 0>).RightAligned(),
    Slider(&W::SettingsPanel, "WaitSlider(0)", {10, 28, 220, 17}, 0, BindAt<&W::WaitSlider, 0>),
    Text(&W::SettingsPanel, "WaitLow(0)", "0%", {10, 46, 40, 14}, kSmall, nullptr),
    Text(&W::SettingsPanel, "WaitHigh(0)", "150%", {190, 46, 40, 14}, kSmall, nullptr).RightAligned(),
    Text(&W::SettingsPanel, "WaitTitle(1)", "戦闘文章ウェイト", {10, 68, 170, 16}, kBold, BindAt<&W::WaitTitle, 1>)
        .OnCyan(),
    Text(&W::SettingsPanel, "WaitValue(1)", "", {180, 68, 50, 16}, kBold, BindAt<&W::WaitValue, 1>).RightAligned(),
    Slider(&W::SettingsPanel, "WaitSlider(1)", {10, 86, 220, 17}, 1, BindAt<&W::WaitSlider, 1>),
    Text(&W::SettingsPanel, "WaitLow(1)", "0%", {10, 104, 40, 14}, kSmall, nullptr),
    Text(&W::SettingsPanel, "WaitHigh(1)", "150%", {190, 104, 40, 14}, kSmall, nullptr).RightAligned(),
    Text(&W::SettingsPanel, "WaitTitle(2)", "マップ歩きウェイト", {10, 126, 170, 16}, kBold, BindAt<&W::WaitTitle, 2>)
        .OnCyan(),
    Text(&W::SettingsPanel, "WaitValue(2)", "", {180, 126, 50, 16}, kBold, BindAt<&W::WaitValue, 2>).RightAligned(),
    Slider(&W::SettingsPanel, "WaitSlider(2)", {10, 144, 220, 17}, 2, BindAt<&W::WaitSlider, 2>),
    Text(&W::SettingsPanel, "WaitLow(2)", "0%", {10, 162, 40, 14}, kSmall, nullptr),
    Text(&W::SettingsPanel, "WaitHigh(2)", "150%", {190, 162, 40, 14}, kSmall, nullptr).RightAligned(),
    Text(&W::SettingsPanel, "WaitTitle(3)", "空スクロールウェイト", {10, 184, 170, 16}, kBold, BindAt<&W::WaitTitle, 3>)
        .OnCyan(),
    Text(&W::SettingsPanel, "WaitValue(3)", "", {180, 184, 50, 16}, kBold, BindAt<&W::WaitValue, 3>).RightAligned(),
    Slider(&W::SettingsPanel, "WaitSlider(3)", {10, 202, 220, 17}, 3, BindAt<&W::WaitSlider, 3>),
    Text(&W::SettingsPanel, "WaitLow(3)", "0%", {10, 220, 40, 14}, kSmall, nullptr),
    Text(&W::SettingsPanel, "WaitHigh(3)", "150%", {190, 220, 40, 14}, kSmall, nullptr).RightAligned(),
    Tick(&W::SettingsPanel, "OptionBox(0)", {256, 14, 16, 16}, 4, BindAt<&W::OptionBox, 0>),
    Text(&W::SettingsPanel, "OptionLabel(0)", "会話の高速化", {278, 14, 180, 16}, kBold, BindAt<&W::OptionLabel, 0>)
        .OnCyan(),
    Tick(&W::SettingsPanel, "OptionBox(1)", {256, 42, 16, 16}, 5, BindAt<&W::OptionBox, 1>),
    Text(&W::SettingsPanel, "OptionLabel(1)", "４倍速", {278, 42, 180, 16}, kBold, BindAt<&W::OptionLabel, 1>).OnCyan(),
    Tick(&W::SettingsPanel, "OptionBox(2)", {256, 70, 16, 16}, 6, BindAt<&W::OptionBox, 2>),
    Text(&W::SettingsPanel, "OptionLabel(2)", "リスト位置記憶", {278, 70, 180, 16}, kBold, BindAt<&W::OptionLabel, 2>)
        .OnCyan(),
    Tick(&W::SettingsPanel, "OptionBox(3)", {256, 98, 16, 16}, 7, BindAt<&W::OptionBox, 3>),
    Text(&W::SettingsPanel, "OptionLabel(3)", "画面端移動補助", {278, 98, 180, 16}, kBold, BindAt<&W::OptionLabel, 3>)
        .OnCyan(),
    Tick(&W::SettingsPanel, "OptionBox(4)", {256, 126, 16, 16}, 8, BindAt<&W::OptionBox, 4>),
    Text(&W::SettingsPanel, "OptionLabel(4)", "戦闘中敵番号表示", {278, 126, 180, 16}, kBold,
         BindAt<&W::OptionLabel, 4>)
        .OnCyan(),
    Tick(&W::SettingsPanel, "OptionBox(5)", {256, 154, 16, 16}, 9, BindAt<&W::OptionBox, 5>).Hidden(),
    Text(&W::SettingsPanel, "OptionLabel(5)", "チップヘルプ表示", {278, 154, 180, 16}, kBold,
         BindAt<&W::OptionLabel, 5>)
        .OnCyan()
        .Hidden(),
    Tick(&W::SettingsPanel, "OptionBox(6)", {256, 182, 16, 16}, 10, BindAt<&W::OptionBox, 6>).Hidden(),
    Text(&W::SettingsPanel, "OptionLabel(6)", "難易度上昇", {278, 182, 180, 16}, kBold, BindAt<&W::OptionLabel, 6>)
        .OnCyan()
        .Hidden(),
    Tick(&W::SettingsPanel, "OptionBox(7)", {256, 210, 16, 16}, 11, BindAt<&W::OptionBox, 7>).Hidden(),
    Text(&W::SettingsPanel, "OptionLabel(7)", "音楽演奏", {278, 210, 180, 16}, kBold, BindAt<&W::OptionLabel, 7>)
        .OnCyan()
        .Hidden(),
    Button(&W::SettingsPanel, "SettingsHelp", "ヘルプ", {256, 160, 100, 25}, 12, Bind<&W::SettingsHelp>),
    Button(&W::SettingsPanel, "MusicSettingsButton", "音楽設定", {362, 160, 100, 25}, 13,
           Bind<&W::MusicSettingsButton>),
    Button(&W::SettingsPanel, "QuitButton", "ゲーム終了", {256, 254, 100, 25}, 14, Bind<&W::QuitButton>),
    Button(&W::SettingsPanel, "SettingsBack", "戻る", {362, 254, 100, 25}, 15, Bind<&W::SettingsBack>),
    // Panel 5: magic. The two casters' options over the list, the list, and its buttons.
    Panel("MagicPanel", 420, 300, Bind<&W::MagicPanel>),
    Option(&W::MagicPanel, "Caster(0)", {10, 6, 18, 18}, 2, BindAt<&W::Caster, 0>),
    Text(&W::MagicPanel, "CasterLabel(0)", "zize", {32, 8, 80, 16}, kBold, BindAt<&W::CasterLabel, 0>).OnCyan(),
    Option(&W::MagicPanel, "Caster(1)", {130, 6, 18, 18}, 3, BindAt<&W::Caster, 1>),
    Text(&W::MagicPanel, "CasterLabel(1)", "ラティス", {152, 8, 80, 16}, kBold, BindAt<&W::CasterLabel, 1>).OnCyan(),
    Text(&W::MagicPanel, "SpellHeading", "魔法名　消費MP／習得度", {14, 30, 390, 16}, kPlain, nullptr),
    List(&W::MagicPanel, "SpellList", {10, 48, 400, 206}, 0, kList, Bind<&W::SpellList>),
    Button(&W::MagicPanel, "SpellUse", "使う", {158, 264, 121, 25}, 1, Bind<&W::SpellUse>),
    Button(&W::MagicPanel, "MagicBack", "戻る", {289, 264, 121, 25}, 4, Bind<&W::MagicBack>),
    // Panel 6: a member's status. The face goes at (14, 2), the name beside it.
    Panel("StatusPanel", 300, 290, Bind<&W::StatusPanel>),
    Text(&W::StatusPanel, "StatusName", "", {164, 40, 126, 18}, kName, Bind<&W::StatusName>),
    List(&W::StatusPanel, "StatusList", {10, 100, 280, 146}, 0, kList, Bind<&W::StatusList>).NoTabStop(),
    Button(&W::StatusPanel, "StatusNext", "次へ", {38, 256, 121, 25}, 0, Bind<&W::StatusNext>),
    Button(&W::StatusPanel, "StatusBack", "戻る", {169, 256, 121, 25}, 1, Bind<&W::StatusBack>),
    // Panel 7: formation. The icons of the order take the row at y 8; a box and a name per member.
    Panel("FormationPanel", 270, 250, Bind<&W::FormationPanel>),
    Tick(&W::FormationPanel, "FormationPick(0)", {14, 60, 16, 16}, 0, BindAt<&W::FormationPick, 0>).Hidden(),
    Text(&W::FormationPanel, "FormationName(0)", "", {36, 60, 200, 16}, kBold, BindAt<&W::FormationName, 0>)
        .OnCyan()
        .Hidden(),
    Tick(&W::FormationPanel, "FormationPick(1)", {14, 88, 16, 16}, 1, BindAt<&W::FormationPick, 1>).Hidden(),
    Text(&W::FormationPanel, "FormationName(1)", "", {36, 88, 200, 16}, kBold, BindAt<&W::FormationName, 1>)
        .OnCyan()
        .Hidden(),
    Tick(&W::FormationPanel, "FormationPick(2)", {14, 116, 16, 16}, 2, BindAt<&W::FormationPick, 2>).Hidden(),
    Text(&W::FormationPanel, "FormationName(2)", "", {36, 116, 200, 16}, kBold, BindAt<&W::FormationName, 2>)
        .OnCyan()
        .Hidden(),
    Tick(&W::FormationPanel, "FormationPick(3)", {14, 144, 16, 16}, 3, BindAt<&W::FormationPick, 3>).Hidden(),
    Text(&W::FormationPanel, "FormationName(3)", "", {36, 144, 200, 16}, kBold, BindAt<&W::FormationName, 3>)
        .OnCyan()
        .Hidden(),
    Tick(&W::FormationPanel, "FormationPick(4)", {14, 172, 16, 16}, 4, BindAt<&W::FormationPick, 4>).Hidden(),
    Text(&W::FormationPanel, "FormationName(4)", "", {36, 172, 200, 16}, kBold, BindAt<&W::FormationName, 4>)
        .OnCyan()
        .Hidden(),
    Button(&W::FormationPanel, "FormationChange", "変更する", {8, 216, 121, 25}, 5, Bind<&W::FormationChange>),
    Button(&W::FormationPanel, "FormationBack", "戻る", {139, 216, 121, 25}, 6, Bind<&W::FormationBack>),
    // Panel 8: fight or retreat.
    Panel("EngagePanel", 137, 73, Bind<&W::EngagePanel>),
    Button(&W::EngagePanel, "Engage(1)", "戦う", {8, 8, 121, 25}, 0, Bind<&W::Fight>),
    Button(&W::EngagePanel, "Engage(2)", "撤退", {8, 40, 121, 25}, 1, Bind<&W::Retreat>),
    // Panel 9: a member's command. The buttons the member has are laid out from the top when the
    // panel is shown; the portrait takes the first 40 rows.
    Panel("BattleCommandPanel", 137, 330, Bind<&W::BattleCommandPanel>),
    Button(&W::BattleCommandPanel, "AttackButton", "戦う", {8, 48, 121, 25}, 0, Bind<&W::AttackButton>),
    Button(&W::BattleCommandPanel, "BattleMagicButton", "魔法", {8, 48, 121, 25}, 1, Bind<&W::BattleMagicButton>),
    Button(&W::BattleCommandPanel, "DefendButton", "防御", {8, 48, 121, 25}, 2, Bind<&W::DefendButton>),
    Button(&W::BattleCommandPanel, "SpecialButton", "特殊", {8, 48, 121, 25}, 3, Bind<&W::SpecialButton>),
    Button(&W::BattleCommandPanel, "DragonButton", "魔竜", {8, 48, 121, 25}, 4, Bind<&W::DragonButton>),
    Button(&W::BattleCommandPanel, "BombButton", "爆弾", {8, 48, 121, 25}, 5, Bind<&W::BombButton>),
    Button(&W::BattleCommandPanel, "ChanceButton", "？", {8, 48, 121, 25}, 6, Bind<&W::ChanceButton>),
    Button(&W::BattleCommandPanel, "TechniqueButton", "必殺技", {8, 48, 121, 25}, 7, Bind<&W::TechniqueButton>),
    Button(&W::BattleCommandPanel, "BattleCommandBack", "戻る", {8, 48, 121, 25}, 8, Bind<&W::BattleCommandBack>),
    // Panel 10: the disk operations.
    Panel("SpecialPanel", 300, 160, Bind<&W::SpecialPanel>),
    List(&W::SpecialPanel, "SpecialList", {10, 10, 280, 100}, 0, kList, Bind<&W::SpecialList>),
    Button(&W::SpecialPanel, "SpecialUse", "使う", {38, 124, 121, 25}, 1, Bind<&W::SpecialUse>),
    Button(&W::SpecialPanel, "SpecialBack", "戻る", {169, 124, 121, 25}, 2, Bind<&W::SpecialBack>),
    // Panel 11: the message window over the top of the play area.
    Panel("MessagePanel", 600, 129, Bind<&W::MessagePanel>).WithFont(kMessageFrame),
    Picture(&W::MessagePanel, "MessageText", {7, 30, 584, 94}, kMessageText, Bind<&W::MessageText>),
    Button(&W::MessagePanel, "MoreButton", "続き", {520, 3, 70, 22}, 0, Bind<&W::MoreButton>).Hidden(),
    // Panel 14: version information.
    Panel("VersionPanel", 420, 300, Bind<&W::VersionPanel>),
    List(&W::VersionPanel, "VersionList", {10, 30, 400, 220}, 0, kVersionList, Bind<&W::VersionList>).Columns(130),
    Button(&W::VersionPanel, "VersionBack", "戻る", {289, 260, 121, 25}, 1, Bind<&W::VersionBack>),
};

// Makes a child of the row's kind under parent through Make<T>. Any kind not listed, which in the
// table means PictureBox, falls to the default case and becomes a picture box.
Control& MakeOfKind(Control& parent, const ControlRow& row) {
  switch (row.kind) {
    case K::CommandButton: return *parent.Make<CommandButton>(row.name);
    case K::Label: return *parent.Make<Label>(row.name);
    case K::ListBox: return *parent.Make<ListBox>(row.name);
    case K::CheckBox: return *parent.Make<CheckBox>(row.name);
    case K::OptionButton: return *parent.Make<OptionButton>(row.name);
    case K::HScrollBar: return *parent.Make<HScrollBar>(row.name);
    default: return *parent.Make<PictureBox>(row.name);
  }
}

// What each kind takes from its row; the rest keeps the kind's own defaults.
void Style(Control& c, const ControlRow& row) {
  // tabIndex and visible are set for every kind; the later steps touch only the kinds that use
  // each field, so check boxes, option buttons and sliders keep their own font.
  c.tabIndex = row.tab;
  c.visible = row.shown;
  if (c.kind == K::CommandButton || c.kind == K::Label) c.caption = row.caption;
  if (c.kind == K::CommandButton || c.kind == K::Label || c.kind == K::ListBox || c.kind == K::PictureBox) {
    c.font = row.font;
  }
  if (row.cyan) c.backColor = kLabelCyan;
  if (row.right) As<Label>(c).align = Label::Align::Right;
  if (!row.tabStop) c.tabStop = false;
  if (c.kind == K::ListBox) As<ListBox>(c).columnX = row.columnX;
  // Every slider runs from 0 to 150, matching the 0% and 150% labels under it. Small and large
  // changes are 5 and 10, so from 70 a small step gives 75 and a large one 80.
  if (c.kind == K::HScrollBar) {
    auto& slider = As<HScrollBar>(c);
    slider.min = 0;
    slider.max = 150;
    slider.smallChange = 5;
    slider.largeChange = 10;
  }
}

void MakeControl(MainWindow& w, const ControlRow& row) {
  // A row with a parent finds it through the pointer an earlier row's binder stored; a row without
  // one goes under Main. This is why each panel row comes before its children in kPanelLayout and
  // has a binder of its own.
  Control& parent = row.parent ? static_cast<Control&>(*(w.*row.parent)) : w.Main;
  Control& c = MakeOfKind(parent, row);
  Style(c, row);
  // Picture boxes (every panel and the message text) take no focus and get their size through
  // SetSize; other kinds have width and height written directly.
  if (c.kind == K::PictureBox) {
    auto& box = As<PictureBox>(c);
    box.focusable = false;
    box.left = row.place.x;
    box.top = row.place.y;
    box.SetSize(row.place.w, row.place.h);
    // Overrides the visible that Style took from the row, for top-level panels only; a child keeps
    // its row's shown.
    if (!row.parent) box.visible = false;  // a panel shows when it is opened
  } else {
    c.left = row.place.x;
    c.top = row.place.y;
    c.width = row.place.w;
    c.height = row.place.h;
  }
  // Binding comes last, so the stored pointer refers to a control that is already placed and
  // styled. A row without a binder is still made, but no member holds it.
  if (row.bind) row.bind(w, c);
}

}  // namespace

// Main takes the client size, a black back and keyPreview on. The fixed parts are made first, in
// the order they should stack, and the table's panels last.
MainWindow::MainWindow() {
  Main.width = kClientWidth;
  Main.height = kClientHeight;
  Main.backColor = kBlack;
  Main.keyPreview = true;

  // Made first of all of Main's children, so every later control lies over the play area; its
  // front surface matches its own size.
  Playfield = Main.Make<PlayArea>("PlayArea");
  Playfield->SetSize(kPlayWidth, kPlayHeight);
  Playfield->backColor = kBlack;
  Playfield->front = Surface(kPlayWidth, kPlayHeight);
  Playfield->font = FontSpec{12, true, false};
  Playfield->tabIndex = 0;

  // The core's streaks drift over the backdrop only: every control made after them (the hint bar,
  // the arrows, the markers, the panels) lies above them.
  for (int i = 0; i < 6; ++i) {
    Shape* streak = Main.Make<Shape>("Streaks(" + std::to_string(i) + ")");
    streak->filled = true;
    streak->visible = false;
    Streaks[static_cast<size_t>(i)] = streak;
  }

  HintBar = Main.Make<PictureBox>("HintBar");
  // Placed directly under the play area, as wide as it and 27 high.
  HintBar->top = kPlayHeight;
  HintBar->SetSize(kPlayWidth, 27);
  HintBar->font = FontSpec{15, true, false};
  HintBar->focusable = false;

  ClickMarker = Main.Make<Image>("ClickMarker");
  ClickMarker->left = 550;
  ClickMarker->top = 350;
  // The marker: a white arrow pointing down on a dark blue badge.
  ClickMarkerPicture = Surface(24, 24, Rgb(0, 0, 96));
  ClickMarkerPicture.Box(0, 0, 23, 23, Rgb(160, 160, 255));
  // Eight rows of a downward triangle. Row 0 runs from x 5 for 14 pixels at y 7; each row moves
  // one right and one down and loses 2 in width, so row 7 is 2 wide at x 12, y 14.
  for (int row = 0; row < 8; ++row) ClickMarkerPicture.FillRect(5 + row, 7 + row, 14 - 2 * row, 1, kWhite);
  ClickMarker->picture = &ClickMarkerPicture;
  ClickMarker->width = 24;
  ClickMarker->height = 24;
  ClickMarker->visible = false;

  // The core's exits: a white arrow on a dark red badge pointing down, left, right and up.
  for (int i = 0; i < 4; ++i) {
    size_t k = static_cast<size_t>(i);
    Surface& pic = EdgeArrowPictures[k];
    pic = Surface(40, 40, Rgb(96, 0, 0));
    pic.Box(0, 0, 39, 39, Rgb(255, 160, 160), 2);
    for (int row = 0; row < 12; ++row) {
      int from = 8 + row, length = 24 - 2 * row;  // a triangle: 24 wide at its base, 12 deep
      int depth = 14 + row;
      // The four cases draw one triangle turned four ways. For down, row 0 is the 24-wide base at
      // y 14 and row 11, the tip, is 2 wide at y 25. Up mirrors y as 39 - depth, so its base is at
      // y 25 and its tip at y 14. Left mirrors x the same way, and right uses depth as x.
      if (i == 0) pic.FillRect(from, depth, length, 1, kWhite);       // down
      if (i == 3) pic.FillRect(from, 39 - depth, length, 1, kWhite);  // up
      if (i == 1) pic.FillRect(39 - depth, from, 1, length, kWhite);  // left
      if (i == 2) pic.FillRect(depth, from, 1, length, kWhite);       // right
    }
    // EdgeArrows[k] shows EdgeArrowPictures[k], so index 0 is down, 1 left, 2 right and 3 up.
    EdgeArrows[k] = Main.Make<Image>("EdgeArrows(" + std::to_string(i) + ")");
    EdgeArrows[k]->picture = &pic;
    EdgeArrows[k]->width = 40;
    EdgeArrows[k]->height = 40;
    EdgeArrows[k]->visible = false;
  }

  // The ship's markers, drawn by the window over the play area.
  ShipShadow = Main.Make<Shape>("ShipShadow");
  ShipShadow->shape = Shape::Kind::Ellipse;
  ShipShadow->left = 187;
  ShipShadow->top = 320;
  ShipShadow->width = 41;
  ShipShadow->height = 33;
  ShipShadow->filled = true;
  ShipShadow->fillColor = kBlack;
  ShipShadow->visible = false;
  ShipMark = Main.Make<Shape>("ShipMark");
  ShipMark->left = 423;
  ShipMark->top = 219;
  // A yellow spot ringed in black reads on every colour of the small map.
  ShipMark->width = 6;
  ShipMark->height = 6;
  ShipMark->filled = true;
  ShipMark->fillColor = Rgb(255, 224, 0);
  ShipMark->borderColor = kBlack;
  ShipMark->visible = false;

  // The panels are made last, so they lie above the play area, the streaks, the hint bar, the
  // marker, the arrows and the ship's markers.
  for (const ControlRow& row : kPanelLayout) MakeControl(*this, row);
}

}  // namespace orun
