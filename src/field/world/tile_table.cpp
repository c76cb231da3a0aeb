/*
 * Gives each tile piece its surface, source rectangle and height. The table is filled during
 * static initialisation and again whenever BuildTileTable is called, and the two lookups answer 0
 * or null for numbers outside it.
 */
#include "field/world/tile_table.h"

namespace ost {

TTileDef TileTable[kTileCount];

namespace {

// A group laid out in rows of ten pieces of one size.
void Rows(int first, int last, int sheet, int w, int h, int top, int height) {
  for (int e = first; e <= last; ++e) {
    // Right and bottom lie just outside the piece. In the group from 50, with top 140 and size 64
    // by 50, piece 63 is row 1, column 3: left 192, top 190, right 256, bottom 240.
    const int row = (e - first) / 10, col = (e - first) % 10;
    TTileDef& d = TileTable[e];
    d.Surface = sheet;
    d.Height = int16_t(height);
    d.Source = plat::Rect{col * w, top + row * h, col * w + w, top + row * h + h};
  }
}

void Piece(int e, int sheet, int left, int top, int w, int h, int height) {
  TileTable[e] = TTileDef{sheet, int16_t(height), plat::Rect{left, top, left + w, top + h}};
}

}  // namespace

void BuildTileTable() {
  Rows(0, 49, 1, 64, 28, 0, 5);
  Rows(50, 69, 1, 64, 50, 140, 5);
  // Must come after Rows, which gives its whole group one height.
  for (int e = 65; e <= 69; ++e) TileTable[e].Height = 20;
  Rows(70, 79, 1, 64, 60, 240, 5);
  for (int e = 75; e <= 79; ++e) TileTable[e].Height = 30;
  Rows(80, 99, 1, 64, 70, 300, 40);
  Rows(100, 119, 2, 64, 130, 0, 5);
  Rows(120, 149, 2, 64, 60, 260, 5);
  for (int k = 0; k < 3; ++k) Piece(150 + k, 3, 200 * k, 0, 200, 220, 220);
  for (int k = 0; k < 4; ++k) Piece(153 + k, 3, 150 * k, 220, 150, 150, 150);
  Rows(157, 186, 4, 64, 130, 0, 5);
  Rows(187, 196, 4, 64, 80, 390, 5);
  Rows(197, 246, 5, 64, 28, 0, 5);
  Rows(247, 256, 5, 64, 60, 140, 5);
  Rows(257, 266, 5, 64, 80, 200, 5);
  Rows(267, 276, 5, 64, 130, 280, 5);
  Piece(277, 3, 36, 437, 64, 28, 5);
}

int16_t TileHeight(int piece) {
  return piece >= 0 && piece < kTileCount ? TileTable[piece].Height : int16_t(0);
}

const TTileDef* TileDef(int piece) {
  return piece >= 0 && piece < kTileCount ? &TileTable[piece] : nullptr;
}

namespace {
// Objects in one file are initialised in the order they are defined, so this has to stay below
// TileTable.
[[maybe_unused]] const bool kBuilt = (BuildTileTable(), true);
}  // namespace

}  // namespace ost
