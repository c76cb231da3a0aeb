// Internal to the pixel layer: the locked back buffer as a drawing target,
// the clipping of a sprite against the screen, and the format dispatch.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost::pixel_detail {

// The locked back buffer: first pixel and row stride in bytes.
struct TTarget {
  uint8_t* Base = nullptr;
  ptrdiff_t Pitch = 0;
  uint16_t* Row(int y) const { return reinterpret_cast<uint16_t*>(Base + y * Pitch); }
};

// Locks the back buffer when it is not locked. False (draw nothing) when the
// lock fails or the buffer is smaller than the screen the layer clips to.
inline bool LockTarget(TTarget& t) {
  if (!Basic.BackLocked) Basic.LockBackBuffer();
  if (!Basic.BackLocked || !Basic.LockDesc.Pixels) return false;
  if (Basic.BackBuffer &&
      (Basic.BackBuffer->Width() < ScreenWidth || Basic.BackBuffer->Height() < ScreenHeight))
    return false;
  if (Basic.LockDesc.Pitch < 2 * ScreenWidth) return false;
  t.Base = reinterpret_cast<uint8_t*>(Basic.LockDesc.Pixels);
  t.Pitch = Basic.LockDesc.Pitch;
  return true;
}

// World to screen position (minus the view offset); false when the result is
// so far off screen that nothing of a 16-bit sized block can show.
inline bool ToScreen(int& x, int& y) {
  const long long sx = (long long)x - ViewX, sy = (long long)y - ViewY;
  constexpr long long kFar = 1 << 20;
  if (sx < -kFar || sx > kFar || sy < -kFar || sy > kFar) return false;
  x = int(sx);
  y = int(sy);
  return true;
}

inline bool SpriteEmpty(const TSprite* s) { return !s || s->Width == 0 || s->Height == 0; }

// Fully on screen: the right and bottom edges stay strictly inside.
inline bool FullyOnScreen(int x, int y, const TSprite* s) {
  return x >= 0 && y >= 0 && x + s->Width < ScreenWidth && y + s->Height < ScreenHeight;
}

// The part of a w x h block at screen (x, y) that lies on screen: sprite
// columns [C0, C1) and rows [R0, R1).
struct TClip {
  int C0, C1, R0, R1;
  bool Empty() const { return C0 >= C1 || R0 >= R1; }
};
inline TClip ClipToScreen(int x, int y, int w, int h) {
  TClip c;
  c.C0 = std::max(0, -x);
  c.C1 = int(std::min<long long>(w, (long long)ScreenWidth - x));
  c.R0 = std::max(0, -y);
  c.R1 = int(std::min<long long>(h, (long long)ScreenHeight - y));
  return c;
}

// Split and compose through the procedure variables, for procedures other
// than the two built-in pairs.
struct TFormatProcs {
  static uint16_t R(uint16_t c) { uint8_t r, g, b; SplitPixel(c, r, g, b); return r; }
  static uint16_t G(uint16_t c) { uint8_t r, g, b; SplitPixel(c, r, g, b); return g; }
  static uint16_t B(uint16_t c) { uint8_t r, g, b; SplitPixel(c, r, g, b); return b; }
  static uint16_t Make(uint16_t r, uint16_t g, uint16_t b) {
    uint16_t c;
    MakePixel(uint8_t(r), uint8_t(g), uint8_t(b), c);
    return c;
  }
};

// Calls fn with a value of the format type in force (chosen once per call).
template <class Fn>
inline void WithFormat(Fn&& fn) {
  switch (ActivePixelFormat()) {
    case 0: fn(TFormat565{}); break;
    case 1: fn(TFormat555{}); break;
    default: fn(TFormatProcs{}); break;
  }
}

inline uint16_t Min31(int v) { return uint16_t(v < 31 ? v : 31); }

}  // namespace ost::pixel_detail
