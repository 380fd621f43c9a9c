// The ship and the world map: boarding and leaving the ship, its place, the view from it and the
// overview of the world.
#include <algorithm>

#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "graphics/picture_store.h"
#include "screen/picture_load.h"
#include "screen/sky_view.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

int16_t Coordinate(long v) {
  return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767));
}

// Small filled square from (x, y) to (x + 5, y + 5).
void Square(Surface& s, int x, int y, Pixel colour) {
  s.FillRect(x, y, 6, 6, colour);
}

// The haze of the horizon from the 20 x 20 patterns of Txt001: seven rows of `rowHeight` pixels.
void BuildHorizon(Game& g, int rowHeight) {
  CopyHolderPicture(g, "Txt001");
  g.surf.Horizon = Surface(600, 200, kWhite);
  for (int p = 0; p <= 6; ++p) {
    for (int x = 0; x < 600; x += 20)
      g.surf.Horizon.BitBlt(x, rowHeight * p, 20, rowHeight, g.surf.Loading, 20 * p + 20, 0);
  }
}

HandlerFlow BoardShip(Game& g, const CommandArgs&) {
  Surface& play = g.win.Playfield->image;
  play.Clear(kBlack);
  g.surf.CleanMap.Clear(kBlack);
  g.field.ShipHidden = 0;
  g.field.ShipDir = 3;
  ShowShipMarkers(g);
  DrawMiniMap(g);
  DrawSkyView(g);
  g.surf.Tint.Clear(kWhite);
  g.state.ShipMode = true;
  g.field.MemberX[0] = 211;
  g.field.MemberY[0] = 130;
  play.BitBlt(151, 100, 120, 60, g.surf.ShipViews, 120 * g.field.ShipDir, 0);
  g.win.Playfield->Refresh();
  g.script.SceneEndRequest = true;
  return HandlerFlow::Next;
}

HandlerFlow LeaveShip(Game& g, const CommandArgs&) {
  HideShipMarkers(g);
  g.field.ShipHidden = 1;
  g.state.ShipMode = false;
  return HandlerFlow::Next;
}

HandlerFlow HideMarkers(Game& g, const CommandArgs&) {
  HideShipMarkers(g);
  return HandlerFlow::Next;
}

HandlerFlow PlaceShip(Game& g, const CommandArgs& a) {
  g.state.world.ShipX = Coordinate(a.Number(0));
  g.state.world.ShipY = Coordinate(a.Number(1));
  return HandlerFlow::Next;
}

HandlerFlow MoveShip(Game& g, const CommandArgs& a) {
  g.state.world.ShipX = Coordinate(a.Number(0));
  g.state.world.ShipY = Coordinate(a.Number(1));
  DrawMiniMap(g);
  DrawSkyView(g);
  return HandlerFlow::Next;
}

HandlerFlow SetShipSprite(Game& g, const CommandArgs& a) {
  g.field.ShipHidden = static_cast<uint8_t>(a.Byte(0));
  return HandlerFlow::Next;
}

HandlerFlow ClimbShip(Game& g, const CommandArgs&) {
  // The ship rises and flies north: the ground below is drawn afresh from each place on the world
  // map (the wide view), the haze over it, one frame per two pixels.
  g.state.world.ShipX = 100;
  FrameClockStart(g);
  for (int y = 380; y >= 200; y -= 2) {
    g.state.world.ShipY = static_cast<int16_t>(y);
    DrawSkyBands(g, g.win.Playfield->image, 80, 600);
    g.win.Playfield->image.BitBlt(0, 185, 600, 40, g.surf.Horizon, 0, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    FrameWait(g, 20);
  }
  return HandlerFlow::Next;
}

HandlerFlow LoadWorldMap(Game& g, const CommandArgs&) {
  // The world map is asked for as "Allmap"; like a file's, its name is found in any letter case.
  const CatalogueEntry* entry = FindCatalogueEntryAnyCase("Allmap");
  g.surf.WorldMap = LoadNamedPicture(g, entry ? entry->name : "Allmap");
  return HandlerFlow::Next;
}

HandlerFlow TintWorld(Game& g, const CommandArgs& a) {
  int n = static_cast<int>(a.Number(0));
  if (n == 1) {
    BuildHorizon(g, 20);
    // The world turns red.
    g.surf.LargeScratch.FillRect(0, 0, 708, 705, Rgb(255, 63, 63));
    g.surf.WorldMap.BitBlt(0, 0, 708, 705, g.surf.LargeScratch, 0, 0, Rop::SrcAnd);
  } else if (n == 2) {
    BuildHorizon(g, 2);
    Surface& play = g.win.Playfield->image;
    play.FillRect(0, 0, 600, 130, Rgb(80, 80, 230));
    for (int y = 130, k = 0; y <= 175; ++y, ++k) {
      int c = std::min(255, 80 + 4 * k);
      play.Line(
          0, y, 599, y,
          Rgb(static_cast<uint8_t>(c), static_cast<uint8_t>(c), static_cast<uint8_t>(std::min(255, 230 + 4 * k))));
    }
    play.FillRect(0, 175, 600, 11, kWhite);
  }
  return HandlerFlow::Next;
}

HandlerFlow ShowWorldOverview(Game& g, const CommandArgs&) {
  g.surf.LargeScratch.StretchBlt(0, 0, 177, 176, g.surf.WorldMap, 0, 0, 708, 705);
  Surface& play = g.win.Playfield->image;
  play.BitBlt(211, 112, 177, 176, g.surf.LargeScratch, 0, 0);
  Square(play, 359, 223, kWhite);
  Square(play, 292, 143, Rgb(32, 200, 255));
  for (auto [x, y] : {std::pair{226, 131}, {374, 134}, {291, 193}, {259, 254}}) Square(play, x, y, Rgb(255, 64, 64));
  g.state.Flags[flag::SkyScrollWait] = 50;
  g.state.Flags[flag::FastShip] = 0;
  PumpEvents(g);
  return HandlerFlow::Next;
}

HandlerFlow ShowPerspective(Game& g, const CommandArgs& a) {
  int n = static_cast<int>(a.Number(0));
  Surface& large = g.surf.LargeScratch;
  DrawSkyBands(g, large, 52, 423);
  large.BitBlt(0, 185, 423, 200, g.surf.Horizon, 0, 0, Rop::SrcAnd);
  Surface& play = g.win.Playfield->image;
  if (n == 1) {
    play.BitBlt(0, 185, 239, 215, large, 0, 185);
  } else if (n == 2) {
    play.BitBlt(320, 185, 279, 215, large, 0, 185);
  } else {
    g.backend.MessageBox("エラー CL", "ミルファーン", MbIcon::None, MbButtons::Ok);
  }
  play.BitBlt(0, 0, 600, 400, g.surf.Tint, 0, 0, Rop::MergePaint);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterShipCommands(CommandMap& t) {
  Register(t, "C6", BoardShip);
  Register(t, "CE", LeaveShip);
  Register(t, "DU", HideMarkers);
  Register(t, "C7", PlaceShip);
  Register(t, "BX", MoveShip);
  Register(t, "C2", SetShipSprite);
  Register(t, "DN", ClimbShip);
  Register(t, "BY", LoadWorldMap);
  Register(t, "BZ", TintWorld);
  Register(t, "C5", ShowWorldOverview);
  Register(t, "CL", ShowPerspective);
}

}  // namespace orun
