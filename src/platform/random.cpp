// One generator for the whole game (see random.h).
#include "platform/random.h"

#include "platform/time.h"

namespace plat {

namespace {
uint32_t seed = 0;
}

int Random(int n) {
  seed = seed * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(seed) * uint64_t(uint32_t(n))) >> 32);
}

void Randomize() { seed = uint32_t(SystemTickMs()); }

void RandSeed(uint32_t s) { seed = s; }

uint32_t CurrentRandSeed() { return seed; }

}  // namespace plat
