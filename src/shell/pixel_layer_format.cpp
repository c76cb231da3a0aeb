// Shared values of the pixel layer, the pixel-format procedures, colour
// conversion and the text renderer's put-pixel procedure and its twins.
#include <algorithm>
#include <array>
#include <bit>

#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"
#include "pixel_layer_wide.h"
#include "shell/mouse.h"
#include "text/win_han.h"

namespace ost {

namespace {
// The layer's values at the program's start (platform/view.h).
constexpr int16_t kStartWidth = 640, kStartHeight = 480, kStartOriginX = 320, kStartOriginY = 240;
constexpr double kStartFramesPerSecond = 20.0;
}  // namespace

void SplitPixel565(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = uint8_t((c >> 11) & 31);
  g = uint8_t((c >> 6) & 31);  // the lowest green bit is dropped
  b = uint8_t(c & 31);
}

void MakePixel565(uint8_t r, uint8_t g, uint8_t b, uint16_t& c) {
  if (r > 31) r = 31;
  if (g > 31) g = 31;
  if (b > 31) b = 31;
  c = uint16_t((((r << 5) | g) << 6) | b);
}

void SplitPixel555(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = uint8_t((c >> 10) & 31);
  g = uint8_t((c >> 5) & 31);
  b = uint8_t(c & 31);
}

void MakePixel555(uint8_t r, uint8_t g, uint8_t b, uint16_t& c) {
  if (r > 31) r = 31;
  if (g > 31) g = 31;
  if (b > 31) b = 31;
  c = uint16_t((((r << 5) | g) << 5) | b);
}

TSplitPixelProc SplitPixel = SplitPixel565;
TMakePixelProc MakePixel = MakePixel565;

int ActivePixelFormat() {
  if (SplitPixel == SplitPixel565 && MakePixel == MakePixel565) return 0;
  if (SplitPixel == SplitPixel555 && MakePixel == MakePixel555) return 1;
  return -1;
}

void SetPixelFormat(int mode) {
  if (mode == 0) {
    SplitPixel = SplitPixel565;
    MakePixel = MakePixel565;
  } else if (mode == 1) {
    SplitPixel = SplitPixel555;
    MakePixel = MakePixel555;
  }
}

void ConvertColor(uint16_t& c) {
  if (ActivePixelFormat() == 1) c = uint16_t(((c >> 1) & 0xFFE0) | (c & 0x1F));
}

namespace {

// A Windows colour as a pixel of the back buffer's format.
uint16_t PixelOfColour(uint32_t colour) {
  colour &= 0xFFFFFF;  // the top byte of a Windows colour is not a channel
  if (Basic.PixelFormat == 1)
    return uint16_t((colour >> 19) | ((colour >> 6) & 0x3E0) | ((colour << 7) & 0x7C00));
  return uint16_t((colour >> 19) | ((colour >> 5) & 0x7E0) | ((colour << 8) & 0xF800));
}

}  // namespace

void PutPixel16(int x, int y, uint32_t colour) {
  // One unsigned compare per axis clips both sides (64-bit, so no overflow).
  const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
  if (uint64_t(sx) >= uint64_t(ScreenWidth) || uint64_t(sy) >= uint64_t(ScreenHeight)) return;
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  t.Row(int(sy))[sx] = PixelOfColour(colour);
}

void PutMask16(int x, int y, const uint16_t rows[16], const uint32_t colours[16]) {
  const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
  // The block's columns [c0, c1) and rows [r0, r1) on screen.
  const int64_t c0 = std::max<int64_t>(0, -sx), c1 = std::min<int64_t>(16, ScreenWidth - sx);
  const int64_t r0 = std::max<int64_t>(0, -sy), r1 = std::min<int64_t>(16, ScreenHeight - sy);
  if (c0 >= c1 || r0 >= r1) return;
  const uint32_t columns = ((1u << c1) - 1) & ~((1u << c0) - 1);
  uint32_t any = 0;
  for (int64_t r = r0; r < r1; ++r) any |= rows[r] & columns;
  if (any == 0) return;  // PutPixel16 would not even have locked
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
#if OST_PIXEL_SIMD
  using namespace pixel_detail;
  // Lane k of a half row stands for bit k of its byte.
  const V bit = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
  auto lanes = [&](uint32_t byte) {
    return _mm_cmpeq_epi16(_mm_and_si128(Splat(int(byte)), bit), bit);
  };
#endif
  for (int64_t r = r0; r < r1; ++r) {
    const uint32_t glyph = rows[r] & columns;
    if (glyph == 0) continue;
    const uint16_t c = PixelOfColour(colours[r]);
    uint16_t* const line = t.Row(int(sy + r));
#if OST_PIXEL_SIMD
    if (columns == 0xFFFF) {  // the whole width on screen: eight columns a step
      uint16_t* const row = line + sx;
      for (int h = 0; h < 2; ++h) {
        const uint32_t g = (glyph >> (8 * h)) & 0xFF;
        if (g == 0) continue;
        Store(row + 8 * h, Select(lanes(g), Splat(c), Load(row + 8 * h)));
      }
      continue;
    }
#endif
    for (uint32_t bits = glyph; bits != 0; bits &= bits - 1) line[sx + std::countr_zero(bits)] = c;
  }
}

namespace {

// What of PutBits16's rows lies on screen: rows [R0, R1) and columns
// [C0, C1) of the bits, whose column 0 of row 0 falls at screen (Sx, Sy).
struct TBitBox {
  int64_t Sx, Sy, C0, C1, R0, R1;
  int Words;
  const uint64_t *Strokes, *Outline;
  const uint32_t* Colours;

