// The strike tests' fixture: a duel on a flat map with rolls given in order.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <utility>

#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {

class StrikeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    StrikeRollOverride = [this](int32_t n) {
      if (rolls_.empty()) return n - 1;  // unlisted rolls: the highest
      const int32_t r = rolls_.front();
      rolls_.pop_front();
      return r;
    };
  }
  // A unit with fixed statistics (no roll of its own left to chance).
  TBattleUnit* Make(int number, int kind, int x, int y, int facing) {
    TBattleUnit* u = CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
    u->StanceCount = 0;
    u->Level = 5;
    u->HP = 500;
    u->AP = 40;
    u->Strength = 40;
    u->StrengthBonus = 0;
    u->WeaponSkill = 50;
    u->Reflexes = 20;
    u->Defence = 10;
    u->Agility = 50;
    u->Wait = 0;
    u->Fatigue = 0;
    u->Mode = kModeIdle;
    return u;
  }
  std::deque<int32_t> rolls_;
};

}  // namespace ost::battle_test
