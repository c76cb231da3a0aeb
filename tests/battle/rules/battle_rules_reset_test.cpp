// The rules' reset puts back what a battle leaves behind, the battle's clock
// among it: a test after a battle starts from the clock at 0 with no source.
#include <gtest/gtest.h>

#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/state.h"

namespace ost {
namespace {

TBattleClock LateClock() { return TBattleClock{900, 90000, 77}; }

TEST(RulesReset, TheRulesResetPutsTheBattlesGlobalsBack) {
  BattleState.EndTurn = 1;
  CurrentActor = 3;
  PendingDecision.Asking = true;
  SetBattleClock(TBattleClock{500, 50000, 40});
  SetBattleClockSource(LateClock);
  ResetBattleRules();
  EXPECT_EQ(BattleState.EndTurn, 0);
  EXPECT_EQ(CurrentActor, 0);
  EXPECT_FALSE(PendingDecision.Asking);
  EXPECT_EQ(BattleClockSource(), nullptr);
  const TBattleClock c = BattleClock();
  EXPECT_EQ(c.Tick, 0u);
  EXPECT_EQ(c.RandomMs, 0u);
  EXPECT_EQ(c.Frame, 0);
}

}  // namespace
}  // namespace ost
