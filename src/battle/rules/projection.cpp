// The projection of the grid onto the screen: a cell's screen point and the
// cell under a screen point.
#include <cstdlib>

#include "battle/rules/grid.h"
#include "platform/view.h"

namespace ost {

TPoint MakePoint(int32_t x, int32_t y) { return TPoint{x, y}; }

namespace {

int32_t CellHeight(int32_t x, int32_t y) {
  if (!TBattleMap::OnGrid(x, y)) return kNoGround;
  return BattleMap ? BattleMap->GetHeight(x, y) : 0;
}

}  // namespace

int32_t CellScreenX(int32_t x, int32_t y) { return (x - y) * 32 + 316 + BattleOriginX; }

int32_t CellScreenY(int32_t x, int32_t y) {
  return (x + y) * 12 + 118 - 7 * CellHeight(x, y) + BattleOriginY;
}

bool CellAtPoint(int32_t px, int32_t py, int32_t& x, int32_t& y) {
  // Half the diamond's width and height: one grid step across and down.
  constexpr int32_t kHalfW = 32, kHalfH = 12;
  int32_t depth = -1;
  for (int32_t gy = 1; gy <= kBattleGridSize; ++gy)
    for (int32_t gx = 1; gx <= kBattleGridSize; ++gx) {
      const int32_t dx = std::abs(px - CellScreenX(gx, gy)), dy = std::abs(py - CellScreenY(gx, gy));
      // Cells farther down the screen (greater x + y) are drawn later.
      if (dx * kHalfH + dy * kHalfW > kHalfW * kHalfH || gx + gy < depth) continue;
      depth = gx + gy;
      x = gx;
      y = gy;
    }
  return depth >= 0;
}

}  // namespace ost
