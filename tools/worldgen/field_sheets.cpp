// The tile sheets "Block1".."Block5". Every entry of the field's tile table
// is drawn into the rectangle the table cuts, so the editor's palette and the
// maps show real pieces: floors, roofs, walls with doors and windows, water,
// ledges, trees, furniture and the interface pieces of sheet 3.
#include "field_sheets.h"

#include <cmath>
#include <string>

namespace worldgen::sheets {

using namespace art;

TileRect RectOf(int n) {
  struct Group {
    int first, last, sheet, w, h, top;
  };
  static const Group groups[] = {
      {0, 49, 1, 64, 28, 0},     {50, 69, 1, 64, 50, 140},  {70, 79, 1, 64, 60, 240},
      {80, 99, 1, 64, 70, 300},  {100, 119, 2, 64, 130, 0}, {120, 149, 2, 64, 60, 260},
      {157, 186, 4, 64, 130, 0}, {187, 196, 4, 64, 80, 390}, {197, 246, 5, 64, 28, 0},
      {247, 256, 5, 64, 60, 140}, {257, 266, 5, 64, 80, 200}, {267, 276, 5, 64, 130, 280},
  };
  if (n >= 150 && n <= 152) return {3, (n - 150) * 200, 0, 200, 220};
  if (n >= 153 && n <= 156) return {3, (n - 153) * 150, 220, 150, 150};
  if (n == 277) return {3, 36, 437, 64, 28};
  for (const Group& g : groups)
    if (n >= g.first && n <= g.last) {
      const int k = n - g.first;
      return {g.sheet, (k % 10) * g.w, g.top + (k / 10) * g.h, g.w, g.h};
    }
  return {0, 0, 0, 0, 0};
}

double DiamondFx(int u, int v) { return ((u - 31.5) / 32.0 - (v - 11.5) / 12.0) / 2.0; }
double DiamondFy(int u, int v) { return ((u - 31.5) / 32.0 + (v - 11.5) / 12.0) / 2.0; }

void DrawFloor(Image& img, const TileRect& r, FacePainter& p) { DrawPrism(img, r.x, r.y + r.h - 28, 4, p); }
void DrawTall(Image& img, const TileRect& r, FacePainter& p) { DrawPrism(img, r.x, r.y, r.h - 24, p); }

namespace {

// ---- Ground ---------------------------------------------------------------

uint32_t Earth(int u, int v, int seed) { return Shade(Rgb(120, 86, 52), 85 + Noise(u, v, seed) % 20); }

FnPainter Ground(std::function<uint32_t(int, int)> top, int seed) {
  FnPainter p;
  p.top = std::move(top);
  p.left = [seed](int u, int v) { return Shade(Earth(u, v, seed), 78); };
  p.right = [seed](int u, int v) { return Shade(Earth(u, v, seed + 1), 58); };
  return p;
}

std::function<uint32_t(int, int)> Grass(uint32_t base, int seed, int flowers) {
  return [=](int u, int v) {
    const int n = Noise(u, v, seed);
    uint32_t c = Shade(base, 86 + n % 22);
    if (Noise(u / 2, v, seed + 3) < 8) c = Shade(base, 125);  // light blades
    if (flowers && Noise(u, v, seed + 5) < flowers) {
      static const uint32_t petals[] = {Rgb(250, 240, 120), Rgb(250, 160, 190), Rgb(245, 245, 245),
                                        Rgb(170, 150, 250)};
      c = petals[Noise(u, v, seed + 6) % 4];
    }
    return c;
  };
}

std::function<uint32_t(int, int)> Dirt(int seed, int pebbles) {
  return [=](int u, int v) {
    uint32_t c = Shade(Rgb(170, 135, 90), 88 + Noise(u, v, seed) % 18);
    if (Noise(u, v, seed + 2) < pebbles) c = Rgb(190, 180, 165);
    return c;
  };
}

// Stones laid in a grid of map coordinates, with mortar between them.
std::function<uint32_t(int, int)> Paving(uint32_t stone, int per_side, int seed) {
  return [=](int u, int v) {
    const double fx = (DiamondFx(u, v) + 0.5) * per_side, fy = (DiamondFy(u, v) + 0.5) * per_side;
    const int cx = int(std::floor(fx)), cy = int(std::floor(fy + (cx % 2) * 0.5));
    const double ex = fx - std::floor(fx), ey = (fy + (cx % 2) * 0.5) - std::floor(fy + (cx % 2) * 0.5);
    if (ex < 0.09 || ey < 0.09) return Shade(stone, 55);
    uint32_t c = Shade(stone, 80 + Noise(cx, cy, seed) % 30);
    if (ex > 0.85 || ey > 0.85) c = Shade(c, 85);
    return Shade(c, 96 + Noise(u, v, seed) % 8);
  };
}

std::function<uint32_t(int, int)> Sand(int seed) {
  return [=](int u, int v) { return Shade(Rgb(225, 205, 150), 90 + Noise(u, v, seed) % 14); };
}

// Roof tiles in rows along one map axis, drawn as objects on top of walls.
FnPainter Roof(uint32_t tile, bool along_x, bool ridge) {
  FnPainter p;
  p.top = [=](int u, int v) {
    const double a = along_x ? DiamondFy(u, v) : DiamondFx(u, v);
    const double b = along_x ? DiamondFx(u, v) : DiamondFy(u, v);
    const double row = (a + 0.5) * 6.0;
    const double in_row = row - std::floor(row);
    const int col = int(std::floor((b + 0.5) * 8 + (int(std::floor(row)) % 2) * 0.5));
    int s = 70 + int(in_row * 40);
    if (in_row < 0.12) s = 55;
    if (ridge && std::fabs(a) < 0.08) return Shade(tile, 130);
    return Shade(tile, s + (col % 3) * 4);
  };
  p.left = [=](int, int) { return Shade(tile, 55); };
  p.right = [=](int, int) { return Shade(tile, 42); };
  return p;
}

// A stone floor with a glowing circle: the sign of a special place.
FnPainter MagicCircle() {
  FnPainter p;
  p.top = [](int u, int v) {
    const double fx = DiamondFx(u, v), fy = DiamondFy(u, v), d = std::hypot(fx, fy);
    if (std::fabs(d - 0.32) < 0.035 || std::fabs(d - 0.18) < 0.03) return Rgb(120, 220, 250);
    if (d < 0.32 && std::fabs(std::fabs(fx) - std::fabs(fy)) < 0.025) return Rgb(90, 170, 220);
    return Shade(Rgb(150, 150, 170), 88 + Noise(u, v, 277) % 12);
  };
  p.left = [](int, int) { return Rgb(100, 100, 112); };
  p.right = [](int, int) { return Rgb(76, 76, 88); };
  return p;
}

// ---- Walls ----------------------------------------------------------------

enum class Mat { Wood, Timber, Stone, Brick, Plaster, Hedge, Castle };
enum class Feat { None, DoorLeft, DoorRight, WindowLeft, WindowRight, WindowBoth, Picture, Shelf, Ivy };

uint32_t MatBase(Mat m) {
  switch (m) {
    case Mat::Wood: return Rgb(150, 100, 58);
    case Mat::Timber: return Rgb(228, 214, 182);
    case Mat::Stone: return Rgb(160, 156, 146);
    case Mat::Brick: return Rgb(168, 82, 62);
    case Mat::Plaster: return Rgb(214, 196, 160);
    case Mat::Hedge: return Rgb(50, 122, 48);
    case Mat::Castle: return Rgb(128, 130, 140);
  }
  return Rgb(128, 128, 128);
}

// The colour of a wall face at (u, v); h is the face's height.
uint32_t WallFace(Mat m, int u, int v, int h, int seed) {
  const uint32_t base = MatBase(m);
  const int n = Noise(u, v, seed);
  switch (m) {
    case Mat::Wood:
      if (v % 9 == 0) return Shade(base, 62);
      if (u % 16 == 15 && (v / 9) % 2 == 0) return Shade(base, 70);
      return Shade(base, 88 + n % 14);
    case Mat::Timber:
      if (u < 3 || u > 28 || v < 4 || v > h - 5 || (v > h / 2 - 2 && v < h / 2 + 2)) return Rgb(96, 62, 34);
      if (std::abs((u - 16) - (v % (h / 2)) / 3) < 2 && v < h / 2) return Rgb(96, 62, 34);
      return Shade(base, 92 + n % 10);
    case Mat::Stone:
    case Mat::Castle: {
      const int row = v / 11, off = (row % 2) * 8;
      if (v % 11 == 0 || (u + off) % 16 == 0) return Shade(base, 58);
      return Shade(base, 80 + Noise((u + off) / 16, row, seed) % 25 + n % 6);
    }
    case Mat::Brick: {
      const int row = v / 6, off = (row % 2) * 6;
      if (v % 6 == 0 || (u + off) % 12 == 0) return Rgb(200, 190, 170);
      return Shade(base, 84 + Noise((u + off) / 12, row, seed) % 22);
    }
    case Mat::Plaster:
      if (v > h - 8) return Rgb(120, 84, 50);  // skirting board
      return Shade(base, 94 + n % 8);
    case Mat::Hedge:
      return Shade(base, 70 + n % 40);
  }
  return base;
}

// Features (doors, windows) painted over a face.
uint32_t WithFeature(uint32_t c, Feat f, bool left_face, Mat m, int u, int v, int h) {
  const bool door = (f == Feat::DoorLeft && left_face) || (f == Feat::DoorRight && !left_face);
  const bool window = (f == Feat::WindowLeft && left_face) || (f == Feat::WindowRight && !left_face) ||
                      f == Feat::WindowBoth;
  if (door) {
    const int x0 = 8, x1 = 24, top = h - 62;
    const bool arch = m == Mat::Stone || m == Mat::Castle;
    if (u >= x0 - 2 && u <= x1 + 1 && v >= top - 3) {
      const double cx = (x0 + x1) / 2.0;
      const bool in_arch = !arch || v >= top + 6 || std::hypot((u - cx) / 9.0, (v - (top + 6)) / 9.0) <= 1.0;
      const bool in_frame = !arch || v >= top + 3 || std::hypot((u - cx) / 10.5, (v - (top + 6)) / 10.5) <= 1.0;
      if (!in_frame) return c;
      if (u < x0 || u > x1 - 1 || v < top || !in_arch) return Rgb(70, 44, 24);  // frame
      if (u == x1 - 5 && v > h - 34 && v < h - 30) return Rgb(240, 210, 90);  // handle
      if ((u - x0) % 5 == 0) return Rgb(92, 56, 28);
      return Rgb(128, 78, 40);
    }
  }
  if (window) {
    const int x0 = 9, x1 = 23, top = h - 84, bottom = h - 60;
    if (u >= x0 - 1 && u <= x1 && v >= top - 1 && v <= bottom + 1) {
      if (u == x0 - 1 || u == x1 || v == top - 1 || v >= bottom) return Rgb(236, 230, 210);  // sill, frame
      if (u == (x0 + x1) / 2 || v == (top + bottom) / 2) return Rgb(90, 60, 36);
      return Mix(Rgb(110, 160, 200), Rgb(230, 240, 255), (v - top) < 5 ? 40 : 0);
    }
  }
  if (f == Feat::Picture && u >= 8 && u <= 23 && v >= h - 80 && v <= h - 60) {
    if (u == 8 || u == 23 || v == h - 80 || v == h - 60) return Rgb(200, 160, 60);
    return Mix(Rgb(80, 130, 90), Rgb(200, 180, 120), (v - (h - 80)) * 5);
  }
  if (f == Feat::Shelf && u >= 4 && u <= 27 && v >= h - 70 && v <= h - 20) {
    if ((v - (h - 70)) % 16 < 3) return Rgb(110, 72, 40);
    static const uint32_t books[] = {Rgb(150, 40, 40), Rgb(40, 80, 150), Rgb(60, 120, 60), Rgb(170, 140, 60)};
    return books[(u / 3) % 4];
  }
  if (f == Feat::Ivy && Noise(u / 2, v / 2, 77) < 30 + v * 40 / h) return Shade(Rgb(60, 130, 50), 70 + Noise(u, v, 5) % 40);
  return c;
}

FnPainter Wall(Mat m, Feat f, int seed) {
  FnPainter p;
  const uint32_t top = m == Mat::Hedge ? MatBase(m) : Shade(MatBase(m), 70);
  p.top = [=](int u, int v) {
    if (m == Mat::Hedge) return Shade(top, 80 + Noise(u, v, seed) % 40);
    return Shade(top, 90 + Noise(u, v, seed) % 12);
  };
  p.left = [=](int u, int v) {
    return Shade(WithFeature(WallFace(m, u, v, 106, seed), f, true, m, u, v, 106), 84);
  };
  p.right = [=](int u, int v) {
    return Shade(WithFeature(WallFace(m, u, v, 106, seed + 1), f, false, m, u, v, 106), 64);
  };
  return p;
}

// Walls of any face height (the 60 and 80 pieces) use the same faces.
FnPainter WallH(Mat m, Feat f, int h, int seed) {
  FnPainter p = Wall(m, f, seed);
  p.left = [=](int u, int v) { return Shade(WithFeature(WallFace(m, u, v, h, seed), f, true, m, u, v, h), 84); };
  p.right = [=](int u, int v) {
    return Shade(WithFeature(WallFace(m, u, v, h, seed + 1), f, false, m, u, v, h), 64);
  };
  return p;
}

FnPainter Water(int seed) {
  FnPainter p;
  p.top = [=](int u, int v) {
    const double w = std::sin(u * 0.35 + v * 0.9 + seed) + std::sin(u * 0.13 - v * 0.5 + seed * 2);
    uint32_t c = Shade(Rgb(60, 110, 190), 85 + int(w * 8));
    if (w > 1.55) c = Rgb(190, 220, 250);
    return c;
  };
  p.left = [](int, int) { return Rgb(40, 70, 130); };
  p.right = [](int, int) { return Rgb(30, 55, 110); };
  return p;
}

// ---- Indoor floors ---------------------------------------------------------

std::function<uint32_t(int, int)> Planks(uint32_t wood, bool along_x, int seed) {
  return [=](int u, int v) {
    const double a = along_x ? DiamondFy(u, v) : DiamondFx(u, v);
    const double b = along_x ? DiamondFx(u, v) : DiamondFy(u, v);
    const int row = int(std::floor((a + 0.5) * 5));
    const double in = (a + 0.5) * 5 - row;
    if (in < 0.1) return Shade(wood, 60);
    const double joint = (b + 0.5) * 2 + row * 0.37;
    if (std::fabs(joint - std::round(joint)) < 0.03) return Shade(wood, 70);
    return Shade(wood, 86 + Noise(row, int((b + 0.5) * 40), seed) % 12 + Noise(u, v, seed) % 5);
  };
}

std::function<uint32_t(int, int)> Carpet(uint32_t field, uint32_t border, int seed) {
  return [=](int u, int v) {
    const double fx = DiamondFx(u, v), fy = DiamondFy(u, v);
    const double e = std::max(std::fabs(fx), std::fabs(fy));
    if (e > 0.40 && e < 0.46) return border;
    if (std::fabs(std::fabs(fx) - std::fabs(fy)) < 0.05 && e < 0.3) return Mix(field, border, 60);
    return Shade(field, 90 + Noise(u, v, seed) % 10);
  };
}

std::function<uint32_t(int, int)> Checker(uint32_t a, uint32_t b, int seed) {
  return [=](int u, int v) {
    const int cx = int(std::floor((DiamondFx(u, v) + 0.5) * 2)), cy = int(std::floor((DiamondFy(u, v) + 0.5) * 2));
    return Shade((cx + cy) % 2 ? a : b, 92 + Noise(u, v, seed) % 10);
  };
}

FnPainter Indoor(std::function<uint32_t(int, int)> top) {
  FnPainter p;
  p.top = std::move(top);
  p.left = [](int u, int v) { return Shade(Rgb(120, 90, 60), 70 + Noise(u, v, 3) % 8); };
  p.right = [](int u, int v) { return Shade(Rgb(120, 90, 60), 52 + Noise(u, v, 4) % 8); };
  return p;
}

// ---- The sheets -----------------------------------------------------------

void DrawBlock1(Image& s) {
  for (int n = 0; n <= 99; ++n) {
    const TileRect r = RectOf(n);
    if (n == 0) {
      FnPainter p = Ground([](int u, int v) { return Shade(Rgb(96, 84, 70), 88 + Noise(u, v, 1) % 16); }, 1);
      DrawFloor(s, r, p);
    } else if (n <= 9) {  // grass; 6 and 7 with flowers, 8 and 9 darker
      const uint32_t g = n >= 8 ? Rgb(58, 126, 52) : Rgb(80, 156, 64);
      FnPainter p = Ground(Grass(g, n, (n == 6 || n == 7) ? 4 : 0), n);
      DrawFloor(s, r, p);
    } else if (n <= 19) {  // dirt road
      FnPainter p = Ground(Dirt(n, n >= 15 ? 5 : 1), n);
      DrawFloor(s, r, p);
    } else if (n <= 29) {  // cobbles of the square
      FnPainter p = Ground(Paving(n < 25 ? Rgb(170, 165, 155) : Rgb(180, 150, 120), n < 25 ? 4 : 3, n), n);
      DrawFloor(s, r, p);
    } else if (n <= 34) {
      FnPainter p = Ground(Sand(n), n);
      DrawFloor(s, r, p);
    } else if (n == 39) {  // the magic circle, an outdoor floor
      FnPainter p = MagicCircle();
      DrawFloor(s, r, p);
    } else if (n <= 38) {  // large stone slabs
      FnPainter p = Ground(Paving(Rgb(200, 196, 186), 2, n), n);
      DrawFloor(s, r, p);
    } else if (n <= 49) {  // roof tiles (objects on top of walls): red 40..44, slate 45..49
      const uint32_t tile = n < 45 ? Rgb(176, 64, 48) : Rgb(80, 96, 130);
      const int k = (n - 40) % 5;
      FnPainter p = Roof(tile, k % 2 == 0, k == 4);
      DrawPrism(s, r.x, r.y, 4, p, false);  // no rim: roof pieces join seamlessly
    } else if (n <= 64 || (n >= 70 && n <= 74)) {
      DrawOutdoorDecor(s, n, r);
    } else if (n <= 69) {  // earth ledges, 20 per level
      FnPainter p = Ground(Grass(Rgb(86, 150, 60), n, 0), n);
      DrawTall(s, r, p);
    } else if (n <= 79) {  // stone steps, 30 per level
      PlainPainter p(Rgb(176, 170, 158), 8, n);
      DrawTall(s, r, p);
    } else if (n <= 89) {  // rock cliffs with a grass top, 40 per level
      FnPainter p;
      p.top = Grass(Rgb(76, 146, 60), n, 0);
      p.left = [n](int u, int v) { return Shade(Rgb(130, 124, 116), 70 + Noise(u / 3, v / 2, n) % 25); };
      p.right = [n](int u, int v) { return Shade(Rgb(130, 124, 116), 52 + Noise(u / 3, v / 2, n + 1) % 20); };
      DrawTall(s, r, p);
    } else {  // brick platforms
      FnPainter p = WallH(Mat::Brick, Feat::None, 46, n);
      p.top = Paving(Rgb(170, 160, 150), 3, n);
      DrawTall(s, r, p);
    }
  }
}

void DrawBlock2(Image& s) {
  for (int n = 100; n <= 149; ++n) {
    const TileRect r = RectOf(n);
    if (n <= 119) {
      static const struct {
        Mat m;
        Feat f;
      } walls[20] = {
          {Mat::Wood, Feat::None},        {Mat::Wood, Feat::WindowRight},   {Mat::Wood, Feat::WindowLeft},
          {Mat::Wood, Feat::None},        {Mat::Wood, Feat::DoorRight},     {Mat::Timber, Feat::None},
          {Mat::Timber, Feat::WindowRight}, {Mat::Timber, Feat::WindowLeft}, {Mat::Timber, Feat::WindowBoth},
          {Mat::Timber, Feat::None},      {Mat::Stone, Feat::None},         {Mat::Stone, Feat::WindowRight},
          {Mat::Stone, Feat::WindowLeft}, {Mat::Stone, Feat::None},         {Mat::Stone, Feat::Ivy},
          {Mat::Brick, Feat::None},       {Mat::Stone, Feat::DoorLeft},     {Mat::Hedge, Feat::None},
          {Mat::Brick, Feat::WindowRight}, {Mat::Brick, Feat::WindowLeft},
      };
      FnPainter p = Wall(walls[n - 100].m, walls[n - 100].f, n);
      DrawTall(s, r, p);
    } else if (n <= 124) {  // water: a low surface that no one walks on
      FnPainter p = Water(n);
      DrawFloor(s, r, p);
    } else if (n <= 129) {  // low stone walls
      FnPainter p = WallH(Mat::Stone, Feat::None, 36, n);
      DrawTall(s, r, p);
    } else if (n <= 139) {  // hedges 130..134, low brick walls 135..139
      FnPainter p = WallH(n <= 134 ? Mat::Hedge : Mat::Brick, Feat::None, 36, n);
      DrawTall(s, r, p);
    } else {
      DrawOutdoorDecor(s, n, r);
    }
  }
}

void DrawBlock4(Image& s) {
  for (int n = 157; n <= 196; ++n) {
    const TileRect r = RectOf(n);
    if (n <= 186) {
      const int k = n - 157;
      Mat m = k < 10 ? Mat::Castle : (k < 20 ? Mat::Brick : Mat::Plaster);
      Feat f = Feat::None;
      if (n == 160) f = Feat::DoorRight;
      else if (k % 10 == 4) f = Feat::WindowRight;
      else if (k % 10 == 5) f = Feat::WindowLeft;
      else if (k % 10 == 7) f = Feat::Ivy;
      FnPainter p = Wall(m, f, n);
      DrawTall(s, r, p);
    } else {  // pillars and low walls, 56 pixels high
      FnPainter p = WallH(n < 192 ? Mat::Castle : Mat::Brick, Feat::None, 56, n);
      DrawTall(s, r, p);
    }
  }
}

void DrawBlock5(Image& s) {
  for (int n = 197; n <= 276; ++n) {
    const TileRect r = RectOf(n);
    if (n <= 246) {
      const int k = n - 197, v = k % 10;
      std::function<uint32_t(int, int)> top;
      if (k < 10) top = Planks(Rgb(178, 128, 74), v % 2 == 0, n);
      else if (k < 20) top = Carpet(Shade(Rgb(160, 40, 44), 90 + v * 2), Rgb(220, 180, 80), n);
      else if (k < 30) top = Checker(Rgb(220, 216, 204), Rgb(120, 110, 104), n);
      else if (k < 40) top = Carpet(Shade(Rgb(44, 70, 150), 90 + v * 2), Rgb(210, 210, 230), n);
      else top = Planks(Rgb(214, 190, 130), v % 2 == 0, n);
      FnPainter p = Indoor(top);
      DrawFloor(s, r, p);
    } else if (n <= 266) {
      DrawFurniture(s, n, r);
    } else {  // indoor walls
      static const Feat feats[10] = {Feat::None, Feat::WindowBoth, Feat::Picture, Feat::Shelf, Feat::None,
                                     Feat::None, Feat::WindowBoth, Feat::Picture, Feat::Shelf, Feat::None};
      FnPainter p = Wall(n < 272 ? Mat::Plaster : Mat::Wood, feats[n - 267], n);
      DrawTall(s, r, p);
    }
  }
}

}  // namespace

}  // namespace worldgen::sheets

namespace worldgen {

void GenerateTileSheets(const std::string& dir) {
  using namespace sheets;
  Image b1(640, 440), b2(640, 440), b3(600, 465), b4(640, 470), b5(640, 410);
  DrawBlock1(b1);
  DrawBlock2(b2);
  for (int n = 150; n <= 156; ++n) DrawBigObject(b3, n, RectOf(n));
  {
    FnPainter p = MagicCircle();  // entry 277, the indoor twin of entry 39
    DrawFloor(b3, RectOf(277), p);
  }
  DrawInterface(b3);
  DrawBlock4(b4);
  DrawBlock5(b5);
  WriteBmp(dir + "/Block1.BMP", b1);
  WriteBmp(dir + "/Block2.BMP", b2);
  WriteBmp(dir + "/Block3.BMP", b3);
  WriteBmp(dir + "/Block4.BMP", b4);
  WriteBmp(dir + "/Block5.BMP", b5);
}

}  // namespace worldgen
