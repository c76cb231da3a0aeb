// Internal to the pixel layer: sixteen pixels at a time in the 256-bit
// registers of AVX2 machines, for the hottest blits. Each helper is the
// 256-bit twin of the one of the same name in pixel_layer_simd.h and computes
// exactly the same lanes; they run only inside OST_TARGET_AVX2 functions,
// chosen at run time (UseAvx2).
#pragma once
#include "pixel_layer_simd.h"

#if OST_PIXEL_AVX2
#include <immintrin.h>

namespace ost::pixel_detail::wide {

using W = __m256i;

OST_TARGET_AVX2 inline W Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const W*>(p)); }
OST_TARGET_AVX2 inline void Store(uint16_t* p, W v) { _mm256_storeu_si256(reinterpret_cast<W*>(p), v); }
OST_TARGET_AVX2 inline W Splat(int v) { return _mm256_set1_epi16(short(v)); }

template <int P>
OST_TARGET_AVX2 inline W Field(W c) {
  return _mm256_and_si256(c, Splat(31 << P));
}

template <int P>
OST_TARGET_AVX2 inline W ScaleInPlace(W x, W f_shifted) {
  const W v = _mm256_mulhi_epu16(Field<P>(x), f_shifted);
  if constexpr (P == 0) return v;
  else return Field<P>(v);
}

template <int P>
OST_TARGET_AVX2 inline W AddField31(W d, W addend) {
  if constexpr (P == 11) {
    return Field<11>(_mm256_adds_epu16(d, addend));
  } else if constexpr (P == 10) {
    return Field<10>(_mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(d, 1), addend), 1));
  } else {
    return _mm256_min_epi16(_mm256_add_epi16(Field<P>(d), addend), Splat(31 << P));
  }
}

// out, except where the source pixel is the colour key: there the
// destination stays.
OST_TARGET_AVX2 inline W KeepKeyed(W source, W key, W dst, W out) {
  return _mm256_blendv_epi8(out, dst, _mm256_cmpeq_epi16(source, key));
}

}  // namespace ost::pixel_detail::wide

#endif
