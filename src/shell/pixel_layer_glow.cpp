// The red and blue glows: the screen under a sprite's opaque pixels is
// brightened, one channel by a flat amount and the other two by a tent that
// peaks at the sprite's centre. Drawn only when the sprite is fully on screen.
#include <type_traits>

#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"
#include "pixel_layer_wide.h"

namespace ost {
namespace {

// Tent terms of one row: t[i] = ((tx(i) * ty) div d) div 2 taken modulo 256
// (the channel sums wrap at 8 bits), with tx(i) = hw - |i - hw|: the left
// half rises with i = tx and the right half mirrors it. (a div d) div 2 is
// a div 2d for a >= 0.
void MirrorTent(uint16_t* t, int w, int hw) {
  int i = hw + 1;
#if OST_PIXEL_SIMD
  using namespace pixel_detail;
  // Eight at a time: t[i..i+7] are t[2hw-i-7..2hw-i] reversed.
  for (; i + 8 <= w; i += 8) {
    V v = Load(t + 2 * hw - i - 7);
    v = _mm_shufflelo_epi16(v, 0x1B);
    v = _mm_shufflehi_epi16(v, 0x1B);
    Store(t + i, _mm_shuffle_epi32(v, 0x4E));
  }
#endif
  for (; i < w; ++i) t[i] = t[2 * hw - i];
}

// By floating-point division, which the compiler vectorises: a correctly
// rounded quotient of integers a and m truncates to a div m while a and m are
// below 2^24 in single precision (2^53 in double; the caller chooses).
template <class Real>
void TentRow(uint16_t* t, int w, int hw, long long ty, Real m) {
  using Int = std::conditional_t<sizeof(Real) == 4, int, long long>;
  const int last = std::min(hw, w - 1);
  const Real rty = Real(ty);
  for (int k = 0; k <= last; ++k) t[k] = uint16_t(Int(Real(k) * rty / m) & 255);
  MirrorTent(t, w, hw);
}

#if OST_PIXEL_SIMD
// Eight terms at a time in 16 bits, for k * ty < 2^16 and m <= 2^16: with
// R = ceil(2^32 / m), (a * R) >> 32 is a div m for every a < 2^16 (the error
// a (R - 2^32 / m) / 2^32 stays below 1 / m). The product is formed from the
// halves of R. Terms past the last are scratch (t has room for them, and the
// mirror overwrites them or nobody reads them).
uint32_t Reciprocal32(uint32_t m) {
  return uint32_t((uint64_t(1) << 32) / m + ((uint64_t(1) << 32) % m != 0));
}

// r is Reciprocal32(m).
void TentRow16(uint16_t* t, int w, int hw, int ty, uint32_t r) {
  using namespace pixel_detail;
  const V rh = Splat(int(r >> 16)), rl = Splat(int(r & 0xFFFF)), vty = Splat(ty);
  const V flip = Splat(0x8000), low = Splat(255), step = Splat(8);
  V k = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  const int last = std::min(hw, w - 1);
  for (int i = 0; i <= last; i += 8, k = _mm_add_epi16(k, step)) {
    const V a = _mm_mullo_epi16(k, vty);
    const V hi = _mm_mulhi_epu16(a, rh), lo = _mm_mullo_epi16(a, rh);
    const V sum = _mm_add_epi16(lo, _mm_mulhi_epu16(a, rl));
    // A carry out of the low half: sum < lo, compared unsigned.
    const V carry = _mm_cmpgt_epi16(_mm_xor_si128(lo, flip), _mm_xor_si128(sum, flip));
    Store(t + i, _mm_and_si128(_mm_sub_epi16(hi, carry), low));
  }
  MirrorTent(t, w, hw);
}
#endif

// kFlat selects the channel with the flat term: 0 red, 2 blue. Without kWrap
// every term is at most 224, so no channel sum reaches 256.
template <class F, int kFlat, bool kWrap>
void GlowRow(uint16_t* __restrict d, const uint16_t* __restrict s, const uint16_t* __restrict t,
             int n, uint16_t key, uint8_t flat) {
  using namespace pixel_detail;
  int i = 0;
#if OST_PIXEL_SIMD
  if constexpr (FixedFormat<F>) {
    const V keyv = Splat(key), fv = Splat(flat), m31 = Splat(31), m255 = Splat(255);
    // Sums wrap at 8 bits, then channels above 31 become 31.
    auto add = [&](V c, V term) {
      const V sum = _mm_add_epi16(c, term);
      return _mm_min_epi16(kWrap ? _mm_and_si128(sum, m255) : sum, m31);
    };
    i = ForEach8(n, [&](int j) {
      const V vd = Load(d + j), tv = Load(t + j);
      V r, g, b;
      if constexpr (kFlat == 0) {
        r = add(Red<F>(vd), fv);
        g = add(Green<F>(vd), tv);
        b = add(Blue(vd), tv);
      } else {
        r = add(Red<F>(vd), tv);
        g = add(Green<F>(vd), tv);
        b = add(Blue(vd), fv);
      }
      Store(d + j, Select(_mm_cmpeq_epi16(Load(s + j), keyv), vd, Compose<F>(r, g, b)));
    });
  }
#endif
  for (; i < n; ++i) {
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

#if OST_PIXEL_SIMD
// The common case, tent rows fused into the pixel loop: rows j and 2hh - j
// are drawn together, and each column carries its tent term from one ty to
// the next instead of dividing again. For sprites up to kFusedWidth wide
// whose sums cannot wrap (every term and the flat amount at most 224) and
// whose divisor m = 2D stays below 2^14 (so remainders fit the signed lanes).
constexpr int kFusedWidth = 1024;

// At tent row ty: Q[i] = (tx(i) * ty) div m and R[i] the remainder; the next
// row adds tx(i) = QS[i] * m + RS[i]. Columns past the sprite have tx = 0.
struct TTentState {
  alignas(16) uint16_t Q[kFusedWidth + 8];
  alignas(16) uint16_t R[kFusedWidth + 8];
  alignas(16) uint16_t QS[kFusedWidth + 8];
  alignas(16) uint16_t RS[kFusedWidth + 8];
};

void InitTentState(TTentState& st, int w, int hw, int m) {
  using namespace pixel_detail;
  const int n = (w + 7) & ~7;
  if (m > hw) {  // every tx is below m: QS = 0, RS = tx
    const V vhw = Splat(hw), vw = Splat(w), zero = _mm_setzero_si128(), step = Splat(8);
    V idx = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < n; i += 8, idx = _mm_add_epi16(idx, step)) {
      const V dist = _mm_sub_epi16(idx, vhw);
      const V tx = _mm_sub_epi16(vhw, _mm_max_epi16(dist, _mm_sub_epi16(zero, dist)));
      Store(st.RS + i, _mm_and_si128(tx, _mm_cmpgt_epi16(vw, idx)));
      Store(st.QS + i, zero);
      Store(st.Q + i, zero);
      Store(st.R + i, zero);
    }
    return;
  }
  // The left half has tx = i: quotient and remainder counted up; the right
  // half mirrors it.
  for (int i = 0, q = 0, r = 0; i <= hw; ++i) {
    st.QS[i] = uint16_t(q);
    st.RS[i] = uint16_t(r);
    if (++r == m) r = 0, ++q;
  }
  for (int i = hw + 1; i < n; ++i) {
    st.QS[i] = i < w ? st.QS[2 * hw - i] : 0;
    st.RS[i] = i < w ? st.RS[2 * hw - i] : 0;
  }
  for (int i = 0; i < n; ++i) st.Q[i] = st.R[i] = 0;
}

// One sprite row's pixels from column i on, by the scalar formula.
template <class F, int kFlat>
void GlowTail(uint16_t* d, const uint16_t* s, const uint16_t* t, int i, int n, uint16_t key,
              uint8_t flat) {
  using pixel_detail::Min31;
  for (; i < n; ++i) {
    if (s[i] == key) continue;
    const uint16_t dp = d[i], tent = uint16_t(t[i] & 255);
    uint16_t r = F::R(dp), g = F::G(dp), b = F::B(dp);
    if constexpr (kFlat == 0) {
      r = uint16_t(r + flat), g = uint16_t(g + tent), b = uint16_t(b + tent);
    } else {
      r = uint16_t(r + tent), g = uint16_t(g + tent), b = uint16_t(b + flat);
    }
    d[i] = F::Make(Min31(r), Min31(g), Min31(b));
  }
}

// Eight pixels: the three channels each raised by their addend.
template <class F, bool kAvx>
OST_ROW_LOOP void GlowEight(uint16_t* d, const uint16_t* s, pixel_detail::V key, pixel_detail::V tr,
                            pixel_detail::V tg, pixel_detail::V tb) {
  using namespace pixel_detail;
  const V vd = Load(d);
  const V out = _mm_or_si128(
      _mm_or_si128(AddField31<F::kRedShift>(vd, tr), AddField31<F::kGreenShift>(vd, tg)),
      AddField31<0>(vd, tb));
  Store(d, Select<kAvx>(_mm_cmpeq_epi16(Load(s), key), vd, out));
}

// The tent state of the eight columns from i on, one row further when kStep.
template <bool kStep>
OST_ROW_LOOP pixel_detail::V TentStep(TTentState& st, int i, pixel_detail::V m,
                                      pixel_detail::V below) {
  using namespace pixel_detail;
  V q = Load(st.Q + i);
  if constexpr (kStep) {
    V r = _mm_add_epi16(Load(st.R + i), Load(st.RS + i));
    q = _mm_add_epi16(q, Load(st.QS + i));
    const V over = _mm_cmpgt_epi16(r, below);
    r = _mm_sub_epi16(r, _mm_and_si128(over, m));
    q = _mm_sub_epi16(q, over);
    Store(st.R + i, r);
    Store(st.Q + i, q);
  }
  return q;
}

// Row a and (with kPair) row b sharing one tent row; kStep advances the tent
// state by one row first.
// From column i0 on (the columns before it done already).
template <class F, int kFlat, bool kStep, bool kPair, bool kAvx>
OST_ROW_LOOP void GlowPair(uint16_t* __restrict da, const uint16_t* __restrict sa,
                           uint16_t* __restrict db, const uint16_t* __restrict sb, TTentState& st,
                           int w, int m, uint16_t key, uint8_t flat, int i0 = 0) {
  using namespace pixel_detail;
  constexpr int RP = F::kRedShift, GP = F::kGreenShift;
  const V keyv = Splat(key), mv = Splat(m), below = Splat(m - 1), m31 = Splat(31);
  const int f = pixel_detail::Min31(flat);
  const V fv = Splat(kFlat == 0 ? f << AddendBit<RP> : f);
  int i = i0;
  for (; i + 8 <= w; i += 8) {
    const V t = _mm_min_epi16(TentStep<kStep>(st, i, mv, below), m31);
    const V tg = _mm_slli_epi16(t, AddendBit<GP>);
    const V tr = kFlat == 0 ? fv : _mm_slli_epi16(t, AddendBit<RP>);
    const V tb = kFlat == 0 ? t : fv;
    GlowEight<F, kAvx>(da + i, sa + i, keyv, tr, tg, tb);
    if constexpr (kPair) GlowEight<F, kAvx>(db + i, sb + i, keyv, tr, tg, tb);
  }
  if (i < w) {  // the last columns (the state has room for eight)
    TentStep<kStep>(st, i, mv, below);
    GlowTail<F, kFlat>(da, sa, st.Q, i, w, key, flat);
    if constexpr (kPair) GlowTail<F, kFlat>(db, sb, st.Q, i, w, key, flat);
  }
}

#if OST_PIXEL_AVX2
// GlowPair sixteen columns at a time (the state's rows hold whole steps of
// eight, so the last columns go through GlowPair).
template <class F, int kFlat, bool kStep, bool kPair>
OST_TARGET_AVX2 void GlowPairWide(uint16_t* __restrict da, const uint16_t* __restrict sa,
                                  uint16_t* __restrict db, const uint16_t* __restrict sb,
                                  TTentState& st, int w, int m, uint16_t key, uint8_t flat) {
  namespace x = pixel_detail::wide;
  using x::W;
  constexpr int RP = F::kRedShift, GP = F::kGreenShift;
  const W keyv = x::Splat(key), mv = x::Splat(m), below = x::Splat(m - 1), m31 = x::Splat(31);
  const int f = pixel_detail::Min31(flat);
  const W fv = x::Splat(kFlat == 0 ? f << pixel_detail::AddendBit<RP> : f);
  int i = 0;
  for (; i + 16 <= w; i += 16) {
    W q = x::Load(st.Q + i);
    if constexpr (kStep) {
      W r = _mm256_add_epi16(x::Load(st.R + i), x::Load(st.RS + i));
      q = _mm256_add_epi16(q, x::Load(st.QS + i));
      const W over = _mm256_cmpgt_epi16(r, below);
      r = _mm256_sub_epi16(r, _mm256_and_si256(over, mv));
      q = _mm256_sub_epi16(q, over);
      x::Store(st.R + i, r);
      x::Store(st.Q + i, q);
    }
    const W t = _mm256_min_epi16(q, m31);
    const W tg = _mm256_slli_epi16(t, pixel_detail::AddendBit<GP>);
    const W tr = kFlat == 0 ? fv : _mm256_slli_epi16(t, pixel_detail::AddendBit<RP>);
    const W tb = kFlat == 0 ? t : fv;
    for (int k = 0; k < (kPair ? 2 : 1); ++k) {
      uint16_t* d = (k == 0 ? da : db) + i;
      const uint16_t* s = (k == 0 ? sa : sb) + i;
      const W vd = x::Load(d);
      const W out = _mm256_or_si256(_mm256_or_si256(x::AddField31<RP>(vd, tr), x::AddField31<GP>(vd, tg)),
                                    x::AddField31<0>(vd, tb));
      x::Store(d, x::KeepKeyed(x::Load(s), keyv, vd, out));
    }
  }
  GlowPair<F, kFlat, kStep, kPair, true>(da, sa, db, sb, st, w, m, key, flat, i);
}
#endif

// The rows in pairs (with kAvx sixteen columns at a time).
template <class F, int kFlat, bool kAvx>
OST_ROW_LOOP void GlowFusedRows(const pixel_detail::TTarget& target, int x, int y, const TSprite* s,
                                int m, uint16_t key, uint8_t flat, TTentState& st) {
  const int w = s->Width, h = s->Height, hh = h / 2;
  for (int j = 0; j <= hh && j < h; ++j) {
    const int mirror = 2 * hh - j;
    const bool pair = mirror > hh && mirror < h;
    uint16_t* da = target.Row(y + j) + x;
    const uint16_t* sa = s->Pixels() + size_t(j) * w;
    uint16_t* db = pair ? target.Row(y + mirror) + x : nullptr;
    const uint16_t* sb = pair ? s->Pixels() + size_t(mirror) * w : nullptr;
#if OST_PIXEL_AVX2
    if constexpr (kAvx) {
      if (j == 0)  // the top row's mirror is past the bottom unless h is odd
        pair ? GlowPairWide<F, kFlat, false, true>(da, sa, db, sb, st, w, m, key, flat)
             : GlowPairWide<F, kFlat, false, false>(da, sa, db, sb, st, w, m, key, flat);
      else if (pair)
        GlowPairWide<F, kFlat, true, true>(da, sa, db, sb, st, w, m, key, flat);
      else
        GlowPairWide<F, kFlat, true, false>(da, sa, db, sb, st, w, m, key, flat);
      continue;
    }
#endif
    if (j == 0)  // the top row's mirror is past the bottom unless h is odd
      pair ? GlowPair<F, kFlat, false, true, kAvx>(da, sa, db, sb, st, w, m, key, flat)
           : GlowPair<F, kFlat, false, false, kAvx>(da, sa, db, sb, st, w, m, key, flat);
    else if (pair)
      GlowPair<F, kFlat, true, true, kAvx>(da, sa, db, sb, st, w, m, key, flat);
    else
      GlowPair<F, kFlat, true, false, kAvx>(da, sa, db, sb, st, w, m, key, flat);
  }
}

template <class F, int kFlat>
void GlowFusedSse2(const pixel_detail::TTarget& target, int x, int y, const TSprite* s, int m,
                   uint16_t key, uint8_t flat, TTentState& st) {
  GlowFusedRows<F, kFlat, false>(target, x, y, s, m, key, flat, st);
}

#if OST_PIXEL_AVX2
template <class F, int kFlat>
OST_TARGET_AVX2 void GlowFusedAvx2(const pixel_detail::TTarget& target, int x, int y,
                                   const TSprite* s, int m, uint16_t key, uint8_t flat,
                                   TTentState& st) {
  GlowFusedRows<F, kFlat, true>(target, x, y, s, m, key, flat, st);
}
#endif

template <class F, int kFlat>
void GlowFused(const pixel_detail::TTarget& target, int x, int y, const TSprite* s, int m,
               uint16_t key, uint8_t flat) {
  TTentState st;
  InitTentState(st, s->Width, s->Width / 2, m);
#if OST_PIXEL_AVX2
  if (pixel_detail::UseAvx2()) {
    GlowFusedAvx2<F, kFlat>(target, x, y, s, m, key, flat, st);
    return;
  }
#endif
  GlowFusedSse2<F, kFlat>(target, x, y, s, m, key, flat, st);
}
#endif

// Any glow: each tent row computed whole, then drawn on its row and the
// mirror row.
template <class F, int kFlat>
void GlowByTentRows(const pixel_detail::TTarget& target, int x, int y, const TSprite* s,
                    long long d, uint16_t key, uint8_t flat, bool wrap) {
  const int w = s->Width, h = s->Height;
  const int hw = w / 2, hh = h / 2;
  // A sprite fully on screen is narrower than the screen (plus scratch).
  uint16_t tents[(1 << 15) + 8];
  auto row = wrap ? GlowRow<F, kFlat, true> : GlowRow<F, kFlat, false>;
  // Rows j and 2hh - j share their tent row (ty = j for both).
  const bool single = (long long)hw * hh < (1 << 24) && 2 * d < (1 << 24);
#if OST_PIXEL_SIMD
  const bool narrow = (long long)hw * hh < (1 << 16) && 2 * d <= (1 << 16);
  const uint32_t r = narrow ? Reciprocal32(uint32_t(2 * d)) : 0;
#endif
  for (int j = 0; j <= hh && j < h; ++j) {
#if OST_PIXEL_SIMD
    if (narrow)
      TentRow16(tents, w, hw, j, r);
    else
#endif
    if (single)
      TentRow<float>(tents, w, hw, j, float(2 * d));
    else
      TentRow<double>(tents, w, hw, j, double(2 * d));
    row(target.Row(y + j) + x, s->Pixels() + size_t(j) * w, tents, w, key, flat);
    const int mirror = 2 * hh - j;
    if (mirror > hh && mirror < h)
      row(target.Row(y + mirror) + x, s->Pixels() + size_t(mirror) * w, tents, w, key, flat);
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
  // In 32 bits: a width times a height fits, and so does the divisor.
  const long long d = std::max<uint32_t>(1, (uint32_t(w) * uint32_t(h) / uint32_t(amount)) / 3);
  const uint8_t flat = uint8_t(((long long)amount * 31 / 64) & 255);
  const uint16_t key = Basic.ColorKey;
  // The largest tent term is at the centre.
  const bool wrap = flat > 224 || (uint32_t(hw) * uint32_t(hh) / uint32_t(d)) / 2 > 224;
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
#if OST_PIXEL_SIMD
    if constexpr (pixel_detail::FixedFormat<F>) {
      if (!wrap && 2 * d < (1 << 14) && w <= kFusedWidth) {
        GlowFused<F, kFlat>(target, x, y, s, int(2 * d), key, flat);
        return;
      }
    }
#endif
    GlowByTentRows<F, kFlat>(target, x, y, s, d, key, flat, wrap);
  });
}

}  // namespace

void GlowSpriteRed(int x, int y, const TSprite* sprite, int amount) {
  Glow<0>(x, y, sprite, amount);
}

void GlowSpriteBlue(int x, int y, const TSprite* sprite, int amount) {
  Glow<2>(x, y, sprite, amount);
}

}  // namespace ost
