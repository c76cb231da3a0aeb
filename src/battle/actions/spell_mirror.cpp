// The mirror of desire: the target is driven a number of random steps, each
// an ordinary step that pays its action points and meets what steps meet.
#include <algorithm>

#include "battle/actions/spell_parts.h"
#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/rules/shown.h"
#include "battle/rules/flow.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

int32_t MirrorSteps(int32_t roll50, int32_t resistance) {
  return std::max<int32_t>(0, (roll50 + 100 - resistance) / 10);
}

TBattleTask<> MirrorOfDesire(TCast& c) {
  TBattleUnit& u = c.Caster;
  TBattleUnit& t = *c.Target;
  const int32_t n = MirrorSteps(plat::Random(50), u.Resistance);
  static constexpr uint16_t kArrow[4] = {1119, 1120, 1122, 1121};
  static constexpr int32_t kDX[4] = {-8, 8, 8, -8}, kDY[4] = {3, 3, -3, -3};
  for (int32_t i = 0; i < n && !BattleClosing(); ++i) {
    if (!t.IsAlive()) break;  // a step into a burning barrier may have killed it
    const int32_t r = plat::Random(100) % 4;
    SpawnEffect(t.ScreenLeft() + 17 * c.SX + 20, t.ScreenTop() + 6 * c.SY + 12, kArrow[r], 10, 32, kDX[r],
                kDY[r], 4, 1, kEffectAddTrail);
    for (int f = 0; f < 5 && !BattleClosing(); ++f) co_await NextFrame(1, 0, 1);
    t.Facing = 4 * r;
    t.Mode = kModeMoving;
    if (r == 3) {
      t.Chanting = 0;
      t.Glowing = 0;
      t.RuneCount = 0;
    }
    int32_t dx, dy;
    FacingStep(t.Facing, dx, dy);
    co_await WalkStep(t, dx, dy, false);
    if (!t.Chanting) t.ReleaseParticles();  // the step broke the chant
    t.Mode = kModeActionMenu;
  }
  BattleOffset(u.Id).X = 0;
  u.Mode = c.Mode;
}

}  // namespace ost
