#pragma once
// A stage that shows nothing and waits for nothing, for the tools that play many battles: every
// member attacks (what a player's first choice is on each panel: 戦う, then 攻撃), and the sizes
// of the monsters' pictures come from a table the caller fills once. The rules run at full speed;
// the decorative draws of the game's pictures are not made, which changes the stream of random
// numbers but not the odds.
#include <vector>

#include "battle/battle_stage.h"

namespace orun {

class QuietStage final : public BattleStage {
 public:
  // Picture sizes by monster picture number (0-999); a number without one is 0 x 0.
  explicit QuietStage(std::vector<PictureSize> monsterPictures);

  void Strike(int, int, bool) override {}
  void StrikeDone(int) override {}
  void BlowDecided() override {}
  void Hit(int, int, const HitResult&) override {}
  void Step(const GridStep&) override {}
  void KnockOut(int) override {}
  void Pause(int) override {}
  void Popup(int, int, const std::string&) override {}
  void Fault(const std::string&) override {}
  void StatusStrip() override {}
  void Defend(int) override {}
  void Flee(int) override {}
  void SpecialShown(Special, int, int) override {}
  void SpecialDone(int) override {}
  void DiskBlocks() override {}
  void DiskCheck() override {}
  void DragonRecoil(int) override {}
  void BombThrown(int) override {}
  void BombAimed(int, bool) override {}
  void BombLit() override {}
  void BombFuse(int) override {}
  void BombFlame(int) override {}
  void BombOut() override {}
  void CastBegins(int) override {}
  void CastSilenced(int) override {}
  void CastFailed(int, int, int) override {}
  void CastRanAway(int) override {}
  void SpellCast(int, int) override {}
  void Revived(int, bool) override {}
  void SpellShown(int) override {}
  void Healed(int, int, int) override {}
  void StateLaid(int, int, const SpellEffect&) override {}
  void CastDone() override {}
  void Opening() override {}
  void Placed(int) override {}
  void Music(int) override {}
  void GiantRises() override {}
  PictureSize MonsterPicture(int number) override;
  void NoRoomForBoss(int) override {}
  void EnemiesStand() override {}
  CommandChoice ChooseCommands(const std::vector<int>& members) override;
  void Retreating(bool) override {}
  void ActionsBegin() override {}
  void TurnBegins(int) override {}
  void Poisoned(int) override {}
  void Asleep(int) override {}
  void BadCommand() override {}
  void ActionDone() override {}
  void RoundOver(int) override {}
  void NextRound() override {}
  void Concluding() override {}
  void Retreated() override {}
  void ScriptedEnd() override {}
  void Lost() override {}
  void Won() override {}
  void LevelUp() override {}
  void BackToField() override {}

 private:
  std::vector<PictureSize> pictures_;
};

}  // namespace orun
