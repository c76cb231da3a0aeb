// The sprite blits: keyed copy, additive blend, shade and dither, each with
// its clipped twin. A plain routine and its twin share the row loops, run
// over the part of the sprite that lies on screen (all of it when the sprite
// is fully on screen, so the fast path pays for no per-pixel test), with the
// pixel format chosen once per call so that the loops vectorise.
#include <type_traits>

#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"
#include "pixel_layer_wide.h"

namespace ost {
namespace {

using pixel_detail::TClip;
using pixel_detail::TTarget;

// The visible part of a sprite on the locked back buffer: its first pixel
// on screen and in the sprite, the strides, the size, and the screen
// position of the first pixel.
struct TRows {
  uint8_t* Dst;
  ptrdiff_t Pitch;
  const uint16_t* Src;
  int SrcStride, Width, Height, X, Y;
  uint16_t* Row(int r) const { return reinterpret_cast<uint16_t*>(Dst + r * Pitch); }
};

// False when nothing of a sprite at world (x, y) shows (or the lock fails).
bool VisibleRows(int x, int y, const TSprite* s, TRows& v) {
  if (!pixel_detail::ToScreen(x, y)) return false;
  TTarget t;
  if (!pixel_detail::LockTarget(t)) return false;
  const TClip c = pixel_detail::ClipToScreen(x, y, s->Width, s->Height);
  if (c.Empty()) return false;
  v.X = x + c.C0;
  v.Y = y + c.R0;
  v.Dst = reinterpret_cast<uint8_t*>(t.Row(v.Y) + v.X);
  v.Pitch = t.Pitch;
  v.Src = s->Pixels() + size_t(c.R0) * s->Width + c.C0;
  v.SrcStride = s->Width;
  v.Width = c.C1 - c.C0;
  v.Height = c.R1 - c.R0;
  return true;
}

// Runs row(dst, src, n, screen_x, screen_y) over the visible part of a sprite
// at world (x, y).
template <class RowFn>
void ForVisibleRows(int x, int y, const TSprite* s, RowFn&& row) {
  TRows v;
  if (!VisibleRows(x, y, s, v)) return;
  const uint16_t* src = v.Src;
  for (int r = 0; r < v.Height; ++r, src += v.SrcStride) row(v.Row(r), src, v.Width, v.X, v.Y + r);
}

using namespace pixel_detail;

OST_ROW_LOOP void PutRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key) {
  int i = 0;
#if OST_PIXEL_SIMD
  const V k = Splat(key);
  i = ForEach8(n, [&](int j) {
    const V vs = Load(s + j);
    Store(d + j, Select(_mm_cmpeq_epi16(vs, k), Load(d + j), vs));
  });
#endif
  for (; i < n; ++i) {
    const uint16_t v = s[i];
    d[i] = v != key ? v : d[i];
  }
}

// Dither pattern: kPattern[k] is all ones where k mod 3 = 0, so eight lanes
// starting at kPattern + p select the pixels of a run whose first pixel has
// (x + 2y) mod 3 = p.
struct TDitherPattern {
  uint16_t Bits[16];
  constexpr TDitherPattern() : Bits() {
    for (int k = 0; k < 16; ++k) Bits[k] = k % 3 == 0 ? 0xFFFF : 0;
  }
};
constexpr TDitherPattern kPattern;

// phase: (x + 2y) mod 3 of the row's first pixel.
template <bool kAvx>
OST_ROW_LOOP void DitherRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n,
                            uint16_t key, int phase) {
  int i = 0;
#if OST_PIXEL_SIMD
  const V k = Splat(key);
  auto step = [&](int j, V pattern) {
    const V vs = Load(s + j);
    const V write = _mm_andnot_si128(_mm_cmpeq_epi16(vs, k), pattern);
    Store(d + j, Select<kAvx>(write, vs, Load(d + j)));
  };
  // Runs of 8 start at phases p, p + 2, p + 4 (mod 3), then repeat.
  const V p0 = Load(kPattern.Bits + phase);
  const V p1 = Load(kPattern.Bits + (phase == 0 ? 2 : phase - 1));
  const V p2 = Load(kPattern.Bits + (phase == 2 ? 0 : phase + 1));
  for (; i + 24 <= n; i += 24) {
    step(i, p0);
    step(i + 8, p1);
    step(i + 16, p2);
  }
  if (i + 8 <= n) {
    step(i, p0);
    i += 8;
    phase = phase == 0 ? 2 : phase - 1;
    if (i + 8 <= n) {
      step(i, p1);
      i += 8;
      phase = phase == 0 ? 2 : phase - 1;
    }
  }
#endif
  for (; i < n; ++i, phase = phase == 2 ? 0 : phase + 1)
    if (phase == 0 && s[i] != key) d[i] = s[i];
}

