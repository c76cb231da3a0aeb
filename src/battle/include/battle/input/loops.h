// What every chooser of the battle shares: key and mouse reads that end when
// the game closes.
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

// Waits for a watched key with no frame drawn (the frame shown last stays);
// 0 when the game closes first. A mouse press answers mouse_code (0: mouse
// not read).
TBattleTask<uint16_t> BattleReadKey(uint16_t mouse_code = 0);

}  // namespace ost
