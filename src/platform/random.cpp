// One generator for the whole game (see random.h).
#include "platform/random.h"

#include <time.h>

namespace plat {

namespace {

uint32_t seed = 0;
uint64_t (*randomize_clock)() = nullptr;
uint64_t reseeds = 0;  // Randomize calls since the clock was set

uint64_t UptimeMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
}

// The clock and the reseed count stirred into one seed (a 64-bit finalizer),
// so that reseeds within the same millisecond still part ways.
uint32_t MixSeed(uint64_t ms, uint64_t count) {
  uint64_t z = ms + count * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t((z ^ (z >> 31)) >> 32);
}

}  // namespace

int Random(int n) {
  seed = seed * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(seed) * uint64_t(uint32_t(n))) >> 32);
}

void Randomize() { RandomizeAt(RandomizeClockMs()); }

void RandomizeAt(uint64_t clock_ms) { seed = MixSeed(clock_ms, ++reseeds); }

uint64_t RandomizeClockMs() { return randomize_clock ? randomize_clock() : UptimeMs(); }

void SetRandomizeClock(uint64_t (*clock_ms)()) {
  randomize_clock = clock_ms;
  reseeds = 0;
}

void RandSeed(uint32_t s) { seed = s; }

uint32_t CurrentRandSeed() { return seed; }

}  // namespace plat
