/*
 * Draws the ship's view over the world map. DrawSkyBands stretches four strips of the map picture
 * lying ahead of the ship into bands that grow taller the nearer they are, and DrawSkyView lays an
 * overlay over them. In the narrow form it also draws the ship and moves its marker over the
 * quarter-size minimap that DrawMiniMap puts at x 423. PrepareShip builds A2T, which the narrow
 * form reads for the ship.
 */
#include "field/sky_view.h"

#include "core/game.h"
#include "core/waits.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

struct Band {
  int sourceOffset;  // rows above the ship
  int sourceHeight;
  int top;
  int height;
};
// Nearer bands are taller: the ground ahead seen at a slant.
constexpr Band kBands[] = {{58, 15, 185, 15}, {43, 15, 200, 30}, {28, 15, 230, 60}, {13, 13, 290, 110}};

// Filled rectangle with both corners included.
void Mark(Surface& s, int x0, int y0, int x1, int y1, Pixel colour) {
  // Both corners count, so 504 to 514 fills 11 pixels.
  s.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

}  // namespace

void DrawSkyBands(Game& g, Surface& target, int sourceWidth, int width) {
  const WorldState& w = g.state.world;
  for (const Band& b : kBands) {
    // Each band is centred on ShipX and starts sourceOffset rows above ShipY. The nearest band
    // takes rows ShipY-13 to ShipY-1 and stretches those 13 rows to 110.
    target.StretchBlt(0, b.top, width, b.height, g.surf.A2D, w.ShipX - sourceWidth / 2, w.ShipY - b.sourceOffset,
                      sourceWidth, b.sourceHeight);
  }
}

void DrawSkyView(Game& g) {
  Surface& a2 = g.win.A2->image;
  if (g.field.SkyWideView == 1) {
    DrawSkyBands(g, a2, 80, 600);
    a2.BitBlt(0, 185, 600, 40, g.surf.A2L, 0, 0, Rop::MergePaint);
    g.win.A2->Refresh();
    return;
  }
  DrawSkyBands(g, a2, 52, 423);
  a2.BitBlt(0, 185, 423, 150, g.surf.A2L, 0, 0, Rop::SrcAnd);
  if (g.field.ShipHidden != 1) {
    // ShipDir picks a 120-pixel column of the 480-wide sheet, so it must be 0 to 3.
    a2.BitBlt(151, 100, 120, 60, g.surf.A2T, 120 * g.field.ShipDir, 0);
    // The quarter scale matches DrawMiniMap's shrink from 708 by 705 to 177 by 176. ShipX 400 puts
    // the marker at x 523.
    g.win.A2Z->left = g.state.world.ShipX / 4 + 423;
    g.win.A2Z->top = g.state.world.ShipY / 4 + 219;
  }
  g.win.A2->Refresh();
}

void DrawMiniMap(Game& g) {
  g.surf.G4.StretchBlt(0, 0, 177, 176, g.surf.A2D, 0, 0, 708, 705);
  g.win.A2->image.BitBlt(423, 224, 177, 176, g.surf.G4, 0, 0);
}

void DrawDestinations(Game& g) {
  Surface& a2 = g.win.A2->image;
  const auto& flags = g.state.Flags;
  constexpr Pixel kRed = Rgb(255, 64, 64);
  Mark(a2, 504, 255, 514, 265, Rgb(32, 200, 255));
  if (flags[35] == 0) Mark(a2, 438, 243, 448, 253, kRed);
  if (flags[36] == 0) Mark(a2, 586, 246, 596, 256, kRed);
  if (flags[37] == 0) Mark(a2, 503, 305, 513, 315, kRed);
  if (flags[38] == 0) Mark(a2, 471, 371, 481, 381, kRed);
  PumpEvents(g);
}

void PrepareShip(Game& g) {
  CopyHolderPicture(g, "Fune");
  g.surf.A2T = Surface(480, 500);
  // Doubles 240 by 30 pixels of DB into the top 60 rows of A2T.
  g.surf.A2T.StretchBlt(0, 0, 480, 60, g.surf.DB, 0, 0, 240, 30);
  PumpEvents(g);
}

void ShowShipMarkers(Game& g) {
  if (g.field.ShipHidden == 1) return;
  g.win.GE->left = 187;
  g.win.GE->top = 320;
  g.win.GE->visible = true;
  g.win.A2Z->visible = true;
}

void HideShipMarkers(Game& g) {
  g.win.GE->visible = false;
  g.win.A2Z->visible = false;
}

}  // namespace orun
