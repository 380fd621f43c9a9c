/*
 * Runs a whole battle: SetUp, then rounds of a command phase and an action phase, then Conclude,
 * which restores the saved stats and reports the ending. Each round lets the stage choose commands
 * for the members who can act, then gives every living slot one turn in a random order. TakeTurn
 * applies poison and sleep, draws an enemy's action, and dispatches by SlotCommand. The rounds
 * stop on BattleExit, which is 1 after a retreat and 2 for the scripted end, or when EndCheck
 * decides the battle; Conclude reads those fields in that order.
 */
#include "battle/round_rules.h"

#include <string>
#include <vector>

#include "battle/battle_rules.h"
#include "battle/cast_rules.h"
#include "battle/command_rules.h"
#include "battle/damage_rules.h"
#include "battle/monster_rules.h"
#include "battle/setup_rules.h"
#include "battle/walk_rules.h"
#include "core/flags.h"
#include "party/growth.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// A sleeping member, or one with no HP, is left out of the choice, and its SlotCommand keeps its
// earlier value.
bool CanChoose(BattleModel& m, int slot) { return m.battle.SleepTurns[Sz(slot)] == 0 && m.chr().ChrHP[Sz(slot)] >= 1; }

// The command phase; false when the party has retreated.
bool CommandPhase(BattleModel& m, BattleStage& stage) {
  std::vector<int> members;
  for (int i = 0; i <= m.state.PartyLast; ++i) {
    if (CanChoose(m, i)) members.push_back(i);
  }
  CommandChoice choice = stage.ChooseCommands(members);
  // A failed retreat has already set every member to defend, and the round goes on with those
  // commands.
  if (choice.retreat) return !Retreat(m, stage);
  for (const ChosenCommand& c : choice.commands) {
    m.battle.SlotCommand[Sz(c.slot)] = c.command;
    m.battle.SlotCommandArg[Sz(c.slot)] = c.arg;
  }
  return true;
}

void Dispatch(BattleModel& m, BattleStage& stage) {
  // Commands 3 and 4, and any value past 13, fall through to BadCommand.
  switch (m.battle.SlotCommand[Sz(m.state.Actor)]) {
    case 1: Blow(m, stage); break;
    case 2: CastSpell(m, stage); break;
    case 5: Defend(m, stage); break;
    case 6: DiskOperation(m, stage); break;
    case 7: Flee(m, stage); break;
    case 8: Dragon(m, stage); break;
    case 9: Bomb(m, stage); break;
    case 10: SelfDestruct(m, stage); break;
    case 11: WaveCannon(m, stage); break;
    case 12: GhostCoreProcess(m, stage); break;
    case 13: MeteorSword(m, stage); break;
    default: stage.BadCommand();
  }
}

void Poison(BattleModel& m, BattleStage& stage, int actor) {
  size_t a = Sz(actor);
  // Level 1 takes a quarter and stronger poison half, but never the last point: at 1 HP the tick
  // takes 0.
  PoisonTick tick = ResolvePoison(m.battle.PoisonLevel[a], m.chr().ChrHP[a]);
  m.chr().ChrHP[a] = tick.HPAfter;
  m.battle.Damage = tick.Damage;
  stage.Poisoned(actor);
}

// The action phase of one round; true when the battle is decided.
bool ActionPhase(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  stage.ActionsBegin();
  b.Acted.fill(0);
  b.OrderCursor = 0;
  for (;;) {
    int actor = -1;
    while (actor < 0) {
      // A draw from 10 to 19 picks that enemy slot directly. Below 10, the party member whose
      // BattleOrder equals OrderCursor is taken and the cursor moves on; if none holds that
      // position, the drawn number itself stands.
      int a = static_cast<int>(m.Random() * 20.0f);
      if (a < 10) {
        for (int i = 0; i <= m.state.PartyLast; ++i) {
          if (m.state.BattleOrder[Sz(i)] == b.OrderCursor) {
            ++b.OrderCursor;
            a = i;
            break;
          }
        }
      }
      if (c.ChrHP[Sz(a)] == 0) b.Acted[Sz(a)] = 1;
      if (b.Acted[Sz(a)]) continue;
      b.Acted[Sz(a)] = 1;
      actor = a;
    }
    TakeTurn(m, stage, actor);
    stage.ActionDone();
    KnockOutFallen(m, stage);
    if (EndCheck(m) != 0) return true;
    // Every slot with HP below 1 counts as having acted, so the phase ends once each living slot
    // has had its turn, and the draw loop above always has a slot left to find.
    bool all = true;
    for (size_t s = 0; s < kBattleSlots; ++s) {
      if (c.ChrHP[s] < 1) b.Acted[s] = 1;
      if (!b.Acted[s]) all = false;
    }
    if (all) return false;
  }
}

