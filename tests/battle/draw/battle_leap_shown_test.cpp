// Leaps and shadow steps as the battle scene plays them.
#include <gtest/gtest.h>

#include "actions/reaction_fixture.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/scene/scene.h"
#include "shell/scene_hooks.h"

namespace ost::battle_test {
namespace {

TEST_F(ReactionTest, LeapsAndShadowSteps) {
  struct Case {
    const char* name;
    bool shadow;
    int x, y, steps;
    bool occupied;
    // The cell the unit must end on: the target itself, or its starting cell (3, 3) when the
    // target is off the grid or taken.
    int end_x, end_y;
  };
  const Case cases[] = {
      {"leap", false, 7, 3, 4, false, 7, 3},
      {"shadow", true, 2, 8, 3, false, 2, 8},
      {"no steps", false, 6, 6, 0, false, 6, 6},
      {"off the grid", false, 10, 3, 4, false, 3, 3},
      {"occupied", false, 7, 3, 4, true, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseTables();
    NewMap();
    TBattleUnit* u = Make(1, 2, 3, 3, kFacingPlusX);
    if (c.occupied) Make(8, 12, c.x, c.y, kFacingPlusX);
    const uint8_t mode = u->Mode;
    const uint16_t image = u->ImageNo;
    int trail = 0;
    const auto view = SceneHooks.BattleView;  // asked at every present
    // The hook captures the loop's local trail by reference, so the saved one has to go back
    // before this pass ends. An effect that lasts several presents is counted at each, so trail is
    // no count of effects.
    SceneHooks.BattleView = [&] {
      for (int i = 1; i <= kMaxBattleEffects; ++i)
        if (BattleEffects[i] && BattleEffects[i]->ImageNo == 300 + 2 * 2) ++trail;
      return TBattleView{};
    };
    RunShown(c.shadow ? ShadowTo(*u, c.x, c.y, c.steps, 2, 300) : LeapTo(*u, c.x, c.y, c.steps, 2, 300));
    SceneHooks.BattleView = view;
    EXPECT_EQ(u->X, c.end_x);
    EXPECT_EQ(u->Y, c.end_y);
    EXPECT_EQ(u->Mode, mode);
    EXPECT_EQ(u->ImageNo, image);
    // Zero steps or x = 10 must leave no trail, but the occupied case must show one although its
    // unit also ends at (3, 3).
    if (c.steps == 0 || c.x > 9)
      EXPECT_EQ(trail, 0);
    else
      EXPECT_GT(trail, 0);
  }
}

}  // namespace
}  // namespace ost::battle_test
