// The game's one random generator: a 32-bit linear congruential generator
// (seed := seed * 0x08088405 + 1), Random(n) taking the high part of
// seed * n, like the run-time library the game was written for.
#pragma once
#include <cstdint>

namespace plat {

// A uniform whole number 0..n-1; 0 when n <= 0.
int Random(int n);
// Reseeds from the clock (the backend's system tick, so the headless backend's
// virtual clock makes runs repeatable).
void Randomize();
// Fixed seed (tests).
void RandSeed(uint32_t seed);
uint32_t CurrentRandSeed();

}  // namespace plat
