// The unit's action slots. Each does nothing until the melee, magic and skill
// code that owns it moves its body into a file of its own.
#include "battle/battle_enemy.h"
#include "battle/battle_turn.h"
#include "battle/battle_units.h"

namespace ost {


void TBattleUnit::ShootLongbow(int32_t, int32_t, int32_t) {}
void TBattleUnit::ShootArrow(int32_t, int32_t, int32_t) {}

}  // namespace ost
