// The spear's sixth skill as the battle scene plays it.
#include <gtest/gtest.h>

#include <vector>

#include "actions/skill_fixture.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/shown.h"
#include "battle/scene/scene.h"

namespace ost::battle_test {
namespace {

TEST_F(SkillTest, SpearSixTurnsSidewaysStepsBackAndLunges) {
  TBattleUnit* u = Unit(1, 5, 5, 0, kFacingPlusX);
  CurrentActor = 1;
  u->AP = 40;
  RunShown(PerformSkill(*u, 1, 1, 6));
  const std::vector<Op> want = {Op::ZoomIn, Op::Turn,   Op::Pay,   Op::Heavy, Op::Pay,   Op::Turn,
                                Op::Heavy,  Op::Pay,    Op::Turn,  Op::BackStep, Op::Strike, Op::Pay,
                                Op::Strike, Op::Pay,    Op::Heavy, Op::ZoomOut};
  ASSERT_EQ(Ops(), want);
  EXPECT_EQ(seen_[1].Arg, 4);
  EXPECT_EQ(seen_[3].Arg, 3);
  EXPECT_EQ(seen_[5].Arg, 8);
  EXPECT_EQ(seen_[8].Arg, 12);
  // Every link between the zooms runs zoomed in; the chain leaves the view as it was.
  for (size_t i = 1; i + 1 < seen_.size(); ++i) EXPECT_EQ(seen_[i].Zoomed, 1) << i;
  EXPECT_FALSE(BattleZoom().On);
  EXPECT_EQ(BattleZoom().InsetX, 0);
  // The back step is a free step along the facing it then had.
  EXPECT_EQ(u->Mode, kModeActionMenu);
}

}  // namespace
}  // namespace ost::battle_test
