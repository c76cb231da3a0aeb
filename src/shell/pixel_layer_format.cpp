// Shared values of the pixel layer, the pixel-format procedures, colour
// conversion and the text renderer's put-pixel procedure.
#include "pixel_layer_target.h"
#include "shell/mouse.h"

namespace ost {

int16_t ScreenWidth = 640;
int16_t ScreenHeight = 480;
int32_t ViewX = 0;
int32_t ViewY = 0;
int16_t BattleOriginX = 320;
int16_t BattleOriginY = 240;
double FramesPerSecond = 20.0;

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

void PutPixel16(int x, int y, uint32_t colour) {
  // One unsigned compare per axis clips both sides (64-bit, so no overflow).
  const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
  if (uint64_t(sx) >= uint64_t(ScreenWidth) || uint64_t(sy) >= uint64_t(ScreenHeight)) return;
  pixel_detail::TTarget t;
  if (!pixel_detail::LockTarget(t)) return;
  colour &= 0xFFFFFF;  // the top byte of a Windows colour is not a channel
  uint32_t c;
  if (Basic.PixelFormat == 1)
    c = (colour >> 19) | ((colour >> 6) & 0x3E0) | ((colour << 7) & 0x7C00);
  else
    c = (colour >> 19) | ((colour >> 5) & 0x7E0) | ((colour << 8) & 0xF800);
  t.Row(int(sy))[sx] = uint16_t(c);
}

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

namespace {
// The layer is ready before main: the mouse counts as present from the start.
[[maybe_unused]] const bool kInitialised = (VeShSubInitialization(), true);
}  // namespace

}  // namespace ost
