// Paths over the battle grid through the shared path search.
#include <cstring>
#include <memory>

#include "battle/rules/grid.h"
#include "battle/rules/units.h"
#include "common/search_path.h"

namespace ost {

namespace {

uint64_t g_searches = 0;

// The last search: its ends, its grid and its path. Every battle frame asks
// for the walk target's path again, mostly with nothing changed.
struct TLastSearch {
  bool Valid = false;
  int32_t X = 0, Y = 0, TX = 0, TY = 0;
  uint8_t Grid[kBattleGridCells] = {};
  std::string Path;
};

// Row order (Y outer, X inner): 1 a hole or a cell with a unit, 0 free; the
// start is free although its own unit stands there.
std::string PathOverGrid(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  if (!BattleMap || !TBattleMap::OnGrid(x, y) || !TBattleMap::OnGrid(tx, ty)) return "";
  // The search never tests its goal: a hole as the target would end the
  // path in it.
  if (BattleMap->GetHeight(tx, ty) == kNoGround) return "";
  uint8_t grid[kBattleGridCells];
  for (int cy = 1; cy <= kBattleGridSize; ++cy)
    for (int cx = 1; cx <= kBattleGridSize; ++cx)
      grid[(cy - 1) * kBattleGridSize + (cx - 1)] = BattleMap->IsFree(cx, cy) ? 0 : 1;
  grid[(y - 1) * kBattleGridSize + (x - 1)] = 0;
  static TLastSearch last;
  if (last.Valid && last.X == x && last.Y == y && last.TX == tx && last.TY == ty &&
      std::memcmp(last.Grid, grid, sizeof grid) == 0)
    return last.Path;
  // One search object for the whole game (its grids are 100 x 100, too large
  // for the stack and for building anew each time); a 9 x 9 search writes
  // and clears only its own cells.
  static const auto search = std::make_unique<TSearchPath>(0, 0, grid);
  search->SetGrid(kBattleGridSize, kBattleGridSize, grid);
  ++g_searches;
  last.Path = search->FindPathString(MakePoint(x - 1, y - 1), MakePoint(tx - 1, ty - 1));
  last.Valid = true;
  last.X = x, last.Y = y, last.TX = tx, last.TY = ty;
  std::memcpy(last.Grid, grid, sizeof grid);
  return last.Path;
}

}  // namespace

std::string FindPathTo(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  return PathOverGrid(x, y, x + dx, y + dy);
}

uint64_t BattlePathSearches() { return g_searches; }

std::string FindPathToNearestPlayer(int32_t x, int32_t y) {
  if (!BattleMap) return "";
  std::string best;
  for (int cy = 1; cy <= kBattleGridSize; ++cy)
    for (int cx = 1; cx <= kBattleGridSize; ++cx) {
      const int n = BattleMap->GetCell(kBattleLayerOccupancy, cx, cy);
      if (n < 1 || n > kMaxHeroes) continue;
      std::string path = PathOverGrid(x, y, cx, cy);
      if (!path.empty() && (best.empty() || path.size() < best.size())) best = std::move(path);
    }
  return best;
}

}  // namespace ost
