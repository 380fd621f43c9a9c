/*
 * Draws the view from the ship by stretching four strips of the world map north of the ship into
 * bands of growing height, then masks them with the horizon haze. Both view drawers share
 * StretchBands and the band table. The mini-map shrinks the whole map by four, the destination
 * marks are painted over it from flags, and the ship's views are prepared once and then picked by
 * direction.
 */
#include "screen/sky_view.h"

#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

// A strip of the world map sourceOffset rows above the ship, sourceHeight rows tall, drawn at row
// top with the given height.
struct Band {
  int sourceOffset;  // rows above the ship
  int sourceHeight;
  // The bands tile the rows without gaps: 185+15=200, 200+30=230, 230+60=290, 290+110=400.
  int top;
  int height;
};
// Nearer bands are taller: the ground ahead seen at a slant.
constexpr Band kBands[] = {{58, 15, 185, 15}, {43, 15, 200, 30}, {28, 15, 230, 60}, {13, 13, 290, 110}};

// Filled rectangle with both corners included.
void Mark(Surface& s, int x0, int y0, int x1, int y1, Pixel colour) {
  // Width and height are the spans plus one, so 504..514 fills 11 pixels.
  s.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

// The bands from `left` on the world map, `sourceWidth` wide, stretched to `width`.
void StretchBands(Game& g, Surface& target, int left, int sourceWidth, int width) {
  // Each strip starts at ShipY - sourceOffset; the nearest band, for example, takes rows ShipY-13
  // to ShipY-1 into rows 290 to 399.
  const WorldState& w = g.state.world;
  for (const Band& b : kBands) {
    target.StretchBlt(0, b.top, width, b.height, g.surf.WorldMap, left, w.ShipY - b.sourceOffset, sourceWidth,
                      b.sourceHeight);
  }
}

}  // namespace

void DrawSkyBands(Game& g, Surface& target, int sourceWidth, int width) {
  // Subtracting half the source width centres the strip on the ship's column.
  StretchBands(g, target, g.state.world.ShipX - sourceWidth / 2, sourceWidth, width);
}

void DrawSkyGround(Game& g, Surface& target) {
  // The usual view's 52 columns over 423 pixels, carried on at that scale to the right edge.
  constexpr int kUsualSource = 52, kUsualWidth = 423;
  // The source width is scaled by integer division; with a width of 600, 52 * 600 / 423 truncates
  // to 73 columns.
  StretchBands(g, target, g.state.world.ShipX - kUsualSource / 2, kUsualSource * kPlayWidth / kUsualWidth, kPlayWidth);
  target.BitBlt(0, 185, kPlayWidth, 150, g.surf.Horizon, 0, 0, Rop::SrcAnd);
}

void DrawSkyView(Game& g) {
  Surface& play = g.win.Playfield->image;
  // The wide view lays only 40 rows of haze and no ship or mini-map mark.
  if (g.field.SkyWideView) {
    DrawSkyBands(g, play, 80, 600);
    play.BitBlt(0, 185, 600, 40, g.surf.Horizon, 0, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    return;
  }
  DrawSkyBands(g, play, 52, 423);
  play.BitBlt(0, 185, 423, 150, g.surf.Horizon, 0, 0, Rop::SrcAnd);
  if (g.field.ShipHidden != 1) {
    // The ship's picture is the 120-pixel-wide frame chosen by ShipDir.
    play.BitBlt(151, 100, 120, 60, g.surf.ShipViews, 120 * g.field.ShipDir, 0);
    // The mark sits at the ship's map position divided by four, offset by 423,219.
    g.win.ShipMark->left = g.state.world.ShipX / 4 + 423;
    g.win.ShipMark->top = g.state.world.ShipY / 4 + 219;
  }
  g.win.Playfield->Refresh();
}

void DrawMiniMap(Game& g) {
  // 708 x 705 shrunk to 177 x 176, a quarter in each direction.
  g.surf.LargeScratch.StretchBlt(0, 0, 177, 176, g.surf.WorldMap, 0, 0, 708, 705);
  g.win.Playfield->image.BitBlt(423, 224, 177, 176, g.surf.LargeScratch, 0, 0);
}

void DrawDestinations(Game& g) {
  Surface& play = g.win.Playfield->image;
  const auto& flags = g.state.Flags;
  constexpr Pixel kRed = Rgb(255, 64, 64);
  Mark(play, 504, 255, 514, 265, Rgb(32, 200, 255));
  // A landing place stays red while its flag is zero; the blue mark at 504,255 is always drawn.
  if (flags[flag::LandingClosedFirst] == 0) Mark(play, 438, 243, 448, 253, kRed);
  if (flags[flag::LandingClosedFirst + 1] == 0) Mark(play, 586, 246, 596, 256, kRed);
  if (flags[flag::LandingClosedFirst + 2] == 0) Mark(play, 503, 305, 513, 315, kRed);
  if (flags[flag::LandingClosedFirst + 3] == 0) Mark(play, 471, 371, 481, 381, kRed);
  PumpEvents(g);
}

void PrepareShip(Game& g) {
  CopyHolderPicture(g, "Fune");
  g.surf.ShipViews = Surface(480, 500);
  // The 240 x 30 strip is doubled to 480 x 60 on a 480 x 500 surface.
  g.surf.ShipViews.StretchBlt(0, 0, 480, 60, g.surf.Loading, 0, 0, 240, 30);
  PumpEvents(g);
}

void ShowShipMarkers(Game& g) {
  // A ship hidden with value 1 shows neither marker.
  if (g.field.ShipHidden == 1) return;
  g.win.ShipShadow->left = 187;
  g.win.ShipShadow->top = 320;
  g.win.ShipShadow->visible = true;
  g.win.ShipMark->visible = true;
}

void HideShipMarkers(Game& g) {
  g.win.ShipShadow->visible = false;
  g.win.ShipMark->visible = false;
}

}  // namespace orun
