// The one walk along a path, for the hero's walk target and the enemy's
// approach and walk home.
#include <algorithm>

#include "battle/actions/unit_actions.h"
#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

TBattleTask<> WalkAlong(TBattleUnit& u, std::string path, size_t steps, TWalkRule rule) {
  steps = std::min(steps, path.size());
  // A stop, the AP spent or the closing game stay once they hold: the walk
  // ends at the first of them.
  for (size_t i = 0; i < steps; ++i) {
    if (u.StopWalking || u.AP <= 1 || BattleClosing()) break;
    int32_t dx, dy;
    if (!StepOffset(path[i], dx, dy)) break;
    co_await WalkStep(u, dx, dy, false);
    if (u.Pending > 0) {
      if (rule.StopOnDamage)
        u.StopWalking = 1;
      else
        co_await TakePendingDamage(u);
    }
    if (rule.DropKeys) co_await DropKeys();
  }
}

}  // namespace ost
