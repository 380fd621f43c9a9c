#include "core/main_window.h"

#include <string>

namespace orun {

namespace {

CommandButton* AddButton(Control& parent, const char* name, const char* caption, int x, int y, int w, int h, int tab) {
  auto* b = parent.Make<CommandButton>(name);
  b->caption = caption;
  b->left = x;
  b->top = y;
  b->width = w;
  b->height = h;
  b->tabIndex = tab;
  b->font = FontSpec{9, true, false};
  return b;
}

PictureBox* AddPanel(Form& form, const char* name, int w, int h) {
  auto* p = form.Make<PictureBox>(name);
  p->SetSize(w, h);
  p->visible = false;
  p->focusable = false;
  p->font = FontSpec{9, true, false};
  return p;
}

}  // namespace

MainWindow::MainWindow() {
  Main.width = kClientWidth;
  Main.height = kClientHeight;
  Main.backColor = kBlack;
  Main.keyPreview = true;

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
      if (i == 0) pic.FillRect(from, depth, length, 1, kWhite);       // down
      if (i == 3) pic.FillRect(from, 39 - depth, length, 1, kWhite);  // up
      if (i == 1) pic.FillRect(39 - depth, from, 1, length, kWhite);  // left
      if (i == 2) pic.FillRect(depth, from, 1, length, kWhite);       // right
    }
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

  // Panel 1: the title menu.
  TitlePanel = AddPanel(Main, "TitlePanel", 137, 137);
  NewGameButton = AddButton(*TitlePanel, "NewGameButton", "最初から始める", 8, 8, 121, 25, 0);
  ContinueButton = AddButton(*TitlePanel, "ContinueButton", "途中から始める", 8, 40, 121, 25, 1);
  HelpButton = AddButton(*TitlePanel, "HelpButton", "ヘルプ表示", 8, 72, 121, 25, 2);
  VersionButton = AddButton(*TitlePanel, "VersionButton", "バージョン情報", 8, 104, 121, 25, 3);

  // Panel 2: the ten save slots.
  SlotPanel = AddPanel(Main, "SlotPanel", 520, 262);
  SlotList = SlotPanel->Make<ListBox>("SlotList");
  SlotList->left = 10;
  SlotList->top = 28;
  SlotList->width = 500;
  SlotList->height = 190;
  SlotList->tabIndex = 0;
  SlotList->font = FontSpec{10, false, false};
  SlotButton = AddButton(*SlotPanel, "SlotButton", "セーブ", 258, 226, 121, 25, 1);
  SlotBack = AddButton(*SlotPanel, "SlotBack", "戻る", 389, 226, 121, 25, 2);

  // Panel 3: the command menu, two columns of buttons.
  CommandMenu = AddPanel(Main, "CommandMenu", 274, 137);
  MagicButton = AddButton(*CommandMenu, "MagicButton", "魔法", 8, 8, 121, 25, 0);
  StatusButton = AddButton(*CommandMenu, "StatusButton", "強さ", 143, 8, 121, 25, 1);
  FormationButton = AddButton(*CommandMenu, "FormationButton", "隊列", 8, 40, 121, 25, 2);
  SettingsButton = AddButton(*CommandMenu, "SettingsButton", "システム", 143, 40, 121, 25, 3);
  MenuLoadButton = AddButton(*CommandMenu, "MenuLoadButton", "ロード", 8, 72, 121, 25, 4);
  MenuSaveButton = AddButton(*CommandMenu, "MenuSaveButton", "セーブ", 143, 72, 121, 25, 5);
  ShipInsideButton = AddButton(*CommandMenu, "ShipInsideButton", "船内", 8, 104, 121, 25, 6);
  MenuClose = AddButton(*CommandMenu, "MenuClose", "閉じる", 143, 104, 121, 25, 7);
  MenuSaveButton->visible = false;
  ShipInsideButton->visible = false;

