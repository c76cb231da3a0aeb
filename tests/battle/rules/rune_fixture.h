// The rune tests' fixture: a caster and its targets on a flat map.
#pragma once
#include <initializer_list>

#include "battle/actions/unit_actions.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {

class RuneTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
  void Mark(int x, int y, uint8_t m) { BattleMap->SetCell(kBattleLayerFloorMark, x, y, m); }
  static void Chant(TBattleUnit& u, std::initializer_list<uint8_t> runes) {
    u.RuneCount = 0;
    for (uint8_t r : runes) u.Runes[size_t(++u.RuneCount)] = r;
    u.Chanting = u.RuneCount > 0;
  }
};

}  // namespace ost::battle_test
