#pragma once
// The moments the battle's rules hand to whoever shows the battle. The game draws and waits at
// each (battle/battle_presenter.h); a tool's quiet stage does nothing, so the rules run at full
// speed. The rules call them with the model already holding what the moment shows.
#include <cstdint>
#include <string>

#include "battle/damage_rules.h"
#include "battle/spell_effect_rules.h"

namespace orun {

// The special commands that open with a picture of their own before their figures.
enum class Special : uint8_t { Disk, Dragon, SelfDestruct, WaveCannon, GhostCore, MeteorSword };

// A step of the walk: the actor stands at its new place; a party member it swapped with stands
// where the actor came from.
struct GridStep {
  int actor = 0;
  int fromX = 0, fromY = 0;
  int swapped = -1;  // the member moved out of the way, or -1
  int swappedFromX = 0, swappedFromY = 0;
};

class BattleStage {
 public:
  virtual ~BattleStage() = default;

  // The blow: the attacker turns to its target (mirrored: faces the other way than it stands).
  virtual void Strike(int actor, int target, bool mirrored) = 0;
  // The pause after a blow, and the turn's name and action shown again.
  virtual void StrikeDone(int actor) = 0;
  // A blow has decided the battle: the top rows as they stood.
  virtual void BlowDecided() = 0;
  // A hit's result on its target, before its HP is written.
  virtual void Hit(int actor, int target, const HitResult& hit) = 0;
  virtual void Step(const GridStep& step) = 0;
  // A fallen character fades; its cells are already free.
  virtual void KnockOut(int slot) = 0;

  // The wait of a battle text.
  virtual void Pause(int ms) = 0;
  // A box over a slot: the figure battle.Damage when `text` is empty (style 0 blue, 1 green, 2 red).
  virtual void Popup(int slot, int style, const std::string& text) = 0;
  // A fault in the battle's data, told before the battle goes on without it.
  virtual void Fault(const std::string& text) = 0;
  // The party's status boxes drawn again.
  virtual void StatusStrip() = 0;

  virtual void Defend(int actor) = 0;
  virtual void Flee(int actor) = 0;
  // A special command's boxes, its log line, the glow over the actor and its picture; the screen
  // is then kept, and the figures go over it.
  virtual void SpecialShown(Special kind, int actor, int arg) = 0;
  // The figures stand for `ms`, then the screen as it was kept.
  virtual void SpecialDone(int ms) = 0;
  // テリーザ's blocks over the screen, and the system check's text.
  virtual void DiskBlocks() = 0;
  virtual void DiskCheck() = 0;
  // The cat dragon's price: the member's lost HP (battle.Damage) shown, and the member back.
  virtual void DragonRecoil(int actor) = 0;
  // The bomb: thrown; aimed (at the thrower on a misfire); lit; its fuse down to a target and its
  // flame there; the smoke gone and the screen kept for the figures.
  virtual void BombThrown(int actor) = 0;
  virtual void BombAimed(int actor, bool misfire) = 0;
  virtual void BombLit() = 0;
  virtual void BombFuse(int target) = 0;
  virtual void BombFlame(int target) = 0;
  virtual void BombOut() = 0;

  // A spell: the action box; a silenced caster's box and wait; a failed roll that casts `weaker`
  // instead; a runaway.
  virtual void CastBegins(int actor) = 0;
  virtual void CastSilenced(int actor) = 0;
  virtual void CastFailed(int actor, int spell, int weaker) = 0;
  virtual void CastRanAway(int actor) = 0;
  // The spell looked up into the magic state is cast: its label, the glow and its picture (for
  // the revivals, the light before anyone rises).
  virtual void SpellCast(int actor, int spell) = 0;
  // A fallen member rises at its place, already set.
  virtual void Revived(int member, bool full) = 0;
  // The spell's picture is over; the screen is kept for the figures.
  virtual void SpellShown(int spell) = 0;
  virtual void Healed(int actor, int target, int amount) = 0;
  // A state laid on the target (sleep, shield, silence, poison, strength), before it is written.
  virtual void StateLaid(int actor, int target, const SpellEffect& effect) = 0;
  // The figures stand, then the screen as it was kept.
  virtual void CastDone() = 0;
};

}  // namespace orun
