// The stance tests' fixture: a hero on a flat map, keys queued by the test.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "battle/rules/stances.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "text/cp949.h"

namespace ost::battle_test {

class StanceTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 0;
    NewMap();
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    ASSERT_NE(hero_, nullptr);
    CurrentActor = 1;
    BattleState.MouseArmed = 1;
    hero_->StanceCount = 0;  // the Counter it was created with is not wanted here
  }
  static void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) KeyRing.PutKey(k);
  }
  TBattleUnit* hero_ = nullptr;
};

}  // namespace ost::battle_test
