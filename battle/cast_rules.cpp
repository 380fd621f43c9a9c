/*
 * Plays a spell for the acting slot. CastSpell stops at silence and lets a party caster's practice
 * swap the spell. It looks the spell up into the magic state, runs the revivals, then resolves the
 * spell on each living slot of its side through Effect, charging MP unless the cast was free.
 * Effect sends damage through LandHit, writes heals itself and leaves states to LayOn; the stage
 * is shown each outcome before it is written.
 */
#include "battle/cast_rules.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_rules.h"
#include "battle/spell_effect_rules.h"
#include "party/spell_table.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// The back column is 14, and its rows 3 to 7 take revived members.
constexpr int kBackColumn = 14;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 7;

// What the spell reads of the target in slot `target`.
SpellTarget TargetOf(BattleModel& m, int target) {
  const BattleState& b = m.battle;
  const CharacterTable& c = m.chr();
  size_t t = Sz(target);
  SpellTarget in;
  in.Slot = target;
  in.BossBattle = m.bossBattle;
  in.ChrNo = c.ChrNo[t];
  in.HP = c.ChrHP[t];
  in.MaxHP = c.ChrMaxHP[t];
  in.Attack = c.ChrAttack[t];
  in.Defence = c.ChrDefence[t];
  in.SleepTurns = b.SleepTurns[t];
  in.Silenced = b.Silenced[t] != 0;
  in.PoisonLevel = b.PoisonLevel[t];
  return in;
}

// Writes a state the spell laid on the target, once shown.
void LayOn(BattleModel& m, BattleStage& stage, int target, const SpellEffect& e) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  size_t t = Sz(target);
  switch (e.Outcome) {
    case SpellOutcome::Sleep:
    case SpellOutcome::Shield:
    case SpellOutcome::Silence:
    case SpellOutcome::Poison:
    case SpellOutcome::Strength:
      stage.StateLaid(m.state.Actor, target, e);
      break;
    default:
      return;
  }
  switch (e.Outcome) {
    case SpellOutcome::Sleep: b.SleepTurns[t] = static_cast<uint8_t>(e.Value); break;
    case SpellOutcome::Shield: c.ChrDefence[t] = static_cast<int16_t>(e.Value); break;
    case SpellOutcome::Silence: b.Silenced[t] = 1; break;
    case SpellOutcome::Poison: b.PoisonLevel[t] = static_cast<uint8_t>(e.Value); break;
    case SpellOutcome::Strength: c.ChrAttack[t] = static_cast<int16_t>(e.Value); break;
    default: break;
  }
}

void Effect(BattleModel& m, BattleStage& stage, int spell, int target) {
  BattleState& b = m.battle;
  int16_t power = m.magic.SpellPower;
  b.Target = target;
  SpellEffect e = ResolveSpellEffect(spell, power, TargetOf(m, target), m.random);
  switch (e.Outcome) {
    case SpellOutcome::Hit:
      b.Damage = e.Value;
      LandHit(m, stage);
      break;
    case SpellOutcome::Heal:
      // The stage and battle.Damage get the spell's power, while the HP written is the value the
      // resolver gave.
      b.Damage = power;
      stage.Healed(m.state.Actor, target, power);
      m.chr().ChrHP[Sz(target)] = e.Value;
      break;
    case SpellOutcome::Unknown:
      stage.Fault("魔法エラー！");
      break;
    default:
      LayOn(m, stage, target, e);
  }
}

// First row of the back column that nobody holds, or -1.
int FreeRow(const BattleState& b) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    if (b.BattleGrid[Sz(row)][kBackColumn] == 0) return row;
  }
  return -1;
}

