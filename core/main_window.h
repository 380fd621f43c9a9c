#pragma once
// The main window A1 with its visible controls, and the invisible drawing surfaces it owns.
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
  Form A1{"A1", kMainWindow};
  PlayArea* A2 = nullptr;       // the play area
  PictureBox* A9 = nullptr;     // the hint bar
  Image* B5H = nullptr;         // click marker of a waiting dialogue page
  Surface clickMarker;
  std::array<Image*, 4> B5C{};  // core-area arrows
  Shape* GE = nullptr;          // the ship's shadow over the sky view
  Shape* A2Z = nullptr;         // the ship's mark on the mini-map
  std::array<Shape*, 6> A5B{};  // drifting streaks of the core area; the first is also a curtain
  // Panels by number.
  std::map<int, PictureBox*> panels;
  // Title menu (panel 1).
  PictureBox* B3P = nullptr;
  CommandButton* Command2 = nullptr;  // 最初から始める
  CommandButton* Command3 = nullptr;  // 途中から始める
  CommandButton* A8L = nullptr;       // ヘルプ表示
  CommandButton* B5Z = nullptr;       // バージョン情報
  // Save and load list (panel 2).
  PictureBox* B3U = nullptr;
  ListBox* A8W = nullptr;
  CommandButton* A9N = nullptr;       // セーブ or ロード
  CommandButton* V1 = nullptr;        // 戻る
  // Message window (panel 11).
  PictureBox* B4G = nullptr;
  PictureBox* JS = nullptr;           // its text area
  CommandButton* JY = nullptr;        // 続き
  // Version information (panel 14).
  PictureBox* B6A = nullptr;
  ListBox* B6AList = nullptr;
  CommandButton* B6D = nullptr;       // 戻る
};

// Off-screen surfaces: picture boxes of the main window that are never shown.
struct Surfaces {
  Surface DB, DF, WU, RY, G9, G4, G5, EZ, EP, TP, B5A, A3T, EV, B7B, B5B, A2D, A2T, A2L, B3Q, A5, DG;
  Surface PicPartyMenbers;
  Surface G1;  // scratch of the message window
};

}  // namespace orun
