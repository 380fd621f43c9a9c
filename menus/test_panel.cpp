/*
 * Builds, once, a panel of number boxes and buttons under the command menu that changes game state
 * directly. It can jump the scenario to a line, write a flag, set zize's level or HP and MP, start
 * a boss battle and switch random battles off. Each row's button reads its boxes through Typed and
 * checks the range. It then either shows a hint naming the allowed range, or acts and traces the
 * action. Jump and boss fight first clear the menu with LeaveMenu and set ChoiceResult to
 * MenuClosed afterwards. The row buttons and 戻る do nothing while UiLock is 1.
 */
#include "menus/test_panel.h"

#include <optional>
#include <string>

#include "battle/battle.h"
#include "core/game.h"
#include "party/growth.h"
#include "save/save_load.h"
#include "screen/battle_display.h"
#include "screen/panels.h"
#include "script/fetch_line.h"

namespace orun {

namespace {

constexpr int kBossCount = 12;
constexpr int kLastLine = 32767;  // scenario line numbers are 16-bit
constexpr int kMaxFlagValue = 255;
constexpr FontSpec kFont{9, true, false};
constexpr Pixel kLit = Rgb(0, 255, 255);

// The layout: a row every 34 pixels, its name on the left, its boxes from x 134, its button on the
// right.
constexpr int kRowTop = 34;
constexpr int kRowStep = 34;
constexpr int kBoxLeft = 134;
constexpr int kButtonLeft = 320;
constexpr int kButtonWidth = 110;

// Row r sits at kRowTop + kRowStep * r, so row 4 is at y 170 and the random-battle row 5 at 204.
// Names are placed 4 pixels lower to sit level with the boxes.
int RowY(int row) {
  return kRowTop + kRowStep * row;
}

// Buttons are 25 high; the tab index fixes the order in which Tab walks the panel.
CommandButton* AddButton(Control& parent, const char* name, const char* caption, int x, int y, int w, int tab) {
  auto* b = parent.Make<CommandButton>(name);
  b->caption = caption;
  b->left = x;
  b->top = y;
  b->width = w;
  b->height = 25;
  b->tabIndex = tab;
  b->font = kFont;
  return b;
}

Label* AddLabel(Control& parent, const std::string& name, const char* caption, int x, int y, int w) {
  auto* l = parent.Make<Label>(name);
  l->caption = caption;
  l->left = x;
  l->top = y;
  l->width = w;
  l->height = 16;
  l->font = kFont;
  l->backColor = kLit;
  return l;
}

// The box sits one pixel below the row and accepts digits only, at most `digits` of them, seven at
// the most here. This keeps each number Typed builds small.
TextBox* AddBox(Control& parent, const char* name, int x, int y, int w, size_t digits, int tab) {
  auto* b = parent.Make<TextBox>(name);
  b->left = x;
  b->top = y + 1;
  b->width = w;
  b->height = 22;
  b->tabIndex = tab;
  b->font = FontSpec{10, false, false};
  b->digitsOnly = true;
  b->maxLength = digits;
  return b;
}

// The row's name is lit while one of its controls has the focus; Enter in a box presses the row's
// button.
void LightRow(Game& g, Control* control, Label* name, CommandButton* enterPresses) {
  // Setting defaultButton on focus is what makes Enter press the row's button; a null enterPresses
  // clears it, so Enter presses nothing.
  control->GotFocus = [&g, name, enterPresses] {
    name->transparent = false;
    g.win.Main.defaultButton = enterPresses;
  };
  control->LostFocus = [name] { name->transparent = true; };
}

// Everything the panel shows, in one place. The menu grows by a row for its button.
void MakeControls(Game& g) {
  MainWindow& w = g.win;
  // The menu is enlarged to make room for the テスト button, placed at y 136 with tab index 8.
  w.CommandMenu->SetSize(274, 169);
  w.TestButton = AddButton(*w.CommandMenu, "TestButton", "テスト", 8, 136, 121, 8);

  // The panel starts hidden and takes no focus itself. Its controls carry tab indices 0 to 13 in
  // row order, ending with 戻る.
  auto* p = w.Main.Make<PictureBox>("TestPanel");
  p->SetSize(440, 268);
  p->visible = false;
  p->focusable = false;
  p->font = kFont;
  w.TestPanel = p;
  AddLabel(*p, "TestTitle", "テストパネル（作者用）", 10, 8, 300);

  // names[i] is row i's title; the LightRow calls below tie each row's boxes and button to it.
  Label* names[5] = {
      AddLabel(*p, "TestRow(0)", "シナリオの行", 10, RowY(0) + 4, 120),
      AddLabel(*p, "TestRow(1)", "フラグ番号と値", 10, RowY(1) + 4, 120),
      AddLabel(*p, "TestRow(2)", "zizeのレベル", 10, RowY(2) + 4, 120),
      AddLabel(*p, "TestRow(3)", "zizeのＨＰとＭＰ", 10, RowY(3) + 4, 120),
      AddLabel(*p, "TestRow(4)", "ボス戦（1～12）", 10, RowY(4) + 4, 120),
  };
  w.TestLineBox = AddBox(*p, "TestLineBox", kBoxLeft, RowY(0), 70, 5, 0);
  w.TestJump = AddButton(*p, "TestJump", "この行へ飛ぶ", kButtonLeft, RowY(0), kButtonWidth, 1);
  w.TestFlagBox = AddBox(*p, "TestFlagBox", kBoxLeft, RowY(1), 50, 3, 2);
  AddLabel(*p, "TestFlagEquals", "＝", kBoxLeft + 56, RowY(1) + 4, 20);
  w.TestFlagValueBox = AddBox(*p, "TestFlagValueBox", kBoxLeft + 80, RowY(1), 50, 3, 3);
  w.TestFlagSet = AddButton(*p, "TestFlagSet", "フラグを設定", kButtonLeft, RowY(1), kButtonWidth, 4);
  w.TestLevelBox = AddBox(*p, "TestLevelBox", kBoxLeft, RowY(2), 50, 3, 5);
  w.TestLevelSet = AddButton(*p, "TestLevelSet", "レベルを設定", kButtonLeft, RowY(2), kButtonWidth, 6);
  w.TestHpBox = AddBox(*p, "TestHpBox", kBoxLeft, RowY(3), 70, 7, 7);
  AddLabel(*p, "TestHpMpSlash", "／", kBoxLeft + 76, RowY(3) + 4, 20);
  w.TestMpBox = AddBox(*p, "TestMpBox", kBoxLeft + 100, RowY(3), 60, 5, 8);
  w.TestHpMpSet = AddButton(*p, "TestHpMpSet", "ＨＰ・ＭＰを設定", kButtonLeft, RowY(3), kButtonWidth, 9);
  w.TestBossBox = AddBox(*p, "TestBossBox", kBoxLeft, RowY(4), 50, 2, 10);
  w.TestBossFight = AddButton(*p, "TestBossFight", "ボスと戦う", kButtonLeft, RowY(4), kButtonWidth, 11);
  auto* check = p->Make<CheckBox>("TestNoRandom");
  check->left = 10;
  check->top = RowY(5) + 4;
  check->width = 16;
  check->height = 16;
  check->tabIndex = 12;
  w.TestNoRandom = check;
  Label* randomName = AddLabel(*p, "TestNoRandomLabel", "ランダム戦闘を止める", 32, RowY(5) + 4, 200);
  w.TestBack = AddButton(*p, "TestBack", "戻る", kButtonLeft, 234, kButtonWidth, 13);

  LightRow(g, w.TestLineBox, names[0], w.TestJump);
  LightRow(g, w.TestJump, names[0], w.TestJump);
  LightRow(g, w.TestFlagBox, names[1], w.TestFlagSet);
  LightRow(g, w.TestFlagValueBox, names[1], w.TestFlagSet);
  LightRow(g, w.TestFlagSet, names[1], w.TestFlagSet);
  LightRow(g, w.TestLevelBox, names[2], w.TestLevelSet);
  LightRow(g, w.TestLevelSet, names[2], w.TestLevelSet);
  LightRow(g, w.TestHpBox, names[3], w.TestHpMpSet);
  LightRow(g, w.TestMpBox, names[3], w.TestHpMpSet);
  LightRow(g, w.TestHpMpSet, names[3], w.TestHpMpSet);
  LightRow(g, w.TestBossBox, names[4], w.TestBossFight);
  LightRow(g, w.TestBossFight, names[4], w.TestBossFight);
  // Enter on the box ticks it (and presses nothing else).
  LightRow(g, w.TestNoRandom, randomName, nullptr);
  CommandButton* back = w.TestBack;
  // 戻る lights no row, but it still becomes the default button, so Enter while it has the focus
  // presses it.
  back->GotFocus = [&g, back] { g.win.Main.defaultButton = back; };
}

// The number typed in a box; nothing when it is empty.
std::optional<long> Typed(const TextBox& box) {
  // Any character other than a digit also gives nothing, so a sign or a space never passes; "042"
  // gives 42.
  if (box.text.empty()) return std::nullopt;
  long v = 0;
  for (char c : box.text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

void Trace(Game& g, const std::string& action) {
  // Traces only when a TraceAction sink is set, under "menu" with "test " in front, for example
  // "test flag 5 1".
  if (g.TraceAction) g.TraceAction("menu", "test " + action);
}

// zize's values as they stand now in their boxes.
void ShowZize(Game& g) {
  const CharacterTable& c = g.state.chr;
  // Read back from the table, not from what was typed, so the boxes show what was actually stored.
  g.win.TestLevelBox->text = std::to_string(c.ChrLevel[0]);
  g.win.TestHpBox->text = std::to_string(c.ChrHP[0]);
  g.win.TestMpBox->text = std::to_string(c.ChrMP[0]);
}

// The strip along the play area shows the party's HP and MP while the menu is open.
void RedrawStrip(Game& g) {
  DrawStatusStrip(g);
  g.win.Playfield->Refresh();
}

// The menu makes way for a scene or a battle: its panels go and the field's own picture comes
// back. The caller closes the menu once the action is over, as a load from the menu does.
void LeaveMenu(Game& g) {
  g.win.TestPanel->visible = false;
  g.win.CommandMenu->visible = false;
  ShowHint(g, "");
  g.win.Playfield->image.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.MenuSnapshot, 0, 0);
  g.win.Playfield->Refresh();
}

void Jump(Game& g) {
  std::optional<long> line = Typed(*g.win.TestLineBox);
  if (!line) {
    ShowHint(g, "飛ぶ行の番号を入れて下さい。");
    return;
  }
  // The range check comes before ScenarioHasLine and keeps the int cast exact; 40000 is refused
  // without a lookup.
  if (*line < 1 || *line > kLastLine || !ScenarioHasLine(g, static_cast<int>(*line))) {
    ShowHint(g, std::to_string(*line) + "行はシナリオにありません。");
    return;
  }
  Trace(g, "jump " + std::to_string(*line));
  LeaveMenu(g);
  ResumeAtLine(g, static_cast<int>(*line));
  g.state.ChoiceResult = Choice::MenuClosed;  // the menu closes on the field the scene left
}

void SetFlag(Game& g) {
  std::optional<long> number = Typed(*g.win.TestFlagBox);
  std::optional<long> value = Typed(*g.win.TestFlagValueBox);
  // Typed accepts digits only, so a negative number cannot reach here and only the upper bound is
  // checked. Valid numbers run from 0 to kFlagCount - 1.
  if (!number || *number >= kFlagCount) {
    ShowHint(g, "フラグの番号は 0～" + std::to_string(kFlagCount - 1) + " で入れて下さい。");
    return;
  }
  // The cap keeps the uint8_t cast below from wrapping; 300 is refused rather than stored as 44.
  if (!value || *value > kMaxFlagValue) {
    ShowHint(g, "フラグの値は 0～" + std::to_string(kMaxFlagValue) + " で入れて下さい。");
    return;
  }
  g.state.Flags[static_cast<size_t>(*number)] = static_cast<uint8_t>(*value);
  Trace(g, "flag " + std::to_string(*number) + " " + std::to_string(*value));
  ShowHint(g, "フラグ" + std::to_string(*number) + "を" + std::to_string(*value) + "にしました。");
}

void SetZizeLevel(Game& g) {
  std::optional<long> level = Typed(*g.win.TestLevelBox);
  CharacterTable& c = g.state.chr;
  // A level that SetLevel refuses gets the same hint as an empty box.
  if (!level || !SetLevel(c, static_cast<int>(*level))) {
    ShowHint(g, "レベルは 1～" + std::to_string(kMasterLevel) + " で入れて下さい。");
    return;
  }
  Trace(g, "level " + std::to_string(*level));
  // The boxes and the status strip are redrawn after the change. The hint reads maximum HP and MP
  // back from the table after SetLevel.
  ShowZize(g);
  RedrawStrip(g);
  ShowHint(g, "zizeをレベル" + std::to_string(*level) + "にしました（最大ＨＰ" + std::to_string(c.ChrMaxHP[0]) +
                  "、最大ＭＰ" + std::to_string(c.ChrMaxMP[0]) + "）。");
}

void SetZizeHpMp(Game& g) {
  CharacterTable& c = g.state.chr;
  std::optional<long> hp = Typed(*g.win.TestHpBox);
  std::optional<long> mp = Typed(*g.win.TestMpBox);
  // HP must be 1 to ChrMaxHP[0] and MP 0 to ChrMaxMP[0]; with maximum HP 120, both "0" and "121"
  // are refused for HP.
  if (!hp || *hp < 1 || *hp > c.ChrMaxHP[0]) {
    ShowHint(g, "ＨＰは 1～" + std::to_string(c.ChrMaxHP[0]) + "（最大ＨＰ）で入れて下さい。");
    return;
  }
  if (!mp || *mp > c.ChrMaxMP[0]) {
    ShowHint(g, "ＭＰは 0～" + std::to_string(c.ChrMaxMP[0]) + "（最大ＭＰ）で入れて下さい。");
    return;
  }
  c.ChrHP[0] = static_cast<int32_t>(*hp);
  c.ChrMP[0] = static_cast<int16_t>(*mp);
  Trace(g, "hp " + std::to_string(*hp) + " mp " + std::to_string(*mp));
  RedrawStrip(g);
  ShowHint(g, "zizeのＨＰを" + std::to_string(*hp) + "、ＭＰを" + std::to_string(*mp) + "にしました。");
}

void FightBoss(Game& g) {
  std::optional<long> boss = Typed(*g.win.TestBossBox);
  // Boss numbers run from 1 to 12; 0 and 13 get the hint.
  if (!boss || *boss < 1 || *boss > kBossCount) {
    ShowHint(g, "ボスの番号は 1～" + std::to_string(kBossCount) + " で入れて下さい。");
    return;
  }
  Trace(g, "boss " + std::to_string(*boss));
  LeaveMenu(g);
  // The scenario's own way into a boss battle; won, the field comes back, lost, the last save.
  RunBossBattle(g, static_cast<int>(*boss));
  g.state.ChoiceResult = Choice::MenuClosed;
}

}  // namespace

void BuildTestPanel(Game& g) {
  // Without the test setting nothing is made, so TestButton and TestPanel stay null and
  // OpenTestPanel returns at once.
  if (!g.sys.TestPanel) return;
  MainWindow& w = g.win;
  // MakeControls runs only while TestPanel is null, so calling this again rewires the same
  // controls instead of adding a second set.
  if (!w.TestPanel) MakeControls(g);
  // Each handler holds its own copy of `locked`, which reads UiLock at click time, not when the
  // handler is wired.
  auto locked = [&g] { return g.state.UiLock == 1; };
  w.TestButton->Click = [&g] { OpenTestPanel(g); };
  w.TestJump->Click = [&g, locked] {
    if (!locked()) Jump(g);
  };
  w.TestFlagSet->Click = [&g, locked] {
    if (!locked()) SetFlag(g);
  };
  // A flag's number shows its value, ready to be typed over.
  w.TestFlagBox->Change = [&g] {
    std::optional<long> number = Typed(*g.win.TestFlagBox);
    // An empty or too-large number leaves the value box as it is.
    if (number && *number < kFlagCount) {
      g.win.TestFlagValueBox->text = std::to_string(g.state.Flags[static_cast<size_t>(*number)]);
    }
  };
  w.TestLevelSet->Click = [&g, locked] {
    if (!locked()) SetZizeLevel(g);
  };
  w.TestHpMpSet->Click = [&g, locked] {
    if (!locked()) SetZizeHpMp(g);
  };
  w.TestBossFight->Click = [&g, locked] {
    if (!locked()) FightBoss(g);
  };
  w.TestNoRandom->Click = [&g] {
    bool off = g.win.TestNoRandom->value == 1;
    // OpenTestPanel sets this box from RandomBattlesOff. If that raises this handler, the
    // unchanged value returns here with no trace or hint.
    if (g.field.RandomBattlesOff == off) return;
    g.field.RandomBattlesOff = off;
    Trace(g, off ? "random off" : "random on");
    ShowHint(g, off ? "ランダム戦闘を止めました。" : "ランダム戦闘を戻しました。");
  };
  WalkWithArrows(g, *w.TestNoRandom);
  w.TestBack->Click = [&g, locked] {
    if (locked()) return;
    g.win.TestPanel->visible = false;
    g.panels.PanelBox = g.win.CommandMenu;
    OpenPanel(g, PanelId::CommandMenu);
    ShowHint(g, "");
  };
}

void OpenTestPanel(Game& g) {
  // Also returns when the panel was never built, as when the game started without the test
  // setting.
  if (g.state.UiLock == 1 || !g.win.TestPanel) return;
  MainWindow& w = g.win;
  w.CommandMenu->visible = false;
  // The level, HP and MP boxes are refilled from zize's current values at each opening, replacing
  // whatever was typed on the last visit.
  ShowZize(g);
  w.TestNoRandom->SetValue(g.field.RandomBattlesOff ? 1 : 0);
  ShowHint(g, "作者用のテストパネルです。");
  g.panels.PanelBox = w.TestPanel;
  OpenPanel(g, PanelId::Test);
}

}  // namespace orun
