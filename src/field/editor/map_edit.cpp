// The map editor's brushes and block copy.
#include "field/editor/map_edit.h"

#include <algorithm>
#include <vector>

#include "field/world/map.h"

namespace ost {

namespace {
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

size_t Index(const TMap& Map, int X, int Y) { return size_t(X) + size_t(Y) * size_t(Map.Width()); }

// Every cell connected to the start through cells of the start's floor
// (as read) is filled once; a work list instead of recursion, so a large
// region cannot exhaust the stack.
void FloodFill(TMap& Map, int X, int Y, int Floor, int Level) {
  if (!Map.OnMap(X, Y)) return;
  const int s = Map.GetCell(kLayerFloor, X, Y);
  if (s == Floor) return;
  std::vector<uint8_t> seen(Map.Cells.size(), 0);
  std::vector<TPoint> work{TPoint{X, Y}};
  seen[Index(Map, X, Y)] = 1;
  while (!work.empty()) {
    const TPoint c = work.back();
    work.pop_back();
    if (Floor >= 0) Map.SetCell(kLayerFloor, c.X, c.Y, int16_t(Floor));
    if (Level >= 0) Map.SetCell(kLayerLevel, c.X, c.Y, int16_t(Level));
    for (int k = 0; k < 4; ++k) {
      const int nx = c.X + kDx[k], ny = c.Y + kDy[k];
      if (!Map.OnMap(nx, ny) || seen[Index(Map, nx, ny)] || Map.GetCell(kLayerFloor, nx, ny) != s)
        continue;
      seen[Index(Map, nx, ny)] = 1;
      work.push_back(TPoint{nx, ny});
    }
  }
}

// A cell at Manhattan distance d from the centre gets level Level - d while
// that is not negative (at most 10). On a rectangular map every such cell is
// reached by a walk that moves away from the centre, so the diamond can be
// written directly.
void Hill(TMap& Map, int X, int Y, int Level) {
  if (!Map.OnMap(X, Y) || Level < 0) return;
  const int reach = std::min(Level, Map.Width() + Map.Height());
  const int y1 = std::max(Y - reach, 0), y2 = std::min(Y + reach, Map.Height() - 1);
  for (int y = y1; y <= y2; ++y) {
    const int rest = reach - std::abs(y - Y);
    const int x1 = std::max(X - rest, 0), x2 = std::min(X + rest, Map.Width() - 1);
    for (int x = x1; x <= x2; ++x) {
      const int v = Level - std::abs(x - X) - std::abs(y - Y);
      Map.SetCell(kLayerLevel, x, y, int16_t(std::min(v, 10)));
    }
  }
}

}  // namespace

void Paint(TMap& Map, const plat::Rect& R, int Floor, int Level, uint8_t Kind) {
  switch (Kind) {
    case 0:
      FloodFill(Map, R.left, R.top, Floor, Level);
      break;
    case 1: {
      // Only the part on the map can change.
      const int x1 = std::max(R.left, 0), y1 = std::max(R.top, 0);
      const int x2 = std::min(R.right, Map.Width() - 1), y2 = std::min(R.bottom, Map.Height() - 1);
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
          if (Floor >= 0) Map.SetCell(kLayerFloor, x, y, int16_t(Floor));
          if (Level >= 0) Map.SetCell(kLayerLevel, x, y, int16_t(Level));
        }
      break;
    }
    case 2:
      Hill(Map, R.left, R.top, Level);
      break;
    case 3:
      Map.MarkRoom(R.left, R.top);
      break;
    default:
      break;
  }
}

void CopyBlock(TMap& Map, const plat::Rect& R) {
  Map.Clipboard.clear();
  Map.ClipWidth = Map.ClipHeight = 0;
  int x1 = std::min(R.left, R.right), x2 = std::max(R.left, R.right);
  int y1 = std::min(R.top, R.bottom), y2 = std::max(R.top, R.bottom);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Map.Width() - 1);
  y2 = std::min(y2, Map.Height() - 1);
  if (Map.Cells.empty() || x1 > x2 || y1 > y2) return;  // wholly off the map: nothing copied
  Map.ClipWidth = x2 - x1 + 1;
  Map.ClipHeight = y2 - y1 + 1;
  Map.Clipboard.reserve(size_t(Map.ClipWidth) * size_t(Map.ClipHeight));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Map.Clipboard.push_back(Map.Cells[Index(Map, x, y)]);
}

void PasteBlock(TMap& Map, TPoint P) {
  if (Map.Clipboard.empty()) return;
  for (int j = 0; j < Map.ClipHeight; ++j)
    for (int i = 0; i < Map.ClipWidth; ++i) {
      const int x = P.X + i, y = P.Y + j;
      if (!Map.OnMap(x, y)) continue;
      TMapCell& c = Map.Cells[Index(Map, x, y)];
      // The persons keep the occupancy right; a pasted mark would be a
      // person that is not there.
      const uint8_t occupancy = c.Occupancy;
      c = Map.Clipboard[size_t(j) * size_t(Map.ClipWidth) + size_t(i)];
      c.Occupancy = occupancy;
    }
}

}  // namespace ost