  // Panel 4: system settings. The sliders on the left, the option boxes on the right, the buttons
  // along the bottom.
  SettingsPanel = AddPanel(Main, "SettingsPanel", 470, 290);
  const char* waits[4] = {"アニメーションウェイト", "戦闘文章ウェイト", "マップ歩きウェイト", "空スクロールウェイト"};
  for (int i = 0; i < 4; ++i) {
    size_t k = static_cast<size_t>(i);
    int y = 10 + 58 * i;
    auto* title = SettingsPanel->Make<Label>("WaitTitle(" + std::to_string(i) + ")");
    title->caption = waits[i];
    title->left = 10;
    title->top = y;
    title->width = 170;
    title->height = 16;
    title->font = FontSpec{9, true, false};
    title->backColor = Rgb(0, 255, 255);
    WaitTitle[k] = title;
    auto* value = SettingsPanel->Make<Label>("WaitValue(" + std::to_string(i) + ")");
    value->left = 180;
    value->top = y;
    value->width = 50;
    value->height = 16;
    value->align = Label::Align::Right;
    value->font = FontSpec{9, true, false};
    WaitValue[k] = value;
    auto* slider = SettingsPanel->Make<HScrollBar>("WaitSlider(" + std::to_string(i) + ")");
    slider->left = 10;
    slider->top = y + 18;
    slider->width = 220;
    slider->height = 17;
    slider->min = 0;
    slider->max = 150;
    slider->smallChange = 5;
    slider->largeChange = 10;
    slider->tabIndex = i;
    WaitSlider[k] = slider;
    auto* low = SettingsPanel->Make<Label>("WaitLow(" + std::to_string(i) + ")");
    low->caption = "0%";
    low->left = 10;
    low->top = y + 36;
    low->width = 40;
    low->height = 14;
    low->font = FontSpec{8, false, false};
    auto* high = SettingsPanel->Make<Label>("WaitHigh(" + std::to_string(i) + ")");
    high->caption = "150%";
    high->left = 190;
    high->top = y + 36;
    high->width = 40;
    high->height = 14;
    high->align = Label::Align::Right;
    high->font = FontSpec{8, false, false};
  }
  const char* options[8] = {"会話の高速化", "４倍速", "リスト位置記憶", "画面端移動補助", "戦闘中敵番号表示",
                            "チップヘルプ表示", "難易度上昇", "音楽演奏"};
  for (int i = 0; i < 8; ++i) {
    size_t k = static_cast<size_t>(i);
    int y = 14 + 28 * i;
    auto* box = SettingsPanel->Make<CheckBox>("OptionBox(" + std::to_string(i) + ")");
    box->left = 256;
    box->top = y;
    box->width = 16;
    box->height = 16;
    box->tabIndex = 4 + i;
    box->visible = i < 5;
    OptionBox[k] = box;
    auto* label = SettingsPanel->Make<Label>("OptionLabel(" + std::to_string(i) + ")");
    label->caption = options[i];
    label->left = 278;
    label->top = y;
    label->width = 180;
    label->height = 16;
    label->font = FontSpec{9, true, false};
    label->backColor = Rgb(0, 255, 255);
    label->visible = i < 5;
    OptionLabel[k] = label;
  }
  SettingsHelp = AddButton(*SettingsPanel, "SettingsHelp", "ヘルプ", 256, 160, 100, 25, 12);
  MusicSettingsButton = AddButton(*SettingsPanel, "MusicSettingsButton", "音楽設定", 362, 160, 100, 25, 13);
  QuitButton = AddButton(*SettingsPanel, "QuitButton", "ゲーム終了", 256, 254, 100, 25, 14);
  SettingsBack = AddButton(*SettingsPanel, "SettingsBack", "戻る", 362, 254, 100, 25, 15);

  // Panel 5: magic. The two casters' options over the list, the list, and its buttons.
  MagicPanel = AddPanel(Main, "MagicPanel", 420, 300);
  const char* casters[2] = {"zize", "ラティス"};
  for (int i = 0; i < 2; ++i) {
    auto* option = MagicPanel->Make<OptionButton>("Caster(" + std::to_string(i) + ")");
    option->left = 10 + 120 * i;
    option->top = 6;
    option->width = 18;
    option->height = 18;
    option->tabIndex = 2 + i;
    Caster[static_cast<size_t>(i)] = option;
    auto* label = MagicPanel->Make<Label>("CasterLabel(" + std::to_string(i) + ")");
    label->caption = casters[i];
    label->left = 32 + 120 * i;
    label->top = 8;
    label->width = 80;
    label->height = 16;
    label->font = FontSpec{9, true, false};
    label->backColor = Rgb(0, 255, 255);
    CasterLabel[static_cast<size_t>(i)] = label;
  }
  auto* heading = MagicPanel->Make<Label>("SpellHeading");
  heading->caption = "魔法名　消費MP／習得度";
  heading->left = 14;
  heading->top = 30;
  heading->width = 390;
  heading->height = 16;
  heading->font = FontSpec{9, false, false};
  SpellList = MagicPanel->Make<ListBox>("SpellList");
  SpellList->left = 10;
  SpellList->top = 48;
  SpellList->width = 400;
  SpellList->height = 206;
  SpellList->tabIndex = 0;
  SpellList->font = FontSpec{10, false, false};
  SpellUse = AddButton(*MagicPanel, "SpellUse", "使う", 158, 264, 121, 25, 1);
  MagicBack = AddButton(*MagicPanel, "MagicBack", "戻る", 289, 264, 121, 25, 4);

