// The 16-bit software drawing layer: screen size and camera offset, the pixel
// format procedures, sprite blits, shaded boxes, lines and the text renderer's
// put-pixel procedure. Everything draws into the locked back buffer
// (Basic.LockDesc after Basic.LockBackBuffer()); a buffer that cannot be
// locked is not drawn into.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/view.h"

namespace ost {

// A pixel block as the image banks hold it: u16 width, u16 height, then
// width x height u16 pixels row by row, little-endian, in the display's pixel
// format. A sprite is reached through a pointer to the first byte of such a
// block; the block must start on an even address (the bank loaders keep each
// block in storage of 16-bit words, e.g. a TSpriteBuffer). Pixels equal to
// Basic.ColorKey are transparent. A null sprite or one with a width or height
// of 0 draws nothing.
struct TSprite {
  uint16_t Width;
  uint16_t Height;

  const uint16_t* Pixels() const { return reinterpret_cast<const uint16_t*>(this) + 2; }
  uint16_t* Pixels() { return reinterpret_cast<uint16_t*>(this) + 2; }
  // Bytes of the whole block, header included.
  static constexpr size_t ByteSize(size_t width, size_t height) { return 4 + 2 * width * height; }
};
static_assert(sizeof(TSprite) == 4, "the block header is two u16");

// Owned storage for one sprite block (for loaders, generated images, tests).
class TSpriteBuffer {
 public:
  TSpriteBuffer() : Words(2, 0) {}
  TSpriteBuffer(int width, int height, uint16_t fill = 0)
      : Words(2 + size_t(width) * size_t(height), fill) {
    Words[0] = uint16_t(width);
    Words[1] = uint16_t(height);
  }
  // Copies a block as a bank stores it (little-endian words); false, leaving
  // the buffer empty (0 x 0), when size is too small for the header or for
  // the width x height pixels it announces. Bytes after the block are ignored.
  bool Assign(const uint8_t* bytes, size_t size);

  TSprite* Sprite() { return reinterpret_cast<TSprite*>(Words.data()); }
  const TSprite* Sprite() const { return reinterpret_cast<const TSprite*>(Words.data()); }
  uint16_t& At(int x, int y) { return Words[2 + size_t(y) * Words[0] + size_t(x)]; }
  // The block as stored in a bank, for sizing checks.
  size_t ByteSize() const { return Words.size() * 2; }

