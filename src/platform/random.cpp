// One generator for the whole game (see random.h).
#include "platform/random.h"

#include <time.h>

namespace plat {

namespace {

uint32_t seed = 0;
uint64_t (*randomize_clock)() = nullptr;

uint64_t UptimeMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
}

}  // namespace

int Random(int n) {
  seed = seed * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(seed) * uint64_t(uint32_t(n))) >> 32);
}

void Randomize() { seed = uint32_t(randomize_clock ? randomize_clock() : UptimeMs()); }

void SetRandomizeClock(uint64_t (*clock_ms)()) { randomize_clock = clock_ms; }

void RandSeed(uint32_t s) { seed = s; }

uint32_t CurrentRandSeed() { return seed; }

}  // namespace plat
