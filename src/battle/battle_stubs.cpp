// The battle's entry points as the shell calls them. The scene does nothing
// yet: the battle is built on top of this.
#include "battle/battle_grid.h"
#include "battle/battle_scene.h"
#include "battle/battle_units.h"

namespace ost {

TBattleState BattleState;
int32_t CurrentActor = 0;
TBattleUnit* BattleUnits[kMaxBattleUnits + 1] = {};

int32_t CellScreenX(int32_t, int32_t) { return 0; }
int32_t CellScreenY(int32_t, int32_t) { return 0; }

int32_t TBattleUnit::AnchorX() const { return CellScreenX(X, Y) + OffsetX; }
int32_t TBattleUnit::AnchorY() const { return CellScreenY(X, Y) + OffsetY; }

void StartBattle() {}
void RunBattle() {}
void EndBattle() {}

}  // namespace ost
