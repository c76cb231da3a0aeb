// The skill tests' fixtures: units on a flat map, the skill ops seen, and the
// archer and its target.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/actions/duel.h"
#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost::battle_test {

struct TSeen {
  TSkillOp Op;
  int32_t Arg, X, Y;
  uint8_t Zoomed;
};

class SkillTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    SkillLinkHook = [this](const TBattleUnit&, const TSkillLink& l, int32_t x, int32_t y) {
      seen_.push_back({l.Op, l.Arg, x, y, uint8_t(BattleZoom().On ? 1 : 0)});
    };
  }
  TBattleUnit* Unit(int32_t n, int32_t x, int32_t y, int kind, int32_t facing = kFacingPlusX) {
    TBattleUnit* u = CreateBattleUnit(n, x, y, facing, BaseImages[kind]);
    EXPECT_NE(u, nullptr);
    return u;
  }
  std::vector<TSkillOp> Ops() const {
    std::vector<TSkillOp> ops;
    for (const TSeen& s : seen_) ops.push_back(s.Op);
    return ops;
  }
  std::vector<TSeen> seen_;
};

using Op = TSkillOp;

class BowTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    archer_ = Unit(1, 3, 5, 3, kFacingPlusX);
    target_ = Unit(6, 6, 5, 12, kFacingMinusX);  // facing the archer
    CurrentActor = 1;
    target_->StanceCount = 0;
    target_->Defence = 10;
    archer_->Strength = 40;
    archer_->Mode = kModeActionMenu;
  }
  // Rolls by their range: the aim (15), the miss (100), the guard (10), the
  // damage (30).
  void Rolls(int32_t miss, int32_t guard, int32_t damage = 5) {
    StrikeRollOverride = [=](int32_t n) { return n == 100 ? miss : n == 10 ? guard : n == 30 ? damage : 0; };
  }
  TBattleUnit *archer_, *target_;
};

}  // namespace ost::battle_test
