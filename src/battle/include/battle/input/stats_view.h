// The right-click statistics view of a unit (asked for by the tooltip,
// StatsViewOf in draw/render.h): the view pans to the unit, its statistics
// stand until a key or a click (or ten seconds), then the view pans back.
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

TBattleTask<> ShowStatsView(int32_t unit);
// The statistics window of unit over the frames until a key or a mouse
// button (or max_ticks, 0 for no end), then the keys queued dropped: the
// view's and a new hero's in the line-up.
TBattleTask<> ShowStatsUntilInput(int32_t unit, uint32_t max_ticks);

}  // namespace ost
