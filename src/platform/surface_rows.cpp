// The black-keyed row copies: eight pixels at a time where the machine has
// SSE2 (every x86-64), sixteen where it has AVX2 (checked when first used),
// one at a time elsewhere. The field draws most of its picture through them.
#include "surface_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define OST_KEY_AVX2 1
#else
#define OST_KEY_AVX2 0
#endif

namespace plat::rows {

namespace {

// Kept pixels are also read and written back in the block loop, so the whole span of w pixels in
// the destination must be readable and writable, not just the drawn ones.
void CopyRowBlackKeyed(uint16_t* to, const uint16_t* from, int w) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= w; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i keep = _mm_cmpeq_epi16(s, zero);
    // SSE2 has no blend, so the mask does it: a lane of keep is 0xFFFF where the source is 0 and
    // takes d, and 0 elsewhere and takes s.
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
  }
#endif
  // Finishes the up to 7 pixels left by the blocks, or the whole row without SSE2; w = 13 takes
  // one block and 5 single steps.
  for (; i < w; ++i)
    if (from[i] != 0) to[i] = from[i];
}

#if OST_KEY_AVX2
// The target attribute allows AVX2 code in this function alone, so it may be called only after
// HasAvx2 has returned true.
__attribute__((target("avx2"))) void CopyRowBlackKeyedAvx2(uint16_t* to, const uint16_t* from,
                                                           int w) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  for (; i + 16 <= w; i += 16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
    const __m256i keep = _mm256_cmpeq_epi16(s, zero);
    // The blend chooses byte by byte, but the 16-bit compare sets both bytes of a lane alike, so
    // no pixel is split.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_blendv_epi8(s, d, keep));
  }
  // At most 15 pixels remain, so one block of eight is enough: w = 29 goes as 16, 8 and 5.
  if (i + 8 <= w) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i keep = _mm_cmpeq_epi16(s, _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_blendv_epi8(s, d, keep));
    i += 8;
  }
  for (; i < w; ++i)
    if (from[i] != 0) to[i] = from[i];
}

// 32 bits from bit first on (reads 8 bytes from first's byte).
inline uint32_t Bits32(const uint8_t* bits, int first) {
  uint64_t w;
  std::memcpy(&w, bits + first / 8, 8);
  // The shift drops up to 7 bits, which a 4-byte load could not spare; of 64 bits at least 57
  // remain.
  return uint32_t(w >> (first % 8));
}

__attribute__((target("avx2"))) void FillRowKeyedAvx2(uint16_t* to, const uint8_t* bits, int first,
                                                      int n, uint16_t colour) {
  // Lane i holds bit i alone; -32768 is bit 15 as a signed short.
  const __m256i lanes = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096,
                                          8192, 16384, -32768);
  const __m256i c = _mm256_set1_epi16(short(colour));
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    const uint32_t b = Bits32(bits, first + i);
    const __m256i m0 = _mm256_set1_epi16(short(b & 0xFFFF));
    const __m256i m1 = _mm256_set1_epi16(short(b >> 16));
    // A lane matches when its own bit is set: b = 5 selects pixels 0 and 2.
    const __m256i set0 = _mm256_cmpeq_epi16(_mm256_and_si256(m0, lanes), lanes);
    const __m256i set1 = _mm256_cmpeq_epi16(_mm256_and_si256(m1, lanes), lanes);
    __m256i* p = reinterpret_cast<__m256i*>(to + i);
    _mm256_storeu_si256(p, _mm256_blendv_epi8(_mm256_loadu_si256(p), c, set0));
    _mm256_storeu_si256(p + 1, _mm256_blendv_epi8(_mm256_loadu_si256(p + 1), c, set1));
  }
  if (i + 16 <= n) {
    // Only 16 bits are used but 8 bytes are read, hence the slack callers must leave after the
    // bits.
    const __m256i m = _mm256_set1_epi16(short(Bits32(bits, first + i) & 0xFFFF));
    const __m256i set = _mm256_cmpeq_epi16(_mm256_and_si256(m, lanes), lanes);
    __m256i* p = reinterpret_cast<__m256i*>(to + i);
    _mm256_storeu_si256(p, _mm256_blendv_epi8(_mm256_loadu_si256(p), c, set));
    i += 16;
  }
  for (; i < n; ++i)
    if ((bits[(first + i) / 8] >> ((first + i) % 8)) & 1) to[i] = colour;
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

void FillRowKeyed(uint16_t* to, const uint8_t* bits, int first, int n, uint16_t colour) {
  for (int i = 0; i < n; ++i)
    if ((bits[(first + i) / 8] >> ((first + i) % 8)) & 1) to[i] = colour;
}

}  // namespace

KeyedFill BestKeyedFill() {
#if OST_KEY_AVX2
  // A static local is initialised once, so the processor is tested on the first call only.
  static const KeyedFill best = HasAvx2() ? FillRowKeyedAvx2 : FillRowKeyed;
  return best;
#else
  return FillRowKeyed;
#endif
}

KeyedCopy BestKeyedCopy() {
#if OST_KEY_AVX2
  static const KeyedCopy best = HasAvx2() ? CopyRowBlackKeyedAvx2 : CopyRowBlackKeyed;
  return best;
#else
  return CopyRowBlackKeyed;
#endif
}

}  // namespace plat::rows
