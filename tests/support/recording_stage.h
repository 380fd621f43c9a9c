/*
 * Gives battle-rule tests two pieces: RecordingStage, a BattleStage whose every hook appends one
 * short line of text to `moments` so a test can compare the whole sequence of calls, and Bench,
 * which owns the state a BattleModel reads and writes and builds the battle grid from rows of
 * text. Bench builds its model over its own GameState, BattleState and MagicState, with draws from
 * a FakeDraws. A test sets `draws.values` and the rows, runs the model against `stage`, then
 * checks `moments` and the state.
 */
#pragma once
// A battle stage that shows nothing and writes down each moment the rules hand it, and a model
// over state of the test's own, laid out from a picture of the grid.
#include <string>
#include <vector>

#include "battle/battle_model.h"
#include "battle/battle_stage.h"
#include "tests/support/fake_draws.h"

namespace orun::test {

struct RecordingStage : BattleStage {
  // Lines in the order the hooks were called, with numbers in plain decimal, so a hit of 12 by
  // slot 0 on slot 10 reads "hit 0 10 12".
  std::vector<std::string> moments;

  void Strike(int actor, int target, bool mirrored) override {
    Say("strike " + N(actor) + " " + N(target) + (mirrored ? " mirrored" : ""));
  }
  void StrikeDone(int actor) override { Say("strike done " + N(actor)); }
  void BlowDecided() override { Say("decided"); }
  void Hit(int actor, int target, const HitResult& hit) override {
    Say("hit " + N(actor) + " " + N(target) + " " + N(hit.Damage));
  }
  void Step(const GridStep& s) override {
    // The swap part is added only when `swapped` is zero or more; a negative value leaves the line
    // without it.
    Say("step " + N(s.actor) + " from " + N(s.fromX) + "," + N(s.fromY) +
        (s.swapped >= 0 ? " swapping " + N(s.swapped) : std::string()));
  }
  void KnockOut(int slot) override { Say("knock out " + N(slot)); }
  void Pause(int ms) override { Say("pause " + N(ms)); }
  void Popup(int slot, int style, const std::string& text) override {
    // An empty text leaves no trailing space, so slot 3 with style 1 and no text reads "popup 3
    // 1".
    Say("popup " + N(slot) + " " + N(style) + (text.empty() ? std::string() : " " + text));
  }
  void Fault(const std::string& text) override { Say("fault " + text); }
  void StatusStrip() override { Say("status"); }
  void Defend(int actor) override { Say("defend " + N(actor)); }
  void Flee(int actor) override { Say("flee " + N(actor)); }
  void SpecialShown(Special kind, int actor, int arg) override {
    Say("special " + N(static_cast<int>(kind)) + " " + N(actor) + " " + N(arg));
  }
  void SpecialDone(int ms) override { Say("done " + N(ms)); }
  void DiskBlocks() override { Say("blocks"); }
  void DiskCheck() override { Say("check"); }
  void DragonRecoil(int actor) override { Say("recoil " + N(actor)); }
  void BombThrown(int actor) override { Say("thrown " + N(actor)); }
  void BombAimed(int actor, bool misfire) override { Say("aimed " + N(actor) + (misfire ? " misfire" : "")); }
  void BombLit() override { Say("lit"); }
  void BombFuse(int target) override { Say("fuse " + N(target)); }
  void BombFlame(int target) override { Say("flame " + N(target)); }
  void BombOut() override { Say("out"); }
  void CastBegins(int actor) override { Say("cast " + N(actor)); }
  void CastSilenced(int actor) override { Say("silenced " + N(actor)); }
  void CastFailed(int actor, int spell, int weaker) override {
    Say("failed " + N(actor) + " " + N(spell) + " -> " + N(weaker));
  }
  void CastRanAway(int actor) override { Say("runaway " + N(actor)); }
  void SpellCast(int actor, int spell) override { Say("spell " + N(actor) + " " + N(spell)); }
  void Revived(int member, bool full) override { Say("revived " + N(member) + (full ? " full" : "")); }
  void SpellShown(int spell) override { Say("shown " + N(spell)); }
  void Healed(int actor, int target, int amount) override { Say("healed " + N(actor) + " " + N(target) + " " + N(amount)); }
  void StateLaid(int actor, int target, const SpellEffect& e) override {
    Say("laid " + N(actor) + " " + N(target) + " " + N(static_cast<int>(e.Outcome)) + " " + N(e.Value));
  }
  void CastDone() override { Say("cast done"); }
  void Opening() override { Say("opening"); }
  void Placed(int slot) override { Say(std::string("placed ") + N(slot)); }
  void Music(int piece) override { Say(std::string("music ") + N(piece)); }
  void GiantRises() override { Say("giant rises"); }
  void NoRoomForBoss(int bossNo) override { Say(std::string("no room for boss ") + N(bossNo)); }
  void EnemiesStand() override { Say("enemies stand"); }
  // The bool goes through N as an int, so this reads "retreating 1" or "retreating 0".
  void Retreating(bool away) override { Say(std::string("retreating ") + N(away)); }
  void ActionsBegin() override { Say("actions begin"); }
  void TurnBegins(int actor) override { Say(std::string("turn begins ") + N(actor)); }
  void Poisoned(int actor) override { Say(std::string("poisoned ") + N(actor)); }
  void Asleep(int actor) override { Say(std::string("asleep ") + N(actor)); }
  void BadCommand() override { Say("bad command"); }
  void ActionDone() override { Say("action done"); }
  void RoundOver(int round) override { Say(std::string("round over ") + N(round)); }
  void NextRound() override { Say("next round"); }
  void Concluding() override { Say("concluding"); }
  void Retreated() override { Say("retreated"); }
  void ScriptedEnd() override { Say("scripted end"); }
  void Lost() override { Say("lost"); }
  void Won() override { Say("won"); }
  void LevelUp() override { Say("level up"); }
  void BackToField() override { Say("back to field"); }
  // Each member attacks, as a player's first choices.
  CommandChoice ChooseCommands(const std::vector<int>& members) override {
    // Each member gets the entry {m, 1, 0}, and the line lists the members in the order given, so
    // members 0 and 2 record "choose 0 2".
    CommandChoice choice;
    std::string who = "choose";
    for (int m : members) {
      choice.commands.push_back({m, 1, 0});
      who += " " + N(m);
    }
    Say(who);
    // The commands are filled in even when retreat is set; the flag is added on top of them.
    if (retreat) choice.retreat = true;
    return choice;
  }
  // Every monster 39 x 79, one cell wide and tall.
  PictureSize MonsterPicture(int) override { return {39, 79}; }
  // Read on every ChooseCommands call, so a test sets it before the model asks for commands.
  bool retreat = false;

