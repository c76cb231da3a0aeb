// The battle ground from arbitrary "Map.Inf" bytes: every cell reads back a
// byte of the input (or 0), and the move range and paths over any ground
// stay on the grid and inside their values.
#include <cstdint>
#include <cstdlib>

#include "battle/rules/grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ost;
  BattleMap = std::make_unique<TBattleMap>();
  TBattleMap& map = *BattleMap;
  map.InitFromBytes(data, size);
  for (int y = 1; y <= kBattleGridSize; ++y)
    for (int x = 1; x <= kBattleGridSize; ++x) {
      const size_t i = size_t((y - 1) * kBattleGridSize + (x - 1));
      if (map.GetHeight(x, y) != (i < size ? data[i] : 0)) std::abort();
    }
  // Bytes past the ground place a unit and ask for a range and a path.
  if (size > kBattleGridCells + 4) {
    const uint8_t* p = data + kBattleGridCells;
    const int x = p[0] % 11, y = p[1] % 11;  // 0 and 10 lie off the grid
    const int dx = int8_t(p[2]), dy = int8_t(p[3]);
    const int steps = p[4];
    for (size_t k = kBattleGridCells + 5; k + 1 < size && k < kBattleGridCells + 25; k += 2)
      map.SetCell(kBattleLayerOccupancy, data[k] % 10, data[k + 1] % 10, uint8_t(1 + k % 20));
    map.FloodMoveRange(x, y, dx, dy, steps);
    for (uint8_t v : map.MoveRange)
      if (v > kMoveRangeTarget) std::abort();
    const std::string path = FindPathTo(x, y, dx, dy);
    int cx = x, cy = y;
    for (char d : path) {
      cx += d == '8' ? 1 : d == '2' ? -1 : 0;
      cy += d == '6' ? 1 : d == '4' ? -1 : 0;
      if (!TBattleMap::OnGrid(cx, cy) || map.GetHeight(cx, cy) == kNoGround) std::abort();
    }
    if (!path.empty() && (cx != x + dx || cy != y + dy)) std::abort();
    FindPathToNearestPlayer(x, y);
  }
  BattleMap.reset();
  return 0;
}
