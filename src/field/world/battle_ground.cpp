// The battle ground the field prepares: the height classes of "Map.Inf" (the
// picture of its cells is the renderer's, draw/battle_ground_picture.cpp).
#include "common/battle_setup.h"
#include "field/world/map.h"
#include "field/world/tile_table.h"

namespace ost {

namespace {

constexpr int kGroundRadius = 4;  // the grid is the cells within 4 of the centre

}  // namespace

TBattleHeights BattleGroundHeights(const TMap& Map, int X, int Y) {
  TBattleHeights out{};
  size_t k = 0;
  for (int dx = kGroundRadius; dx >= -kGroundRadius; --dx)
    for (int dy = -kGroundRadius; dy <= kGroundRadius; ++dy) {
      const int cx = X + dx, cy = Y + dy;
      // Off the map is flat ground (floor 0, level 0, h = 10), whatever
      // the editor makes of such cells.
      out[k++] = Map.OnMap(cx, cy) ? HeightClass(Map.GetHeight(int16_t(cx), int16_t(cy))) : 0;
    }
  return out;
}

}  // namespace ost
