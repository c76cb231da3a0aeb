// The tile sheets "Block1".."Block5". Every entry of the field's tile table
// is drawn into the rectangle the table cuts, so the editor's palette and the
// maps show real pieces: floors, roofs, walls with doors and windows, water,
// ledges, trees, furniture and the interface pieces of sheet 3.
#include "field_sheets.h"

#include <cmath>
#include <string>

namespace worldgen::sheets {

using namespace art;

// Lays out the tile entries on five sheets and draws the sheets from that layout. RectOf is the
// one source of tile positions: the DrawBlock functions walk their entry ranges, ask it for each
// rectangle, pick a painter by entry number and usually pass both to DrawFloor or DrawTall, or
// else hand the rectangle to the object art. GenerateTileSheets sizes the images to hold those
// rectangles, draws them and then writes the BMP files. The sheet number in a rectangle is not
// read here, so each entry range has to stay with the image it is drawn on.
TileRect RectOf(int n) {
  struct Group {
    int first, last, sheet, w, h, top;
  };
  // Ranges are inclusive, and top is where the group above on the same sheet ends: five rows of 28
  // put entry 50 at 140.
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
      // Ten pieces make a row: entry 63 has k = 13 in the group from 50, so x = 3 * 64 = 192 and y
      // = 140 + 50 = 190.
      return {g.sheet, (k % 10) * g.w, g.top + (k / 10) * g.h, g.w, g.h};
    }
  // An entry outside 0..277 yields an empty rectangle, not an error.
  return {0, 0, 0, 0, 0};
}

// Undoes the 64 by 24 isometric projection around its centre (31.5, 11.5): half the difference of
// the scaled offsets gives fx, half their sum gives fy.
double DiamondFx(int u, int v) { return ((u - 31.5) / 32.0 - (v - 11.5) / 12.0) / 2.0; }
double DiamondFy(int u, int v) { return ((u - 31.5) / 32.0 + (v - 11.5) / 12.0) / 2.0; }

// The 28 rows are 24 of diamond plus 4 of side, so in a 60-high piece the floor starts 32 rows
// down.
void DrawFloor(Image& img, const TileRect& r, FacePainter& p) { DrawPrism(img, r.x, r.y + r.h - 28, 4, p); }
// The diamond takes 24 rows and the faces get the rest: 130 gives 106, 80 gives 56, 70 gives 46.
// Heights passed to WallH must match this.
void DrawTall(Image& img, const TileRect& r, FacePainter& p) { DrawPrism(img, r.x, r.y, r.h - 24, p); }

namespace {

// ---- The sheets -----------------------------------------------------------

void DrawBlock1(Image& s) {
  // The tests run in order and each relies on the ones before it, so moving a branch changes which
  // entries it catches.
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
      // Each colour has five variants: even ones run along x, and the last (44 and 49) is the
      // ridge.
      const int k = (n - 40) % 5;
      FnPainter p = Roof(tile, k % 2 == 0, k == 4);
      DrawPrism(s, r.x, r.y, 4, p, false);  // no rim: roof pieces join seamlessly
    } else if (n <= 64 || (n >= 70 && n <= 74)) {
      DrawOutdoorDecor(s, n, r);
    } else if (n <= 69) {  // earth ledges, 20 per level
      // Only 65..69 arrive here, since the test above has already taken 50..64.
      FnPainter p = Ground(Grass(Rgb(86, 150, 60), n, 0), n);
      DrawTall(s, r, p);
    } else if (n <= 79) {  // stone steps, 30 per level
      PlainPainter p(Rgb(176, 170, 158), 8, n);
      DrawTall(s, r, p);
    } else if (n <= 89) {  // rock cliffs with a grass top, 40 per level
      // A new FnPainter holds three empty functions, and calling an empty std::function throws, so
      // all three are set before drawing.
      FnPainter p;
      p.top = Grass(Rgb(76, 146, 60), n, 0);
      p.left = [n](int u, int v) { return Shade(Rgb(130, 124, 116), 70 + Noise(u / 3, v / 2, n) % 25); };
      p.right = [n](int u, int v) { return Shade(Rgb(130, 124, 116), 52 + Noise(u / 3, v / 2, n + 1) % 20); };
      DrawTall(s, r, p);
    } else {  // brick platforms
      FnPainter p = WallH(Mat::Brick, Feat::None, 46, n);
      // WallH supplies the brick faces; only its top is replaced.
      p.top = Paving(Rgb(170, 160, 150), 3, n);
      DrawTall(s, r, p);
    }
  }
}

void DrawBlock2(Image& s) {
  for (int n = 100; n <= 149; ++n) {
    const TileRect r = RectOf(n);
    if (n <= 119) {
      // Indexed by n - 100, so the order is the entry numbering: 104 is the wooden wall with a
      // door, 116 the stone one.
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
      // Each row of ten has one material and the column picks the feature: entry 171 has k = 14, a
      // brick wall with a right window.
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
      // The tens of k choose the kind of floor and v the variant: entry 219 has k = 22, a checker
      // floor.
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
      // The five features repeat for both materials, so 268 and 273 are the same window in plaster
      // and in wood.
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
  // Each size is the extent of the sheet's layout: on the first, two rows of 70 from 300 end at
  // 440. Another row in RectOf needs a taller image here.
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
