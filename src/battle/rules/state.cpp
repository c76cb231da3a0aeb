// The battle's shared state record, the acting unit and the battle's sounds.
#include "battle/rules/state.h"

namespace ost {

TBattleState BattleState;
int32_t CurrentActor = 0;
int32_t BattleSounds[kBattleSoundCount] = {};

}  // namespace ost
