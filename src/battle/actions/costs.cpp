// What the actions cost, for the hero's turn and the enemy's alike.
#include <algorithm>

#include "battle/actions/unit_actions.h"
#include "battle/rules/units.h"

namespace ost {

TBattleTask<> PaidStrike(TBattleUnit& u, int32_t sx, int32_t sy) {
  u.AP -= 5;
  co_await Strike(u, sx, sy, 1);
}

void PayHeavyAction(TBattleUnit& u) {
  u.AP -= 10;
  // The debt is the fatigue (set, not added).
  if (u.AP < 0) u.Fatigue = -u.AP;
}

void PayArrow(TBattleUnit& u) { u.AP -= 10; }

void PayEnemyPass(TBattleUnit& u) {
  if (u.AP > 0) u.AP = std::max(u.AP - 5, int32_t(0));
}

}  // namespace ost
