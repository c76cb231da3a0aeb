// The stance tests' fixture: a hero on a flat map, the acting unit.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "battle/rules/stances.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "text/cp949.h"

namespace ost::battle_test {

class StanceTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    ASSERT_NE(hero_, nullptr);
    CurrentActor = 1;
    hero_->StanceCount = 0;  // the Counter it was created with is not wanted here
  }
  TBattleUnit* hero_ = nullptr;
};

}  // namespace ost::battle_test