  // Panel 6: a member's status. The face goes at (14, 2), the name beside it.
  StatusPanel = AddPanel(Main, "StatusPanel", 300, 290);
  StatusName = StatusPanel->Make<Label>("StatusName");
  StatusName->left = 164;
  StatusName->top = 40;
  StatusName->width = 126;
  StatusName->height = 18;
  StatusName->font = FontSpec{11, true, false};
  StatusList = StatusPanel->Make<ListBox>("StatusList");
  StatusList->left = 10;
  StatusList->top = 100;
  StatusList->width = 280;
  StatusList->height = 146;
  StatusList->tabStop = false;
  StatusList->font = FontSpec{10, false, false};
  StatusNext = AddButton(*StatusPanel, "StatusNext", "次へ", 38, 256, 121, 25, 0);
  StatusBack = AddButton(*StatusPanel, "StatusBack", "戻る", 169, 256, 121, 25, 1);

  // Panel 7: formation. The icons of the order take the row at y 8; a box and a name per member.
  FormationPanel = AddPanel(Main, "FormationPanel", 270, 250);
  for (int i = 0; i < 5; ++i) {
    size_t k = static_cast<size_t>(i);
    auto* box = FormationPanel->Make<CheckBox>("FormationPick(" + std::to_string(i) + ")");
    box->left = 14;
    box->top = 60 + 28 * i;
    box->width = 16;
    box->height = 16;
    box->tabIndex = i;
    box->visible = false;
    FormationPick[k] = box;
    auto* name = FormationPanel->Make<Label>("FormationName(" + std::to_string(i) + ")");
    name->left = 36;
    name->top = 60 + 28 * i;
    name->width = 200;
    name->height = 16;
    name->font = FontSpec{9, true, false};
    name->backColor = Rgb(0, 255, 255);
    name->visible = false;
    FormationName[k] = name;
  }
  FormationChange = AddButton(*FormationPanel, "FormationChange", "変更する", 8, 216, 121, 25, 5);
  FormationBack = AddButton(*FormationPanel, "FormationBack", "戻る", 139, 216, 121, 25, 6);

  // Panel 8: fight or retreat.
  EngagePanel = AddPanel(Main, "EngagePanel", 137, 73);
  Fight = AddButton(*EngagePanel, "Engage(1)", "戦う", 8, 8, 121, 25, 0);
  Retreat = AddButton(*EngagePanel, "Engage(2)", "撤退", 8, 40, 121, 25, 1);

  // Panel 9: a member's command. The buttons the member has are laid out from the top when the
  // panel is shown; the portrait takes the first 40 rows.
  BattleCommandPanel = AddPanel(Main, "BattleCommandPanel", 137, 330);
  int tab = 0;
  auto command = [&](const char* name, const char* caption) {
    return AddButton(*BattleCommandPanel, name, caption, 8, 48, 121, 25, tab++);
  };
  AttackButton = command("AttackButton", "戦う");
  BattleMagicButton = command("BattleMagicButton", "魔法");
  DefendButton = command("DefendButton", "防御");
  SpecialButton = command("SpecialButton", "特殊");
  DragonButton = command("DragonButton", "魔竜");
  BombButton = command("BombButton", "爆弾");
  ChanceButton = command("ChanceButton", "？");
  TechniqueButton = command("TechniqueButton", "必殺技");
  BattleCommandBack = command("BattleCommandBack", "戻る");

  // Panel 10: the disk operations.
  SpecialPanel = AddPanel(Main, "SpecialPanel", 300, 160);
  SpecialList = SpecialPanel->Make<ListBox>("SpecialList");
  SpecialList->left = 10;
  SpecialList->top = 10;
  SpecialList->width = 280;
  SpecialList->height = 100;
  SpecialList->tabIndex = 0;
  SpecialList->font = FontSpec{10, false, false};
  SpecialUse = AddButton(*SpecialPanel, "SpecialUse", "使う", 38, 124, 121, 25, 1);
  SpecialBack = AddButton(*SpecialPanel, "SpecialBack", "戻る", 169, 124, 121, 25, 2);

  // Panel 11: the message window over the top of the play area.
  MessagePanel = AddPanel(Main, "MessagePanel", 600, 129);
  MessagePanel->font = FontSpec{12, true, false};
  MessageText = MessagePanel->Make<PictureBox>("MessageText");
  MessageText->left = 7;
  MessageText->top = 30;
  MessageText->SetSize(584, 94);
  MessageText->font = FontSpec{15, true, false};
  MessageText->focusable = false;
  MoreButton = AddButton(*MessagePanel, "MoreButton", "続き", 520, 3, 70, 22, 0);
  MoreButton->visible = false;

  // Panel 14: version information.
  VersionPanel = AddPanel(Main, "VersionPanel", 420, 300);
  VersionList = VersionPanel->Make<ListBox>("VersionList");
  VersionList->left = 10;
  VersionList->top = 30;
  VersionList->width = 400;
  VersionList->height = 220;
  VersionList->tabIndex = 0;
  VersionList->font = FontSpec{9, false, false};
  VersionList->columnX = 130;
  VersionBack = AddButton(*VersionPanel, "VersionBack", "戻る", 289, 260, 121, 25, 1);
}

}  // namespace orun
