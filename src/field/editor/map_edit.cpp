// The map editor's brushes and block copy, and the room mask.
#include <algorithm>
#include <vector>

#include "field/world/map.h"
#include "field/world/tile_table.h"

namespace ost {

namespace {
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};
}  // namespace

void TMap::Paint(const plat::Rect& R, int Floor, int Level, uint8_t Kind) {
  switch (Kind) {
    case 0:
      FloodFill(R.left, R.top, Floor, Level);
      break;
    case 1: {
      // Only the part on the map can change.
      const int x1 = std::max(R.left, 0), y1 = std::max(R.top, 0);
      const int x2 = std::min(R.right, Width() - 1), y2 = std::min(R.bottom, Height() - 1);
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
          if (Floor >= 0) SetCell(kLayerFloor, x, y, int16_t(Floor));
          if (Level >= 0) SetCell(kLayerLevel, x, y, int16_t(Level));
        }
      break;
    }
    case 2:
      Hill(R.left, R.top, Level);
      break;
    case 3:
      std::fill(RoomMask.begin(), RoomMask.end(), uint8_t(0));
      MarkRoom(R.left, R.top);
      break;
    default:
      break;
  }
}

// Every cell connected to the start through cells of the start's floor
// (as read) is filled once; a work list instead of recursion, so a large
// region cannot exhaust the stack.
void TMap::FloodFill(int X, int Y, int Floor, int Level) {
  if (!OnMap(X, Y)) return;
  const int s = GetCell(kLayerFloor, X, Y);
  if (s == Floor) return;
  std::vector<uint8_t> seen(Cells.size(), 0);
  std::vector<TPoint> work{TPoint{X, Y}};
  seen[Index(X, Y)] = 1;
  while (!work.empty()) {
    const TPoint c = work.back();
    work.pop_back();
    if (Floor >= 0) SetCell(kLayerFloor, c.X, c.Y, int16_t(Floor));
    if (Level >= 0) SetCell(kLayerLevel, c.X, c.Y, int16_t(Level));
    for (int k = 0; k < 4; ++k) {
      const int nx = c.X + kDx[k], ny = c.Y + kDy[k];
      if (!OnMap(nx, ny) || seen[Index(nx, ny)] || GetCell(kLayerFloor, nx, ny) != s) continue;
      seen[Index(nx, ny)] = 1;
      work.push_back(TPoint{nx, ny});
    }
  }
}

// A cell at Manhattan distance d from the centre gets level Level - d while
// that is not negative (at most 10). On a rectangular map every such cell is
// reached by a walk that moves away from the centre, so the diamond can be
// written directly.
void TMap::Hill(int X, int Y, int Level) {
  if (!OnMap(X, Y) || Level < 0) return;
  const int reach = std::min(Level, Width() + Height());
  const int y1 = std::max(Y - reach, 0), y2 = std::min(Y + reach, Height() - 1);
  for (int y = y1; y <= y2; ++y) {
    const int rest = reach - std::abs(y - Y);
    const int x1 = std::max(X - rest, 0), x2 = std::min(X + rest, Width() - 1);
    for (int x = x1; x <= x2; ++x) {
      const int v = Level - std::abs(x - X) - std::abs(y - Y);
      SetCell(kLayerLevel, x, y, int16_t(std::min(v, 10)));
    }
  }
}

// Marks the room around the start: indoor floors reached through indoor
// floors; a room cell beside a door floor records the side of the door
// (2 column - 1, 3 row + 1, 4 column + 1, 5 row - 1; the last that holds).
void TMap::MarkRoom(int X, int Y) {
  auto markable = [this](int x, int y) {
    return OnMap(x, y) && GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor && RoomMask[Index(x, y)] == 0;
  };
  if (!markable(X, Y)) return;
  std::vector<TPoint> work;
  auto mark = [&](int x, int y) {
    uint8_t m = 1;
    if (IsDoorFloor(GetCell(kLayerFloor, x - 1, y))) m = 2;
    if (IsDoorFloor(GetCell(kLayerFloor, x, y + 1))) m = 3;
    if (IsDoorFloor(GetCell(kLayerFloor, x + 1, y))) m = 4;
    if (IsDoorFloor(GetCell(kLayerFloor, x, y - 1))) m = 5;
    RoomMask[Index(x, y)] = m;
    work.push_back(TPoint{x, y});
  };
  mark(X, Y);
  while (!work.empty()) {
    const TPoint c = work.back();
    work.pop_back();
    for (int k = 0; k < 4; ++k)
      if (markable(c.X + kDx[k], c.Y + kDy[k])) mark(c.X + kDx[k], c.Y + kDy[k]);
  }
}

void TMap::CopyBlock(const plat::Rect& R) {
  Clipboard.clear();
  ClipWidth = ClipHeight = 0;
  int x1 = std::min(R.left, R.right), x2 = std::max(R.left, R.right);
  int y1 = std::min(R.top, R.bottom), y2 = std::max(R.top, R.bottom);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width() - 1);
  y2 = std::min(y2, Height() - 1);
  if (Cells.empty() || x1 > x2 || y1 > y2) return;  // wholly off the map: nothing copied
  ClipWidth = x2 - x1 + 1;
  ClipHeight = y2 - y1 + 1;
  Clipboard.reserve(size_t(ClipWidth) * size_t(ClipHeight));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Clipboard.push_back(Cells[Index(x, y)]);
}

void TMap::PasteBlock(TPoint P) {
  if (Clipboard.empty()) return;
  for (int j = 0; j < ClipHeight; ++j)
    for (int i = 0; i < ClipWidth; ++i) {
      const int x = P.X + i, y = P.Y + j;
      if (!OnMap(x, y)) continue;
      TMapCell& c = Cells[Index(x, y)];
      // The persons keep the occupancy right; a pasted mark would be a
      // person that is not there.
      const uint8_t occupancy = c.Occupancy;
      c = Clipboard[size_t(j) * size_t(ClipWidth) + size_t(i)];
      c.Occupancy = occupancy;
    }
}

}  // namespace ost
