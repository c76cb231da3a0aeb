// The game's clock.
#pragma once
#include <cstdint>

namespace ost {

uint32_t GetTick();  // hundredths of a second; differences stay right across the wrap

}  // namespace ost
