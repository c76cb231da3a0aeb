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
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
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
  SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);  // as the scene does
  KeyRing.PutKey(27);  // would be read by the hero's answerer
  RunUnshown(PerformSkill(*e, -1, 1, 1));
  EXPECT_TRUE(KeyRing.KeyPressed());
  EXPECT_LT(fellow->Wait, 40);  // the nearest
  EXPECT_EQ(far_fellow->Wait, 40);
  const std::vector<Op> cheer = {Op::Encourage};
  EXPECT_EQ(Ops(), cheer);
  // Alone on its side it strikes the hero ahead instead.
  ReleaseBattleUnit(7);
  ReleaseBattleUnit(8);
  seen_.clear();
  RunUnshown(PerformSkill(*e, -1, 1, 1));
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
  SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);  // as the scene does
  ASSERT_TRUE(EnemySkill);
  RunUnshown(EnemySkill(*e, 1, 1, 1));
  const std::vector<Op> want = {Op::Pay, Op::Strike, Op::Pay, Op::Strike, Op::Pay, Op::Strike};
  EXPECT_EQ(Ops(), want);
}

TEST_F(SkillTest, TheEnemyAnswersAtOnceAndGivesUpWhatItWouldChooseOnTheGrid) {
  Unit(6, 3, 3, 0);
  Unit(7, 4, 4, 5);
  Unit(1, 4, 3, 3);
  CurrentActor = 6;
  struct Case {
    TDecisionKind kind;
    int32_t unit, value;
  };
  const Case cases[] = {
      {TDecisionKind::Listener, 6, 7},    {TDecisionKind::Listener, 12, 0},  // no such unit
      {TDecisionKind::SkipFade, 6, 1},    {TDecisionKind::BowTarget, 6, 0},
      {TDecisionKind::LeapCell, 6, 0},    {TDecisionKind::SpellCell, 6, 0},
      {TDecisionKind::SpellUnit, 6, 0},   {TDecisionKind::CurseTarget, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TDecision d;
    d.Kind = c.kind;
    d.Unit = c.unit;
    TAnswer a;
    EXPECT_EQ(RunUnshown(Into(AnswerEnemy(d), a)), 0u);  // no frame
    EXPECT_EQ(a.Value, c.value);
    if (c.kind != TDecisionKind::Listener && c.kind != TDecisionKind::SkipFade) {
      EXPECT_EQ(a.Value, AnswerGivingUp(d).Value);
    }
  }
}

// ---- The bows ----

}  // namespace
}  // namespace ost::battle_test
