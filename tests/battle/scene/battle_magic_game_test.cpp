// A whole battle against casters on the headless backend with the sample
// world: a hero that only ends its turns is worn down by the enemies' rune
// plans (bolts, lightning, blocks, marks, curses and their statuses) until
// the battle is lost and the game closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "autoplay/auto_battle.h"
#include "app/game.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/options.h"

#include "battle_world_fixture.h"

namespace ost {
namespace {

namespace hl = plat::headless;

class MagicBattle : public battle_test::BattleWorldTest {};

TEST_F(MagicBattle, CastersWearDownAHeroThatNeverFights) {
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built";
  BattleRequest.Mode = 0;
  BattleRequest.HeroCount = 1;
  BattleRequest.HeroMask = 0x01;
  const int kinds[3] = {9, 10, 14};
  for (int i = 0; i < 3; ++i) {
    TBattleGroup& g = BattleRequest.Groups[kinds[i]];
    g.Count = 1;
    g.Levels[0] = 6;
    g.Cells[0] = TPoint{1 + 2 * i, 1};
  }
  uint64_t pushed_at = 0;
  bool ran_out = false, chanted = false, hurt = false;
  TAutoBattle player(TAutoBattleInput{[&](int vk) {
                                        hl::PushKey(vk);
                                        pushed_at = hl::PumpCount();
                                      },
                                      [&](int x, int y) {
                                        hl::PushMouseMove(x, y);
                                        pushed_at = hl::PumpCount();
                                      },
                                      [&] { return hl::PumpCount() <= pushed_at; }},
                     TAutoBattle::TGoal::Lose);
  hl::SetPresentHook([&](uint64_t frame) {
    if (plat::Terminated()) return;
    if (frame > 80000) {
      ran_out = true;
      Basic.Close();
      return;
    }
    if (BattleState.RosterBuilt) {
      for (int n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n)
        if (BattleUnits[n] && BattleUnits[n]->RuneCount > 0) chanted = true;
      if (BattleUnits[1] && BattleUnits[1]->HP < BattleUnits[1]->MaxHP) hurt = true;
    }
    player.OnFrame();
  });
  RunApplication();
  EXPECT_FALSE(ran_out);
  EXPECT_TRUE(chanted);
  EXPECT_TRUE(hurt);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(BattleRequest.Result, 2);
}

}  // namespace
}  // namespace ost
