/*
 * Builds and runs the dialogue window. OpenMessageWindow derives a background for the text area
 * from the scene under it and keeps it in MessageBackground. WriteMessageLine prints one line per
 * call into rows 22 pixels apart. WaitPage holds until the page is turned, then wipes the text
 * back to that background. MsgRow is the shared row cursor: PrintSpeakerName resets it and each
 * written line advances it.
 */
#include "screen/message_window.h"

#include "base/text_codec.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "platform/keys.h"
#include "screen/panels.h"

namespace orun {

bool HasPortrait(int n) { return n == 1 || (n >= 5 && n <= 7) || (n >= 9 && n <= 13); }

void OpenMessageWindow(Game& g) {
  MessageState& m = g.message;
  PictureBox& textArea = *g.win.MessageText;
  m.MsgAreaLeft = textArea.left;
  m.MsgAreaTop = textArea.top;
  m.MsgAreaWidth = textArea.width;
  m.MsgAreaHeight = textArea.height;
  int w = m.MsgAreaWidth, h = m.MsgAreaHeight;
  Surface& work = g.surf.MessageScratch;
  Surface& large = g.surf.LargeScratch;
  work = Surface(w, h);
  // A slanted fade from blue to black keeps only the blue of the scene beneath...
  large.FillRect(0, 0, 301, h + 1, Rgb(0, 0, 255));
  large.FillRect(300, 0, w - 300 + 1, h + 1, kBlack);
  // The lines lean 100 pixels leftward over the height, so the fade from blue to black runs across
  // x 150 to 505.
  for (int i = 0; i <= 255; ++i) large.Line(250 + i, 0, 150 + i, h, Rgb(0, 0, 255 - i));
  work.BitBlt(0, 0, w, h, g.win.Playfield->image, m.MsgAreaLeft, m.MsgAreaTop);
  // ANDing with this mask keeps only the scene's blue channel, dimmed towards the right.
  work.BitBlt(0, 0, w, h, large, 0, 0, Rop::SrcAnd);
  // ...and a blue glow rises from the left edge.
  large.FillRect(0, 0, w + 1, h + 1, kBlack);
  for (int i = 0; i <= 255; ++i) large.Line(i, 0, i - 100, h, Rgb(0, 0, 255 - i));
  work.BitBlt(0, 0, w, h, large, 0, 0, Rop::SrcPaint);
  textArea.image.BitBlt(0, 0, w, h, work, 0, 0);
  // ClearMessageText restores from this copy, so each cleared page shows the scene as it was when
  // the window opened.
  g.surf.MessageBackground = work;
}

void ClearMessageText(Game& g) {
  g.win.MessageText->image.BitBlt(0, 0, g.message.MsgAreaWidth, g.message.MsgAreaHeight, g.surf.MessageBackground, 0,
                                  0);
}

void WriteMessageLine(Game& g, const std::string& text) {
  PictureBox& textArea = *g.win.MessageText;
  FontRasterizer& fonts = g.ui.Fonts();
  int row = 22 * g.message.MsgRow;
  int i = 0;
  for (size_t at = 0; at < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    size_t len = Utf8Length(c);
    std::string ch = text.substr(at, len);
    at += len;
    ++i;
    TextBitmap glyph = fonts.Render(textArea.font, ch);
    // Each character gets one 20-pixel cell whatever its width: the first is drawn at x 10 and the
    // second at 30.
    int x = 20 * i, y = row;
    // A one-pixel black outline on the diagonals, then the white letter.
    textArea.image.DrawText(x - 9, y + 4, glyph, kBlack);
    textArea.image.DrawText(x - 11, y + 2, glyph, kBlack);
    textArea.image.DrawText(x - 11, y + 4, glyph, kBlack);
    textArea.image.DrawText(x - 9, y + 2, glyph, kBlack);
    textArea.image.DrawText(x - 10, y + 3, glyph, kWhite);
    if (g.state.Flags[flag::FastDialogue] != 1) {
      PumpEvents(g);
      WaitPumping(g, 30);
    }
  }
  PumpEvents(g);
  ++g.message.MsgRow;
}

void WaitPage(Game& g) {
  MainWindow& w = g.win;
  w.ClickMarker->visible = true;
  g.ui.SetFocus(w.Playfield);
  FlushKeys(g);
  Backend& b = g.backend;
  // With a skip key or mouse button 2 held, the page is not waited for at all.
  bool skipping = b.KeyHeld(vk::Escape) || b.KeyHeld(vk::Back) || b.KeyHeld(vk::Numpad0) || b.KeyHeld(vk::X) ||
                  b.MouseButtonHeld(2);
  if (!skipping) {
    WaitAllKeysReleased(g);
    // Resetting ChoiceResult drops any earlier page turn. Only ContinuePage, called while the
    // marker is shown, ends the wait.
    g.state.ChoiceResult = Choice::None;
    WaitUntil(g, [&g] { return g.state.ChoiceResult == Choice::PageTurned; });
  }
  w.MoreButton->visible = false;
  w.ClickMarker->visible = false;
  ClearMessageText(g);
}

void ContinuePage(Game& g) {
  if (g.win.ClickMarker->visible) g.state.ChoiceResult = Choice::PageTurned;
}

void ShowMessageWindow(Game& g) {
  g.panels.PanelBox = g.win.MessagePanel;
  OpenPanel(g, PanelId::Message);
}

void PrintSpeakerName(Game& g, const std::string& name) {
  PictureBox& panel = *g.win.MessagePanel;
  panel.foreColor = kBlack;
  panel.currentX = 80;
  panel.currentY = 8;
  panel.Print(g.ui, name);
  // The next WriteMessageLine then starts at the top row of the text area.
  g.message.MsgRow = 0;
}

void DrawSpeakerFace(Game& g, const Surface& sheet, int sx, int sy, int my) {
  Surface& panel = g.win.MessagePanel->image;
  panel.BitBlt(25, 2, 40, 25, sheet, sx, my, Rop::SrcAnd);
  // The mask row my is ANDed first, so the face at row sy ORs onto a cleared area left of the
  // name.
  panel.BitBlt(25, 2, 40, 25, sheet, sx, sy, Rop::SrcPaint);
}

}  // namespace orun
