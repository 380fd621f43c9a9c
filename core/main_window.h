#pragma once
// The main window with its visible controls, and the invisible drawing surfaces it owns.
#include <array>
#include <map>

#include "graphics/surface.h"
#include "ui/control.h"
#include "ui/form.h"

namespace orun {

constexpr int kClientWidth = 605;
constexpr int kClientHeight = 427;  // play area 400 + hint bar 27
constexpr int kPlayWidth = 600;
constexpr int kPlayHeight = 400;

struct MainWindow {
  MainWindow();
  Form Main{"Main", kMainWindow};
  PlayArea* Playfield = nullptr;  // the play area
  PictureBox* HintBar = nullptr;  // the hint bar
  Image* ClickMarker = nullptr;   // click marker of a waiting dialogue page
  Surface ClickMarkerPicture;
  std::array<Image*, 4> EdgeArrows{};  // core-area arrows
  Shape* ShipShadow = nullptr;         // the ship's shadow over the sky view
  Shape* ShipMark = nullptr;           // the ship's mark on the mini-map
  std::array<Shape*, 6> Streaks{};     // drifting streaks of the core area; the first is also a curtain
  // Panels by number.
  std::map<int, PictureBox*> panels;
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
  // Message window (panel 11).
  PictureBox* MessagePanel = nullptr;
  PictureBox* MessageText = nullptr;    // its text area
  CommandButton* MoreButton = nullptr;  // 続き
  // Version information (panel 14).
  PictureBox* VersionPanel = nullptr;
  ListBox* VersionList = nullptr;
  CommandButton* VersionBack = nullptr;  // 戻る
};

// Off-screen surfaces: picture boxes of the main window that are never shown.
struct Surfaces {
  Surface Loading, CleanMap, Tint, SavedScreen, MenuSnapshot, LargeScratch, EffectScratch, Scratch, BattleFloor,
      FieldAtBattle, BattleScreen, BattleTop, BattleScratch, CoreBackdrop, MessageBackground, WorldMap, ShipViews,
      Horizon, PanelTexture, TileSheet, Spare;
  Surface PartySheets;
  Surface MessageScratch;  // scratch of the message window
};

}  // namespace orun
