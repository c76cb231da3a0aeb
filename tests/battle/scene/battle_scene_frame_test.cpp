// What the battle's reset puts back: the view's generator at its first seed
// and the game's clock installed again, whatever a battle before left.
#include <gtest/gtest.h>

#include "battle/draw/shown.h"
#include "battle/rules/flow.h"
#include "battle/scene/scene.h"

namespace ost::battle_test {
namespace {

TBattleClock LateClock() { return TBattleClock{900, 90000, 77}; }

TEST(BattleReset, TheViewsGeneratorAndTheGamesClockComeBack) {
  SeedViewRandom(kViewRandomSeed);
  const int32_t first = ViewRandom(1000000);
  ResetBattleGlobals();
  const TBattleClockSource game = BattleClockSource();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 10; ++i) ViewRandom(1000000);
  SetBattleClockSource(LateClock);
  SetBattleClock(LateClock());
  ResetBattleGlobals();
  EXPECT_EQ(ViewRandom(1000000), first);
  EXPECT_EQ(BattleClockSource(), game);
}

}  // namespace
}  // namespace ost::battle_test
