// The painters of the tile sheets' surfaces: grass, roads, paving, roofs,
// walls of wood, timber, stone and brick with their doors and windows,
// water and the indoor floors.
#include <cmath>

#include "field_sheets.h"

namespace worldgen::sheets {

using namespace art;

// ---- Ground ---------------------------------------------------------------

namespace {
uint32_t Earth(int u, int v, int seed) { return Shade(Rgb(120, 86, 52), 85 + Noise(u, v, seed) % 20); }
}  // namespace

FnPainter Ground(std::function<uint32_t(int, int)> top, int seed) {
  FnPainter p;
  p.top = std::move(top);
  // The seed is captured by value because the painter is called after Ground has returned. The
  // right side takes seed + 1 and a darker shade, so that the two sides do not repeat one pattern.
  p.left = [seed](int u, int v) { return Shade(Earth(u, v, seed), 78); };
  p.right = [seed](int u, int v) { return Shade(Earth(u, v, seed + 1), 58); };
  return p;
}

std::function<uint32_t(int, int)> Grass(uint32_t base, int seed, int flowers) {
  return [=](int u, int v) {
    const int n = Noise(u, v, seed);
    uint32_t c = Shade(base, 86 + n % 22);
    // Later tests win: a light blade replaces the plain shade, and a flower replaces both. With u
    // halved, a blade is two pixels wide.
    if (Noise(u / 2, v, seed + 3) < 8) c = Shade(base, 125);  // light blades
    if (flowers && Noise(u, v, seed + 5) < flowers) {
      static const uint32_t petals[] = {Rgb(250, 240, 120), Rgb(250, 160, 190), Rgb(245, 245, 245),
                                        Rgb(170, 150, 250)};
      // An index made this way needs Noise never to be negative.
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
    // Odd columns are moved by half a stone. With per_side 4, DiamondFx -0.1 and DiamondFy 0.1
    // give fx 1.6 and fy 2.4: column 1 is odd, so 2.4 becomes 2.9, which is stone 2 with ey 0.9,
    // its darkened far rim.
    const double fx = (DiamondFx(u, v) + 0.5) * per_side, fy = (DiamondFy(u, v) + 0.5) * per_side;
    const int cx = int(std::floor(fx)), cy = int(std::floor(fy + (cx % 2) * 0.5));
    const double ex = fx - std::floor(fx), ey = (fy + (cx % 2) * 0.5) - std::floor(fy + (cx % 2) * 0.5);
    if (ex < 0.09 || ey < 0.09) return Shade(stone, 55);
    // Noise is taken from the stone's own numbers, so one stone has one tone; the finer grain per
    // pixel is added at the end.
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
    // Six rows to a cell, the odd ones moved by half a tile. With a = 0.25 and b = 0, row is 4.5
    // and s is 70 + 20 = 90; col is 4, which adds 4 more, so the shade is 94.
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
    // Distances are in map coordinates, where the cell's edge is 0.5 from its centre, so both
    // rings stay inside one cell. They are tested before the cross, which therefore runs beneath
    // them.
    if (std::fabs(d - 0.32) < 0.035 || std::fabs(d - 0.18) < 0.03) return Rgb(120, 220, 250);
    if (d < 0.32 && std::fabs(std::fabs(fx) - std::fabs(fy)) < 0.025) return Rgb(90, 170, 220);
    return Shade(Rgb(150, 150, 170), 88 + Noise(u, v, 277) % 12);
  };
  p.left = [](int, int) { return Rgb(100, 100, 112); };
  p.right = [](int, int) { return Rgb(76, 76, 88); };
  return p;
}

// ---- Walls ----------------------------------------------------------------

namespace {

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
      // A slanting brace in the upper half, one pixel further right for every three down: at v =
      // 30 it is centred on u = 26. The remainder divides by h / 2, so h must be at least 2.
      if (std::abs((u - 16) - (v % (h / 2)) / 3) < 2 && v < h / 2) return Rgb(96, 62, 34);
      return Shade(base, 92 + n % 10);
    case Mat::Stone:
    case Mat::Castle: {
      // Odd courses are moved by 8, half a stone. At u = 10, v = 15 the course is 1 and u + off is
      // 18: stone 1, two pixels past its joint. The same sum serves the joint and the tone, which
      // keeps each tone inside its stone.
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
    // Heights count from the foot of the wall, as v runs downward: on a face of 106 the door
    // begins at v = 44 and reaches the floor.
    const int x0 = 8, x1 = 24, top = h - 62;
    const bool arch = m == Mat::Stone || m == Mat::Castle;
    if (u >= x0 - 2 && u <= x1 + 1 && v >= top - 3) {
      const double cx = (x0 + x1) / 2.0;
      // For stone and castle walls the head is a circle of radius 9 round the point 6 pixels below
      // top, with a wider one of 10.5 for the frame. Below that the door has its full width.
      const bool in_arch = !arch || v >= top + 6 || std::hypot((u - cx) / 9.0, (v - (top + 6)) / 9.0) <= 1.0;
      const bool in_frame = !arch || v >= top + 3 || std::hypot((u - cx) / 10.5, (v - (top + 6)) / 10.5) <= 1.0;
      // Beside the arch the wall's own colour goes back, so the corners of the door's rectangle
      // stay masonry.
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
    // The picture is 20 rows high, so 5 a row takes the mix from 0 at the top to 100 at the
    // bottom.
    return Mix(Rgb(80, 130, 90), Rgb(200, 180, 120), (v - (h - 80)) * 5);
  }
  if (f == Feat::Shelf && u >= 4 && u <= 27 && v >= h - 70 && v <= h - 20) {
    if ((v - (h - 70)) % 16 < 3) return Rgb(110, 72, 40);
    static const uint32_t books[] = {Rgb(150, 40, 40), Rgb(40, 80, 150), Rgb(60, 120, 60), Rgb(170, 140, 60)};
    return books[(u / 3) % 4];
  }
  // The limit rises with v, so ivy is thicker toward the ground: 30 at the top and 50 halfway down
  // a face of 106. Halving u and v makes leaves of two by two pixels.
  if (f == Feat::Ivy && Noise(u / 2, v / 2, 77) < 30 + v * 40 / h) return Shade(Rgb(60, 130, 50), 70 + Noise(u, v, 5) % 40);
  return c;
}

}  // namespace

FnPainter Wall(Mat m, Feat f, int seed) {
  FnPainter p;
  const uint32_t top = m == Mat::Hedge ? MatBase(m) : Shade(MatBase(m), 70);
  p.top = [=](int u, int v) {
    if (m == Mat::Hedge) return Shade(top, 80 + Noise(u, v, seed) % 40);
    return Shade(top, 90 + Noise(u, v, seed) % 12);
  };
  p.left = [=](int u, int v) {
    // The feature is painted before the shading, so a door or window darkens together with its
    // wall.
    return Shade(WithFeature(WallFace(m, u, v, 106, seed), f, true, m, u, v, 106), 84);
  };
  p.right = [=](int u, int v) {
    return Shade(WithFeature(WallFace(m, u, v, 106, seed + 1), f, false, m, u, v, 106), 64);
  };
  return p;
}

// Walls of any face height (the 60 and 80 pieces) use the same faces.
FnPainter WallH(Mat m, Feat f, int h, int seed) {
  // Wall supplies the top. Its two side functions are fixed to a height of 106 and must both be
  // replaced, or doors and windows would be placed for the wrong foot line.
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
    // Two waves in different directions add up to a value from -2 to 2. At w = 1 the shade is 93,
    // and above 1.55, where both crests meet, a light glint is set. The seed only shifts the
    // waves.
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
    // Two boards to a cell lengthwise, each row moved by 0.37 so the ends do not line up: row 0
    // has a joint at b + 0.5 = 0.5, row 1 at 0.315 and 0.815.
    const double joint = (b + 0.5) * 2 + row * 0.37;
    if (std::fabs(joint - std::round(joint)) < 0.03) return Shade(wood, 70);
    return Shade(wood, 86 + Noise(row, int((b + 0.5) * 40), seed) % 12 + Noise(u, v, seed) % 5);
  };
}

std::function<uint32_t(int, int)> Carpet(uint32_t field, uint32_t border, int seed) {
  return [=](int u, int v) {
    const double fx = DiamondFx(u, v), fy = DiamondFy(u, v);
    // The larger of the two distances gives square outlines, so the border follows the cell's
    // edges with a strip of field outside it.
    const double e = std::max(std::fabs(fx), std::fabs(fy));
    if (e > 0.40 && e < 0.46) return border;
    if (std::fabs(std::fabs(fx) - std::fabs(fy)) < 0.05 && e < 0.3) return Mix(field, border, 60);
    return Shade(field, 90 + Noise(u, v, seed) % 10);
  };
}

std::function<uint32_t(int, int)> Checker(uint32_t a, uint32_t b, int seed) {
  return [=](int u, int v) {
    // Two squares each way, an even number, so the pattern runs on unbroken into the neighbouring
    // cells.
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

}  // namespace worldgen::sheets
