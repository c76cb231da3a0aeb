// Object art of the tile sheets: trees, the well and the statue (sheet 3),
// fences, flowers and small things standing on a floor (sheets 1 and 2),
// furniture and door cells (sheet 5), and the interface pieces of sheet 3.
#include <algorithm>
#include <cmath>

#include "field_sheets.h"

namespace worldgen::sheets {

using namespace art;

namespace {

// Screen offset of a map offset (a toward column + 1, b toward row + 1).
int Sx(double a, double b) { return int(std::lround(32 * (a + b))); }
// One column further on is 32 pixels right and 12 up, one row further on 32 right and 12 down. The
// corner (-0.5, 0.5) of a cell so lands at (0, 12), the nearest point of its diamond, and (0.5,
// 0.5) at (32, 0), its right end.
int Sy(double a, double b) { return int(std::lround(12 * (b - a))); }

// A box standing on the floor: footprint centre at (cx, cy), extents wa
// (along columns) and wb (along rows) in cells, height h pixels.
void Box(Image& img, int cx, int cy, double wa, double wb, int h, uint32_t c) {
  // Halved because the corners lie on both sides of the centre: wa = wb = 1 covers the whole
  // diamond, 32 pixels to each side and 12 up and down.
  const double a = wa / 2, b = wb / 2;
  const uint32_t left = Shade(c, 75), right = Shade(c, 55), top = c;
  // Left face (toward column - 1): the edge a = -a from b = -b to b = +b.
  FillQuad(img, cx + Sx(-a, -b), cy + Sy(-a, -b), cx + Sx(-a, b), cy + Sy(-a, b), cx + Sx(-a, b),
           cy + Sy(-a, b) - h, cx + Sx(-a, -b), cy + Sy(-a, -b) - h, left);
  FillQuad(img, cx + Sx(-a, b), cy + Sy(-a, b), cx + Sx(a, b), cy + Sy(a, b), cx + Sx(a, b), cy + Sy(a, b) - h,
           cx + Sx(-a, b), cy + Sy(-a, b) - h, right);
  FillQuad(img, cx + Sx(-a, -b), cy + Sy(-a, -b) - h, cx + Sx(-a, b), cy + Sy(-a, b) - h, cx + Sx(a, b),
           cy + Sy(a, b) - h, cx + Sx(a, -b), cy + Sy(a, -b) - h, top);
  // The edges go on after the faces, which would otherwise cover them. The two faces turned away
  // from the viewer are left out, as the top and the near faces hide them.
  Line(img, cx + Sx(-a, b), cy + Sy(-a, b), cx + Sx(-a, b), cy + Sy(-a, b) - h, Shade(c, 110));
  Line(img, cx + Sx(-a, -b), cy + Sy(-a, -b) - h, cx + Sx(-a, b), cy + Sy(-a, b) - h, Shade(c, 120));
  Line(img, cx + Sx(-a, b), cy + Sy(-a, b) - h, cx + Sx(a, b), cy + Sy(a, b) - h, Shade(c, 120));
}

// A vertical panel (door leaf, fence board) along one map axis.
void Panel(Image& img, int cx, int cy, bool along_a, double from, double to, int h, uint32_t c) {
  // from and to count in cells from (cx, cy): -0.5 to 0.5 along the columns starts 16 pixels left
  // and 6 down and ends 16 right and 6 up. The height h goes straight up from that slanting foot.
  const int x0 = cx + (along_a ? Sx(from, 0) : Sx(0, from)), y0 = cy + (along_a ? Sy(from, 0) : Sy(0, from));
  const int x1 = cx + (along_a ? Sx(to, 0) : Sx(0, to)), y1 = cy + (along_a ? Sy(to, 0) : Sy(0, to));
  FillQuad(img, x0, y0, x1, y1, x1, y1 - h, x0, y0 - h, c);
}

// A see-through shadow: every other pixel dark, the rest left transparent.
void DitherShadow(Image& img, int cx, int cy, int rx, int ry) {
  // Within the cell's own diamond: the cells drawn after it would cut a
  // larger shadow into pieces.
  rx = std::min(rx, 26);
  // A crown of rx 92 and ry 84 asks for a shadow of 69 by 21 and gets 26 by 8. Both radii must
  // stay above zero, since the ellipse test divides by their squares.
  ry = std::min(ry, 8);
    for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if ((x + y) % 2 == 0 && double(x) * x / (rx * rx) + double(y) * y / (ry * ry) <= 1.0)
        img.Set(cx + x, cy + y, Rgb(20, 30, 20));
}

// The floor under a standing thing, drawn at the bottom of the piece.
void FloorUnder(Image& img, const TileRect& r, std::function<uint32_t(int, int)> top) {
  // Has to run before the thing itself is drawn, which then covers part of the floor. The caller
  // chooses only the surface; the two earth sides use fixed seeds and so look alike under every
  // such piece.
  FnPainter p;
  p.top = std::move(top);
  p.left = [](int u, int v) { return Shade(Rgb(120, 86, 52), 66 + Noise(u, v, 1) % 10); };
  p.right = [](int u, int v) { return Shade(Rgb(120, 86, 52), 50 + Noise(u, v, 2) % 10); };
  DrawFloor(img, r, p);
}

uint32_t GrassTop(int u, int v) { return Shade(Rgb(80, 156, 64), 86 + Noise(u, v, 3) % 22); }
uint32_t PlankTop(int u, int v) {
  // Five boards to a cell: DiamondFy = 0.05 scales to 2.75, which is row 2 with a rest of 0.75,
  // plain wood. A rest under 0.1 is the dark joint.
  const int row = int(std::floor((DiamondFy(u, v) + 0.5) * 5));
  return Shade(Rgb(178, 128, 74), (DiamondFy(u, v) + 0.5) * 5 - row < 0.1 ? 60 : 88 + Noise(u, v, 9) % 8);
}
// The divisions give neighbouring pixels one noise value, so the stone gets coarse flecks instead
// of single grains.
uint32_t StoneTop(int u, int v) { return Shade(Rgb(170, 165, 155), 86 + Noise(u / 3, v / 2, 4) % 20); }

void Tree(Image& img, int cx, int foot, int trunk_h, int rx, int ry, uint32_t leaves, int seed) {
  DitherShadow(img, cx + 2, foot - 2, rx * 3 / 4, ry / 4);
  img.FillRect(cx - 5, foot - trunk_h, 10, trunk_h, Rgb(110, 72, 40));
  img.FillRect(cx - 5, foot - trunk_h, 3, trunk_h, Rgb(140, 96, 56));
  // For tree 150 this is foot - 46 - 84 + 12 = foot - 118. The first ball, centred 16 lower with a
  // radius of 56, ends at foot - 46, just where the trunk begins; the second reaches 5 pixels
  // further down, so no gap opens between wood and leaves.
  const int top = foot - trunk_h - ry + 12;
  FillBall(img, cx - rx / 3, top + ry / 5, rx * 2 / 3, ry * 2 / 3, leaves, 14, seed);
  FillBall(img, cx + rx / 3, top + ry / 4, rx * 2 / 3, ry * 2 / 3, leaves, 14, seed + 1);
  FillBall(img, cx, top - ry / 4, rx * 2 / 3, ry * 2 / 3, leaves, 14, seed + 2);
}

}  // namespace

void DrawBigObject(Image& img, int n, const TileRect& r) {
  // The foot line keeps 10 pixels free below it for the shadow, which DitherShadow holds to 8. No
  // floor is drawn here: the maps set these pieces as a cell's object, over a floor of its own.
  const int cx = r.x + r.w / 2, foot = r.y + r.h - 10;
  switch (n) {
    case 150: Tree(img, cx, foot, 46, 92, 84, Rgb(60, 140, 56), 150); break;
    case 152: Tree(img, cx, foot, 44, 90, 80, Rgb(200, 120, 40), 152); break;
    case 151:  // a pine: stacked cones
      DitherShadow(img, cx + 2, foot - 2, 50, 14);
      img.FillRect(cx - 6, foot - 40, 12, 40, Rgb(100, 66, 36));
      for (int k = 0; k < 4; ++k) {
        // Each cone is 70 pixels high but stands only 42 above the last, so they overlap by 28,
        // and each is 14 narrower per side. For k = 3 the base is foot - 156 and the half width
        // 28. The lower cones come first so that the upper ones lie over them.
        const int base = foot - 30 - k * 42, half = 70 - k * 14;
        for (int y = 0; y < 70; ++y) {
          const int w = half * y / 70;
          for (int x = -w; x <= w; ++x)
            img.Set(cx + x, base - 70 + y, Shade(Rgb(40, 110, 60), 70 + (x < 0 ? 30 : 0) + Noise(x, y, k) % 16));
        }
      }
      break;
    case 153: Tree(img, cx, foot, 30, 62, 56, Rgb(90, 160, 60), 153); break;
    case 154: {  // the well: a stone ring under a small roof
      DitherShadow(img, cx + 4, foot, 44, 12);
      // Ellipses stacked one pixel apart from the bottom up make a round wall, as each hides all
      // but the near rim of the one below. Two rows in eight are darker, which marks the courses
      // of stone.
      for (int y = 0; y < 34; ++y) FillEllipse(img, cx, foot - 12 - y, 34, 14, Shade(Rgb(150, 146, 140), 70 + (y % 8 < 2 ? 0 : 20)));
      FillEllipse(img, cx, foot - 46, 34, 14, Rgb(170, 166, 160));
      FillEllipse(img, cx, foot - 46, 26, 10, Rgb(30, 50, 90));
      img.FillRect(cx - 30, foot - 110, 5, 64, Rgb(110, 72, 40));
      img.FillRect(cx + 25, foot - 110, 5, 64, Rgb(110, 72, 40));
      Line(img, cx - 28, foot - 96, cx + 28, foot - 96, Rgb(90, 60, 30));
      // Drawn after the posts, whose upper 6 pixels it covers: they reach foot - 110 and the eaves
      // lie at foot - 104.
      FillQuad(img, cx - 46, foot - 104, cx + 46, foot - 104, cx + 20, foot - 136, cx - 20, foot - 136, Rgb(170, 64, 48));
      Line(img, cx, foot - 96, cx, foot - 70, Rgb(200, 200, 200));
      img.FillRect(cx - 5, foot - 72, 10, 10, Rgb(130, 90, 50));
      break;
    }
    case 155:  // a statue on a plinth
      DitherShadow(img, cx + 4, foot, 40, 12);
      Box(img, cx, foot, 1.0, 1.0, 30, Rgb(180, 176, 168));
      FillEllipse(img, cx, foot - 70, 11, 24, Rgb(200, 200, 210));
      FillEllipse(img, cx, foot - 102, 9, 9, Rgb(210, 210, 220));
      Line(img, cx + 10, foot - 80, cx + 24, foot - 118, Rgb(190, 190, 200));
      Line(img, cx + 11, foot - 80, cx + 25, foot - 118, Rgb(190, 190, 200));
      break;
    case 156:  // a boulder
      DitherShadow(img, cx + 6, foot, 56, 16);
      FillBall(img, cx, foot - 34, 56, 38, Rgb(150, 144, 136), 16, 156);
      FillBall(img, cx + 26, foot - 18, 30, 20, Rgb(140, 134, 126), 16, 157);
      break;
    default: break;
  }
}

void DrawOutdoorDecor(Image& img, int n, const TileRect& r) {
  // The near corner of the diamond is 12 pixels below this centre, so 4 pixels of the piece remain
  // under it.
  const int cx = r.x + 32, cy = r.y + r.h - 16;  // the centre of the floor diamond
  if (n >= 50 && n <= 54) {  // wooden fences on grass
    FloorUnder(img, r, GrassTop);
    const uint32_t wood = Rgb(150, 104, 60);
    // Pieces 51 and 53 run along the rows, the other fences along the columns. The posts are drawn
    // first so that the rails pass in front of them.
    const bool along_a = n != 51 && n != 53;
    for (double t : {-0.45, 0.0, 0.45}) {
      const int px = cx + (along_a ? Sx(t, 0) : Sx(0, t)), py = cy + (along_a ? Sy(t, 0) : Sy(0, t));
      img.FillRect(px - 1, py - 18, 3, 18, Shade(wood, 80));
    }
    // Piece 54 has a broken upper rail that ends at 0.1. Piece 52 gets a further half rail from
    // its middle toward row - 1, where another fence can join.
    Panel(img, cx, cy - 12, along_a, -0.5, n == 54 ? 0.1 : 0.5, 3, wood);
    Panel(img, cx, cy - 5, along_a, -0.5, 0.5, 3, wood);
    if (n == 52) Panel(img, cx, cy - 12, !along_a, -0.5, 0.0, 3, wood);
    return;
  }
  if (n >= 55 && n <= 59) {  // flower beds
    FloorUnder(img, r, [](int u, int v) { return Shade(Rgb(110, 80, 50), 80 + Noise(u, v, 5) % 20); });
    static const uint32_t petals[] = {Rgb(240, 80, 80), Rgb(250, 220, 80), Rgb(220, 120, 220), Rgb(250, 250, 250),
                                      Rgb(120, 140, 250)};
    for (int k = 0; k < 14; ++k) {
      // Noise values of 6 and 94 give -0.4 and 0.4, so the stems keep clear of the cell's edges.
      // The place depends only on k and n, and a bed looks the same each time it is drawn.
      const double a = (Noise(k, n, 1) - 50) / 110.0, b = (Noise(k, n, 2) - 50) / 110.0;
      const int px = cx + Sx(a, b), py = cy + Sy(a, b);
      Line(img, px, py, px, py - 7, Rgb(50, 120, 40));
      FillEllipse(img, px, py - 9, 2, 2, petals[(n + k) % 5]);
    }
    return;
  }
  if (n >= 60 && n <= 64) {
    FloorUnder(img, r, GrassTop);
    if (n == 60) FillBall(img, cx, cy - 10, 20, 14, Rgb(60, 130, 50), 16, n);
    if (n == 61) FillBall(img, cx, cy - 6, 14, 9, Rgb(150, 144, 136), 10, n);
    if (n == 62) {  // a signpost
      img.FillRect(cx - 1, cy - 30, 3, 30, Rgb(110, 72, 40));
      FillQuad(img, cx - 14, cy - 34, cx + 14, cy - 40, cx + 14, cy - 28, cx - 14, cy - 22, Rgb(190, 150, 90));
      Line(img, cx - 10, cy - 29, cx + 10, cy - 33, Rgb(90, 60, 30));
    }
    if (n == 63) {  // a lamp post
      img.FillRect(cx - 1, cy - 40, 3, 40, Rgb(60, 60, 70));
      FillEllipse(img, cx, cy - 43, 5, 5, Rgb(255, 230, 140));
    }
    if (n == 64) {  // a stump
      for (int y = 0; y < 8; ++y) FillEllipse(img, cx, cy - y, 10, 5, Rgb(110, 72, 40));
      FillEllipse(img, cx, cy - 8, 10, 5, Rgb(200, 160, 110));
    }
    return;
  }
  if (n >= 70 && n <= 74) {
    if (n == 70) {  // reeds
      FloorUnder(img, r, GrassTop);
      for (int k = 0; k < 16; ++k) {
        // Multiplying before dividing matters in whole numbers: a noise of 50 gives 50 * 40 / 100
        // = 20, while 50 / 100 first would give 0 and put the reeds in one spot.
        const int px = cx - 20 + Noise(k, 1, 70) * 40 / 100, py = cy - 6 + Noise(k, 2, 70) * 12 / 100;
        Line(img, px, py, px + (k % 3) - 1, py - 24 - k % 9, Rgb(90, 140, 60));
      }
    } else if (n == 71) {  // a haystack
      FloorUnder(img, r, GrassTop);
      FillBall(img, cx, cy - 16, 24, 20, Rgb(220, 190, 90), 20, n);
    } else if (n == 72) {  // a barrel
      FloorUnder(img, r, StoneTop);
      for (int y = 0; y < 26; ++y) FillEllipse(img, cx, cy - y, 11, 5, Shade(Rgb(150, 100, 55), (y % 9 < 2) ? 60 : 90));
      FillEllipse(img, cx, cy - 26, 11, 5, Rgb(170, 120, 70));
    } else if (n == 73) {  // a gravestone
      FloorUnder(img, r, GrassTop);
      Box(img, cx, cy, 0.35, 0.15, 26, Rgb(160, 160, 168));
    } else {  // stacked crates
      FloorUnder(img, r, StoneTop);
      // The lower crate's top is centred at cy + 2 - 18 = cy - 16, and the second stands just
      // above that, so it must be drawn after the first.
      Box(img, cx - 4, cy + 2, 0.45, 0.45, 18, Rgb(170, 120, 60));
      Box(img, cx + 4, cy - 18, 0.4, 0.4, 16, Rgb(180, 130, 70));
    }
    return;
  }
  // 140..149: blocking things of the town.
  FloorUnder(img, r, n < 143 ? GrassTop : StoneTop);
  // Any number that none of the ranges above took ends up here; one without a case shows its bare
  // floor.
  switch (n) {
    case 140: case 141: case 142:
      FillBall(img, cx, cy - 12, 24 - (n - 140) * 3, 18 - (n - 140) * 2, Rgb(150, 144, 136), 16, n);
      break;
    case 143: case 148:
      // The right barrel stands 6 pixels lower on the screen, which is nearer to the viewer, and
      // is therefore drawn second.
      for (int k = -1; k <= 1; k += 2)
        for (int y = 0; y < 26; ++y) FillEllipse(img, cx + k * 11, cy - y + k * 3, 10, 5, Shade(Rgb(150, 100, 55), (y % 9 < 2) ? 60 : 90));
      break;
    case 144: case 149:
      Box(img, cx, cy, 0.7, 0.7, 24, Rgb(170, 120, 60));
      break;
    case 145:  // a woodpile
      // Rows of 4, 3 and 2 logs. Each row moves in by half a log, 5 pixels, and up by 9, one less
      // than a log's height, so the logs rest in the hollows below.
      for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4 - row; ++k) FillEllipse(img, cx - 15 + k * 10 + row * 5, cy - 5 - row * 9, 5, 5, Rgb(190, 150, 100));
      break;
    case 146: case 147: {  // a market stall with an awning
      Box(img, cx, cy, 0.8, 0.5, 18, Rgb(160, 110, 60));
      const uint32_t cloth = n == 146 ? Rgb(200, 60, 60) : Rgb(60, 120, 200);
      img.FillRect(cx - 24, cy - 40, 2, 26, Rgb(110, 72, 40));
      img.FillRect(cx + 22, cy - 40, 2, 26, Rgb(110, 72, 40));
      FillQuad(img, cx - 30, cy - 36, cx + 30, cy - 36, cx + 24, cy - 48, cx - 24, cy - 48, cloth);
      for (int x = -28; x <= 28; x += 8) img.FillRect(cx + x, cy - 39, 4, 3, Rgb(240, 240, 230));
      FillEllipse(img, cx - 8, cy - 22, 4, 3, Rgb(230, 60, 40));
      FillEllipse(img, cx + 6, cy - 23, 4, 3, Rgb(240, 180, 40));
      break;
    }
    default: break;
  }
}