// The next row's first pixel is two phases on.
template <bool kAvx>
OST_ROW_LOOP void DitherRows(const TRows& v, uint16_t key) {
  int phase = int((unsigned(v.X) + 2u * unsigned(v.Y)) % 3u);
  uint8_t* dst = v.Dst;
  const uint16_t* src = v.Src;
  const ptrdiff_t pitch = v.Pitch, stride = v.SrcStride;
  const int n = v.Width;
  for (int r = v.Height; r > 0; --r, dst += pitch, src += stride) {
    DitherRow<kAvx>(reinterpret_cast<uint16_t*>(dst), src, n, key, phase);
    phase = phase == 0 ? 2 : phase - 1;
  }
}

void DitherRowsSse2(const TRows& v, uint16_t key) { DitherRows<false>(v, key); }
#if OST_PIXEL_AVX2
OST_TARGET_AVX2 void DitherRowsAvx2(const TRows& v, uint16_t key) { DitherRows<true>(v, key); }
#endif

// (s * a) >> 7 for a channel s <= 31 and 0 <= a <= 3968, as the high half of
// a 16 x 16 bit product.
inline uint16_t Scale128(uint16_t s, uint16_t a) {
  return uint16_t((uint32_t(uint16_t(s << 9)) * a) >> 16);
}

