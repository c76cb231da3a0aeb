// Breadth-first path search on a small grid of free and blocked cells. The
// caller builds the grid (the field's click-to-walk, the battle's enemies);
// the result is a string of step digits, one per cell step:
//   '2' column - 1, '8' column + 1, '4' row - 1, '6' row + 1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/point.h"

namespace ost {

class TSearchPath {
 public:
  static constexpr int kMaxSize = 100;
  static constexpr uint8_t kWall = 1;
  static constexpr uint8_t kGoal = 5;

  // Copies AWidth x AHeight bytes row by row (byte y * AWidth + x) into
  // Cells[x][y]; a byte of 1 is a wall. A size above 100 (or a null grid)
  // leaves the grid unusable: every search then gives no path.
  TSearchPath(uint16_t AWidth, uint16_t AHeight, const uint8_t* Grid);
  // The same on an object kept for many searches: only the AWidth x AHeight
  // cells that the searches read are written (a small grid costs little).
  void SetGrid(uint16_t AWidth, uint16_t AHeight, const uint8_t* Grid);

  // The walk from Start to Goal as digits in walking order; "" when
  // Start = Goal, when no path exists, or when either lies off the grid.
  std::string FindPathString(TPoint Start, TPoint Goal);
  // The same walk as step codes (1 row - 1, 4 row + 1, 2 column - 1,
  // 3 column + 1).
  std::vector<uint8_t> FindPath(TPoint Start, TPoint Goal);
  // Inside the grid, not a wall and not reached yet.
  bool CanVisit(int X, int Y) const;

  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t Cells[kMaxSize * kMaxSize] = {};  // cell (x, y) at x * 100 + y
  uint8_t Visit[kMaxSize * kMaxSize] = {};  // 0, step code 1..4, or 5 the goal

 private:
  bool Usable() const { return Width <= kMaxSize && Height <= kMaxSize; }
  bool Inside(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }

  // The work queue: a fixed ring of cells. Each cell enters at most once
  // (its Visit is set when it is appended), so it never holds more than
  // Width * Height cells.
  void QueueClear() { Head = Count = 0; }
  void QueuePush(int X, int Y);
  TPoint QueuePop();
  bool QueueEmpty() const { return Count == 0; }
  TPoint Queue[kMaxSize * kMaxSize];
  int Head = 0;
  int Count = 0;
};

}  // namespace ost
