/*
 * Connects the battle's rules to the running game. PlayOnGame builds a BattleModel from the game
 * through BattleModelOf and puts a GameStage on the same game. It then hands both to the rule,
 * which changes state through the model and shows each moment through the stage. GameStage
 * overrides the stage's moments by drawing, waiting and tracing on the game it holds, and
 * ChooseCommands returns the player's commands. Model and stage live only for the one call.
 */
#pragma once
// The game's side of the battle's rules: a model over the game's own state, and the stage that
// draws, waits and traces each moment on the battle screen.
#include <string>
#include <vector>

#include "battle/battle_model.h"
#include "battle/battle_stage.h"
#include "core/game.h"

namespace orun {

// Runs a rule of the battle on the game's state and screen.
template <class Rule>
void PlayOnGame(Game& game, Rule rule);

class GameStage final : public BattleStage {
 public:
  // Keeps a reference, not a copy, so the game must outlive the stage; in PlayOnGame both the game
  // and the stage belong to the caller's call.
  explicit GameStage(Game& game) : g_(game) {}

  void Strike(int actor, int target, bool mirrored) override;
  void StrikeDone(int actor) override;
  void BlowDecided() override;
  void Hit(int actor, int target, const HitResult& hit) override;
  void Step(const GridStep& step) override;
  void KnockOut(int slot) override;
  void Pause(int ms) override;
  void Popup(int slot, int style, const std::string& text) override;
  void Fault(const std::string& text) override;
  void StatusStrip() override;
  void Defend(int actor) override;
  void Flee(int actor) override;
  void SpecialShown(Special kind, int actor, int arg) override;
  void SpecialDone(int ms) override;
  void DiskBlocks() override;
  void DiskCheck() override;
  void DragonRecoil(int actor) override;
  void BombThrown(int actor) override;
  void BombAimed(int actor, bool misfire) override;
  void BombLit() override;
  void BombFuse(int target) override;
  void BombFlame(int target) override;
  void BombOut() override;
  void CastBegins(int actor) override;
  void CastSilenced(int actor) override;
  void CastFailed(int actor, int spell, int weaker) override;
  void CastRanAway(int actor) override;
  void SpellCast(int actor, int spell) override;
  void Revived(int member, bool full) override;
  void SpellShown(int spell) override;
  void Healed(int actor, int target, int amount) override;
  void StateLaid(int actor, int target, const SpellEffect& effect) override;
  void CastDone() override;
  void Opening() override;
  void Placed(int slot) override;
  void Music(int piece) override;
  void GiantRises() override;
  PictureSize MonsterPicture(int number) override;
  void NoRoomForBoss(int bossNo) override;
  void EnemiesStand() override;
  CommandChoice ChooseCommands(const std::vector<int>& members) override;
  void Retreating(bool away) override;
  void ActionsBegin() override;
  void TurnBegins(int actor) override;
  void Poisoned(int actor) override;
  void Asleep(int actor) override;
  void BadCommand() override;
  void ActionDone() override;
  void RoundOver(int round) override;
  void NextRound() override;
  void Concluding() override;
  void Retreated() override;
  void ScriptedEnd() override;
  void Lost() override;
  void Won() override;
  void LevelUp() override;
  void BackToField() override;

 private:
  void Trace(int actor, const std::string& what);
  void DragonBreath(int actor, int arg);

  Game& g_;
};

template <class Rule>
void PlayOnGame(Game& game, Rule rule) {
  // Built anew on each call from the game as it stands when PlayOnGame is entered.
  BattleModel model = BattleModelOf(game);
  GameStage stage(game);
  // The rule is taken by value and called once, and anything it returns is dropped.
  rule(model, stage);
}

}  // namespace orun
