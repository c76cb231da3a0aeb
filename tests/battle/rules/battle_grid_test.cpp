// The battle grid: layers, "Map.Inf", the move range, paths and projection.
#include <cstdlib>
#include <deque>
#include <random>
#include <utility>

#include "battle_fixture.h"
#include "common/battle_setup.h"
#include "text/win_han.h"

namespace ost::battle_test {
namespace {

using GridTest = BattleTest;

TEST_F(GridTest, ProjectionOfCells) {
  auto& map = NewMap();
  struct {
    int x, y, height, sx, sy;
  } cases[] = {
      {1, 1, 0, 636, 382},
      {9, 9, 0, 636, 574},
      {9, 1, 0, 892, 478},
      {1, 9, 0, 380, 478},
      {5, 5, 2, 636, 464},   // two height classes: 14 pixels higher
      {0, 1, 255, 604, 370 - 7 * 255},  // off the grid: far above the screen
  };
  for (const auto& c : cases) {
    if (TBattleMap::OnGrid(c.x, c.y)) map.Heights[TBattleMap::HeightIndex(c.x, c.y)] = uint8_t(c.height);
    EXPECT_EQ(CellScreenX(c.x, c.y), c.sx) << c.x << "," << c.y;
    EXPECT_EQ(CellScreenY(c.x, c.y), c.sy) << c.x << "," << c.y;
  }
  map.Heights[TBattleMap::HeightIndex(5, 5)] = 0;
  EXPECT_EQ(CellScreenY(5, 5) - 14, 478 - 14);
}

TEST_F(GridTest, MapInfReading) {
  // Missing: flat.
  TBattleMap map;
  map.Init();
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(map.GetHeight(x, y), 0);
  // Row order: byte (Y - 1) * 9 + (X - 1); a short file is padded with zeros.
  std::vector<uint8_t> bytes(20, 0);
  bytes[(2 - 1) * 9 + (3 - 1)] = 7;   // (3, 2)
  bytes[(1 - 1) * 9 + (9 - 1)] = 255; // (9, 1): no ground
  bytes[19] = 10;                     // (2, 3)
  WriteFile("Map.Inf", bytes);
  map.Init();
  EXPECT_EQ(map.GetHeight(3, 2), 7);
  EXPECT_EQ(map.GetHeight(9, 1), 255);
  EXPECT_EQ(map.GetHeight(2, 3), 10);
  EXPECT_EQ(map.GetHeight(9, 9), 0);
  EXPECT_FALSE(map.IsFree(9, 1));
  // A long file: only the first 81 bytes count.
  std::vector<uint8_t> big(5000, 3);
  WriteFile("Map.Inf", big);
  map.Init();
  EXPECT_EQ(map.GetHeight(9, 9), 3);
  // A ground the field could not write is fought on, not the file.
  UnwrittenBattleGround = TBattleHeights{};
  (*UnwrittenBattleGround)[(4 - 1) * 9 + (5 - 1)] = 6;  // (5, 4)
  map.Init();
  EXPECT_EQ(map.GetHeight(5, 4), 6);
  EXPECT_EQ(map.GetHeight(9, 9), 0);
}

TEST_F(GridTest, LayersAreBoundsChecked) {
  auto& map = NewMap();
  map.SetCell(kBattleLayerOccupancy, 2, 3, 7);
  map.SetCell(kBattleLayerMoveRange, 2, 3, 1);
  map.SetCell(kBattleLayerFloorMark, 9, 9, 8);
  map.SetCell(kBattleLayerHeight, 2, 3, 9);   // the height layer is never written
  map.SetCell(5, 2, 3, 9);              // nor an unknown layer
  for (int off : {0, 10, -1, 300}) {
    map.SetCell(kBattleLayerOccupancy, off, 1, 5);
    map.SetCell(kBattleLayerOccupancy, 1, off, 5);
  }
  EXPECT_EQ(map.Occupancy[TBattleMap::CellIndex(2, 3)], 7);  // column order
  EXPECT_EQ(map.GetCell(kBattleLayerOccupancy, 2, 3), 7);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 2, 3), 1);
  EXPECT_EQ(map.GetCell(kBattleLayerFloorMark, 9, 9), 8);
  EXPECT_EQ(map.GetCell(kBattleLayerHeight, 2, 3), 0);
  EXPECT_EQ(map.GetCell(kBattleLayerHeight, 0, 3), 255);
  EXPECT_EQ(map.GetCell(kBattleLayerOccupancy, 10, 3), 0);
  EXPECT_EQ(map.GetCell(0, 2, 3), 0);
  int set = 0;
  for (uint8_t v : map.Occupancy) set += v != 0;
  EXPECT_EQ(set, 1);
  EXPECT_FALSE(map.IsFree(2, 3));
  EXPECT_TRUE(map.IsFree(2, 4));
  EXPECT_FALSE(map.IsFree(0, 4));
}

// The cells a breadth-first walk reaches in at most steps steps.
std::vector<uint8_t> ReferenceRange(const TBattleMap& map, int sx, int sy, int steps) {
  std::vector<int> dist(100, -1);
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  dist[sx * 10 + sy] = 0;
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    if (dist[x * 10 + y] == steps) continue;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (!map.IsFree(nx, ny) || dist[nx * 10 + ny] >= 0) continue;
      dist[nx * 10 + ny] = dist[x * 10 + y] + 1;
      queue.push_back({nx, ny});
    }
  }
  std::vector<uint8_t> out(81, 0);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) out[TBattleMap::CellIndex(x, y)] = dist[x * 10 + y] >= 0;
  return out;
}