// kInPlace: a <= 127, so every (s * a) >> 7 is at most 31 and the channels
// are added in their fields, without taking the pixels apart.
template <class F, bool kSubtract, bool kInPlace, bool kAvx>
OST_ROW_LOOP void AddRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, uint16_t key,
                         uint16_t a) {
  int i = 0;
#if OST_PIXEL_SIMD
  if constexpr (FixedFormat<F> && kInPlace) {
    constexpr int RP = F::kRedShift, GP = F::kGreenShift;
    const V k = Splat(key), a9 = Splat(a << 9);
    const V gmax = Splat(31 << GP), bmax = Splat(31);
    i = ForEach8(n, [&](int j) {
      const V vs = Load(s + j), vd = Load(d + j);
      const V qr = ScaleInPlace<RP>(vs, a9);
      const V qg = ScaleInPlace<GP>(vs, a9);
      const V qb = ScaleInPlace<0>(vs, a9);
      V r, g, b;
      if constexpr (kSubtract) {
        r = _mm_subs_epu16(Field<RP>(vd), qr);
        g = _mm_subs_epu16(Field<GP>(vd), qg);
        b = _mm_subs_epu16(Field<0>(vd), qb);
      } else if constexpr (RP == 11) {
        // The red field is the top of the word: the saturating add fills it.
        // qr is zero below the field, so the bits below cannot carry in.
        r = Field<RP>(_mm_adds_epu16(vd, qr));
        g = _mm_min_epi16(_mm_add_epi16(Field<GP>(vd), qg), gmax);
        b = _mm_min_epi16(_mm_add_epi16(Field<0>(vd), qb), bmax);
      } else {
        // Red sums reach bit 15: an unsigned minimum by saturating there and back.
        const V top = Splat(0xFFFF - (31 << RP));
        r = _mm_subs_epu16(_mm_adds_epu16(_mm_add_epi16(Field<RP>(vd), qr), top), top);
        g = _mm_min_epi16(_mm_add_epi16(Field<GP>(vd), qg), gmax);
        b = _mm_min_epi16(_mm_add_epi16(Field<0>(vd), qb), bmax);
      }
      const V out = _mm_or_si128(_mm_or_si128(r, g), b);
      Store(d + j, Select<kAvx>(_mm_cmpeq_epi16(vs, k), vd, out));
    });
  }
  if constexpr (FixedFormat<F> && !kInPlace) {
    const V k = Splat(key), av = Splat(a), m31 = Splat(31);
    i = ForEach8(n, [&](int j) {
      const V vs = Load(s + j), vd = Load(d + j);
      const V qr = _mm_mulhi_epu16(RedScaled<F, 9>(vs), av);
      const V qg = _mm_mulhi_epu16(GreenScaled<F, 9>(vs), av);
      const V qb = _mm_mulhi_epu16(BlueScaled<9>(vs), av);
      V r, g, b;
      if constexpr (kSubtract) {
        r = _mm_subs_epu16(Red<F>(vd), qr);
        g = _mm_subs_epu16(Green<F>(vd), qg);
        b = _mm_subs_epu16(Blue(vd), qb);
      } else {
        r = _mm_min_epi16(_mm_add_epi16(Red<F>(vd), qr), m31);
        g = _mm_min_epi16(_mm_add_epi16(Green<F>(vd), qg), m31);
        b = _mm_min_epi16(_mm_add_epi16(Blue(vd), qb), m31);
      }
      Store(d + j, Select<kAvx>(_mm_cmpeq_epi16(vs, k), vd, Compose<F>(r, g, b)));
    });
  }
#endif
  for (; i < n; ++i) {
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

template <class F, bool kSubtract, bool kInPlace, bool kAvx>
OST_ROW_LOOP void AddRows(const TRows& v, uint16_t key, uint16_t a) {
  uint8_t* dst = v.Dst;
  const uint16_t* src = v.Src;
  const ptrdiff_t pitch = v.Pitch, stride = v.SrcStride;
  const int n = v.Width;
  for (int r = v.Height; r > 0; --r, dst += pitch, src += stride)
    AddRow<F, kSubtract, kInPlace, kAvx>(reinterpret_cast<uint16_t*>(dst), src, n, key, a);
}

template <class F, bool kSubtract, bool kInPlace>
void AddRowsSse2(const TRows& v, uint16_t key, uint16_t a) {
  AddRows<F, kSubtract, kInPlace, false>(v, key, a);
}
#if OST_PIXEL_AVX2
template <class F, bool kSubtract, bool kInPlace>
OST_TARGET_AVX2 void AddRowsAvx2(const TRows& v, uint16_t key, uint16_t a) {
  AddRows<F, kSubtract, kInPlace, true>(v, key, a);
}

// AddRow's in-place loop sixteen pixels at a time; each row's last pixels
// go through AddRow.
template <class F, bool kSubtract>
OST_TARGET_AVX2 void AddRowsWide(const TRows& v, uint16_t key, uint16_t a) {
  namespace w = pixel_detail::wide;
  using w::W;
  constexpr int RP = F::kRedShift, GP = F::kGreenShift;
  const W k = w::Splat(key), a9 = w::Splat(a << 9), gmax = w::Splat(31 << GP), bmax = w::Splat(31);
  const W top = w::Splat(0xFFFF - (31 << RP));
  uint8_t* dst = v.Dst;
  const uint16_t* src = v.Src;
  const int n = v.Width;
  for (int row = v.Height; row > 0; --row, dst += v.Pitch, src += v.SrcStride) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
      const W vs = w::Load(src + i), vd = w::Load(d + i);
      const W qr = w::ScaleInPlace<RP>(vs, a9), qg = w::ScaleInPlace<GP>(vs, a9), qb = w::ScaleInPlace<0>(vs, a9);
      W r, g, b;
      if constexpr (kSubtract) {
        r = _mm256_subs_epu16(w::Field<RP>(vd), qr);
        g = _mm256_subs_epu16(w::Field<GP>(vd), qg);
        b = _mm256_subs_epu16(w::Field<0>(vd), qb);
      } else {
        if constexpr (RP == 11)
          r = w::Field<RP>(_mm256_adds_epu16(vd, qr));
        else
          r = _mm256_subs_epu16(_mm256_adds_epu16(_mm256_add_epi16(w::Field<RP>(vd), qr), top), top);
        g = _mm256_min_epi16(_mm256_add_epi16(w::Field<GP>(vd), qg), gmax);
        b = _mm256_min_epi16(_mm256_add_epi16(w::Field<0>(vd), qb), bmax);
      }
      w::Store(d + i, w::KeepKeyed(vs, k, vd, _mm256_or_si256(_mm256_or_si256(r, g), b)));
    }
    AddRow<F, kSubtract, true, true>(d + i, src + i, n - i, key, a);
  }
}
#endif

