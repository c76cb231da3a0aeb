// The scene's frame as the tests run it, and what the battle's reset puts
// back: the view's generator at its first seed and the game's clock
// installed again, whatever a battle before left.
#include <gtest/gtest.h>

#include "battle/draw/render.h"
#include "battle/draw/shown.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/scene/scene.h"
#include "input/input_fixture.h"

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

// A step run by the tests goes through the scene's frame, as the game runs
// it: a right click's statistics view runs between two asks of the step.
TBattleTask<> FramesOf(int n) {
  for (int i = 0; i < n; ++i) {
    co_await NextFrame(1, 0, 0);
    co_await PresentFrame();
  }
}

class SceneFrameTest : public InputTest {};

TEST_F(SceneFrameTest, TheTestsRunTheGamesFrame) {
  CreateBattleUnit(6, 5, 3, 0, BaseImages[9]);
  StatsViewOf = 6;
  int shown_stats = 0;
  RunShown(FramesOf(2), true, [&](TFlowAsk) {
    if (BattleShown().StatsOf == 6) ++shown_stats;
  });
  EXPECT_GT(shown_stats, 0);
  EXPECT_EQ(StatsViewOf, 0);
  EXPECT_EQ(CurrentActor, 1);
}

}  // namespace
}  // namespace ost::battle_test
