// The battle grid: 9 x 9 cells with four layers (ground height, the unit on
// each cell, the move range being shown, floor marks), read from "Map.Inf";
// reachable cells, paths over the grid and the isometric projection.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/point.h"

namespace ost {

TPoint MakePoint(int32_t x, int32_t y);

constexpr int kBattleGridSize = 9;
constexpr int kBattleGridCells = kBattleGridSize * kBattleGridSize;
constexpr uint8_t kNoGround = 255;  // height of a hole (and of every cell off the grid)

// Layer numbers of GetCell / SetCell.
enum : int { kBattleLayerHeight = 1, kBattleLayerOccupancy = 2, kBattleLayerMoveRange = 3, kBattleLayerFloorMark = 4 };

// Move-range values.
enum : uint8_t { kMoveRangeNone = 0, kMoveRangeReachable = 1, kMoveRangeTarget = 2 };

class TBattleMap {
 public:
  // Clears every layer, then reads the heights from "Map.Inf" (MapInfPath,
  // the file the field writes): missing or unreadable gives a flat ground, a short file leaves
  // the missing heights 0.
  void Init();
  // The same from bytes already in memory (byte (Y-1)*9 + (X-1) per cell;
  // bytes past the 81st are ignored).
  void InitFromBytes(const uint8_t* data, size_t size);
  void Done() {}

  uint8_t GetHeight(int32_t x, int32_t y) const;  // 255 off the grid
  // Layer 1 as GetHeight; layers 2..4 the cell's byte, 0 off the grid; any
  // other layer 0.
  uint8_t GetCell(int32_t layer, int32_t x, int32_t y) const;
  // Writes layers 2..4 only; cells off the grid are ignored.
  void SetCell(int32_t layer, int32_t x, int32_t y, uint8_t value);
  // On the grid, with ground and without a unit.
  bool IsFree(int32_t x, int32_t y) const;
  void ClearRange();
  void ClearMarks();
  void ClearOccupancy();
  // Marks with 1 every cell a unit on (x, y) reaches in at most steps steps
  // over cells with ground and without units (its own cell included), then
  // marks (x + dx, y + dy) with 2 when that cell is on the grid.
  void FloodMoveRange(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t steps);

  // The layers, one byte per cell. Heights are kept row by row, the order of
  // "Map.Inf"; the other layers column by column.
  static constexpr int HeightIndex(int x, int y) { return (y - 1) * kBattleGridSize + (x - 1); }
  static constexpr int CellIndex(int x, int y) { return (x - 1) * kBattleGridSize + (y - 1); }
  static constexpr bool OnGrid(int32_t x, int32_t y) {
    return x >= 1 && x <= kBattleGridSize && y >= 1 && y <= kBattleGridSize;
  }

  uint8_t Heights[kBattleGridCells] = {};
  uint8_t Occupancy[kBattleGridCells] = {};
  uint8_t MoveRange[kBattleGridCells] = {};
  uint8_t FloorMarks[kBattleGridCells] = {};

 private:
  uint8_t* Layer(int32_t layer);
};

// The battle map (the one the battle holds from its start to its end; the
// first entry of the image table in the original layout). None outside a
// battle.
extern std::unique_ptr<TBattleMap> BattleMap;

// Paths as step digits ("4" Y-1, "6" Y+1, "2" X-1, "8" X+1); empty when there
// is none, when the target is the start, when an end lies off the grid or
// when the target has no ground. A target that holds a unit can be reached.
std::string FindPathTo(int32_t x, int32_t y, int32_t dx, int32_t dy);
// The shortest path to a cell holding a hero (units 1..5); ties go to the
// hero found first in the order Y, then X.
std::string FindPathToNearestPlayer(int32_t x, int32_t y);
// Searches run so far: a path asked for again with the same ends over the
// same grid (each frame's walk target) is not searched again.
uint64_t BattlePathSearches();
// A step digit of a path as a cell offset; false for anything else.
inline bool StepOffset(char c, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  switch (c) {
    case '2': dx = -1; return true;
    case '4': dy = -1; return true;
    case '6': dy = 1; return true;
    case '8': dx = 1; return true;
    default: return false;
  }
}

// The screen point of a cell (before the view offset): (X-Y)*32 + 316 +
// BattleOriginX, (X+Y)*12 + 118 - 7*height + BattleOriginY. Cells off the
// grid have height 255; without a battle map the ground counts as flat.
int32_t CellScreenX(int32_t x, int32_t y);
int32_t CellScreenY(int32_t x, int32_t y);
// The cell whose top, as drawn, holds the point (px, py) (same coordinates
// as CellScreenX/Y): the diamond 64 x 24 about the cell's screen point, its
// height included. Where raised cells overlap on screen the nearer one, drawn
// over the other, wins. False when the point is on no cell of the grid.
bool CellAtPoint(int32_t px, int32_t py, int32_t& x, int32_t& y);

}  // namespace ost
