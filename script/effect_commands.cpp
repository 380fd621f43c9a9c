// Scene commands that play a numbered visual effect.
#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

// Effects by number: the white flare (the shake of a landing dragon), a flash, the title card, the
// boss-end flash, the rising light. Each leaves the scene as it found it, sprites and all.
template <int effect>
HandlerFlow PlayNumberedEffect(Game& g, const CommandArgs&) {
  PlayEffect(g, effect);
  return HandlerFlow::Next;
}

// The giant rises out of a dark hole.
HandlerFlow RaiseGiant(Game& g, const CommandArgs&) {
  GiantEmergence(g);
  return HandlerFlow::Next;
}

// The centre of the sky brightens to white and flashes; the light gone, the picture behind it
// (the ship in its wall of light) shows again as it was.
HandlerFlow FlashSkyCentre(Game& g, const CommandArgs&) {
  Surface& play = g.win.Playfield->image;
  const Surface behind = play;
  for (int grey : {64, 128, 180, 255}) {
    play.FillRect(195, 0, 211, 200, Rgb(grey, grey, grey));
    g.win.Playfield->Refresh();
    PumpEvents(g);
    WaitPumping(g, 500);
  }
  PlayEffect(g, 33);
  play.BitBlt(195, 0, 211, 200, behind, 195, 0);
  g.win.Playfield->Refresh();
  PumpEvents(g);
  WaitPumping(g, 500);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterEffectCommands(CommandMap& t) {
  Register(t, "BC", PlayNumberedEffect<11>);
  Register(t, "AY", PlayNumberedEffect<32>);
  Register(t, "CR", PlayNumberedEffect<31>);
  Register(t, "DC", PlayNumberedEffect<33>);
  Register(t, "E9", PlayNumberedEffect<35>);
  Register(t, "BK", RaiseGiant);
  Register(t, "DG", FlashSkyCentre);
}

}  // namespace orun