TEST_F(GridTest, MoveRangeEqualsBreadthFirstOnRandomGrids) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> heights(81);
    for (auto& h : heights) h = rng() % 6 == 0 ? 255 : uint8_t(rng() % 11);
    auto& map = NewMap(heights);
    const int sx = 1 + int(rng() % 9), sy = 1 + int(rng() % 9);
    map.SetCell(kBattleLayerOccupancy, sx, sy, 1);
    for (int n = 2; n <= 8; ++n) {
      const int x = 1 + int(rng() % 9), y = 1 + int(rng() % 9);
      if (x != sx || y != sy) map.SetCell(kBattleLayerOccupancy, x, y, uint8_t(n));
    }
    const int steps = int(rng() % 20);
    map.FloodMoveRange(sx, sy, 0, 0, steps);
    auto expected = ReferenceRange(map, sx, sy, steps);
    expected[TBattleMap::CellIndex(sx, sy)] = 2;
    ASSERT_EQ(std::vector<uint8_t>(map.MoveRange, map.MoveRange + 81), expected)
        << "round " << round << " from " << sx << "," << sy << " steps " << steps;
  }
}

TEST_F(GridTest, MoveRangeEdges) {
  auto& map = NewMap();
  map.SetCell(kBattleLayerOccupancy, 5, 5, 1);
  map.FloodMoveRange(5, 5, 0, 0, 0);
  int reached = 0;
  for (uint8_t v : map.MoveRange) reached += v != 0;
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 5), 2);
  map.FloodMoveRange(5, 5, 1, 0, 0);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 5), 1);
  // Two steps reach down the scan, against it and diagonally.
  map.FloodMoveRange(5, 5, 0, 2, 2);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 7), 2);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 3), 1);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 6, 6), 1);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 8), 0);
  // Huge step counts and far targets stay inside the grid and the byte.
  map.FloodMoveRange(5, 5, 40, -40, 255);
  reached = 0;
  for (uint8_t v : map.MoveRange) reached += v == 1;
  EXPECT_EQ(reached, 81);
  // A blocker leaves routes around it but never its own cell.
  map.SetCell(kBattleLayerOccupancy, 5, 6, 7);
  map.FloodMoveRange(5, 5, 0, 0, 3);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 6), 0);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 7), 0);  // round the blocker takes four
  map.FloodMoveRange(5, 5, 0, 0, 4);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 6), 0);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 5, 7), 1);
}

TEST_F(GridTest, Paths) {
  std::vector<uint8_t> heights(81, 0);
  heights[TBattleMap::HeightIndex(5, 4)] = 255;  // a hole straight ahead
  auto& map = NewMap(heights);
  map.SetCell(kBattleLayerOccupancy, 5, 5, 9);
  EXPECT_EQ(FindPathTo(5, 5, 0, 0), "");
  EXPECT_EQ(FindPathTo(5, 5, 0, 6), "");   // off the grid
  EXPECT_EQ(FindPathTo(5, 5, -5, 0), "");
  EXPECT_EQ(FindPathTo(5, 5, 0, -1), "");  // into the hole
  EXPECT_EQ(FindPathTo(5, 5, 2, 0), "88");
  const std::string round = FindPathTo(5, 5, 0, -2);
  EXPECT_EQ(round.size(), 4u);  // round the hole
  int x = 5, y = 5;
  for (char d : round) {
    x += d == '8' ? 1 : d == '2' ? -1 : 0;
    y += d == '6' ? 1 : d == '4' ? -1 : 0;
    EXPECT_NE(map.GetHeight(x, y), 255);
  }
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 3);
  // A target that holds a unit can be reached.
  map.SetCell(kBattleLayerOccupancy, 7, 5, 3);
  EXPECT_EQ(FindPathTo(5, 5, 2, 0), "88");
}

TEST_F(GridTest, PathStepsAddUpToTheTarget) {
  NewMap(std::vector<uint8_t>(81, 0));
  for (auto [dx, dy] : {std::pair{3, 0}, {-4, 0}, {0, 3}, {0, -4}, {2, -3}, {-3, 4}}) {
    const std::string path = FindPathTo(5, 5, dx, dy);
    ASSERT_EQ(path.size(), size_t(std::abs(dx) + std::abs(dy))) << dx << "," << dy;
    int32_t x = 0, y = 0;
    for (char c : path) {
      int32_t sx = 9, sy = 9;
      ASSERT_TRUE(StepOffset(c, sx, sy)) << c;
      EXPECT_EQ(std::abs(sx) + std::abs(sy), 1);
      x += sx, y += sy;
    }
    EXPECT_EQ(x, dx);
    EXPECT_EQ(y, dy);
  }
  for (char c : {'0', '5', 'x', '\0'}) {
    int32_t sx = 9, sy = 9;
    EXPECT_FALSE(StepOffset(c, sx, sy)) << c;
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
  }
}

TEST_F(GridTest, NearestHero) {
  auto& map = NewMap();
  map.SetCell(kBattleLayerOccupancy, 5, 5, 10);
  EXPECT_EQ(FindPathToNearestPlayer(5, 5), "");
  map.SetCell(kBattleLayerOccupancy, 8, 5, 2);  // three steps
  map.SetCell(kBattleLayerOccupancy, 5, 7, 4);  // two steps
  map.SetCell(kBattleLayerOccupancy, 3, 5, 6);  // an enemy, not a hero
  EXPECT_EQ(FindPathToNearestPlayer(5, 5), "66");
  // Equal lengths: the first hero in the order Y, then X.
  map.SetCell(kBattleLayerOccupancy, 5, 3, 1);
  EXPECT_EQ(FindPathToNearestPlayer(5, 5), "44");
}

}  // namespace
}  // namespace ost::battle_test
