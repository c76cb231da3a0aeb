// What the battle's input loops share: key and mouse reads that end when the
// game closes.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

// Waits for a watched key; 0 when the game closes first. A mouse press
// answers mouse_code (0: mouse not read).
uint16_t BattleReadKey(uint16_t mouse_code = 0);

}  // namespace ost
