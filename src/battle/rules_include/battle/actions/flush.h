// Between the two units of an action: what waits to be shown first, then the
// view moves from the one to the other.
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

// Flushes, then pans the camera from cell (x1, y1) to cell (x2, y2).
TBattleTask<> FlushDamageAndPan(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace ost
