// The game's one random generator.
#pragma once
#include <cstdint>

namespace plat {

// A uniform whole number 0..n-1; 0 when n <= 0.
int Random(int n);
// Reseeds from the clock.
void Randomize();
// Fixed seed (tests).
void RandSeed(uint32_t seed);

}  // namespace plat
