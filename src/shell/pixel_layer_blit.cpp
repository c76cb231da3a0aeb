// The sprite blits: keyed copy, additive blend, shade and dither, each with
// its clipped twin. A plain routine and its twin share the row loops, run
// over the part of the sprite that lies on screen (all of it when the sprite
// is fully on screen, so the fast path pays for no per-pixel test), with the
// pixel format chosen once per call so that the loops vectorise.
#include <cstring>

#include "pixel_layer_target.h"

namespace ost {
namespace {

using pixel_detail::TClip;
using pixel_detail::TTarget;

// Runs row(dst, src, n, screen_x, screen_y) over the visible part of a sprite
// at world (x, y).
template <class RowFn>
void ForVisibleRows(int x, int y, const TSprite* s, RowFn&& row) {
  if (!pixel_detail::ToScreen(x, y)) return;
  TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  const TClip c = pixel_detail::ClipToScreen(x, y, s->Width, s->Height);
  if (c.Empty()) return;
  const uint16_t* src = s->Pixels() + size_t(c.R0) * s->Width + c.C0;
  for (int r = c.R0; r < c.R1; ++r, src += s->Width)
    row(t.Row(y + r) + (x + c.C0), src, c.C1 - c.C0, x + c.C0, y + r);
}

void PutRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key) {
  for (int i = 0; i < n; ++i) {
    const uint16_t v = s[i];
    d[i] = v != key ? v : d[i];
  }
}

// Dither pattern: kPattern[k] is all ones where k mod 3 = 0. A row whose first
// pixel has phase p = (x + 2y) mod 3 uses kPattern + p, in chunks of a
// multiple of 3 pixels so that the phase repeats.
constexpr int kDitherChunk = 96;
struct TDitherPattern {
  uint16_t Bits[kDitherChunk + 2];
  constexpr TDitherPattern() : Bits() {
    for (int k = 0; k < kDitherChunk + 2; ++k) Bits[k] = k % 3 == 0 ? 0xFFFF : 0;
  }
};
constexpr TDitherPattern kPattern;

void DitherRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key, int sx,
               int sy) {
  const int phase = int((unsigned(sx) + 2u * unsigned(sy)) % 3u);
  const uint16_t* pat = kPattern.Bits + phase;
  for (int base = 0; base < n; base += kDitherChunk) {
    const int m = std::min(kDitherChunk, n - base);
    uint16_t* __restrict dd = d + base;
    const uint16_t* __restrict ss = s + base;
    for (int i = 0; i < m; ++i) {
      const uint16_t v = ss[i];
      dd[i] = (v != key && pat[i]) ? v : dd[i];
    }
  }
}

// (s * a) >> 7 for a channel s <= 31 and 0 <= a <= 3968, as the high half of
// a 16 x 16 bit product.
inline uint16_t Scale128(uint16_t s, uint16_t a) {
  return uint16_t((uint32_t(uint16_t(s << 9)) * a) >> 16);
}

template <class F, bool kSubtract>
void AddRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key, uint16_t a) {
  for (int i = 0; i < n; ++i) {
    const uint16_t sp = s[i], dp = d[i];
    int16_t r, g, b;
    if constexpr (kSubtract) {
      r = int16_t(F::R(dp) - Scale128(F::R(sp), a));
      g = int16_t(F::G(dp) - Scale128(F::G(sp), a));
      b = int16_t(F::B(dp) - Scale128(F::B(sp), a));
      r = r < 0 ? 0 : r;
      g = g < 0 ? 0 : g;
      b = b < 0 ? 0 : b;
    } else {
      r = int16_t(F::R(dp) + Scale128(F::R(sp), a));
      g = int16_t(F::G(dp) + Scale128(F::G(sp), a));
      b = int16_t(F::B(dp) + Scale128(F::B(sp), a));
      r = r > 31 ? 31 : r;
      g = g > 31 ? 31 : g;
      b = b > 31 ? 31 : b;
    }
    const uint16_t out = F::Make(uint16_t(r), uint16_t(g), uint16_t(b));
    d[i] = sp != key ? out : dp;
  }
}

