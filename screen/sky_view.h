#pragma once
// The world map seen from the ship: the perspective bands ahead of it, the ship, the mini-map with
// its markers and the places a landing can start.
namespace orun {

class Game;
class Surface;

// The four bands of the world map north of the ship onto `target`, each band `sourceWidth` wide
// around the ship stretched to `width` (52 to 423 for the usual view, 80 to 600 for the wide one).
void DrawSkyBands(Game& game, Surface& target, int sourceWidth, int width);
// The usual view's ground and haze over the whole width of `target`, with no mini-map: the floor of
// a battle in the sky, where the party stands at the right.
void DrawSkyGround(Game& game, Surface& target);
// The four bands of the world map north of the ship on A2, the horizon haze, the ship; refreshes.
void DrawSkyView(Game& game);
// The whole world map at a quarter of its size in the lower right of A2.
void DrawMiniMap(Game& game);
// The landing places on the mini-map; those already visited are no longer red.
void DrawDestinations(Game& game);
// The ship's four views, doubled, onto ShipViews (once at start-up).
void PrepareShip(Game& game);
// The shadow under the ship and its mark on the mini-map, unless the ship is hidden.
void ShowShipMarkers(Game& game);
void HideShipMarkers(Game& game);

}  // namespace orun
