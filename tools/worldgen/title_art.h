// Drawing helpers for the title's and the ending's pictures: gradients,
// discs, silhouettes, a blocky Latin display font and the game's own text
// font (through the text library) for the Korean labels.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "worldgen.h"

namespace worldgen::art {

constexpr uint32_t Rgb(int r, int g, int b) {
  return uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}
// Linear blend of two colours, t from 0 to 1.
uint32_t Mix(uint32_t a, uint32_t b, double t);

// Vertical gradient over the rectangle.
void VGradient(Image& img, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
void Disc(Image& img, int cx, int cy, int r, uint32_t c);
// Soft halo: blends c into the picture, strongest at the centre.
void Glow(Image& img, int cx, int cy, int r, uint32_t c, double strength);
// Fills from the curve y = top(x) down to bottom_y for x in [x0, x1).
void FillBelow(Image& img, int x0, int x1, const std::function<int(int)>& top, int bottom_y,
               uint32_t c);
// Scattered stars from a fixed seed, above max_y.
void Stars(Image& img, int count, int max_y, uint32_t seed);
void Frame(Image& img, int x, int y, int w, int h, uint32_t c);

// The blocky display font (5 x 7 cells, capitals, digits, a few signs),
// drawn with each cell scale x scale pixels.
int BlockTextWidth(const std::string& text, int scale);
void BlockText(Image& img, int x, int y, const std::string& text, int scale, uint32_t c);
// The same with a darker outline of one cell's width around each stroke
// and a vertical colour ramp inside the letters.
void BlockTextFancy(Image& img, int x, int y, const std::string& text, int scale, uint32_t top,
                    uint32_t bottom, uint32_t outline);

// Text in the game's own bitmap fonts (code page 949 bytes): 8 x 16 Latin and
// 16 x 16 Hangul cells. Returns the width drawn.
int GameTextWidth(const std::string& cp949);
void GameText(Image& img, int x, int y, const std::string& cp949, uint32_t c, int scale = 1);

}  // namespace worldgen::art
