#pragma once
// Spells in battle: the caster's practice, failures and runaways, the spell looked up, and its
// effect on every living character of its side; the revival of the fallen.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

// Command 2: state.Actor casts its SlotCommandArg.
void CastSpell(BattleModel& model, BattleStage& stage);
// Looks up `spell` for the caster state.Actor into the magic state: label, cost, side, power,
// element and description. An unknown number keeps the side, power and element of the spell
// before; only the strongest blast draws.
void LookUpSpell(BattleModel& model, int spell);
// The fallen party members rise, each in the first free cell of the back column (rows 3-7),
// with all their HP or half of it; they defend for the rest of the round.
void Revive(BattleModel& model, BattleStage& stage, bool full);

}  // namespace orun
