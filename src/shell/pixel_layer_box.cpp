// Shaded boxes and plain lines, clipped to the screen.
#include <type_traits>

#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"

namespace ost {
namespace {

// Row loop of the shaded box: each channel times the row factor f (at most
// 38) over the style's divisor, limited to 31. Over 48 no channel can pass
// 31 (31 * 38 div 48 = 24); over 32 only rows with f > 32 can.
template <class F, int kRedDiv, int kGreenDiv, int kBlueDiv>
void ShadeBoxRow(uint16_t* __restrict d, int n, uint16_t f) {
  int i = 0;
#if OST_PIXEL_SIMD
  if constexpr (pixel_detail::FixedFormat<F>) {
    using namespace pixel_detail;
    // c * f div 32 = high half of (2c) * (1024 f); c * f div 48 = high half of
    // c * (1366 f), exact while c * f <= 1178 (31 * 38).
    const V m31 = Splat(31), k32 = Splat(1024 * f), k48 = Splat(1366 * f);
    const bool limit = f > 32;
    auto scale = [&](int div, V c) {
      if (div == 48) return _mm_mulhi_epu16(c, k48);
      const V v = _mm_mulhi_epu16(_mm_slli_epi16(c, 1), k32);
      return limit ? _mm_min_epi16(v, m31) : v;
    };
    if (f <= 31) {
      // No channel passes 31: scaled in their fields. The high half of
      // (c << p) * m, with m = 2048 f (div 32) or 1366 f (div 48), is
      // ((c * f) div divisor) << p plus bits below the field.
      const V k32p = Splat(2048 * f);
      auto in_place = [&](auto field, int div, V x) {
        constexpr int P = decltype(field)::value;
        return ScaleInPlace<P>(x, div == 48 ? k48 : k32p);
      };
      i = ForEach8(n, [&](int j) {
        const V vd = Load(d + j);
        const V r = in_place(std::integral_constant<int, F::kRedShift>{}, kRedDiv, vd);
        const V g = in_place(std::integral_constant<int, F::kGreenShift>{}, kGreenDiv, vd);
        const V b = in_place(std::integral_constant<int, 0>{}, kBlueDiv, vd);
        Store(d + j, _mm_or_si128(_mm_or_si128(r, g), b));
      });
    } else {
      i = ForEach8(n, [&](int j) {
        const V vd = Load(d + j);
        const V r = scale(kRedDiv, Red<F>(vd));
        const V g = scale(kGreenDiv, Green<F>(vd));
        const V b = scale(kBlueDiv, Blue(vd));
        Store(d + j, Compose<F>(r, g, b));
      });
    }
  }
#endif
  for (; i < n; ++i) {
    const uint16_t dp = d[i];
    const uint16_t r = uint16_t(F::R(dp) * f) / kRedDiv;
    const uint16_t g = uint16_t(F::G(dp) * f) / kGreenDiv;
    const uint16_t b = uint16_t(F::B(dp) * f) / kBlueDiv;
    d[i] = F::Make(r > 31 ? 31 : r, g > 31 ? 31 : g, b > 31 ? 31 : b);
  }
}

}  // namespace

void ShadeBox(int x, int y, int w, int h, uint32_t colour) {
  ShadeBoxStyled(x, y, w, h, colour, 1);
}

void ShadeBoxStyled(int x, int y, int w, int h, uint32_t /*colour*/, int style) {
  if (style != 2) style = 1;
  if (!pixel_detail::ToScreen(x, y)) return;
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  if (w <= 0 || h <= 0) return;
  const pixel_detail::TClip c = pixel_detail::ClipToScreen(x, y, w, h);
  if (c.Empty()) return;
  pixel_detail::WithFormat([&](auto fmt) {
    using F = decltype(fmt);
    for (int r = c.R0; r < c.R1; ++r) {
      // About 38 at the top row, falling to about 8 at the bottom; below 39
      // for every height, so channel products stay in 16 bits.
      const long long factor = ((long long)(h / 4) + h - r) * 31 / h;
      const uint16_t f = uint16_t(factor);
      uint16_t* d = t.Row(y + r) + (x + c.C0);
      if (style == 1)
        ShadeBoxRow<F, 32, 48, 32>(d, c.C1 - c.C0, f);
      else
        ShadeBoxRow<F, 48, 48, 32>(d, c.C1 - c.C0, f);
    }
  });
}

void HLine(int x1, int x2, int y, uint16_t colour) {
  if (x2 < x1) return;
  ConvertColor(colour);
  int x = x1;
  if (!pixel_detail::ToScreen(x, y)) return;
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  const int n = int(std::min<long long>((long long)x2 - x1 + 1, 1 << 21));
  const pixel_detail::TClip c = pixel_detail::ClipToScreen(x, y, n, 1);
  if (c.Empty()) return;
  uint16_t* d = t.Row(y);
  for (int i = c.C0; i < c.C1; ++i) d[x + i] = colour;
}

void VLine(int x, int y1, int y2, uint16_t colour) {
  if (y2 < y1) return;
  ConvertColor(colour);
  int y = y1;
  if (!pixel_detail::ToScreen(x, y)) return;
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  const int n = int(std::min<long long>((long long)y2 - y1 + 1, 1 << 21));
  const pixel_detail::TClip c = pixel_detail::ClipToScreen(x, y, 1, n);
  if (c.Empty()) return;
  for (int r = c.R0; r < c.R1; ++r) t.Row(y + r)[x] = colour;
}

}  // namespace ost
