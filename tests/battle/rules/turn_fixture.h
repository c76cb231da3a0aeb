// The turn tests' fixture: units on a flat map and the turn's state.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/actions/unit_actions.h"
#include "battle/rules/damage.h"
#include "battle/rules/turn.h"
#include "battle/rules/grid.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace ost::battle_test {

class TurnTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
  TBattleUnit* Make(int number, int kind, int x, int y) {
    TBattleUnit* u = CreateBattleUnit(number, x, y, kFacingPlusX, BaseImages[kind]);
    u->Resistance = 30;
    return u;
  }
};

}  // namespace ost::battle_test
