// The game's one random generator: a 32-bit linear congruential generator
// (seed := seed * 0x08088405 + 1), Random(n) taking the high part of
// seed * n, like the run-time library the game was written for.
#pragma once
#include <cstdint>

namespace plat {

// A uniform whole number 0..n-1; 0 when n <= 0.
int Random(int n);
// Reseeds from the clock: milliseconds since the machine started (like the
// system tick the game was written for), so that runs differ, mixed with a
// count of reseeds, so that two reseeds within one millisecond still give
// fresh states (not the same rolls again). The headless backend installs its
// virtual clock instead, so that test runs repeat.
void Randomize();
// The same reseed at a given reading of that clock (the battle's rules reseed
// from the clock the battle scene hands them), and the clock's reading now.
void RandomizeAt(uint64_t clock_ms);
uint64_t RandomizeClockMs();
// Installs the clock Randomize reads (nullptr: the system's) and restarts
// the count of reseeds, so that the same clock gives the same seeds again.
void SetRandomizeClock(uint64_t (*clock_ms)());
// Fixed seed (tests).
void RandSeed(uint32_t seed);
uint32_t CurrentRandSeed();

}  // namespace plat