void DrawFurniture(Image& img, int n, const TileRect& r) {
  const int cx = r.x + 32, cy = r.y + r.h - 16;
  // Drawn for every number, so furniture always stands on planks and a number without a case is an
  // empty plank floor.
  FloorUnder(img, r, PlankTop);
  const uint32_t wood = Rgb(140, 92, 50), dark = Rgb(100, 64, 36);
  if (n >= 249 && n <= 256) {  // door cells: leaves standing in the wall line
    const bool along_b = n == 249 || n == 250 || n == 253 || n == 254;  // the wall runs along rows
    const bool open = n >= 253;
    // The first leaf of a double door stands on the lower row or column. MakeTosk1 sets 249 at row
    // 15 and 250 at row 16: the knobs at 0.35 and -0.35 then meet in the middle, and the hinges at
    // -0.45 and 0.45 sit at the outer ends.
    const bool first = n == 249 || n == 251 || n == 253 || n == 255;
    const uint32_t leaf = Rgb(150, 96, 50);
    // Door posts at both ends of the cell's wall line.
    for (double t : {-0.5, 0.5}) {
      const int px = cx + (along_b ? Sx(0, t) : Sx(t, 0)), py = cy + (along_b ? Sy(0, t) : Sy(t, 0));
      img.FillRect(px - 2, py - 42, 4, 42, Rgb(90, 60, 34));
    }
    if (!open) {
      Panel(img, cx, cy, !along_b, -0.45, 0.45, 38, leaf);
      // Three strips, at -0.3, 0 and 0.3. The limit of 0.4 lies well clear of the last one, so
      // rounding in the sum cannot drop or add a strip.
      for (double t = -0.3; t < 0.4; t += 0.3) Panel(img, cx, cy - 3, !along_b, t, t + 0.02, 32, dark);
      const double knob = first ? 0.35 : -0.35;
      const int kx = cx + (along_b ? Sx(0, knob) : Sx(knob, 0)), ky = cy + (along_b ? Sy(0, knob) : Sy(knob, 0));
      FillEllipse(img, kx, ky - 18, 2, 2, Rgb(240, 210, 90));
    } else {  // swung open against the wall line's end, the doorway free
      const double hinge = first ? -0.45 : 0.45;
      const int hx = cx + (along_b ? Sx(0, hinge) : Sx(hinge, 0)), hy = cy + (along_b ? Sy(0, hinge) : Sy(hinge, 0));
      // Panel's flag means along the columns, so a closed leaf takes !along_b; passing along_b
      // here turns the leaf square to the wall.
      Panel(img, hx, hy, along_b, 0.0, 0.4, 38, Shade(leaf, 80));
    }
    Panel(img, cx, cy - 40, !along_b, -0.5, 0.5, 4, Rgb(90, 60, 34));  // lintel
    return;
  }
  switch (n) {
    case 247:  // a counter
      Box(img, cx, cy, 0.9, 0.5, 22, wood);
      break;
    case 248:  // a chest
      Box(img, cx, cy, 0.6, 0.4, 14, Rgb(150, 100, 40));
      Box(img, cx, cy - 14, 0.6, 0.4, 4, Rgb(200, 170, 60));
      break;
    case 257: case 262:  // a table, a desk
      Box(img, cx, cy - 18, 0.8, 0.6, 4, wood);
      for (double a : {-0.35, 0.35})
        for (double b : {-0.25, 0.25}) img.FillRect(cx + Sx(a, b) - 1, cy + Sy(a, b) - 18, 3, 18, dark);
      if (n == 262) FillEllipse(img, cx + 6, cy - 25, 4, 3, Rgb(240, 240, 230));
      else FillEllipse(img, cx - 4, cy - 25, 5, 3, Rgb(200, 200, 220));
      break;
    case 258:  // a bed
      Box(img, cx, cy, 0.7, 0.95, 14, wood);
      Box(img, cx, cy - 14, 0.66, 0.9, 4, Rgb(230, 230, 240));
      // Frame and mattress are 14 + 4 = 18 pixels high, hence the 18 for everything lying on them.
      // The pillow is moved toward row - 1 and the blanket the other way, which leaves a strip of
      // sheet between them.
      Box(img, cx + Sx(0, -0.3), cy + Sy(0, -0.3) - 18, 0.5, 0.22, 4, Rgb(250, 250, 250));
      Box(img, cx + Sx(0, 0.15), cy + Sy(0, 0.15) - 18, 0.66, 0.55, 3, Rgb(170, 60, 60));
      break;
    case 259:  // a bookshelf
      Box(img, cx, cy, 0.9, 0.35, 54, wood);
      for (int k = 0; k < 3; ++k)
          for (int x = -10; x < 14; x += 4)
            img.FillRect(cx + x, cy - 14 - 16 * k + x * 12 / 32 - 8, 3, 10, k % 2 ? Rgb(150, 40, 40) : Rgb(40, 80, 150));
      break;
    case 260:  // a cupboard with plates
      Box(img, cx, cy, 0.8, 0.4, 40, Rgb(160, 110, 64));
      FillEllipse(img, cx + 10, cy - 30, 4, 4, Rgb(240, 240, 250));
      break;
    case 261:  // a fireplace
      Box(img, cx, cy, 0.9, 0.45, 44, Rgb(150, 140, 130));
      FillEllipse(img, cx + 8, cy - 10, 8, 8, Rgb(40, 20, 10));
      FillEllipse(img, cx + 8, cy - 9, 5, 5, Rgb(250, 150, 40));
      FillEllipse(img, cx + 8, cy - 8, 3, 3, Rgb(255, 230, 120));
      break;
    case 263:  // barrels
      for (int k = -1; k <= 1; k += 2)
        for (int y = 0; y < 26; ++y) FillEllipse(img, cx + k * 11, cy - y + k * 3, 10, 5, Shade(Rgb(150, 100, 55), (y % 9 < 2) ? 60 : 90));
      break;
    case 264:  // a pot plant
      for (int y = 0; y < 12; ++y) FillEllipse(img, cx, cy - y, 8, 4, Rgb(180, 90, 50));
      FillBall(img, cx, cy - 26, 14, 16, Rgb(60, 140, 60), 16, n);
      break;
    case 265:  // the altar flared up (written by the story when the lamp is lit): a tall fire in a halo
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          const double d = std::hypot((x - cx) / 1.1, y - (cy - 44));
          if (d < 30 && img.Get(x, y) != 0) img.Set(x, y, Mix(img.Get(x, y), Rgb(255, 236, 150), 0.75 * (1 - d / 30)));
        }
      // The block has the same size and place as in 266, so the altar does not jump when one
      // number replaces the other. The cloth is a box slightly deeper and one pixel higher than
      // the block, and so shows over its front and top.
      Box(img, cx, cy, 0.8, 0.45, 24, Rgb(255, 250, 236));
      Box(img, cx, cy, 0.3, 0.47, 25, Rgb(250, 200, 60));
      for (int y = 0; y < 6; ++y) FillEllipse(img, cx, cy - 27 - y, 8 - y / 2, 3, Rgb(170, 110, 40));
      FillEllipse(img, cx, cy - 46, 12, 17, Rgb(250, 110, 20));
      FillEllipse(img, cx, cy - 44, 8, 13, Rgb(255, 200, 60));
      FillEllipse(img, cx, cy - 40, 4, 7, Rgb(255, 255, 230));
      break;
    case 266:  // the lit altar: a white stone block under a gold cloth, a fire bowl ablaze, two candles
      Box(img, cx, cy, 0.8, 0.45, 24, Rgb(236, 232, 220));
      Box(img, cx, cy, 0.3, 0.47, 25, Rgb(220, 170, 40));
      for (int y = 0; y < 6; ++y) FillEllipse(img, cx, cy - 27 - y, 8 - y / 2, 3, Rgb(150, 100, 40));
      // From the outer flame to the core, each smaller than the last; in the reverse order the big
      // one would hide the others.
      FillEllipse(img, cx, cy - 42, 7, 11, Rgb(240, 90, 20));
      FillEllipse(img, cx, cy - 40, 5, 8, Rgb(255, 180, 40));
      FillEllipse(img, cx, cy - 38, 2, 4, Rgb(255, 250, 200));
      img.FillRect(cx - 16, cy - 38, 3, 10, Rgb(250, 250, 230));
      img.FillRect(cx + 14, cy - 42, 3, 10, Rgb(250, 250, 230));
      FillEllipse(img, cx - 15, cy - 41, 2, 3, Rgb(255, 210, 80));
      FillEllipse(img, cx + 15, cy - 45, 2, 3, Rgb(255, 210, 80));
      break;
    default: break;
  }
}

}  // namespace worldgen::sheets