  int64_t FirstWord() const { return C0 >> 6; }
  int64_t LastWord() const { return (C1 - 1) >> 6; }
  // The columns of word w on screen, as its bits.
  uint64_t On(int64_t w) const {
    uint64_t on = ~uint64_t(0);
    if (64 * w < C0) on &= ~uint64_t(0) << (C0 - 64 * w);
    if (64 * w + 64 > C1) on &= ~uint64_t(0) >> (64 * w + 64 - C1);
    return on;
  }
  // Word w of row r on screen: the strokes' bits, and the outline's where no stroke is.
  uint64_t Glyph(int64_t r, int64_t w) const { return Strokes[r * Words + w] & On(w); }
  uint64_t Under(int64_t r, int64_t w) const {
    return Outline ? Outline[r * Words + w] & On(w) & ~Strokes[r * Words + w] : 0;
  }
  bool Empty() const {
    for (int64_t r = R0; r < R1; ++r)
      for (int64_t w = FirstWord(); w <= LastWord(); ++w)
        if (Glyph(r, w) | Under(r, w)) return false;
    return true;
  }
};

// Sixteen columns of a row, pixel by pixel: bit k of g at line[at + k] in c,
// of u in black.
inline void PutBitsOneByOne(uint16_t* line, int64_t at, uint64_t g, uint64_t u, uint16_t c, uint16_t black) {
  for (uint64_t bits = u; bits != 0; bits &= bits - 1) line[at + std::countr_zero(bits)] = black;
  for (uint64_t bits = g; bits != 0; bits &= bits - 1) line[at + std::countr_zero(bits)] = c;
}

#if OST_PIXEL_SIMD
// The eight lanes of a byte: lane k all ones where bit k is set.
alignas(16) constexpr std::array<std::array<uint16_t, 8>, 256> kByteLanes = [] {
  std::array<std::array<uint16_t, 8>, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int k = 0; k < 8; ++k) t[size_t(v)][size_t(k)] = (v >> k) & 1 ? 0xFFFF : 0;
  return t;
}();
inline pixel_detail::V ByteLanes(uint64_t byte) {
  return _mm_load_si128(reinterpret_cast<const pixel_detail::V*>(kByteLanes[byte].data()));
}
#endif

// The box's rows on the locked screen, sixteen columns at a time where all
// sixteen lie on screen, else pixel by pixel: lanes of a stroke take the
// row's colour, of the outline black; the others keep their pixel.
void PutBitBox(const TBitBox& b, const pixel_detail::TTarget& t) {
  const uint16_t black = PixelOfColour(0);
  for (int64_t r = b.R0; r < b.R1; ++r) {
    const uint16_t c = PixelOfColour(b.Colours[r]);
    uint16_t* const line = t.Row(int(b.Sy + r));
#if OST_PIXEL_SIMD
    using namespace pixel_detail;
    const V colour = Splat(c), dark = Splat(black);
#endif
    for (int64_t w = b.FirstWord(); w <= b.LastWord(); ++w) {
      const uint64_t glyph = b.Glyph(r, w), under = b.Under(r, w), on = b.On(w);
      const int64_t at = b.Sx + 64 * w;  // where the word's first column falls on the screen's row
      for (int h = 0; h < 64; h += 16) {
        const uint64_t g = (glyph >> h) & 0xFFFF, u = (under >> h) & 0xFFFF;
        if ((g | u) == 0) continue;
#if OST_PIXEL_SIMD
        if (((on >> h) & 0xFFFF) == 0xFFFF) {
          for (int k = 0; k < 16; k += 8) {
            uint16_t* const p = line + at + h + k;
            const V mg = ByteLanes((g >> k) & 0xFF), mu = ByteLanes((u >> k) & 0xFF);
            const V keep = _mm_andnot_si128(_mm_or_si128(mg, mu), Load(p));
            Store(p, _mm_or_si128(keep, _mm_or_si128(_mm_and_si128(mg, colour), _mm_and_si128(mu, dark))));
          }
          continue;
        }
#endif
        PutBitsOneByOne(line, at + h, g, u, c, black);
      }
    }
  }
}

#if OST_PIXEL_AVX2
// The sixteen lanes of sixteen bits: lane k all ones where bit k is set.
OST_TARGET_AVX2 inline pixel_detail::wide::W Lanes16(uint64_t v) {
  const pixel_detail::wide::W bit = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096,
                                                      8192, 16384, short(0x8000));
  return _mm256_cmpeq_epi16(_mm256_and_si256(pixel_detail::wide::Splat(int(v)), bit), bit);
}

