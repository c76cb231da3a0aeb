// The red and blue glows: the screen under a sprite's opaque pixels is
// brightened, one channel by a flat amount and the other two by a tent that
// peaks at the sprite's centre. Drawn only when the sprite is fully on screen.
#include "pixel_layer_target.h"

namespace ost {
namespace {

// Tent terms of one row: t[i] = ((tx(i) * ty) / d) / 2 taken modulo 256 (the
// channel sums wrap at 8 bits), with tx(i) = hw - |i - hw|. Built by stepping
// the quotient instead of dividing per pixel: the left half rises with i, the
// right half mirrors it.
void TentRow(uint8_t* t, int w, int hw, long long ty, long long d) {
  const long long m = 2 * d;  // (a div d) div 2 = a div 2d for a >= 0
  const long long step_q = ty / m, step_r = ty % m;
  uint32_t q = 0;
  long long r = 0;
  for (int k = 0; k <= hw; ++k) {
    if (k < w) t[k] = uint8_t(q);
    const int mirror = 2 * hw - k;
    if (mirror > hw && mirror < w) t[mirror] = uint8_t(q);
    q += uint32_t(step_q);
    r += step_r;
    if (r >= m) {
      r -= m;
      ++q;
    }
  }
}

// kFlat selects the channel with the flat term: 0 red, 2 blue.
template <class F, int kFlat>
void GlowRow(uint16_t* __restrict d, const uint16_t* __restrict s, const uint8_t* __restrict t,
             int n, uint16_t key, uint8_t flat) {
  for (int i = 0; i < n; ++i) {
    const uint16_t dp = d[i];
    uint16_t r = F::R(dp), g = F::G(dp), b = F::B(dp);
    const uint16_t tent = t[i];
    if constexpr (kFlat == 0) {
      r = uint16_t((r + flat) & 255);
      g = uint16_t((g + tent) & 255);
      b = uint16_t((b + tent) & 255);
    } else {
      r = uint16_t((r + tent) & 255);
      g = uint16_t((g + tent) & 255);
      b = uint16_t((b + flat) & 255);
    }
    const uint16_t out = F::Make(r > 31 ? 31 : r, g > 31 ? 31 : g, b > 31 ? 31 : b);
    d[i] = s[i] != key ? out : dp;
  }
}

template <int kFlat>
void Glow(int x, int y, const TSprite* s, int amount) {
  if (pixel_detail::SpriteEmpty(s) || amount <= 0) return;
  if (!pixel_detail::ToScreen(x, y) || !pixel_detail::FullyOnScreen(x, y, s)) return;
  pixel_detail::TTarget target;
  if (!pixel_detail::LockTarget(target)) return;
  const int w = s->Width, h = s->Height;
  const int hw = w / 2, hh = h / 2;
  const long long d = std::max<long long>(1, ((long long)w * h / amount) / 3);
  const uint8_t flat = uint8_t(((long long)amount * 31 / 64) & 255);
  const uint16_t key = Basic.ColorKey;
  // A sprite fully on screen is narrower than the screen.
  uint8_t tents[1 << 15];
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
    // Rows j and 2hh - j share their tent row (ty = j for both).
    for (int j = 0; j <= hh && j < h; ++j) {
      TentRow(tents, w, hw, j, d);
      GlowRow<F, kFlat>(target.Row(y + j) + x, s->Pixels() + size_t(j) * w, tents, w, key, flat);
      const int mirror = 2 * hh - j;
      if (mirror > hh && mirror < h)
        GlowRow<F, kFlat>(target.Row(y + mirror) + x, s->Pixels() + size_t(mirror) * w, tents,
                          w, key, flat);
    }
  });
}

}  // namespace

void GlowSpriteRed(int x, int y, const TSprite* sprite, int amount) { Glow<0>(x, y, sprite, amount); }

void GlowSpriteBlue(int x, int y, const TSprite* sprite, int amount) {
  Glow<2>(x, y, sprite, amount);
}

}  // namespace ost
