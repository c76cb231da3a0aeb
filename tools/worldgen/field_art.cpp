// Drawing helpers for the field's isometric art.
#include "field_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace worldgen::art {

// Paints isometric blocks and simple shapes pixel by pixel into an Image, with colours packed as
// 0xRRGGBB. Shade and Mix build their results through Rgb, which clamps the channels and lifts
// near-black, so shaded or blended pixels never turn into the transparent black. DrawPrism walks
// the 64 columns of the cell diamond and asks a FacePainter for each pixel; PlainPainter answers
// with a base colour varied by Noise. Noise depends on nothing but its arguments, so repeated runs
// give the same art.
uint32_t Rgb(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  if (r < 8 && g < 8 && b < 8) r = g = b = 8;  // keep drawn pixels opaque on the sheets
  return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

int Red(uint32_t c) { return int((c >> 16) & 255); }
int Green(uint32_t c) { return int((c >> 8) & 255); }
int Blue(uint32_t c) { return int(c & 255); }

// Percentages above 100 brighten until a channel stops at 255; 0 gives the dark grey 8, 8, 8, not
// black.
uint32_t Shade(uint32_t c, int percent) {
  return Rgb(Red(c) * percent / 100, Green(c) * percent / 100, Blue(c) * percent / 100);
}

// At p = 0 the result is a, at 100 it is b: a channel going from 200 to 100 at p = 30 becomes 170.
uint32_t Mix(uint32_t a, uint32_t b, int p) {
  return Rgb(Red(a) + (Red(b) - Red(a)) * p / 100, Green(a) + (Green(b) - Green(a)) * p / 100,
             Blue(a) + (Blue(b) - Blue(a)) * p / 100);
}

int Noise(int x, int y, int seed) {
  // The casts come before the products so that negative positions and overflow wrap in unsigned
  // arithmetic, where signed overflow would be undefined.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) % 100);
}

static int HalfRows(int i) {
  if (i > 31) i = 63 - i;
  return (i * 12 + 6) / 32;  // 0 at the tips, 11 in the middle
}
// Column 0 spans rows 11 to 12, column 16 rows 5 to 18 and column 31 rows 0 to 23.
int DiamondTop(int i) { return 11 - HalfRows(i); }
int DiamondBottom(int i) { return 12 + HalfRows(i); }

void DrawPrism(Image& img, int x0, int top_y, int height, FacePainter& paint, bool outline) {
  for (int i = 0; i < 64; ++i) {
    const int t = DiamondTop(i), b = DiamondBottom(i);
    for (int r = t; r <= b; ++r) img.Set(x0 + i, top_y + r, paint.Top(i, r));
    for (int v = 0; v < height; ++v) {
      // The face starts one row below the diamond's last row in this column, so its top edge
      // follows the slant.
      const int y = top_y + b + 1 + v;
      img.Set(x0 + i, y, i < 32 ? paint.Left(i, v) : paint.Right(i - 32, v));
    }
    if (!outline) continue;
    // Light rim on the top's far edges, dark rim along the bottom of the faces.
    // Floors get a faint rim so that a field of them does not read as a grid.
    const int rim = height > 8 ? 30 : 10;
    img.Set(x0 + i, top_y + t, Mix(paint.Top(i, t), Rgb(255, 255, 240), rim));
    if (height > 0 && height <= 4) {
      // A floor's lowest diamond row takes the side's colour: copies stacked
      // 5 pixels apart (the levels of a cell) then show a solid side.
      img.Set(x0 + i, top_y + b, i < 32 ? paint.Left(i, 0) : paint.Right(i - 32, 0));
      img.Set(x0 + i, top_y + b + height, Shade(i < 32 ? paint.Left(i, height - 1) : paint.Right(i - 32, height - 1), 60));
    } else if (height > 0) {
      img.Set(x0 + i, top_y + b, Mix(paint.Top(i, b), Rgb(255, 255, 240), rim * 3 / 5));
      img.Set(x0 + i, top_y + b + height, Shade(i < 32 ? paint.Left(i, height - 1) : paint.Right(i - 32, height - 1), 60));
    }
  }
  // Runs after the column loop because it recolours pixels drawn there. The diamond ends at row 23
  // in column 31 and at row 12 in columns 0 and 63, hence the starts at 24 and 13.
  if (outline && height > 1) {
    for (int v = 0; v < height; ++v) {  // the front corner and the two side edges
      img.Set(x0 + 31, top_y + 24 + v, Mix(paint.Left(31, v), Rgb(255, 255, 240), 22));
      img.Set(x0, top_y + 13 + v, Shade(paint.Left(0, v), 70));
      img.Set(x0 + 63, top_y + 13 + v, Shade(paint.Right(31, v), 70));
    }
  }
}

// With grain 6 the brightness runs from 94 percent at noise 0 to 105 at noise 99. The other faces
// shift the seed so their speckles differ.
uint32_t PlainPainter::Top(int u, int v) { return Shade(top, 100 - grain + Noise(u, v, seed) * grain / 50); }
uint32_t PlainPainter::Left(int u, int v) { return Shade(left, 100 - grain + Noise(u, v, seed + 7) * grain / 50); }
uint32_t PlainPainter::Right(int u, int v) { return Shade(right, 100 - grain + Noise(u, v, seed + 9) * grain / 50); }

// The 0.01 terms keep a zero radius from dividing by zero; the shape then shrinks to a line or a
// single pixel.
void FillEllipse(Image& img, int cx, int cy, int rx, int ry, uint32_t c) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (double(x) * x / (double(rx) * rx + 0.01) + double(y) * y / (double(ry) * ry + 0.01) <= 1.0)
        img.Set(cx + x, cy + y, c);
}