void Victory(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  // A member at the master level gets nothing, and BattleExp is zeroed before Won so the stage
  // sees 0.
  if (c.ChrLevel[0] >= kMasterLevel) b.BattleExp = 0;
  stage.Won();
  if (m.state.Flags[flag::NoExperience] == 0 && c.ChrLevel[0] < kMasterLevel) {
    c.ChrExp[0] = AddExperience(c.ChrExp[0], b.BattleExp);
    while (LevelUpStep(c)) stage.LevelUp();
  }
}

}  // namespace

bool Retreat(BattleModel& m, BattleStage& stage) {
  float r = m.Random() * 100.0f;
  // Escape needs a draw above 6 and is never granted in a boss battle.
  if (r > 6.0f && !m.bossBattle) {
    stage.Retreating(true);
    m.battle.BattleExit = 1;
    return true;
  }
  for (int i = 0; i <= m.state.PartyLast; ++i) m.battle.SlotCommand[Sz(i)] = 5;
  stage.Retreating(false);
  return false;
}

void ChanceCommand(BattleModel& m, int actor) {
  BattleState& b = m.battle;
  // Ten equal picks: r = 0 or 1 throws the bomb, and r = 3 runs the ghost core with argument 2.
  int r = static_cast<int>(m.Random() * 10.0f);
  struct Pick {
    uint8_t command;
    int16_t arg;
  };
  constexpr Pick kPicks[10] = {{9, 0}, {9, 0}, {10, 0}, {12, 2}, {6, 4}, {6, 2}, {2, 28}, {2, 25}, {8, 1}, {8, 2}};
  b.SlotCommand[Sz(actor)] = kPicks[r].command;
  b.SlotCommandArg[Sz(actor)] = kPicks[r].arg;
}

void TakeTurn(BattleModel& m, BattleStage& stage, int actor) {
  BattleState& b = m.battle;
  size_t a = Sz(actor);
  m.state.Actor = actor;
  stage.TurnBegins(actor);
  b.WalkTrail.clear();
  // Poison is applied before the sleep check, so a sleeping slot still takes its tick.
  if (b.PoisonLevel[a] != 0) Poison(m, stage, actor);
  if (b.SleepTurns[a] > 0) {
    // The sleep count drops only on a draw above 30, but the turn is lost either way.
    if (m.Random() * 100.0f > 30.0f) --b.SleepTurns[a];
    stage.Asleep(actor);
    return;
  }
  if (actor >= 10) {
    // PeekMonster overwrites battle.Monster, and the flag is up only while the action is drawn.
    b.MonsterPeekOnly = true;
    EnemyAction act = ChooseEnemyAction(m, stage, actor);
    b.MonsterPeekOnly = false;
    b.SlotCommand[a] = act.Command;
    b.SlotCommandArg[a] = act.Argument;
  }
  // Both fields are cleared before each command, so Fell holds only the slots that fall during
  // this turn.
  b.BattleEnd = 0;
  b.Fell.fill(0);
  Dispatch(m, stage);
}

void RunRounds(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  for (;;) {
    if (!CommandPhase(m, stage)) return;
    if (ActionPhase(m, stage)) return;
    ++b.RoundNo;
    stage.RoundOver(b.RoundNo);
    // Boss 11 ends by script after its sixth full round, whatever the state of the fight.
    if (b.RoundNo == 6 && b.BossNo == 11) {
      b.BattleExit = 2;
      return;
    }
    stage.NextRound();
  }
}

BattleEnding Conclude(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  m.state.Flags[flag::EnemyNumbers] = b.SavedEnemyNoOption;
  stage.Concluding();
  for (size_t s = 0; s < kBattleSlots; ++s) b.SleepTurns[s] = b.PoisonLevel[s] = b.Silenced[s] = b.Mirrored[s] = 0;
  b.BattleRunning = 0;
  b.GiantBoss = 0;
  b.StripRedraw = false;
  for (size_t s = 0; s < 5; ++s) {
    c.ChrSpeed[s] = b.SavedSpeed[s];
    c.ChrAttack[s] = b.SavedAttack[s];
    c.ChrDefence[s] = b.SavedDefence[s];
    c.ChrMagic[s] = b.SavedMagic[s];
  }
  // Fallen members are set back to 1 HP whatever the ending, a loss included.
  for (int i = 0; i <= m.state.PartyLast; ++i) {
    if (c.ChrHP[Sz(i)] == 0) c.ChrHP[Sz(i)] = 1;
  }
  if (b.BattleExit == 1) {
    stage.Retreated();
    return BattleEnding::Retreated;
  }
  if (b.BattleExit == 2) {
    stage.ScriptedEnd();
    return BattleEnding::ScriptedEnd;
  }
  // A battle that was neither left early nor lost counts as won.
  if (b.BattleEnd == 2) {
    stage.Lost();
    return BattleEnding::Lost;
  }
  Victory(m, stage);
  stage.BackToField();
  return BattleEnding::Won;
}

BattleOutcome RunBattle(BattleModel& m, BattleStage& stage) {
  SetUp(m, stage);
  RunRounds(m, stage);
  BattleOutcome outcome;
  outcome.rounds = m.battle.RoundNo;
  outcome.ending = Conclude(m, stage);
  return outcome;
}

}  // namespace orun
