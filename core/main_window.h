#pragma once
// The main window with its visible controls, and the invisible drawing surfaces it owns.
#include <array>
#include <cstdint>

#include "graphics/surface.h"
#include "ui/control.h"
#include "ui/form.h"

namespace orun {

constexpr int kClientWidth = 605;
constexpr int kClientHeight = 427;  // play area 400 + hint bar 27
constexpr int kPlayWidth = 600;
constexpr int kPlayHeight = 400;

// The window's panels: every menu, list and dialog is a picture box opened by its number.
enum class PanelId : int16_t {
  None = 0,
  Title = 1,          // the title menu
  Slots = 2,          // the ten save slots
  CommandMenu = 3,    // the field's command menu
  Settings = 4,       // system settings
  Magic = 5,          // a caster's spells
  Status = 6,         // a member's status
  Formation = 7,      // the party's order
  Engage = 8,         // fight or retreat
  BattleCommand = 9,  // a member's battle command
  Special = 10,       // the disk operations
  Message = 11,       // the message window
  Version = 14,       // version information
  Test = 15,          // the authors' test panel, when offered
};

struct MainWindow {
  MainWindow();
  Form Main{"Main", kMainWindow};
  PlayArea* Playfield = nullptr;  // the play area
  PictureBox* HintBar = nullptr;  // the hint bar
  Image* ClickMarker = nullptr;   // click marker of a waiting dialogue page
  Surface ClickMarkerPicture;
  std::array<Image*, 4> EdgeArrows{};  // core-area exits: bottom, left, right, top
  std::array<Surface, 4> EdgeArrowPictures;
  Shape* ShipShadow = nullptr;         // the ship's shadow over the sky view
  Shape* ShipMark = nullptr;           // the ship's mark on the mini-map
  std::array<Shape*, 6> Streaks{};     // drifting streaks of the core area; the first is also a curtain
  // Title menu (panel 1).
  PictureBox* TitlePanel = nullptr;
  CommandButton* NewGameButton = nullptr;   // 最初から始める
  CommandButton* ContinueButton = nullptr;  // 途中から始める
  CommandButton* HelpButton = nullptr;      // ヘルプ表示
  CommandButton* VersionButton = nullptr;   // バージョン情報
  // Save and load list (panel 2).
  PictureBox* SlotPanel = nullptr;
  ListBox* SlotList = nullptr;
  CommandButton* SlotButton = nullptr;  // セーブ or ロード
  CommandButton* SlotBack = nullptr;    // 戻る
  // Command menu (panel 3) of the field.
  PictureBox* CommandMenu = nullptr;
  CommandButton* MagicButton = nullptr;       // 魔法
  CommandButton* StatusButton = nullptr;      // 強さ
  CommandButton* FormationButton = nullptr;   // 隊列
  CommandButton* SettingsButton = nullptr;    // システム
  CommandButton* MenuLoadButton = nullptr;    // ロード
  CommandButton* MenuSaveButton = nullptr;    // セーブ, only where saving is enabled
  CommandButton* ShipInsideButton = nullptr;  // 船内, only by ship
  CommandButton* MenuClose = nullptr;         // 閉じる
  // System settings (panel 4): four wait sliders, the option boxes, and the buttons.
  PictureBox* SettingsPanel = nullptr;
  std::array<HScrollBar*, 4> WaitSlider{};      // animation, battle text, walking, sky scroll
  std::array<Label*, 4> WaitTitle{};
  std::array<Label*, 4> WaitValue{};            // "70%"
  std::array<CheckBox*, 8> OptionBox{};         // the first five are shown, the rest stay hidden
  std::array<Label*, 8> OptionLabel{};
  CommandButton* SettingsHelp = nullptr;        // ヘルプ
  CommandButton* MusicSettingsButton = nullptr; // 音楽設定
  CommandButton* SettingsBack = nullptr;        // 戻る
  CommandButton* QuitButton = nullptr;          // ゲーム終了
  // Magic (panel 5): a caster's spells with cost and mastery.
  PictureBox* MagicPanel = nullptr;
  std::array<OptionButton*, 2> Caster{};  // zize, ラティス
  std::array<Label*, 2> CasterLabel{};
  ListBox* SpellList = nullptr;
  CommandButton* SpellUse = nullptr;   // 使う
  CommandButton* MagicBack = nullptr;  // 戻る
  // A member's status (panel 6): the face at the top, the name and the values.
  PictureBox* StatusPanel = nullptr;
  Label* StatusName = nullptr;
  ListBox* StatusList = nullptr;
  CommandButton* StatusNext = nullptr;  // 次へ
  CommandButton* StatusBack = nullptr;  // 戻る
  // Formation (panel 7): the members' icons along the top, a box and a name per member.
  PictureBox* FormationPanel = nullptr;
  std::array<CheckBox*, 5> FormationPick{};
  std::array<Label*, 5> FormationName{};
  CommandButton* FormationChange = nullptr;  // 変更する
  CommandButton* FormationBack = nullptr;    // 戻る, or 完了 after a change
  // Battle: fight or retreat (panel 8).
  PictureBox* EngagePanel = nullptr;
  CommandButton* Fight = nullptr;    // 戦う
  CommandButton* Retreat = nullptr;  // 撤退
  // Battle: one member's command (panel 9), with the member's portrait at its top left.
  PictureBox* BattleCommandPanel = nullptr;
  CommandButton* AttackButton = nullptr;       // 戦う
  CommandButton* BattleMagicButton = nullptr;  // 魔法
  CommandButton* DefendButton = nullptr;       // 防御
  CommandButton* SpecialButton = nullptr;      // 特殊
  CommandButton* DragonButton = nullptr;       // 魔竜
  CommandButton* BombButton = nullptr;         // 爆弾
  CommandButton* ChanceButton = nullptr;       // ？
  CommandButton* TechniqueButton = nullptr;    // 必殺技
  CommandButton* BattleCommandBack = nullptr;  // 戻る
  // Battle: the disk operations (panel 10).
  PictureBox* SpecialPanel = nullptr;
  ListBox* SpecialList = nullptr;
  CommandButton* SpecialUse = nullptr;   // 使う
  CommandButton* SpecialBack = nullptr;  // 戻る
  // Message window (panel 11).
  PictureBox* MessagePanel = nullptr;
  PictureBox* MessageText = nullptr;    // its text area
  CommandButton* MoreButton = nullptr;  // 続き
  // The authors' test panel (panel 15) and its button on the command menu (テスト): made by
  // menus/test_panel.cpp only when the panel is offered; a normal start has none of them.
  CommandButton* TestButton = nullptr;
  PictureBox* TestPanel = nullptr;
  TextBox* TestLineBox = nullptr;       // a scenario line
  CommandButton* TestJump = nullptr;    // この行へ
  TextBox* TestFlagBox = nullptr;       // a flag's number
  TextBox* TestFlagValueBox = nullptr;  // and its value
  CommandButton* TestFlagSet = nullptr;
  TextBox* TestLevelBox = nullptr;  // zize's level
  CommandButton* TestLevelSet = nullptr;
  TextBox* TestHpBox = nullptr;  // zize's HP
  TextBox* TestMpBox = nullptr;  // and MP
  CommandButton* TestHpMpSet = nullptr;
  TextBox* TestBossBox = nullptr;  // a boss battle's number
  CommandButton* TestBossFight = nullptr;
  CheckBox* TestNoRandom = nullptr;   // random battles held back
  CommandButton* TestBack = nullptr;  // 戻る
  // Version information (panel 14).
  PictureBox* VersionPanel = nullptr;
  ListBox* VersionList = nullptr;
  CommandButton* VersionBack = nullptr;  // 戻る
};

// Off-screen surfaces: picture boxes of the main window that are never shown. Most are 600 x 400.
struct Surfaces {
  Surface Loading;            // every named picture arrives here; also scratch for effects
  Surface CleanMap;           // the map screen without sprites or tint: sprites are erased from it
  Surface Tint;               // the field's tint overlay, merged over all drawing; white is none
  Surface SavedScreen;        // the play area put aside by SaveScreen and brought back by RestoreScreen
  Surface MenuSnapshot;       // the play area while the command menu is open (610 x 410)
  Surface LargeScratch;       // effects' scratch (709 x 712); also scales the world map to the mini-map
  Surface EffectScratch;      // effects' scratch (600 x 512)
  Surface Scratch;            // effects' scratch; a scripted actor's sheet (120 x 160) between effects
  Surface BattleFloor;        // the battle floor without characters; the scenes' alternate background
  Surface FieldAtBattle;      // the field screen kept while a battle runs
  Surface BattleScreen;       // the battle screen with its characters
  Surface BattleTop;          // the battle screen's top rows and the party's status strip
  Surface BattleScratch;      // the battle display's scratch
  Surface CoreBackdrop;       // the "Core" picture of the core area
  Surface CoreMap;            // the core's small map is drawn here first (210 x 210)
  Surface MessageBackground;  // the message text area's clean background (600 x 100)
  Surface WorldMap;           // the world map of ship travel; the core map's scratch in the core mode
  Surface ShipViews;          // the ship's four views, doubled (480 x 500)
  Surface Horizon;            // the sky view's horizon band (600 x 200)
  Surface PanelTexture;       // the panels' background picture (640 x 480)
  Surface TileSheet;          // the current map's tile sheet
  Surface Spare;              // sized at start (120 x 120); nothing draws on it
  Surface PartySheets;        // the party's prepared sprite sheets, 160 x 160 a member (160 x 960)
  Surface MessageScratch;     // the message window's scratch
};

}  // namespace orun