 private:
  static std::string N(int v) { return std::to_string(v); }
  void Say(const std::string& m) { moments.push_back(m); }
};

// A battle's state for the rules. Grid rows are drawn as text from row 3 down, one character a
// cell: '.' free, '#' wall, 'a'-'j' party slots 0-9, '0'-'9' enemy slots 10-19 (one cell each,
// 100 HP). Every row not drawn, and column 15, is wall.
struct Bench {
  GameState state;
  BattleState battle;
  MagicState magic;
  FakeDraws draws;
  // Declared after state, battle, magic and draws so those exist when the model is built from
  // them; the draw function refers to this Bench's `draws`, so a copied Bench's model would still
  // draw from the original's values.
  BattleModel model{state, battle, magic, false, 1, draws.Draw()};
  RecordingStage stage;

  explicit Bench(const std::vector<std::string>& rows = {}) {
    // Every cell starts as a wall (1); only drawn rows, and only their first 15 columns, are
    // overwritten below.
    for (auto& row : battle.BattleGrid) row.fill(1);
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size() && c < 15; ++c) {
        char ch = rows[r][c];
        // 'a'-'j' become slots 0-9 and '0'-'9' become slots 10-19; any other character gives -1
        // and only decides between wall and free.
        int slot = ch >= 'a' && ch <= 'j' ? ch - 'a' : ch >= '0' && ch <= '9' ? 10 + (ch - '0') : -1;
        int16_t cell = ch == '#' ? 1 : 0;
        if (slot >= 0) {
          Stand(slot, static_cast<int>(c) * 40, static_cast<int>(r + 3) * 40);
          // Occupied cells hold 100 plus the slot, so '3' is stored as 113. Row 0 "a.0" puts slot
          // 0 at pixel (0, 120) and slot 10 at (80, 120).
          cell = static_cast<int16_t>(100 + slot);
        }
        battle.BattleGrid[r + 3][c] = cell;
      }
    }
  }
  // Sets a slot's pixel place, a 40 x 40 size and full 100 hit points; it does not touch the grid,
  // so calling it alone leaves the cells unchanged.
  void Stand(int slot, int x, int y) {
    size_t s = static_cast<size_t>(slot);
    battle.SlotX[s] = static_cast<int16_t>(x);
    battle.SlotY[s] = static_cast<int16_t>(y);
    battle.SlotW[s] = battle.SlotH[s] = 40;
    state.chr.ChrHP[s] = state.chr.ChrMaxHP[s] = 100;
  }
  // Takes pixel coordinates and divides each by 40, so Cell(80, 120) reads row 3, column 2; both
  // must be non-negative and inside the grid.
  int16_t Cell(int x, int y) const { return battle.BattleGrid[static_cast<size_t>(y / 40)][static_cast<size_t>(x / 40)]; }
};

}  // namespace orun::test
