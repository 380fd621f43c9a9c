/*
 * Carries entry 0 of the character table through the growth rules. Its values and gains are copied
 * out, a rule computes new values, and only a returned result is written back, so a refused step
 * leaves the table unchanged.
 */
#include "party/growth.h"

namespace orun {

namespace {

Growth GrowthOf(const CharacterTable& c) {
  return {c.ChrLevel[0], c.ChrExp[0],    c.ChrHP[0],      c.ChrMaxHP[0], c.ChrMP[0],
          c.ChrMaxMP[0], c.ChrAttack[0], c.ChrDefence[0], c.ChrMagic[0]};
}

GrowthGains GainsOf(const CharacterTable& c) {
  return {c.ChrHPUp[0], c.ChrMPUp[0], c.ChrAttackUp[0], c.ChrDefenceUp[0], c.ChrMagicUp[0]};
}

// Writes every Growth field back; the gain columns are only read, never written.
void Store(CharacterTable& c, const Growth& g) {
  c.ChrLevel[0] = g.Level;
  c.ChrExp[0] = g.Exp;
  c.ChrHP[0] = g.HP;
  c.ChrMaxHP[0] = g.MaxHP;
  c.ChrMP[0] = g.MP;
  c.ChrMaxMP[0] = g.MaxMP;
  c.ChrAttack[0] = g.Attack;
  c.ChrDefence[0] = g.Defence;
  c.ChrMagic[0] = g.Magic;
}

// Stores what a rule gave back; false, with nothing changed, when it gave nothing.
bool Apply(CharacterTable& c, const std::optional<Growth>& g) {
  if (!g) return false;
  Store(c, *g);
  return true;
}

}  // namespace

bool LevelUpStep(CharacterTable& c) {
  return Apply(c, LevelUp(GrowthOf(c), GainsOf(c)));
}

bool SetLevel(CharacterTable& c, int level) {
  return Apply(c, AtLevel(GrowthOf(c), GainsOf(c), level));
}

}  // namespace orun
