// The spell tests' fixture: casters and targets on a flat map.
#pragma once

#include "battle/actions/unit_actions.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "battle/actions/spell_parts.h"

namespace ost::battle_test {

class SpellTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
  // Hides the base Make and its facing parameter, so units here face +X. Current and maximum HP
  // are raised together, keeping the unit at full health with room to lose hundreds of points.
  TBattleUnit* Make(int number, int kind, int x, int y) {
    TBattleUnit* u = BattleTest::Make(number, kind, x, y);
    u->HP = u->MaxHP = 2000;
    return u;
  }
  // Writes the cell directly, so a test can lay a mark without casting.
  void Mark(int x, int y, uint8_t m) { BattleMap->SetCell(kBattleLayerFloorMark, x, y, m); }
  uint8_t MarkAt(int x, int y) const { return BattleMap->GetCell(kBattleLayerFloorMark, x, y); }
};

}  // namespace ost::battle_test
