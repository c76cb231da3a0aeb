// Monotonic clocks, both in milliseconds and 64-bit inside (no wrap).
#pragma once
#include <cstdint>

namespace plat {

uint64_t SystemTickMs();      // the system tick
uint64_t MultimediaTimeMs();  // the multimedia timer
// Gives the processor away for about ms milliseconds (headless: advances time).
void SleepMs(uint32_t ms);

}  // namespace plat
