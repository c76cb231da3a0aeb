// The shell's pictures: "Vuza1" (a backdrop), "Vuza2" (an isometric ground of
// 9 x 9 cells) and the five tile sheets "Block1" to "Block5", laid out piece
// by piece as the field's tile table cuts them. Black is transparent on the
// sheets, so every drawn pixel avoids pure black.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "worldgen.h"

namespace worldgen {

namespace {

uint32_t Rgb(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  if (r == 0 && g == 0 && b == 0) b = 8;  // keep drawn pixels opaque
  return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

uint32_t Scale(uint32_t c, int percent) {
  return Rgb(int((c >> 16) & 255) * percent / 100, int((c >> 8) & 255) * percent / 100,
             int(c & 255) * percent / 100);
}

// An isometric block filling the w x h piece at (x0, y0): a top diamond as
// wide as the piece and the two side faces below it, with light edges.
void DrawBlock(Image& img, int x0, int y0, int w, int h, uint32_t base) {
  const int side = std::max(h - w / 2, std::min(5, h / 2));
  const int dh = std::max(h - side, 2);
  const double half_w = w / 2.0, half_h = (dh - 1) / 2.0;
  const uint32_t top = base, left = Scale(base, 70), right = Scale(base, 50);
  const uint32_t edge = Scale(base, 140), dark_edge = Scale(base, 35);
  for (int i = 0; i < w; ++i) {
    const double t = 1.0 - std::fabs(i + 0.5 - half_w) / half_w;  // 0 at the tips, 1 in the middle
    const int y_top = int(std::lround(half_h - half_h * t));
    const int y_low = int(std::lround(half_h + half_h * t));
    for (int y = y_top; y <= y_low; ++y) {
      // A faint inner diamond and a cross-hatch give the floor a texture.
      const bool inner = std::abs(y - y_top) == 3 || std::abs(y - y_low) == 3;
      img.Set(x0 + i, y0 + y, inner ? Scale(top, 88) : top);
    }
    for (int y = y_low + 1; y <= std::min(y_low + side, h - 1); ++y) {
      const bool brick = side > 12 && ((y - y_low) % 12 == 0);
      const uint32_t face = i < w / 2 ? left : right;
      img.Set(x0 + i, y0 + y, brick ? Scale(face, 80) : face);
    }
    img.Set(x0 + i, y0 + y_top, edge);
    img.Set(x0 + i, y0 + y_low, edge);
    img.Set(x0 + i, y0 + std::min(y_low + side, h - 1), dark_edge);
  }
  // Vertical edges: the front corner and the two outer sides.
  const int front_top = dh - 1;
  for (int y = front_top; y < h; ++y) img.Set(x0 + w / 2, y0 + y, edge);
  for (int y = int(half_h); y < std::min(int(half_h) + side + 1, h); ++y) {
    img.Set(x0, y0 + y, dark_edge);
    img.Set(x0 + w - 1, y0 + y, dark_edge);
  }
}

// A group of pieces in rows of ten (or as many as given), each a block in a
// colour that moves along the group so neighbours are told apart.
void DrawGroup(Image& img, int top, int w, int h, int rows, int columns, uint32_t base) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int shade = 75 + ((r * columns + c) * 37) % 50;
      DrawBlock(img, c * w, top + r * h, w, h, Scale(base, shade));
    }
}

void DrawBlockAt(Image& img, int left, int top, int w, int h, uint32_t base) {
  DrawBlock(img, left, top, w, h, base);
}

void WriteSheets(const std::string& dir) {
  const uint32_t grass = Rgb(70, 150, 60), stone = Rgb(150, 140, 120), wall = Rgb(170, 110, 80),
                 wood = Rgb(140, 95, 50), water = Rgb(60, 110, 190), indoor = Rgb(190, 170, 130),
                 roof = Rgb(160, 60, 50), tree = Rgb(40, 120, 50);
  Image b1(640, 440);
  DrawGroup(b1, 0, 64, 28, 5, 10, grass);
  DrawGroup(b1, 140, 64, 50, 2, 10, stone);
  DrawGroup(b1, 240, 64, 60, 1, 10, water);
  DrawGroup(b1, 300, 64, 70, 2, 10, wall);
  WriteBmp(dir + "/Block1.BMP", b1);

  Image b2(640, 440);
  DrawGroup(b2, 0, 64, 130, 2, 10, tree);
  DrawGroup(b2, 260, 64, 60, 3, 10, wood);
  WriteBmp(dir + "/Block2.BMP", b2);

  Image b3(640, 470);
  for (int i = 0; i < 3; ++i) DrawBlockAt(b3, i * 200, 0, 200, 220, Scale(roof, 80 + 10 * i));
  for (int i = 0; i < 4; ++i) DrawBlockAt(b3, i * 150, 220, 150, 150, Scale(wall, 75 + 10 * i));
  DrawBlockAt(b3, 36, 437, 64, 28, stone);
  WriteBmp(dir + "/Block3.BMP", b3);

  Image b4(640, 470);
  DrawGroup(b4, 0, 64, 130, 3, 10, Rgb(120, 120, 170));
  DrawGroup(b4, 390, 64, 80, 1, 10, wood);
  WriteBmp(dir + "/Block4.BMP", b4);

  Image b5(640, 410);
  DrawGroup(b5, 0, 64, 28, 5, 10, indoor);
  DrawGroup(b5, 140, 64, 60, 1, 10, Scale(indoor, 80));
  DrawGroup(b5, 200, 64, 80, 1, 10, Rgb(150, 90, 140));
  DrawGroup(b5, 280, 64, 130, 1, 10, Rgb(110, 100, 150));
  WriteBmp(dir + "/Block5.BMP", b5);
}

// "Vuza1": sky over a paved court of bevelled square stones in a frame.
void WriteBackdrop(const std::string& dir) {
  Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (y < 200) {
        img.Set(x, y, Rgb(40 + y / 4, 70 + y / 3, 150 + y / 4));
        continue;
      }
      const int tx = x % 40, ty = (y - 200) % 40;
      const int stone = ((x / 40) * 7 + ((y - 200) / 40) * 3) % 5;
      uint32_t c = Rgb(120 + stone * 10, 110 + stone * 8, 95 + stone * 6);
      if (tx < 2 || ty < 2) c = Scale(c, 135);        // lit upper and left bevel
      if (tx >= 38 || ty >= 38) c = Scale(c, 55);     // shaded lower and right bevel
      img.Set(x, y, c);
    }
  // Distant hills on the horizon.
  for (int x = 0; x < 640; ++x) {
    const int h = int(30 + 20 * std::sin(x / 60.0) + 10 * std::sin(x / 23.0));
    for (int y = 200 - h; y < 200; ++y) img.Set(x, y, Rgb(50, 100 + (200 - y), 60));
  }
  for (int i = 0; i < 6; ++i) {  // frame
    const uint32_t c = Rgb(200 - i * 20, 170 - i * 20, 90 - i * 10);
    for (int x = i; x < 640 - i; ++x) {
      img.Set(x, i, c);
      img.Set(x, 479 - i, c);
    }
    for (int y = i; y < 480 - i; ++y) {
      img.Set(i, y, c);
      img.Set(639 - i, y, c);
    }
  }
  WriteBmp(dir + "/Vuza1.BMP", img);
}

// "Vuza2": a 9 x 9 isometric ground of cells 64 x 32 on black (transparent).
void WriteGround(const std::string& dir) {
  Image img(640, 480);
  const int cx = 320, cy = 96;
  for (int gy = 0; gy < 9; ++gy)
    for (int gx = 0; gx < 9; ++gx) {
      const int x = cx + (gx - gy) * 32 - 32;
      const int y = cy + (gx + gy) * 16;
      const uint32_t base = ((gx + gy) % 2) ? Rgb(90, 150, 70) : Rgb(110, 165, 80);
      DrawBlock(img, x, y, 64, 37, base);
    }
  WriteBmp(dir + "/Vuza2.BMP", img);
}

}  // namespace

void GenerateShellPictures(const std::string& dir) {
  WriteBackdrop(dir);
  WriteGround(dir);
  WriteSheets(dir);
}

}  // namespace worldgen
