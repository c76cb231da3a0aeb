// Internal to the pixel layer: the bodies of the row loops, eight pixels at a
// time in 16-bit lanes (SSE2, present on every x86-64). Each computes exactly
// the scalar formula of its routine; the callers finish a row's last pixels
// with the scalar loop. Without SSE2 the scalar loops do everything.
#pragma once
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define OST_PIXEL_SIMD 1
#else
#define OST_PIXEL_SIMD 0
#endif

// Row loops are inlined into the loop over the rows, so that their constants
// are set up once per call rather than once per row.
#if defined(__GNUC__)
#define OST_ROW_LOOP [[gnu::always_inline]] inline
#else
#define OST_ROW_LOOP inline
#endif

// A second copy of the hottest loops is compiled for AVX2 machines and chosen
// at run time: the same 128-bit code in the three-operand encoding, which
// saves the register copies that bound the two-operand loops.
#if OST_PIXEL_SIMD && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define OST_PIXEL_AVX2 1
#define OST_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define OST_PIXEL_AVX2 0
#endif

namespace ost::pixel_detail {

#if OST_PIXEL_AVX2
// Cleared by the tests to run the SSE2 loops on an AVX2 machine too.
inline bool Avx2Allowed = true;
inline bool UseAvx2() {
  static const bool present = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return present && Avx2Allowed;
}
#endif

// Formats with fixed channel positions (not the procedure fallback).
template <class F>
concept FixedFormat = requires { F::kRedShift; F::kGreenShift; };

#if OST_PIXEL_SIMD

using V = __m128i;

// Runs step(i) for i = 0, 8, 16, ... while eight pixels remain, two per
// turn; returns the first pixel left for the scalar loop.
template <class Step>
inline int ForEach8(int n, Step&& step) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    step(i);
    step(i + 8);
  }
  if (i + 8 <= n) {
    step(i);
    i += 8;
  }
  return i;
}

// The empty asm keeps a loaded vector in its register: in the three-operand
// encoding the compiler would otherwise fold the load into each of its users,
// loading the same pixels two or three times.
inline V Load(const uint16_t* p) {
  V v = _mm_loadu_si128(reinterpret_cast<const V*>(p));
#if defined(__GNUC__)
  asm("" : "+x"(v));
#endif
  return v;
}
inline void Store(uint16_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V Splat(int v) { return _mm_set1_epi16(short(v)); }

// Where mask lanes are all ones take a, elsewhere b. kAvx: the loop runs in
// the AVX2 copy, where one blend does it (written as asm, since the loop
// bodies themselves carry no target attribute).
template <bool kAvx = false>
inline V Select(V mask, V a, V b) {
#if OST_PIXEL_AVX2
  if constexpr (kAvx) {
    V r;
    asm("vpblendvb %3, %2, %1, %0" : "=x"(r) : "x"(b), "x"(a), "x"(mask));
    return r;
  }
#endif
  return _mm_xor_si128(b, _mm_and_si128(_mm_xor_si128(a, b), mask));
}

// Channels 0..31 of each lane.
template <class F>
inline V Red(V c) {
  if constexpr (F::kRedShift == 11) return _mm_srli_epi16(c, 11);
  else return _mm_and_si128(_mm_srli_epi16(c, F::kRedShift), Splat(31));
}
template <class F>
inline V Green(V c) {
  return _mm_and_si128(_mm_srli_epi16(c, F::kGreenShift), Splat(31));
}
inline V Blue(V c) { return _mm_and_si128(c, Splat(31)); }

// Channels times 2^k (k = 9 or 10) for the high-half products below.
template <class F, int K>
inline V RedScaled(V c) {
  constexpr int shift = F::kRedShift - K;
  const V m = Splat(31 << K);
  if constexpr (shift > 0) return _mm_and_si128(_mm_srli_epi16(c, shift), m);
  else if constexpr (shift == 0) return _mm_and_si128(c, m);
  else return _mm_and_si128(_mm_slli_epi16(c, -shift), m);
}
template <class F, int K>
inline V GreenScaled(V c) {
  return _mm_and_si128(_mm_slli_epi16(c, K - F::kGreenShift), Splat(31 << K));
}
template <int K>
inline V BlueScaled(V c) { return _mm_and_si128(_mm_slli_epi16(c, K), Splat(31 << K)); }

// The field of a channel in place: c << p for the channel at bit p.
template <int P>
inline V Field(V c) { return _mm_and_si128(c, Splat(31 << P)); }

// (c * f) div 2^S in place, for the channel c at bit p of x: the high half of
// (c << p) * (f << (16 - S)) is c * f * 2^(p - S) (truncated below bit 0),
// and masking the field truncates it to ((c * f) div 2^S) << p. Exact while
// c * f < 2^(S + 5) (the result fits the field) and f << (16 - S) < 2^16.
template <int P>
inline V ScaleInPlace(V x, V f_shifted) {
  const V v = _mm_mulhi_epu16(Field<P>(x), f_shifted);
  if constexpr (P == 0) return v;
  else return Field<P>(v);
}

// min(c + v, 31) for the channel c at bit P of d, left in its field, for an
// addend v <= 31 given at bit AddendBit<P>. A field at the top of the word
// saturates with the unsigned add (the bits below are masked afterwards); bit
// 10 is moved there first, since a sum at bits 10-15 would pass the signed
// minimum; lower fields use the signed minimum (sums stay below 2^15).
template <int P>
constexpr int AddendBit = P >= 10 ? 11 : P;
template <int P>
inline V AddField31(V d, V addend) {
  if constexpr (P == 11) {
    return Field<11>(_mm_adds_epu16(d, addend));
  } else if constexpr (P == 10) {
    return Field<10>(_mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(d, 1), addend), 1));
  } else {
    return _mm_min_epi16(_mm_add_epi16(Field<P>(d), addend), Splat(31 << P));
  }
}

template <class F>
inline V Compose(V r, V g, V b) {
  const V rg = _mm_or_si128(_mm_slli_epi16(r, F::kRedShift), _mm_slli_epi16(g, F::kGreenShift));
  return _mm_or_si128(rg, b);
}

#endif

}  // namespace ost::pixel_detail
