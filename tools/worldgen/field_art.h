// Drawing helpers for the field's isometric art: colours, the 64-wide cell
// diamond and the blocks (prisms) that stand on it, and a small noise source
// for textures. Black is the sheets' transparent colour, so every colour made
// here stays off pure black.
#pragma once
#include <cstdint>

#include "worldgen.h"

namespace worldgen::art {

uint32_t Rgb(int r, int g, int b);
uint32_t Shade(uint32_t c, int percent);              // scale all channels
uint32_t Mix(uint32_t a, uint32_t b, int percent_b);  // blend toward b
int Red(uint32_t c);
int Green(uint32_t c);
int Blue(uint32_t c);
// Deterministic noise in 0..99 for a pixel position and a seed.
int Noise(int x, int y, int seed);

// The cell diamond is 64 x 24: at column i (0..63) it spans rows
// DiamondTop(i) .. DiamondBottom(i), measured from the top of the diamond.
int DiamondTop(int i);
int DiamondBottom(int i);

// How one face of a block is coloured: called with the pixel's place on the
// face (u across, v down from the face's top edge) and returns a colour.
struct FacePainter {
  virtual ~FacePainter() = default;
  virtual uint32_t Top(int u, int v) = 0;     // u 0..63, v 0..23 inside the diamond
  virtual uint32_t Left(int u, int v) = 0;    // the face toward column - 1, u 0..31
  virtual uint32_t Right(int u, int v) = 0;   // the face toward row + 1, u 0..31
};

// A block on the cell's footprint: the top diamond begins at row top_y of the
// piece whose left edge is x0, and the two faces hang `height` pixels below the
// diamond's lower edges. Outlines darken the edges so blocks read apart.
void DrawPrism(Image& img, int x0, int top_y, int height, FacePainter& paint, bool outline = true);

// Flat colours with a little noise: the common painter.
struct PlainPainter : FacePainter {
  uint32_t top, left, right;
  int grain = 6, seed = 1;
  PlainPainter(uint32_t base, int grain_ = 6, int seed_ = 1)
      : top(base), left(Shade(base, 72)), right(Shade(base, 52)), grain(grain_), seed(seed_) {}
  uint32_t Top(int u, int v) override;
  uint32_t Left(int u, int v) override;
  uint32_t Right(int u, int v) override;
};

// Primitive shapes used by the object and interface art.
void FillEllipse(Image& img, int cx, int cy, int rx, int ry, uint32_t c);
// A shaded ball: lit from the upper left, with noise for foliage.
void FillBall(Image& img, int cx, int cy, int rx, int ry, uint32_t base, int grain, int seed);
void Line(Image& img, int x0, int y0, int x1, int y1, uint32_t c);
// A parallelogram on a face: the quad with corners p0, p1, p2, p0 + (p2 - p1).
void FillQuad(Image& img, int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, uint32_t c);
// Draws `src` onto `dst` at (x, y), skipping the transparent colour.
void Blit(Image& dst, const Image& src, int x, int y, uint32_t transparent);

}  // namespace worldgen::art