// (c * k) >> 6 limited to 31, for c <= 31 and 0 <= k <= 2048 (no overflow);
// without kBrighten (k <= 64) no channel can pass 31.
// kInPlace: k <= 63, so the channels are scaled in their fields.
template <class F, bool kBrighten, bool kInPlace>
OST_ROW_LOOP void ShadeRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n,
                           uint16_t key, uint16_t k) {
  int i = 0;
#if OST_PIXEL_SIMD
  if constexpr (FixedFormat<F> && kInPlace) {
    const V k10 = Splat(k << 10), keyv = Splat(key);
    i = ForEach8(n, [&](int j) {
      const V vs = Load(s + j);
      const V out = _mm_or_si128(_mm_or_si128(ScaleInPlace<F::kRedShift>(vs, k10),
                                              ScaleInPlace<F::kGreenShift>(vs, k10)),
                                 ScaleInPlace<0>(vs, k10));
      Store(d + j, Select(_mm_cmpeq_epi16(vs, keyv), Load(d + j), out));
    });
  }
  if constexpr (FixedFormat<F> && !kInPlace) {
    const V kv = Splat(k), keyv = Splat(key), m31 = Splat(31);
    i = ForEach8(n, [&](int j) {
      const V vs = Load(s + j);
      V r = _mm_mulhi_epu16(RedScaled<F, 10>(vs), kv);
      V g = _mm_mulhi_epu16(GreenScaled<F, 10>(vs), kv);
      V b = _mm_mulhi_epu16(BlueScaled<10>(vs), kv);
      if constexpr (kBrighten) {
        r = _mm_min_epi16(r, m31);
        g = _mm_min_epi16(g, m31);
        b = _mm_min_epi16(b, m31);
      }
      Store(d + j, Select(_mm_cmpeq_epi16(vs, keyv), Load(d + j), Compose<F>(r, g, b)));
    });
  }
#endif
  for (; i < n; ++i) {
    const uint16_t sp = s[i];
    const uint16_t r = uint16_t(F::R(sp) * k) >> 6;
    const uint16_t g = uint16_t(F::G(sp) * k) >> 6;
    const uint16_t b = uint16_t(F::B(sp) * k) >> 6;
    const uint16_t out = F::Make(r > 31 ? 31 : r, g > 31 ? 31 : g, b > 31 ? 31 : b);
    d[i] = sp != key ? out : d[i];
  }
}

#if OST_PIXEL_AVX2
// ShadeRow's in-place loop sixteen pixels at a time; each row's last pixels
// go through ShadeRow.
template <class F>
OST_TARGET_AVX2 void ShadeRowsWide(const TRows& v, uint16_t key, uint16_t k) {
  namespace w = pixel_detail::wide;
  using w::W;
  const W k10 = w::Splat(k << 10), keyv = w::Splat(key);
  uint8_t* dst = v.Dst;
  const uint16_t* src = v.Src;
  const int n = v.Width;
  for (int row = v.Height; row > 0; --row, dst += v.Pitch, src += v.SrcStride) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
      const W vs = w::Load(src + i);
      const W out = _mm256_or_si256(
          _mm256_or_si256(w::ScaleInPlace<F::kRedShift>(vs, k10), w::ScaleInPlace<F::kGreenShift>(vs, k10)),
          w::ScaleInPlace<0>(vs, k10));
      w::Store(d + i, w::KeepKeyed(vs, keyv, w::Load(d + i), out));
    }
    ShadeRow<F, false, true>(d + i, src + i, n - i, key, k);
  }
}
#endif

