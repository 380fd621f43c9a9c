#pragma once
// The moments the battle's rules hand to whoever shows the battle. The game draws and waits at
// each (battle/battle_presenter.h); a tool's quiet stage does nothing, so the rules run at full
// speed. The rules call them with the model already holding what the moment shows.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/damage_rules.h"
#include "battle/spell_effect_rules.h"

namespace orun {

// The special commands that open with a picture of their own before their figures.
enum class Special : uint8_t { Disk, Dragon, SelfDestruct, WaveCannon, GhostCore, MeteorSword };

// A picture's size in pixels.
struct PictureSize {
  int width = 0, height = 0;
};

// The party's commands for a round, or a retreat.
struct ChosenCommand {
  int slot = 0;
  uint8_t command = 0;
  int16_t arg = 0;
};
struct CommandChoice {
  bool retreat = false;
  std::vector<ChosenCommand> commands;
};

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

  // The set-up: the battle's floor opens; a character is set down at its place; the music; the
  // giant rises out of the ground; the size of monster picture `number`; a boss with no room on
  // the grid; the enemies stand and the battle begins.
  virtual void Opening() = 0;
  virtual void Placed(int slot) = 0;
  virtual void Music(int piece) = 0;
  virtual void GiantRises() = 0;
  virtual PictureSize MonsterPicture(int number) = 0;
  virtual void NoRoomForBoss(int bossNo) = 0;
  virtual void EnemiesStand() = 0;

  // The rounds: the command of each member in `members` (those awake and standing), or a retreat;
  // the retreat's result; the turns begin; a turn begins; poison takes battle.Damage; a sleeper
  // sleeps on; a command the battle does not know; a turn is over; a round is over (`round` the
  // next one); the next round begins.
  virtual CommandChoice ChooseCommands(const std::vector<int>& members) = 0;
  virtual void Retreating(bool away) = 0;
  virtual void ActionsBegin() = 0;
  virtual void TurnBegins(int actor) = 0;
  virtual void Poisoned(int actor) = 0;
  virtual void Asleep(int actor) = 0;
  virtual void BadCommand() = 0;
  virtual void ActionDone() = 0;
  virtual void RoundOver(int round) = 0;
  virtual void NextRound() = 0;

  // The outcome: the battle's own values put back; then a retreat, the scenario's end, a defeat,
  // or a victory with its experience (battle.BattleExp), each level-up, and the way back.
  virtual void Concluding() = 0;
  virtual void Retreated() = 0;
  virtual void ScriptedEnd() = 0;
  virtual void Lost() = 0;
  virtual void Won() = 0;
  virtual void LevelUp() = 0;
  virtual void BackToField() = 0;
};

}  // namespace orun
