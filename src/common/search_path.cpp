#include "common/search_path.h"

#include <cstring>

namespace ost {

TSearchPath::TSearchPath(uint16_t AWidth, uint16_t AHeight, const uint8_t* Grid) {
  SetGrid(AWidth, AHeight, Grid);
}

void TSearchPath::SetGrid(uint16_t AWidth, uint16_t AHeight, const uint8_t* Grid) {
  Width = AWidth;
  Height = AHeight;
  if (!Usable() || !Grid) {
    // An unusable grid: sizes kept out of range so that nothing is ever
    // indexed, and searches give no path.
    if (!Grid) Width = Height = kMaxSize + 1;
    return;
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) Cells[x * kMaxSize + y] = Grid[y * Width + x];
}

bool TSearchPath::CanVisit(int X, int Y) const {
  return Usable() && Inside(X, Y) && Cells[X * kMaxSize + Y] != kWall &&
         Visit[X * kMaxSize + Y] == 0;
}

void TSearchPath::QueuePush(int X, int Y) {
  constexpr int kCap = kMaxSize * kMaxSize;
  if (Count == kCap) return;  // cannot happen: each cell enters once
  Queue[(Head + Count) % kCap] = TPoint{X, Y};
  ++Count;
}

TPoint TSearchPath::QueuePop() {
  const TPoint p = Queue[Head];
  Head = (Head + 1) % (kMaxSize * kMaxSize);
  --Count;
  return p;
}

std::vector<uint8_t> TSearchPath::FindPath(TPoint Start, TPoint Goal) {
  std::vector<uint8_t> steps;
  if (!Usable() || !Inside(Goal.X, Goal.Y) || !Inside(Start.X, Start.Y)) return steps;
  QueueClear();
  for (int x = 0; x < Width; ++x) std::memset(&Visit[x * kMaxSize], 0, Height);

  // Search from the goal; the goal itself is not tested for a wall.
  QueuePush(Goal.X, Goal.Y);
  Visit[Goal.X * kMaxSize + Goal.Y] = kGoal;
  // Neighbours in this order, each marked with the code that points back.
  static constexpr int kDx[4] = {0, -1, 1, 0};
  static constexpr int kDy[4] = {-1, 0, 0, 1};
  static constexpr uint8_t kBack[4] = {4, 3, 2, 1};
  while (!QueueEmpty()) {
    const TPoint c = QueuePop();
    if (c == Start) {
      int x = c.X, y = c.Y;
      while (Visit[x * kMaxSize + y] != kGoal) {
        const uint8_t code = Visit[x * kMaxSize + y];
        steps.push_back(code);
        switch (code) {
          case 1: --y; break;
          case 4: ++y; break;
          case 2: --x; break;
          default: ++x; break;
        }
      }
      return steps;
    }
    for (int k = 0; k < 4; ++k) {
      const int nx = c.X + kDx[k], ny = c.Y + kDy[k];
      if (!CanVisit(nx, ny)) continue;
      Visit[nx * kMaxSize + ny] = kBack[k];
      QueuePush(nx, ny);
    }
  }
  return steps;
}

std::string TSearchPath::FindPathString(TPoint Start, TPoint Goal) {
  std::string digits;
  if (Start == Goal) return digits;
  for (uint8_t code : FindPath(Start, Goal)) {
    switch (code) {
      case 1: digits += '4'; break;
      case 4: digits += '6'; break;
      case 2: digits += '2'; break;
      default: digits += '8'; break;
    }
  }
  return digits;
}

}  // namespace ost
