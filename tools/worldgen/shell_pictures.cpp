// The shell's pictures: "Vuza1" (a backdrop), "Vuza2" (the night overlay),
// "Vuza0" (the prepared battle ground) and, through GenerateTileSheets, the
// five tile sheets. Black is transparent on all but the backdrop.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "field_art.h"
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

// "Vuza2", the night: black is transparent, and an ordered dither of dark
// blue pixels darkens the field, less around the player's place at the
// screen's centre (a lantern's glow) and most at the edges.
void WriteNight(const std::string& dir) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double d = std::hypot((x - 320) / 1.4, double(y - 250));
      const double density = std::clamp(0.30 + (d - 60) / 260.0 * 0.45, 0.30, 0.78);
      if (bayer[y % 4][x % 4] < density * 16) img.Set(x, y, Rgb(6, 10, 34));
    }
  WriteBmp(dir + "/Vuza2.BMP", img);
}

// "Vuza0", the prepared battle ground: the 9 x 9 cells of the battle grid,
// cell (X, Y) centred at ((X - Y) * 32 + 316, (X + Y) * 12 + 118), a grass
// field with a trodden cross of earth, on a plateau whose rim shows earth.
void WriteBattleGround(const std::string& dir) {
  Image img(640, 480);
  for (int sum = 2; sum <= 18; ++sum)
    for (int X = 1; X <= 9; ++X) {
      const int Y = sum - X;
      if (Y < 1 || Y > 9) continue;
      const int cx = (X - Y) * 32 + 316, cy = (X + Y) * 12 + 118;
      const bool path = X == 5 || Y == 5;
      const int seed = X * 13 + Y * 7;
      const uint32_t top = path ? Rgb(168, 136, 92) : ((X + Y) % 2 ? Rgb(84, 150, 64) : Rgb(94, 160, 70));
      art::PlainPainter p(top, 10, seed);
      p.left = Rgb(120, 86, 52);
      p.right = Rgb(92, 64, 40);
      const bool rim = X == 9 || Y == 9;
      art::DrawPrism(img, cx - 32, cy - 12, rim ? 18 : 4, p);
    }
  WriteBmp(dir + "/Vuza0.BMP", img);
}

}  // namespace

void GenerateShellPictures(const std::string& dir) {
  WriteBackdrop(dir);
  WriteNight(dir);
  WriteBattleGround(dir);
  GenerateTileSheets(dir);
}

}  // namespace worldgen
