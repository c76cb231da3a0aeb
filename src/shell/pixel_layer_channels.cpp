// Whole-row per-channel maps, the arithmetic of the picture fades, with the
// format chosen once per row so that the loop vectorises.
#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"

namespace ost {
namespace {

// kLimit: some channel can pass 31 and must be limited.
template <class F, bool kVector, bool kLimit>
void MapRow(uint16_t* __restrict d, const uint16_t* __restrict s, int n, const TChannelMap& m) {
  int i = 0;
#if OST_PIXEL_SIMD
  if constexpr (kVector && pixel_detail::FixedFormat<F>) {
    using namespace pixel_detail;
    const V mr = Splat(m.MulR), ar = Splat(m.AddR), mg = Splat(m.MulG), ag = Splat(m.AddG),
            mb = Splat(m.MulB), ab = Splat(m.AddB), m31 = Splat(31);
    auto map16 = [&](V c, V mul, V add) {
      const V v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, mul), add), 4);
      return kLimit ? _mm_min_epi16(v, m31) : v;  // v < 4096: the signed minimum is right
    };
    i = ForEach8(n, [&](int j) {
      const V vs = Load(s + j);
      Store(d + j, Compose<F>(map16(Red<F>(vs), mr, ar), map16(Green<F>(vs), mg, ag),
                              map16(Blue(vs), mb, ab)));
    });
  }
#endif
  auto one = [](unsigned c, unsigned mul, unsigned add) {
    const unsigned v = (c * mul + add) >> 4;
    return uint16_t(v > 31 ? 31 : v);
  };
  for (; i < n; ++i) {
    const uint16_t c = s[i];
    d[i] = F::Make(one(F::R(c), m.MulR, m.AddR), one(F::G(c), m.MulG, m.AddG),
                   one(F::B(c), m.MulB, m.AddB));
  }
}

}  // namespace

void MapChannelsRow(uint16_t* dst, const uint16_t* src, int n, const TChannelMap& map) {
  if (!dst || !src || n <= 0) return;
  // The vector loop works in 16 bits: every c * Mul + Add must stay below 2^16.
  auto fits = [](unsigned mul, unsigned add) { return 31 * mul + add < 65536; };
  auto stays = [](unsigned mul, unsigned add) { return (31 * mul + add) / 16 <= 31; };
  const bool vector =
      fits(map.MulR, map.AddR) && fits(map.MulG, map.AddG) && fits(map.MulB, map.AddB);
  const bool limit =
      !(stays(map.MulR, map.AddR) && stays(map.MulG, map.AddG) && stays(map.MulB, map.AddB));
  pixel_detail::WithFormat([&](auto f) {
    using F = decltype(f);
    if (!vector)
      MapRow<F, false, true>(dst, src, n, map);
    else if (limit)
      MapRow<F, true, true>(dst, src, n, map);
    else
      MapRow<F, true, false>(dst, src, n, map);
  });
}

}  // namespace ost