// The practice of a party caster: a failed roll casts a weaker spell, or past eight failures
// since the last runaway the explosion for nothing. The spell that is cast.
int Practise(BattleModel& m, BattleStage& stage, int actor, int spell) {
  GameState& st = m.state;
  BattleState& b = m.battle;
  int no = st.chr.ChrNo[Sz(actor)];
  // The caster picks the mastery table: 0 for characters 1 and 13, 1 for character 6; anyone else
  // uses the table of the caster before.
  if (no == 1 || no == 13) st.MagicUser = 0;
  if (no == 6) st.MagicUser = 1;
  auto& mastery = st.Mastery[Sz(st.MagicUser)];
  size_t row = Sz(std::clamp(spell, 0, kSpellRows - 1));
  // Each cast adds 500 mastery, up to 10000, and a spell at 10000 never fails. Otherwise the roll
  // adds mastery / 1000 to a random value times 100 and passes at 70 or more; e.g. at mastery 5000
  // the bonus is 5, so the random part must reach 65.
  mastery[row] = static_cast<int16_t>(std::min(10000, mastery[row] + 500));
  if (mastery[row] >= 10000) return spell;
  float s = m.Random() * 100.0f + static_cast<float>(mastery[row]) / 1000.0f;
  if (s >= 70.0f) return spell;
  ++b.RunawayCount;
  // Boss battles always fall back to a weaker spell, however many failures there have been.
  if (m.bossBattle || b.RunawayCount <= 8) {
    int weaker = WeakerSpell(spell);
    // A weaker spell that is not fully mastered becomes spell 4.
    if (mastery[Sz(std::clamp(weaker, 0, kSpellRows - 1))] != 10000) weaker = 4;
    stage.CastFailed(actor, spell, weaker);
    return weaker;
  }
  // The runaway costs no MP and restarts the failure count.
  m.magic.FreeCast = true;
  stage.CastRanAway(actor);
  b.RunawayCount = 0;
  return 28;
}

}  // namespace

void LookUpSpell(BattleModel& model, int spell) { LookUpSpell(model.magic, model.state, spell, model.random); }

void Revive(BattleModel& m, BattleStage& stage, bool full) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  const int last = std::min<int>(m.state.PartyLast, 9);
  for (int p = 0; p <= last; ++p) {
    const size_t s = Sz(p);
    const int row = FreeRow(b);
    if (c.ChrHP[s] != 0 || row < 0) continue;
    // x 560 and y 40 * row put the member on its cell; e.g. row 3 stands at y 120.
    b.SlotX[s] = 560;
    b.SlotY[s] = static_cast<int16_t>(40 * row);
    b.SlotW[s] = b.SlotH[s] = 40;
    // The member stands on its cell as every slot does: a wall there would keep the enemies from
    // aiming at it and would stay behind when it walks away.
    b.BattleGrid[Sz(row)][kBackColumn] = static_cast<int16_t>(100 + p);
    b.Acted[s] = 1;
    stage.Revived(p, full);
    b.SlotCommand[s] = 5;  // defends for the rest of the round
    // Half HP rounds down: a maximum of 75 gives 37.
    c.ChrHP[s] = full ? c.ChrMaxHP[s] : static_cast<int32_t>(std::floor(c.ChrMaxHP[s] / 2.0));
  }
}

void CastSpell(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  int actor = m.state.Actor;
  size_t a = Sz(actor);
  stage.CastBegins(actor);
  m.magic.FreeCast = false;
  // A silenced caster makes no practice roll and spends no MP.
  if (b.Silenced[a]) {
    stage.CastSilenced(actor);
    return;
  }
  int spell = b.SlotCommandArg[a];
  if (actor < 10) spell = Practise(m, stage, actor, spell);
  LookUpSpell(m, spell);
  stage.SpellCast(actor, spell);
  // Spell 20 always aims at the party side.
  if (spell == 20 || spell == 26) {
    if (spell == 20) m.magic.SpellSide = 0;
    Revive(m, stage, spell == 26);
  }
  stage.SpellShown(spell);
  int side = m.magic.SpellSide;
  // Ten slots from SpellSide, kept within kBattleSlots. A revival has already set its members' HP,
  // so they are reached too.
  for (int t = side; t <= side + 9 && t < kBattleSlots; ++t) {
    if (c.ChrHP[Sz(t)] != 0) Effect(m, stage, spell, t);
  }
  stage.CastDone();
  if (!m.magic.FreeCast) c.ChrMP[a] = MPAfterCast(c.ChrMP[a], m.magic.SpellCost);
  m.magic.FreeCast = false;
}

}  // namespace orun
