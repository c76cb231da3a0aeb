// The unit's action slots. Each does nothing until the turn, chooser, magic
// and skill code that owns it replaces its body here.
#include "battle/battle_units.h"

namespace ost {

void TBattleUnit::Strike(int32_t, int32_t, int32_t) {}
void TBattleUnit::HeavyStrike(int32_t, int32_t, int32_t) {}
void TBattleUnit::PerformSkill(int32_t, int32_t, int32_t) {}
void TBattleUnit::ChantRune(int32_t, int32_t, int32_t, int32_t) {}
void TBattleUnit::CastSpell(int32_t, int32_t, int32_t) {}
void TBattleUnit::Pray(int32_t, int32_t, int32_t) {}
void TBattleUnit::Explode(int32_t, int32_t, int32_t) {}
void TBattleUnit::ShootLongbow(int32_t, int32_t, int32_t) {}
void TBattleUnit::ShootArrow(int32_t, int32_t, int32_t) {}
void TBattleUnit::Encourage(int32_t, int32_t, int32_t) {}
void TBattleUnit::CastCurse(int32_t, int32_t, int32_t, const std::string&) {}
void TBattleUnit::CheckReaction(TBattleUnit&) {}

}  // namespace ost
