// Row copies shared by the surface code: the black-keyed row copy that suits
// this machine, and a plain copy of a short run. Internal to the platform.
#pragma once
#include <cstdint>
#include <cstring>

namespace plat::rows {

// Copies w pixels, leaving the destination where the source pixel is 0.
using KeyedCopy = void (*)(uint16_t* to, const uint16_t* from, int w);

// The fastest keyed row copy this machine runs (AVX2 when present, else SSE2
// or plain C++), chosen once.
KeyedCopy BestKeyedCopy();

// Sets to colour the n pixels whose bits, from bit first of bits (bit i of
// byte k is bit 8k + i), are set, leaving the others. May read up to
// kBitsSlack bytes past the last bit.
using KeyedFill = void (*)(uint16_t* to, const uint8_t* bits, int first, int n, uint16_t colour);
constexpr int kBitsSlack = 8;
KeyedFill BestKeyedFill();

// A plain copy of n pixels (n > 0) of one row of non-overlapping surfaces,
// inline for the short runs of tile pieces, where a call to memcpy costs more
// than the copy. Each step copies fixed-size blocks that may overlap.
inline void CopyRun(uint16_t* to, const uint16_t* from, int n) {
  if (n > 128) {
    std::memcpy(to, from, size_t(n) * 2);
  } else if (n >= 8) {
    int i = 0;
    for (; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 8, from + n - 8, 16);
  } else if (n >= 4) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 4, from + n - 4, 8);
  } else if (n >= 2) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 2, from + n - 2, 4);
  } else {
    to[0] = from[0];
  }
}

}  // namespace plat::rows