  std::vector<uint16_t> Words;
};


// The pixel-format procedures: channels are 5-bit values 0..31; composing
// limits each channel above 31 to 31. Chosen by SetPixelFormat.
using TSplitPixelProc = void (*)(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b);
using TMakePixelProc = void (*)(uint8_t r, uint8_t g, uint8_t b, uint16_t& c);
extern TSplitPixelProc SplitPixel;
extern TMakePixelProc MakePixel;

void SplitPixel565(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b);
void MakePixel565(uint8_t r, uint8_t g, uint8_t b, uint16_t& c);
void SplitPixel555(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b);
void MakePixel555(uint8_t r, uint8_t g, uint8_t b, uint16_t& c);

// The same arithmetic as inline code for loops over many pixels, so that the
// format is chosen once outside the loop and the compiler can vectorise the
// body. Make* expect channels already in 0..31.
struct TFormat565 {
  static constexpr int kRedShift = 11, kGreenShift = 6;
  static uint16_t R(uint16_t c) { return uint16_t(c >> 11); }
  static uint16_t G(uint16_t c) { return uint16_t((c >> 6) & 31); }
  static uint16_t B(uint16_t c) { return uint16_t(c & 31); }
  static uint16_t Make(uint16_t r, uint16_t g, uint16_t b) {
    return uint16_t((r << 11) | (g << 6) | b);
  }
};
struct TFormat555 {
  static constexpr int kRedShift = 10, kGreenShift = 5;
  static uint16_t R(uint16_t c) { return uint16_t((c >> 10) & 31); }
  static uint16_t G(uint16_t c) { return uint16_t((c >> 5) & 31); }
  static uint16_t B(uint16_t c) { return uint16_t(c & 31); }
  static uint16_t Make(uint16_t r, uint16_t g, uint16_t b) {
    return uint16_t((r << 10) | (g << 5) | b);
  }
};
// 0 when SplitPixel/MakePixel are the RGB565 pair, 1 the RGB555 pair,
// -1 for any other procedures (then loops must call through the pointers).
int ActivePixelFormat();

void SetPixelFormat(int mode);  // 0 RGB565, 1 RGB555, anything else: no change
void ConvertColor(uint16_t& c); // RGB565 colour into the display format
// The text renderer's put-pixel procedure: Windows colour 0x00BBGGRR at world
// position (x, y); off-screen positions are ignored.
void PutPixel16(int x, int y, uint32_t colour);
// The same pixels as PutPixel16 for each set bit of a 16 x 16 block, bit c of
// rows[r] at world (x + c, y + r) in colours[r], without a call per pixel:
// the text renderer's fast path while PutPixel16 is its procedure.
void PutMask16(int x, int y, const uint16_t rows[16], const uint32_t colours[16]);
// The same pixels as PutPixel16 for each set bit of rows of bits, `words`
// 64-bit words a row: of columns [0, width), bit c of row r (bit c % 64 of
// strokes[r * words + c / 64]) at world (x + c, y + r) in colours[r], and the
// bit of outline (when given) in black where the stroke's is clear. The text
// renderer's fast path for an outlined line.
void PutBits16(int x, int y, int width, int height, int words, const uint64_t* strokes,
               const uint64_t* outline, const uint32_t colours[]);

// Sprite blits at world position (x, y). The plain routines draw a sprite
// that lies fully on screen (x >= 0, y >= 0, x + width < ScreenWidth,
// y + height < ScreenHeight) and hand any other to their clipped twin.
void PutSprite(int x, int y, const TSprite* sprite);
void PutSpriteClipped(int x, int y, const TSprite* sprite);
// Each channel: d + (s * amount) / 128, limited to 0..31.
void AddSprite(int x, int y, const TSprite* sprite, int amount);
void AddSpriteClipped(int x, int y, const TSprite* sprite, int amount);
// Each channel: s * (level + 64) / 64, limited to 0..31.
void ShadeSprite(int x, int y, const TSprite* sprite, int level);
void ShadeSpriteClipped(int x, int y, const TSprite* sprite, int level);
// Copy only where the screen position satisfies (x + 2y) mod 3 = 0.
void PutSpriteDither(int x, int y, const TSprite* sprite);
void PutSpriteDitherClipped(int x, int y, const TSprite* sprite);
// Brighten the screen under the sprite's opaque pixels: one channel by a flat
// amount, the other two by a tent peaking at the sprite's centre. Drawn only
// when the sprite lies fully on screen and amount > 0.
void GlowSpriteRed(int x, int y, const TSprite* sprite, int amount);
void GlowSpriteBlue(int x, int y, const TSprite* sprite, int amount);

// Darken a w x h box with a vertical ramp (colour is not used); style 2 keeps
// more blue, any style but 2 is style 1. Clipped to the screen.
void ShadeBox(int x, int y, int w, int h, uint32_t colour);
void ShadeBoxStyled(int x, int y, int w, int h, uint32_t colour, int style);
// Lines of an RGB565 colour (converted to the display format), x1..x2 or
// y1..y2 inclusive, world coordinates, clipped to the screen.
void HLine(int x1, int x2, int y, uint16_t colour);
void VLine(int x, int y1, int y2, uint16_t colour);

// A per-channel map for whole-picture transforms (the fades): each channel c
// becomes min((c * Mul + Add) div 16, 31).
// FadePicture(L): Mul L, Add 0; FadePictureRed(L): red as that, green and
// blue Mul 0, Add 0; FadePictureWhite(L): Mul L, Add 32 (16 - L) (that is
// c + ((32 - c) (16 - L)) div 16); TintPictureRed(L): red Mul 16, Add 0,
// green and blue Mul 16 - L, Add 15 (that is c - (c L) div 16).
struct TChannelMap {
  uint16_t MulR = 16, AddR = 0, MulG = 16, AddG = 0, MulB = 16, AddB = 0;
};
// n pixels of src through the map into dst, in the display format (the
// format chosen once per call; the loop vectorises).
void MapChannelsRow(uint16_t* dst, const uint16_t* src, int n, const TChannelMap& map);

// Start-up of the layer: MouseInit of the layer's mouse record, then
// SetPixelFormat(0). Runs once by itself before main (a static initialiser of
// the layer); calling it again is harmless.
void VeShSubInitialization();
// The sizes, the view, the battle origin and the frame rate back to their
// start values, then the start's initialisation again (the mouse present,
// the 565 procedures).
void ResetPixelLayer();

}  // namespace ost
