// The five tile sheets "Block1".."Block5": where each tile entry sits (the
// field cuts entry n from exactly this rectangle) and the pieces drawn there.
#pragma once
#include <functional>

#include "field_art.h"

namespace worldgen::sheets {

struct TileRect {
  int sheet, x, y, w, h;
};
// The rectangle of tile entry 0..277 on its sheet.
TileRect RectOf(int entry);

// A painter from three functions (top, left face, right face).
struct FnPainter : art::FacePainter {
  std::function<uint32_t(int, int)> top, left, right;
  uint32_t Top(int u, int v) override { return top(u, v); }
  uint32_t Left(int u, int v) override { return left(u, v); }
  uint32_t Right(int u, int v) override { return right(u, v); }
};

// Map coordinates of a point of the top diamond, each about -0.5 .. 0.5:
// fx grows toward column + 1, fy toward row + 1.
double DiamondFx(int u, int v);
double DiamondFy(int u, int v);

// A flat floor: the diamond sits at the bottom of the piece with a 4-pixel side.
void DrawFloor(Image& img, const TileRect& r, art::FacePainter& p);
// A block filling the piece from its top: diamond on top, faces below.
void DrawTall(Image& img, const TileRect& r, art::FacePainter& p);

// Surface painters (field_painters.cpp). A top function gives the colour of
// a point of the top diamond (u 0..63 across, v 0..23 down).
using TopFn = std::function<uint32_t(int, int)>;
FnPainter Ground(TopFn top, int seed);  // earth sides under any top
TopFn Grass(uint32_t base, int seed, int flowers);
TopFn Dirt(int seed, int pebbles);
TopFn Paving(uint32_t stone, int per_side, int seed);
TopFn Sand(int seed);
FnPainter Roof(uint32_t tile, bool along_x, bool ridge);
FnPainter MagicCircle();
FnPainter Water(int seed);

enum class Mat { Wood, Timber, Stone, Brick, Plaster, Hedge, Castle };
enum class Feat { None, DoorLeft, DoorRight, WindowLeft, WindowRight, WindowBoth, Picture, Shelf, Ivy };
// A wall with 106-pixel faces (the 130-high pieces), or of face height h.
FnPainter Wall(Mat m, Feat f, int seed);
FnPainter WallH(Mat m, Feat f, int h, int seed);

TopFn Planks(uint32_t wood, bool along_x, int seed);
TopFn Carpet(uint32_t field, uint32_t border, int seed);
TopFn Checker(uint32_t a, uint32_t b, int seed);
FnPainter Indoor(TopFn top);  // wooden sides

// Pieces drawn by the object art (field_objects.cpp), each into its rectangle.
void DrawBigObject(Image& img, int entry, const TileRect& r);   // 150..156
void DrawOutdoorDecor(Image& img, int entry, const TileRect& r);  // 50..64, 70..74, 140..149
void DrawFurniture(Image& img, int entry, const TileRect& r);   // 247..266
void DrawInterface(Image& block3);                               // pointer, arrows, talk strips

}  // namespace worldgen::sheets