// (c * k) >> 6 limited to 31, for c <= 31 and 0 <= k <= 2048 (no overflow).
template <class F>
void ShadeRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key, uint16_t k) {
  for (int i = 0; i < n; ++i) {
    const uint16_t sp = s[i];
    const uint16_t r = uint16_t(F::R(sp) * k) >> 6;
    const uint16_t g = uint16_t(F::G(sp) * k) >> 6;
    const uint16_t b = uint16_t(F::B(sp) * k) >> 6;
    const uint16_t out = F::Make(r > 31 ? 31 : r, g > 31 ? 31 : g, b > 31 ? 31 : b);
    d[i] = sp != key ? out : d[i];
  }
}

void PutDraw(int x, int y, const TSprite* s) {
  const uint16_t key = Basic.ColorKey;
  ForVisibleRows(x, y, s, [key](uint16_t* d, const uint16_t* src, int n, int, int) {
    PutRow(d, src, n, key);
  });
}

void DitherDraw(int x, int y, const TSprite* s) {
  const uint16_t key = Basic.ColorKey;
  ForVisibleRows(x, y, s, [key](uint16_t* d, const uint16_t* src, int n, int sx, int sy) {
    DitherRow(d, src, n, key, sx, sy);
  });
}

void AddDraw(int x, int y, const TSprite* s, int amount) {
  const uint16_t key = Basic.ColorKey;
  // Beyond 31 * 128 every non-zero channel saturates: the same result.
  const long long mag = std::min<long long>(amount < 0 ? -(long long)amount : amount, 31 * 128);
  const uint16_t a = uint16_t(mag);
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
    if (amount < 0)
      ForVisibleRows(x, y, s, [&](uint16_t* d, const uint16_t* src, int n, int, int) {
        AddRow<F, true>(d, src, n, key, a);
      });
    else
      ForVisibleRows(x, y, s, [&](uint16_t* d, const uint16_t* src, int n, int, int) {
        AddRow<F, false>(d, src, n, key, a);
      });
  });
}

void ShadeDraw(int x, int y, const TSprite* s, int level) {
  const uint16_t key = Basic.ColorKey;
  // Below level -64 the factor is negative: every channel clamps to 0. Beyond
  // 64 * 32 every non-zero channel saturates.
  const long long factor = std::clamp<long long>((long long)level + 64, 0, 64 * 32);
  const uint16_t k = uint16_t(factor);
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
    ForVisibleRows(x, y, s, [&](uint16_t* d, const uint16_t* src, int n, int, int) {
      ShadeRow<F>(d, src, n, key, k);
    });
  });
}

}  // namespace

void PutSprite(int x, int y, const TSprite* sprite) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  PutDraw(x, y, sprite);
}

void PutSpriteClipped(int x, int y, const TSprite* sprite) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  PutDraw(x, y, sprite);
}

void AddSprite(int x, int y, const TSprite* sprite, int amount) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  AddDraw(x, y, sprite, amount);
}

void AddSpriteClipped(int x, int y, const TSprite* sprite, int amount) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  AddDraw(x, y, sprite, amount);
}

void ShadeSprite(int x, int y, const TSprite* sprite, int level) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  ShadeDraw(x, y, sprite, level);
}

void ShadeSpriteClipped(int x, int y, const TSprite* sprite, int level) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  ShadeDraw(x, y, sprite, level);
}

void PutSpriteDither(int x, int y, const TSprite* sprite) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  DitherDraw(x, y, sprite);
}

void PutSpriteDitherClipped(int x, int y, const TSprite* sprite) {
  if (pixel_detail::SpriteEmpty(sprite)) return;
  DitherDraw(x, y, sprite);
}

}  // namespace ost
