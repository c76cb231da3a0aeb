// The table of tile pieces 0..277: each a rectangle cut from one of the five
// tile sheets (BlockSurfaces 1..5, the bitmaps "Block1".."Block5") with the
// vertical step of its stacked copies, one copy per level of a map cell.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace ost {

struct TTileDef {
  int32_t Surface = 0;  // tile sheet 1..5
  int16_t Height = 0;   // step in pixels between the stacked copies
  plat::Rect Source;    // the piece on its sheet
};

constexpr int kTileCount = 278;
// Floors from here up are indoor pieces (the room view).
constexpr int kFirstIndoorFloor = 197;

extern TTileDef TileTable[kTileCount];

// Fills all 278 entries (the field start calls it; the table is also built
// before main, so it is never read empty).
void BuildTileTable();

// The checked look-ups: pieces come from files and scripts as signed 16-bit
// numbers, so anything outside 0..277 is no piece (height 0, a null entry).
int16_t TileHeight(int piece);
const TTileDef* TileDef(int piece);

}  // namespace ost
