/*
 * Checks grid path search through its two queries, the step string from start to goal and whether
 * a cell can be entered. Text maps become byte grids, and the expected strings also pin which of
 * several equally short routes is returned. An empty string stands both for no route and for a
 * start that is already the goal.
 */
#include "common/search_path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ost {
namespace {

// Grid rows as text: '#' a wall, anything else free.
std::unique_ptr<TSearchPath> Grid(const std::vector<std::string>& rows) {
  // Needs at least one row, and no row shorter than the first, whose length sets the width.
  const int h = int(rows.size()), w = int(rows[0].size());
  std::vector<uint8_t> bytes(size_t(w * h));
  // Bytes go in row by row: in a grid 3 wide, cell (1, 2) is byte 2 * 3 + 1 = 7.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bytes[size_t(y * w + x)] = rows[size_t(y)][size_t(x)] == '#' ? 1 : 0;
  return std::make_unique<TSearchPath>(uint16_t(w), uint16_t(h), bytes.data());
}

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  TPoint start, goal;
  // One digit a step: 8 is x + 1, 2 is x - 1, 6 is y + 1, 4 is y - 1.
  std::string digits;
};

TEST(SearchPath, PathsOnSmallGrids) {
  // A wall as goal is still entered by the last step ("86" ends on the wall at (1, 1)), while a
  // wall as start gives no path.
  const PathCase cases[] = {
      {"empty 3x3 corner to corner", {"...", "...", "..."}, {0, 0}, {2, 2}, "8866"},
      {"back the other way", {"...", "...", "..."}, {2, 2}, {0, 0}, "4422"},
      {"round a wall through column 1", {"...", "#..", "..."}, {0, 0}, {0, 2}, "8662"},
      {"start = goal", {"...", "...", "..."}, {1, 1}, {1, 1}, ""},
      {"goal enclosed", {".#.", "#.#", ".#."}, {0, 0}, {1, 1}, ""},
      {"goal itself a wall", {"..", ".#"}, {0, 0}, {1, 1}, "86"},
      {"start on a wall", {"#.", ".."}, {0, 0}, {1, 1}, ""},
      {"one row", {"....."}, {4, 0}, {0, 0}, "2222"},
      {"start off the grid", {"...", "...", "..."}, {-1, 0}, {2, 2}, ""},
      {"goal off the grid", {"...", "...", "..."}, {0, 0}, {3, 0}, ""},
      {"goal far off the grid", {"...", "...", "..."}, {0, 0}, {1000000, -5}, ""},
  };
  for (const PathCase& c : cases) {
    auto sp = Grid(c.rows);
    EXPECT_EQ(sp->FindPathString(c.start, c.goal), c.digits) << c.name;
  }
}

TEST(SearchPath, ShortestAroundMaze) {
  auto sp = Grid({
      ".#....",
      ".#.##.",
      ".#..#.",
      ".##.#.",
      "....#.",
  });
  const std::string path = sp->FindPathString({0, 0}, {5, 4});
  // Walk it and check it stays on free cells and ends at the goal.
  int x = 0, y = 0;
  for (char d : path) {
    if (d == '2') --x;
    if (d == '8') ++x;
    if (d == '4') --y;
    if (d == '6') ++y;
    // Bounds come first, since a y of -1 would index into the column before.
    ASSERT_TRUE(x >= 0 && y >= 0 && x < 6 && y < 5);
    // Cells is stored by column, 100 to a column, unlike the row order Grid passes in.
    ASSERT_NE(sp->Cells[x * 100 + y], 1) << "walked into a wall at " << x << "," << y;
  }
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  // The one corridor: down 4, right 3, up 2, left 1, up 2, right 3, down 4.
  EXPECT_EQ(path, "6666888442448886666");
}

TEST(SearchPath, RepeatedSearchesStartFresh) {
  auto sp = Grid({"....", "....", "...."});
  EXPECT_EQ(sp->FindPathString({0, 0}, {3, 2}), sp->FindPathString({0, 0}, {3, 2}));
  // The same object must carry nothing over from the searches before.
  EXPECT_EQ(sp->FindPathString({3, 2}, {3, 0}), "44");
}

TEST(SearchPath, FullSizeGridAndOversize) {
  std::vector<uint8_t> free(100 * 100, 0);
  TSearchPath big(100, 100, free.data());
  const std::string path = big.FindPathString({0, 0}, {99, 99});
  EXPECT_EQ(path, std::string(99, '8') + std::string(99, '6'));

  std::vector<uint8_t> more(101 * 5, 0);
  // One column past 100 leaves the whole grid unusable, even cell (0, 0).
  TSearchPath over(101, 5, more.data());
  EXPECT_EQ(over.FindPathString({0, 0}, {3, 3}), "");
  EXPECT_FALSE(over.CanVisit(0, 0));
  TSearchPath none(3, 3, nullptr);
  EXPECT_EQ(none.FindPathString({0, 0}, {1, 1}), "");
}

TEST(SearchPath, CanVisit) {
  auto sp = Grid({".#", ".."});
  EXPECT_TRUE(sp->CanVisit(0, 0));
  EXPECT_FALSE(sp->CanVisit(1, 0));  // wall
  EXPECT_FALSE(sp->CanVisit(2, 0));
  EXPECT_FALSE(sp->CanVisit(0, -1));
}

}  // namespace
}  // namespace ost
