// The unit's action slots. Each does nothing until the melee, magic and skill
// code that owns it moves its body into a file of its own.
#include "battle/battle_enemy.h"
#include "battle/battle_turn.h"
#include "battle/battle_units.h"

namespace ost {

void TBattleUnit::Strike(int32_t, int32_t, int32_t) {}
void TBattleUnit::HeavyStrike(int32_t, int32_t, int32_t) {}
void TBattleUnit::PlayAnimation(uint16_t, int32_t, int32_t) {}
void TBattleUnit::SpendAP(int32_t) {}
void TBattleUnit::TurnBy(int32_t) {}
void TBattleUnit::LeapTo(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void TBattleUnit::ShadowTo(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void TBattleUnit::CheckReaction(TBattleUnit&) {}
void FlushDamageAndPan(int32_t, int32_t, int32_t, int32_t) {}

void TBattleUnit::ShootLongbow(int32_t, int32_t, int32_t) {}
void TBattleUnit::ShootArrow(int32_t, int32_t, int32_t) {}

}  // namespace ost
