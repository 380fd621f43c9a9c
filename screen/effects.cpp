// The entry point of the numbered effects and the frame every effect runs in.
#include "screen/effects.h"

#include <iterator>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects_kit.h"

namespace orun {

namespace {

using effects::EffectFn;

// The effect of number n, or null for a number the table does not have.
EffectFn EffectOf(int n) {
  using namespace effects;
  // The index is the effect number. Entries 0, 2 and 34 are null, so 0 and 34 reach the error box,
  // and 2 plays only through the Blizzard branch in PlayEffect.
  static constexpr EffectFn kTable[] = {
      nullptr,         Fire,          nullptr,       Plasma,       Healing,       Sleep,         // 0-5
      Shield,          Silence,       Poison,        Strength,     HealingPillar, WhiteFlare,    // 6-11
      FireVolley,      IceColumns,    PlasmaColumns, GreatShield,  SleepWaves,    GreatSilence,  // 12-17
      PoisonCloud,     GreatStrength, Revival,       Nuclear,      HealingRain,   DarkFlare,     // 18-23
      GreatWhiteFlare, HealingTide,   FullRevival,   GreatNuclear, Explosion,     SelfDestruct,  // 24-29
      MeteorSword,     TitleCard,     SceneFlash,    BossEndFlash, nullptr,       RisingLight,   // 30-35
      ClosingPicture,                                                                            // 36
  };
  // Negative numbers and numbers from 37 up return null here instead of reading outside the table.
  if (n < 0 || n >= static_cast<int>(std::size(kTable))) return nullptr;
  return kTable[n];
}

}  // namespace

void SaveScreen(Game& g) {
  g.surf.SavedScreen.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.win.Playfield->image, 0, 0);
}

void RestoreScreen(Game& g) {
  g.win.Playfield->image.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.SavedScreen, 0, 0);
}

void PlayEffect(Game& g, int n) {
  // Blizzard skips the frame: nothing is saved, no scratch is cleared and nothing is restored
  // afterwards.
  if (n == 2) {
    effects::Blizzard(g);
    return;
  }
  // The frame begins before the lookup, so an unknown number still has a saved screen for
  // EndEffectFrame to put back.
  effects::BeginEffectFrame(g);
  if (EffectFn effect = EffectOf(n)) {
    effect(g, g.win.Playfield->front);
  } else {
    g.backend.MessageBox("AnimesionTraffics Error", "ミルファーン", MbIcon::None, MbButtons::Ok);
  }
  effects::EndEffectFrame(g, n);
}

namespace effects {

void BeginEffectFrame(Game& g) {
  SaveScreen(g);
  Surfaces& s = g.surf;
  // Loading and Scratch are resized first so the fill below covers the whole play area.
  // LargeScratch and EffectScratch are filled at their current size.
  s.Loading.Resize(kPlayWidth, kPlayHeight);
  s.Scratch.Resize(kPlayWidth, kPlayHeight);
  for (Surface* scratch : {&s.LargeScratch, &s.EffectScratch, &s.Loading, &s.Scratch})
    scratch->FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);
}

void EndEffectFrame(Game& g, int n) {
  PumpEvents(g);
  // The closing picture (36) is left in place.
  if (n != 36) RestoreScreen(g);
  // Refresh shows the play area's bitmap again, which wipes the frames the effect drew on the
  // front buffer.
  g.win.Playfield->Refresh();
  PumpEvents(g);
}

}  // namespace effects

}  // namespace orun
