// The reaction tests' fixture: units on a flat map and the rolls the test gives
// in order.
#pragma once
#include <gtest/gtest.h>

#include <deque>

#include "battle/actions/duel.h"
#include "battle/actions/flush.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {

class ReactionTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    StrikeRollOverride = [this](int32_t n) {
      if (rolls_.empty()) return n - 1;
      const int32_t r = rolls_.front();
      rolls_.pop_front();
      return r;
    };
  }
  TBattleUnit* Make(int number, int kind, int x, int y, int facing) {
    TBattleUnit* u = CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
    u->StanceCount = 0;
    u->Level = 5;
    u->HP = 500;
    u->AP = 40;
    u->Strength = 40;
    u->StrengthBonus = 0;
    u->WeaponSkill = 50;
    u->Reflexes = 50;
    u->Defence = 10;
    u->Agility = 50;
    u->Wait = 0;
    u->Mode = kModeIdle;
    return u;
  }
  // The holder of a Check on (5,5) facing +Y: it watches (5,6..), (4,5..)
  // and (6,5..), not (5,4..).
  TBattleUnit* Holder(int kind) {
    TBattleUnit* r = Make(6, kind, 5, 5, kFacingPlusY);
    r->PushStance(kStanceCheck);
    return r;
  }
  std::deque<int32_t> rolls_;
};

}  // namespace ost::battle_test
