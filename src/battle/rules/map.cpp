// The battle grid's layers, the "Map.Inf" reader and the move range.
#include <algorithm>
#include <cstring>

#include "battle/rules/grid.h"
#include "common/battle_setup.h"
#include "platform/files.h"

namespace ost {

std::unique_ptr<TBattleMap> BattleMap;

void TBattleMap::Init() {
  // A ground the field could not write is taken as it meant to write it.
  const TBattleHeights ground = ReadBattleGround();
  InitFromBytes(ground.data(), ground.size());
}

void TBattleMap::InitFromBytes(const uint8_t* data, size_t size) {
  std::memset(Heights, 0, sizeof Heights);
  ClearOccupancy();
  ClearRange();
  ClearMarks();
  if (data) std::memcpy(Heights, data, std::min<size_t>(size, kBattleGridCells));
}

uint8_t TBattleMap::GetHeight(int32_t x, int32_t y) const {
  return OnGrid(x, y) ? Heights[HeightIndex(x, y)] : kNoGround;
}

uint8_t* TBattleMap::Layer(int32_t layer) {
  switch (layer) {
    case kBattleLayerOccupancy: return Occupancy;
    case kBattleLayerMoveRange: return MoveRange;
    case kBattleLayerFloorMark: return FloorMarks;
    default: return nullptr;
  }
}

uint8_t TBattleMap::GetCell(int32_t layer, int32_t x, int32_t y) const {
  if (layer == kBattleLayerHeight) return GetHeight(x, y);
  const uint8_t* cells = const_cast<TBattleMap*>(this)->Layer(layer);
  if (!cells || !OnGrid(x, y)) return 0;
  return cells[CellIndex(x, y)];
}

void TBattleMap::SetCell(int32_t layer, int32_t x, int32_t y, uint8_t value) {
  uint8_t* cells = Layer(layer);
  if (cells && OnGrid(x, y)) cells[CellIndex(x, y)] = value;
}

bool TBattleMap::IsFree(int32_t x, int32_t y) const {
  return OnGrid(x, y) && GetHeight(x, y) != kNoGround && GetCell(kBattleLayerOccupancy, x, y) == 0;
}

void TBattleMap::ClearRange() { std::memset(MoveRange, 0, sizeof MoveRange); }
void TBattleMap::ClearMarks() { std::memset(FloorMarks, 0, sizeof FloorMarks); }
void TBattleMap::ClearOccupancy() { std::memset(Occupancy, 0, sizeof Occupancy); }

void TBattleMap::FloodMoveRange(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t steps) {
  // A scratch grid of 11 x 11 whose border never joins. A value with the top
  // bit set is a frontier cell with (value - 128) steps left, 1 a cell reached
  // and expanded, 0 a cell not claimed yet. No walk on 81 cells needs more
  // than 80 steps, so clamping keeps 128 + steps inside a byte.
  constexpr int kSide = kBattleGridSize + 2;
  constexpr uint8_t kFrontier = 128;
  constexpr int32_t kMaxSteps = kBattleGridCells - 1;
  steps = std::clamp(steps, int32_t(0), kMaxSteps);
  uint8_t scratch[kSide][kSide] = {};  // [x][y], 0..10
  auto joins = [&](int nx, int ny) {
    return scratch[nx][ny] == 0 && GetHeight(nx, ny) != kNoGround &&
           GetCell(kBattleLayerOccupancy, nx, ny) == 0;
  };
  if (OnGrid(x, y)) {
    scratch[x][y] = uint8_t(kFrontier + steps);
    bool frontier_seen = true;
    while (frontier_seen) {
      frontier_seen = false;
      for (int cy = 1; cy <= kBattleGridSize; ++cy) {
        for (int cx = 1; cx <= kBattleGridSize; ++cx) {
          const uint8_t v = scratch[cx][cy];
          if (!(v & kFrontier)) continue;
          frontier_seen = true;
          const int left = v - kFrontier;
          if (left > 0) {
            static constexpr int kNext[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& d : kNext) {
              const int nx = cx + d[0], ny = cy + d[1];
              if (joins(nx, ny)) scratch[nx][ny] = uint8_t(kFrontier + left - 1);
            }
          }
          scratch[cx][cy] = 1;
        }
      }
    }
  }
  for (int cx = 1; cx <= kBattleGridSize; ++cx)
    for (int cy = 1; cy <= kBattleGridSize; ++cy) MoveRange[CellIndex(cx, cy)] = scratch[cx][cy];
  SetCell(kBattleLayerMoveRange, x + dx, y + dy, kMoveRangeTarget);
}

}  // namespace ost
