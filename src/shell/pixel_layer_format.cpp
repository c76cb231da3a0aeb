// Shared values of the pixel layer, the pixel-format procedures, colour
// conversion and the text renderer's put-pixel procedure.
#include <algorithm>
#include <bit>

#include "pixel_layer_simd.h"
#include "pixel_layer_target.h"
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

void PutMask16(int x, int y, const uint16_t rows[16], const uint32_t colours[16],
               const uint16_t* outline) {
  const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
  // The block's columns [c0, c1) and rows [r0, r1) on screen.
  const int64_t c0 = std::max<int64_t>(0, -sx), c1 = std::min<int64_t>(16, ScreenWidth - sx);
  const int64_t r0 = std::max<int64_t>(0, -sy), r1 = std::min<int64_t>(16, ScreenHeight - sy);
  if (c0 >= c1 || r0 >= r1) return;
  const uint32_t columns = ((1u << c1) - 1) & ~((1u << c0) - 1);
  auto drawn = [&](int64_t r) { return uint32_t(rows[r] | (outline ? outline[r] : 0)) & columns; };
  uint32_t any = 0;
  for (int64_t r = r0; r < r1; ++r) any |= drawn(r);
  if (any == 0) return;  // PutPixel16 would not even have locked
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  const uint16_t black = PixelOfColour(0);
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
    const uint32_t under = (outline ? outline[r] & columns : 0) & ~glyph;  // black only
    if ((glyph | under) == 0) continue;
    const uint16_t c = PixelOfColour(colours[r]);
    uint16_t* const line = t.Row(int(sy + r));
#if OST_PIXEL_SIMD
    if (columns == 0xFFFF) {  // the whole width on screen: eight columns a step
      uint16_t* const row = line + sx;
      for (int h = 0; h < 2; ++h) {
        const uint32_t g = (glyph >> (8 * h)) & 0xFF, u = (under >> (8 * h)) & 0xFF;
        if ((g | u) == 0) continue;
        V d = Load(row + 8 * h);
        d = Select(lanes(u), Splat(black), d);
        d = Select(lanes(g), Splat(c), d);
        Store(row + 8 * h, d);
      }
      continue;
    }
#endif
    for (uint32_t bits = under; bits != 0; bits &= bits - 1) line[sx + std::countr_zero(bits)] = black;
    for (uint32_t bits = glyph; bits != 0; bits &= bits - 1) line[sx + std::countr_zero(bits)] = c;
  }
}

// The text layer draws through PutPixel16 and its cell-at-once twin, and puts
// its text cells on the screen whatever the camera.
[[maybe_unused]] const bool kTextTargetRegistered = HanRegisterTarget({&PutPixel16, &PutMask16, &ViewX, &ViewY});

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
