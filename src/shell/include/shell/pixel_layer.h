// The 16-bit software drawing layer: screen size and camera offset, the pixel
// format procedures, sprite blits, shaded boxes, lines and the text renderer's
// put-pixel procedure. Everything draws into the locked back buffer.
#pragma once
#include <cstdint>

namespace ost {

// A pixel block: width, height, then width x height pixels row by row.
struct TSprite {
  uint16_t Width;
  uint16_t Height;
  uint16_t Pixels[1];  // really Width * Height
};

extern int16_t ScreenWidth;
extern int16_t ScreenHeight;
extern int32_t ViewX;
extern int32_t ViewY;
extern int16_t BattleOriginX;
extern int16_t BattleOriginY;
extern double FramesPerSecond;

using TSplitPixelProc = void (*)(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b);
using TMakePixelProc = void (*)(uint8_t r, uint8_t g, uint8_t b, uint16_t& c);
extern TSplitPixelProc SplitPixel;
extern TMakePixelProc MakePixel;

void SetPixelFormat(int mode);
void ConvertColor(uint16_t& c);
void PutPixel16(int x, int y, uint32_t colour);

void PutSprite(int x, int y, const TSprite* sprite);
void PutSpriteClipped(int x, int y, const TSprite* sprite);
void AddSprite(int x, int y, const TSprite* sprite, int amount);
void AddSpriteClipped(int x, int y, const TSprite* sprite, int amount);
void ShadeSprite(int x, int y, const TSprite* sprite, int level);
void ShadeSpriteClipped(int x, int y, const TSprite* sprite, int level);
void PutSpriteDither(int x, int y, const TSprite* sprite);
void PutSpriteDitherClipped(int x, int y, const TSprite* sprite);
void GlowSpriteRed(int x, int y, const TSprite* sprite, int amount);
void GlowSpriteBlue(int x, int y, const TSprite* sprite, int amount);
void ShadeBox(int x, int y, int w, int h, uint32_t colour);
void ShadeBoxStyled(int x, int y, int w, int h, uint32_t colour, int style);
void HLine(int x1, int x2, int y, uint16_t colour);
void VLine(int x, int y1, int y2, uint16_t colour);

// Unit initialisation of the layer: MouseInit, then SetPixelFormat(0).
void VeShSubInitialization();

}  // namespace ost
