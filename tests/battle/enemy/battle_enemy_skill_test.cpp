// The enemy's skills: a cheer for a fellow without asking the player, the
// kind's chain at a hero ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/actions/duel.h"
#include "battle/enemy/enemy.h"
#include "battle/input/input.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "actions/skill_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

TEST_F(SkillTest, AnEnemyCheersAFellowOrStrikesInsteadWithoutAskingThePlayer) {
  TBattleUnit* e = Unit(6, 3, 3, 0);
  TBattleUnit* far_fellow = Unit(8, 9, 9, 1);
  TBattleUnit* fellow = Unit(7, 4, 4, 5);
  Unit(1, 4, 3, 3);  // a hero in reach is not its listener
  CurrentActor = 6;
  fellow->Wait = far_fellow->Wait = 40;
  e->AP = 30;
  Keys({27});  // would be read by a chooser
  e->PerformSkill(-1, 1, 1, &EnemyActionChooser());
  EXPECT_TRUE(KeyRing.KeyPressed());
  EXPECT_LT(fellow->Wait, 40);  // the nearest
  EXPECT_EQ(far_fellow->Wait, 40);
  const std::vector<Op> cheer = {Op::Encourage};
  EXPECT_EQ(Ops(), cheer);
  // Alone on its side it strikes the hero ahead instead.
  ReleaseBattleUnit(7);
  ReleaseBattleUnit(8);
  seen_.clear();
  e->PerformSkill(-1, 1, 1, &EnemyActionChooser());
  const std::vector<Op> strike = {Op::Encourage, Op::Pay, Op::Strike};
  ASSERT_EQ(Ops(), strike);
  EXPECT_EQ(seen_[1].Arg, 5);
  EXPECT_EQ(seen_[2].Arg, 1);
  EXPECT_FALSE(SkillWithdrawn());
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(SkillTest, TheEnemyTurnsSkillAtAHeroAheadIsTheKindsChain) {
  TBattleUnit* e = Unit(6, 3, 3, 14, kFacingPlusX);
  Unit(1, 4, 3, 0, kFacingMinusX);
  CurrentActor = 6;
  e->Mode = kModeActionMenu;
  e->AP = 30;
  ASSERT_TRUE(EnemySkill);
  EnemySkill(*e, 1, 1, 1);
  const std::vector<Op> want = {Op::Pay, Op::Strike, Op::Pay, Op::Strike, Op::Pay, Op::Strike};
  EXPECT_EQ(Ops(), want);
}

// ---- The bows ----

}  // namespace
}  // namespace ost::battle_test
