// The stance ring: the hero's choice of the next reaction stance to plan.
#include "battle/input/input.h"
#include "battle/rules/stances.h"
#include "battle/rules/units.h"

namespace ost {

static_assert(kStancePlanEnd == kRingEndTurn && kStancePlanCancel == kRingCancel,
              "the ring's answers are the planning's");

int32_t ChooseStance(TBattleUnit& unit) {
  // A full list asks nothing: the planning ends.
  if (unit.StancesFull()) return kStancePlanEnd;
  const int32_t c = RingMenu(unit, 3, 3, 66, unit.StanceRingIndex);
  return c < 0 ? c : RingEntryOnTop(c, 3) + 1;
}

}  // namespace ost
