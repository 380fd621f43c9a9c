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
  A1.width = kClientWidth;
  A1.height = kClientHeight;
  A1.backColor = kBlack;
  A1.keyPreview = true;

  A2 = A1.Make<PlayArea>("A2");
  A2->SetSize(kPlayWidth, kPlayHeight);
  A2->backColor = kBlack;
  A2->front = Surface(kPlayWidth, kPlayHeight);
  A2->font = FontSpec{12, true, false};
  A2->tabIndex = 0;

  A9 = A1.Make<PictureBox>("A9");
  A9->top = kPlayHeight;
  A9->SetSize(kPlayWidth, 27);
  A9->font = FontSpec{15, true, false};
  A9->focusable = false;

  B5H = A1.Make<Image>("B5H");
  B5H->left = 550;
  B5H->top = 350;
  // The marker: a white arrow pointing down on a dark blue badge.
  clickMarker = Surface(24, 24, Rgb(0, 0, 96));
  clickMarker.Box(0, 0, 23, 23, Rgb(160, 160, 255));
  for (int row = 0; row < 8; ++row) clickMarker.FillRect(5 + row, 7 + row, 14 - 2 * row, 1, kWhite);
  B5H->picture = &clickMarker;
  B5H->width = 24;
  B5H->height = 24;
  B5H->visible = false;

  for (int i = 0; i < 4; ++i) {
    B5C[static_cast<size_t>(i)] = A1.Make<Image>("B5C(" + std::to_string(i) + ")");
    B5C[static_cast<size_t>(i)]->visible = false;
  }

  // The ship's markers, drawn by the window over the play area.
  GE = A1.Make<Shape>("GE");
  GE->shape = Shape::Kind::Ellipse;
  GE->left = 187;
  GE->top = 320;
  GE->width = 41;
  GE->height = 33;
  GE->filled = true;
  GE->fillColor = kBlack;
  GE->visible = false;
  A2Z = A1.Make<Shape>("A2Z");
  A2Z->left = 423;
  A2Z->top = 219;
  A2Z->width = 4;
  A2Z->height = 4;
  A2Z->filled = true;
  A2Z->fillColor = kWhite;
  A2Z->pen = PenMode::Xor;
  A2Z->visible = false;

  for (int i = 0; i < 6; ++i) {
    Shape* streak = A1.Make<Shape>("A5B(" + std::to_string(i) + ")");
    streak->filled = true;
    streak->visible = false;
    A5B[static_cast<size_t>(i)] = streak;
  }

  // Panel 1: the title menu.
  B3P = AddPanel(A1, "B3P", 137, 137);
  panels[1] = B3P;
  Command2 = AddButton(*B3P, "Command2", "最初から始める", 8, 8, 121, 25, 0);
  Command3 = AddButton(*B3P, "Command3", "途中から始める", 8, 40, 121, 25, 1);
  A8L = AddButton(*B3P, "A8L", "ヘルプ表示", 8, 72, 121, 25, 2);
  B5Z = AddButton(*B3P, "B5Z", "バージョン情報", 8, 104, 121, 25, 3);

  // Panel 2: the ten save slots.
  B3U = AddPanel(A1, "B3U", 520, 262);
  panels[2] = B3U;
  A8W = B3U->Make<ListBox>("A8W");
  A8W->left = 10;
  A8W->top = 28;
  A8W->width = 500;
  A8W->height = 190;
  A8W->tabIndex = 0;
  A8W->font = FontSpec{10, false, false};
  A9N = AddButton(*B3U, "A9N", "セーブ", 258, 226, 121, 25, 1);
  V1 = AddButton(*B3U, "V1", "戻る", 389, 226, 121, 25, 2);

  // Panel 11: the message window over the top of the play area.
  B4G = AddPanel(A1, "B4G", 600, 129);
  B4G->font = FontSpec{12, true, false};
  panels[11] = B4G;
  JS = B4G->Make<PictureBox>("JS");
  JS->left = 7;
  JS->top = 30;
  JS->SetSize(584, 94);
  JS->font = FontSpec{15, true, false};
  JS->focusable = false;
  JY = AddButton(*B4G, "JY", "続き", 520, 3, 70, 22, 0);
  JY->visible = false;

  // Panel 14: version information.
  B6A = AddPanel(A1, "B6A", 420, 300);
  panels[14] = B6A;
  B6AList = B6A->Make<ListBox>("B6AList");
  B6AList->left = 10;
  B6AList->top = 30;
  B6AList->width = 400;
  B6AList->height = 220;
  B6AList->tabIndex = 0;
  B6AList->font = FontSpec{9, false, false};
  B6AList->columnX = 130;
  B6D = AddButton(*B6A, "B6D", "戻る", 289, 260, 121, 25, 1);
}

}  // namespace orun
