// The interface pieces of sheet 3: the talk window's two strips of ten
// 20 x 20 pieces, the exit arrows, the pointer, the small pointer in two
// phases, the cell highlight, the ground mark and the layer highlight.
#include <algorithm>
#include <cmath>
#include <utility>

#include "field_sheets.h"

namespace worldgen::sheets {

using namespace art;

namespace {

void Arrow(Image& img, int x0, int y0, int dx, int dy) {  // 36 x 32, pointing along (dx, dy)
  const double cx = x0 + 18, cy = y0 + 16, len = std::hypot(dx * 32.0, dy * 12.0);
  const double ux = dx * 32.0 / len, uy = dy * 12.0 / len, px = -uy, py = ux;
  auto pt = [&](double a, double b) { return std::pair<int, int>(int(cx + ux * a + px * b), int(cy + uy * a + py * b)); };
  for (int pass = 0; pass < 2; ++pass) {
    const double g = pass == 0 ? 2.0 : 0.0;
    const uint32_t c = pass == 0 ? Rgb(70, 40, 10) : Rgb(255, 220, 60);
    auto a = pt(14 + g, 0), b = pt(0, -12 - g), d = pt(0, 12 + g);
    FillQuad(img, a.first, a.second, b.first, b.second, d.first, d.second, a.first, a.second, c);
    auto s0 = pt(0.5, -5 - g), s1 = pt(0.5, 5 + g), s2 = pt(-13 - g, 5 + g), s3 = pt(-13 - g, -5 - g);
    FillQuad(img, s0.first, s0.second, s1.first, s1.second, s2.first, s2.second, s3.first, s3.second, c);
  }
}

// One 20 x 20 piece of a talk window: `kind` as the conversation cuts them.
void WindowPiece(Image& img, int x0, int y0, int kind, uint32_t fill, uint32_t rim) {
  const uint32_t dark = Shade(rim, 45);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      uint32_t c = fill;
      const bool left = kind == 1 || kind == 3 || kind == 7, right = kind == 2 || kind == 4 || kind == 8;
      const bool top = kind == 3 || kind == 4 || kind == 6, bottom = kind == 1 || kind == 2 || kind == 5;
      const int ex = left ? x : (right ? 19 - x : 99), ey = top ? y : (bottom ? 19 - y : 99);
      if ((left || right) && (top || bottom)) {  // a rounded corner
        const double d = std::hypot(19.5 - ex - 10.0, 19.5 - ey - 10.0);
        const bool outer = ex < 10 && ey < 10;
        if (outer && d > 10.5) continue;  // outside the corner: transparent
        if (outer && d > 7.0) c = d > 9.5 ? dark : rim;
        else if (ex < 4 || ey < 4) c = ex < 1 || ey < 1 ? dark : rim;
      } else {
        const int e = std::min(ex, ey);
        if (e < 1) c = dark;
        else if (e < 3) c = rim;
        else if (e < 4) c = dark;
      }
      if (kind == 9 || c == fill) c = Shade(fill, 94 + (x + y) % 3 * 3);
      img.Set(x0 + x, y0 + y, c);
    }
}

void DiamondOutline(Image& img, int x0, int y0, uint32_t c, bool dashed) {
  for (int i = 0; i < 64; ++i) {
    if (dashed && (i / 4) % 2) continue;
    const int t = DiamondTop(i) * 22 / 23, b = DiamondBottom(i) * 22 / 23;
    img.Set(x0 + i, y0 + t, c);
    img.Set(x0 + i, y0 + b, c);
    if (!dashed) {
      img.Set(x0 + i, y0 + t + 1, Shade(c, 70));
      img.Set(x0 + i, y0 + b - 1, Shade(c, 70));
    }
  }
}

}  // namespace

void DrawInterface(Image& s) {
  // Talk windows: style 2 (the lines) at y 392, style 1 (the choices) at y 412.
  for (int style = 1; style <= 2; ++style) {
    const int top = style == 1 ? 412 : 392;
    const uint32_t fill = style == 1 ? Rgb(24, 44, 70) : Rgb(40, 30, 60);
    const uint32_t rim = style == 1 ? Rgb(200, 220, 240) : Rgb(220, 190, 110);
    for (int k = 1; k <= 9; ++k) WindowPiece(s, 308 + 20 * k, top, k, fill, rim);
    // Piece 0, the tail: a small wedge pointing down from the window's edge.
    for (int y = 0; y < 14; ++y)
      for (int x = y / 2; x < 16 - y / 2; ++x)
        s.Set(308 + 2 + x, top + y, (x == y / 2 || x == 15 - y / 2) ? rim : fill);
  }
  // Exit arrows: down-left, down-right, up-right, up-left (doors at column - 1,
  // row + 1, column + 1, row - 1).
  const int dirs[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int k = 0; k < 4; ++k) Arrow(s, 164 + 36 * k, 371, dirs[k][0], dirs[k][1]);
  // The pointer: 53 x 19, an arrow whose tip is the bottom-left corner.
  for (int pass = 0; pass < 2; ++pass) {
    const uint32_t c = pass == 0 ? Rgb(40, 30, 20) : Rgb(250, 240, 200);
    const int g = pass == 0 ? 1 : 0;
    FillQuad(s, 0, 389, 15 + g, 375 - g, 24 + g, 387 + g, 0, 389, c);                       // the head
    FillQuad(s, 14 - g, 381 - g, 49 + g, 371 - g, 52, 375 + g, 17, 385 + g, c);             // the shaft
  }
  Line(s, 2, 387, 14, 377, Rgb(255, 255, 255));
  // The small pointer in two phases, its tip at the top-left corner.
  for (int phase = 0; phase < 2; ++phase) {
    const int x0 = 18 * phase, y0 = 391;
    const uint32_t c = phase ? Rgb(255, 200, 80) : Rgb(250, 250, 250);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x <= y * 2 / 3; ++x) s.Set(x0 + x, y0 + y, (x == 0 || x == y * 2 / 3 || y == 15) ? Rgb(40, 30, 20) : c);
    Line(s, x0 + 5, y0 + 9, x0 + 11, y0 + 17, Rgb(40, 30, 20));
  }
  DiamondOutline(s, 36, 391, Rgb(255, 240, 90), false);   // the cell highlight
  DiamondOutline(s, 100, 391, Rgb(120, 220, 255), true);  // the ground mark
  DiamondOutline(s, 36, 414, Rgb(250, 110, 220), false);  // the editor's layer highlight
}

}  // namespace worldgen::sheets