void FillBall(Image& img, int cx, int cy, int rx, int ry, uint32_t base, int grain, int seed) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x) {
      const double nx = double(x) / (rx + 0.01), ny = double(y) / (ry + 0.01);
      const double d = nx * nx + ny * ny;
      if (d > 1.0) continue;
      // Light from the upper left: brighter toward (-0.5, -0.6).
      const double lit = 1.0 - 0.55 * std::hypot(nx + 0.45, ny + 0.55);
      // Before grain, brightness peaks at 115 percent near the light and falls to about 63 at the
      // far rim.
      int p = int(60 + 55 * lit) - grain + Noise(cx + x, cy + y, seed) * grain / 50;
      img.Set(cx + x, cy + y, Shade(base, p));
    }
}

void Line(Image& img, int x0, int y0, int x1, int y1, uint32_t c) {
  // Stepping along the longer axis leaves no gaps; equal end points give n = 0 and one pixel.
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int k = 0; k <= n; ++k) {
    const double t = n ? double(k) / n : 0;
    img.Set(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), c);
  }
}

// Fills each row between its outermost edge crossings, so corners must go around the outline and
// the shape must be convex. Repeating a corner gives a triangle.
void FillQuad(Image& img, int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, uint32_t c) {
  const int xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  const int top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
  for (int y = top; y <= bottom; ++y) {
    double lo = 1e9, hi = -1e9;
    for (int e = 0; e < 4; ++e) {
      const int ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 4], by = ys[(e + 1) % 4];
      if ((y < std::min(ay, by)) || (y > std::max(ay, by))) continue;
      // A level edge has no single crossing and would divide by zero below, so both its ends
      // count.
      if (ay == by) {
        lo = std::min(lo, double(std::min(ax, bx)));
        hi = std::max(hi, double(std::max(ax, bx)));
        continue;
      }
      const double x = ax + double(bx - ax) * (y - ay) / double(by - ay);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    // The 0.01 slack keeps a pixel whose crossing lands a rounding error beside a whole number.
    for (int x = int(std::ceil(lo - 0.01)); x <= int(std::floor(hi + 0.01)); ++x) img.Set(x, y, c);
  }
}

void Blit(Image& dst, const Image& src, int x, int y, uint32_t transparent) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const uint32_t c = src.Get(i, j);
      if (c != transparent) dst.Set(x + i, y + j, c);
    }
}

}  // namespace worldgen::art