// PutBitBox with the sixteen columns in one AVX2 register.
OST_TARGET_AVX2 void PutBitBoxWide(const TBitBox& b, const pixel_detail::TTarget& t) {
  namespace x = pixel_detail::wide;
  const uint16_t black = PixelOfColour(0);
  for (int64_t r = b.R0; r < b.R1; ++r) {
    const uint16_t c = PixelOfColour(b.Colours[r]);
    uint16_t* const line = t.Row(int(b.Sy + r));
    const x::W colour = x::Splat(c), dark = x::Splat(black);
    for (int64_t w = b.FirstWord(); w <= b.LastWord(); ++w) {
      const uint64_t glyph = b.Glyph(r, w), under = b.Under(r, w), on = b.On(w);
      const int64_t at = b.Sx + 64 * w;
      for (int h = 0; h < 64; h += 16) {
        const uint64_t g = (glyph >> h) & 0xFFFF, u = (under >> h) & 0xFFFF;
        if ((g | u) == 0) continue;
        if (((on >> h) & 0xFFFF) == 0xFFFF) {
          uint16_t* const p = line + at + h;
          const x::W mg = Lanes16(g), mu = Lanes16(u);
          const x::W keep = _mm256_andnot_si256(_mm256_or_si256(mg, mu), x::Load(p));
          x::Store(p, _mm256_or_si256(keep, _mm256_or_si256(_mm256_and_si256(mg, colour), _mm256_and_si256(mu, dark))));
          continue;
        }
        PutBitsOneByOne(line, at + h, g, u, c, black);
      }
    }
  }
}
#endif

}  // namespace

void PutBits16(int x, int y, int width, int height, int words, const uint64_t* strokes,
               const uint64_t* outline, const uint32_t colours[]) {
  TBitBox b;
  b.Sx = int64_t(x) - ViewX;
  b.Sy = int64_t(y) - ViewY;
  b.C0 = std::max<int64_t>(0, -b.Sx);
  b.C1 = std::min<int64_t>(std::min<int64_t>(width, 64 * int64_t(words)), ScreenWidth - b.Sx);
  b.R0 = std::max<int64_t>(0, -b.Sy);
  b.R1 = std::min<int64_t>(height, ScreenHeight - b.Sy);
  b.Words = words;
  b.Strokes = strokes;
  b.Outline = outline;
  b.Colours = colours;
  if (b.C0 >= b.C1 || b.R0 >= b.R1 || b.Empty()) return;  // PutPixel16 would not even have locked
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
#if OST_PIXEL_AVX2
  if (pixel_detail::UseAvx2()) {
    PutBitBoxWide(b, t);
    return;
  }
#endif
  PutBitBox(b, t);
}

// The text layer draws through PutPixel16 and its twins that draw a cell and
// rows of a line at once, and puts its text cells on the screen whatever the
// camera.
[[maybe_unused]] const bool kTextTargetRegistered =
    HanRegisterTarget({&PutPixel16, &PutMask16, &ViewX, &ViewY, &PutBits16});

bool TSpriteBuffer::Assign(const uint8_t* bytes, size_t size) {
  Words.assign(2, 0);
  if (!bytes || size < 4) return false;
  const size_t w = bytes[0] | bytes[1] << 8, h = bytes[2] | bytes[3] << 8;
  if (size < TSprite::ByteSize(w, h)) return false;
  Words.resize(2 + w * h);
  for (size_t i = 0; i < Words.size(); ++i)
    Words[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return true;
}

void VeShSubInitialization() {
  MouseInit(Mouse);
  SetPixelFormat(0);
}

void ResetPixelLayer() {
  ScreenWidth = kStartWidth;
  ScreenHeight = kStartHeight;
  ViewX = ViewY = 0;
  BattleOriginX = kStartOriginX;
  BattleOriginY = kStartOriginY;
  FramesPerSecond = kStartFramesPerSecond;
  Mouse = TMouse{};
  MousePresent = 0;
  VeShSubInitialization();
}

namespace {
// The layer is ready before main: the mouse counts as present from the start.
[[maybe_unused]] const bool kInitialised = (VeShSubInitialization(), true);
}  // namespace

}  // namespace ost