#if OST_PIXEL_AVX2
// PutRow sixteen pixels at a time; each row's last pixels go through PutRow.
OST_TARGET_AVX2 void PutRowsWide(const TRows& v, uint16_t key) {
  namespace w = pixel_detail::wide;
  const w::W k = w::Splat(key);
  uint8_t* dst = v.Dst;
  const uint16_t* src = v.Src;
  const int n = v.Width;
  for (int row = v.Height; row > 0; --row, dst += v.Pitch, src += v.SrcStride) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
      const w::W vs = w::Load(src + i);
      w::Store(d + i, w::KeepKeyed(vs, k, w::Load(d + i), vs));
    }
    PutRow(d + i, src + i, n - i, key);
  }
}
#endif

void PutDraw(int x, int y, const TSprite* s) {
  const uint16_t key = Basic.ColorKey;
#if OST_PIXEL_AVX2
  if (UseAvx2()) {
    TRows v;
    if (VisibleRows(x, y, s, v)) PutRowsWide(v, key);
    return;
  }
#endif
  ForVisibleRows(x, y, s, [key](uint16_t* d, const uint16_t* src, int n, int, int) {
    PutRow(d, src, n, key);
  });
}

void DitherDraw(int x, int y, const TSprite* s) {
  TRows v;
  if (!VisibleRows(x, y, s, v)) return;
#if OST_PIXEL_AVX2
  if (UseAvx2()) {
    DitherRowsAvx2(v, Basic.ColorKey);
    return;
  }
#endif
  DitherRowsSse2(v, Basic.ColorKey);
}

void AddDraw(int x, int y, const TSprite* s, int amount) {
  const uint16_t key = Basic.ColorKey;
  // Beyond 31 * 128 every non-zero channel saturates: the same result.
  const long long mag = std::min<long long>(amount < 0 ? -(long long)amount : amount, 31 * 128);
  const uint16_t a = uint16_t(mag);
  TRows v;
  if (!VisibleRows(x, y, s, v)) return;
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
    auto draw = [&](auto subtract, auto in_place) {
      constexpr bool kSubtract = decltype(subtract)::value, kInPlace = decltype(in_place)::value;
#if OST_PIXEL_AVX2
      if constexpr (FixedFormat<F>) {
        if (UseAvx2()) {
          if constexpr (kInPlace)
            AddRowsWide<F, kSubtract>(v, key, a);
          else
            AddRowsAvx2<F, kSubtract, kInPlace>(v, key, a);
          return;
        }
      }
#endif
      AddRowsSse2<F, kSubtract, kInPlace>(v, key, a);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    if (amount < 0)
      a <= 127 ? draw(Yes{}, Yes{}) : draw(Yes{}, No{});
    else
      a <= 127 ? draw(No{}, Yes{}) : draw(No{}, No{});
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
#if OST_PIXEL_AVX2
    if constexpr (FixedFormat<F>) {
      if (k < 64 && UseAvx2()) {
        TRows v;
        if (VisibleRows(x, y, s, v)) ShadeRowsWide<F>(v, key, k);
        return;
      }
    }
#endif
    auto draw = [&](auto brighten, auto in_place) {
      ForVisibleRows(x, y, s, [&](uint16_t* d, const uint16_t* src, int n, int, int) {
        ShadeRow<F, decltype(brighten)::value, decltype(in_place)::value>(d, src, n, key, k);
      });
    };
    if (k > 64)
      draw(std::true_type{}, std::false_type{});
    else if (k == 64)
      draw(std::false_type{}, std::false_type{});
    else
      draw(std::false_type{}, std::true_type{});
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
