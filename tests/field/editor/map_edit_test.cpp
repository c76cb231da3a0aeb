// Brushes, the room mask and the block copy.
#include <gtest/gtest.h>

#include <functional>

#include "field/editor/map_edit.h"
#include "field/world/map.h"
#include "field_fixture.h"

namespace ost {
namespace {

using test::FieldTest;
using test::MakeMap;

std::vector<int> Levels(const TMap& m) {
  std::vector<int> v;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) v.push_back(m.GetCell(kLayerLevel, x, y));
  return v;
}

// The hill as a recursive visit: a cell is written only when reached at its
// own distance from the centre, with a value that is not negative, on the map.
void ReferenceHill(TMap& m, int cx, int cy, int x, int y, int value, int dist) {
  if (std::abs(x - cx) + std::abs(y - cy) != dist || value < 0 || !m.OnMap(x, y)) return;
  m.SetCell(kLayerLevel, x, y, int16_t(std::min(value, 10)));
  ReferenceHill(m, cx, cy, x - 1, y, value - 1, dist + 1);
  ReferenceHill(m, cx, cy, x + 1, y, value - 1, dist + 1);
  ReferenceHill(m, cx, cy, x, y - 1, value - 1, dist + 1);
  ReferenceHill(m, cx, cy, x, y + 1, value - 1, dist + 1);
}

TEST_F(FieldTest, HillMatchesTheRecursiveVisit) {
  const TPoint centres[] = {{4, 3}, {0, 0}, {8, 5}, {1, 5}, {-1, 2}, {9, 9}};
  for (TPoint c : centres)
    for (int level : {0, 1, 3, 7, 12, -1}) {
      TMap a, b;
      MakeMap(a, 9, 6);
      MakeMap(b, 9, 6);
      Paint(a, plat::Rect{c.X, c.Y, 0, 0}, 0, level, 2);
      ReferenceHill(b, c.X, c.Y, c.X, c.Y, level, 0);
      EXPECT_EQ(Levels(a), Levels(b)) << c.X << "," << c.Y << " level " << level;
    }
  TMap m;
  MakeMap(m, 9, 6);
  Paint(m, plat::Rect{4, 3, 0, 0}, 0, 3, 2);
  EXPECT_EQ(m.GetCell(kLayerLevel, 4, 3), 3);
  EXPECT_EQ(m.GetCell(kLayerLevel, 5, 4), 1);
  EXPECT_EQ(m.GetCell(kLayerLevel, 4, 0), 0);
  EXPECT_EQ(m.GetCell(kLayerLevel, 1, 3), 0);
  Paint(m, plat::Rect{4, 3, 0, 0}, 0, 1000000, 2);  // a huge hill is bounded by the map
  EXPECT_EQ(m.GetCell(kLayerLevel, 0, 0), 10);
}

TEST_F(FieldTest, FloodFill) {
  TMap m;
  MakeMap(m, 6, 5, 1);
  // A ring of floor 2 splits the map: the inside (2..3, 2) stays apart.
  for (int x = 1; x <= 4; ++x) {
    m.SetCell(kLayerFloor, x, 1, 2);
    m.SetCell(kLayerFloor, x, 3, 2);
  }
  m.SetCell(kLayerFloor, 1, 2, 2);
  m.SetCell(kLayerFloor, 4, 2, 2);
  // Floor -1 and level 3: the whole region of floor 1 round the ring rises.
  Paint(m, plat::Rect{0, 0, 0, 0}, -1, 3, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool outside = m.GetCell(kLayerFloor, x, y) == 1 && !(y == 2 && (x == 2 || x == 3));
      EXPECT_EQ(m.GetCell(kLayerLevel, x, y), outside ? 3 : 0) << x << "," << y;
      EXPECT_NE(m.GetCell(kLayerFloor, x, y), -1);
    }
  // A new floor on the ring only.
  Paint(m, plat::Rect{1, 1, 0, 0}, 50, -1, 0);
  EXPECT_EQ(m.GetCell(kLayerFloor, 4, 3), 50);
  EXPECT_EQ(m.GetCell(kLayerFloor, 2, 2), 1);
  EXPECT_EQ(m.GetCell(kLayerFloor, 0, 0), 1);
  // Same floor, or off the map: nothing.
  Paint(m, plat::Rect{1, 1, 0, 0}, 50, 7, 0);
  EXPECT_EQ(m.GetCell(kLayerLevel, 1, 1), 0);
  Paint(m, plat::Rect{-1, 0, 0, 0}, 9, 9, 0);

  // A large map fills without deep recursion.
  TMap big;
  MakeMap(big, 1024, 1024, 5);
  Paint(big, plat::Rect{512, 512, 0, 0}, 6, 2, 0);
  EXPECT_EQ(big.GetCell(kLayerFloor, 0, 1023), 6);
  EXPECT_EQ(big.GetCell(kLayerLevel, 1023, 0), 2);
}

TEST_F(FieldTest, RectangleBrush) {
  TMap m;
  MakeMap(m, 5, 4);
  Paint(m, plat::Rect{3, 2, 9, 9}, 40, 2, 1);  // runs off the map: clipped
  EXPECT_EQ(m.GetCell(kLayerFloor, 4, 3), 40);
  EXPECT_EQ(m.GetCell(kLayerLevel, 3, 2), 2);
  EXPECT_EQ(m.GetCell(kLayerFloor, 2, 2), 1);
  Paint(m, plat::Rect{0, 0, 1, 0}, -1, 4, 1);
  EXPECT_EQ(m.GetCell(kLayerFloor, 1, 0), 1);
  EXPECT_EQ(m.GetCell(kLayerLevel, 1, 0), 4);
  Paint(m, plat::Rect{0, 0, 4, 3}, 3, 3, 9);  // unknown kind: nothing
  EXPECT_EQ(m.GetCell(kLayerFloor, 0, 0), 1);
}

TEST_F(FieldTest, RoomMask) {
  // A 4 x 3 room of indoor floor 200 with door floors beside it.
  TMap m;
  MakeMap(m, 8, 6, 1);
  for (int y = 1; y <= 3; ++y)
    for (int x = 2; x <= 5; ++x) m.SetCell(kLayerFloor, x, y, 200);
  m.SetCell(kLayerFloor, 1, 2, 104);  // column - 1 of (2, 2)
  m.SetCell(kLayerFloor, 3, 4, 116);  // row + 1 of (3, 3)
  m.SetCell(kLayerFloor, 6, 1, 160);  // column + 1 of (5, 1)
  m.SetCell(kLayerFloor, 5, 0, 104);  // row - 1 of (5, 1): the last test wins
  m.SetCell(kLayerFloor, 7, 5, 230);  // indoor, but not connected
  Paint(m, plat::Rect{3, 2, 0, 0}, 0, 0, 3);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 2, 2), 2);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 3, 3), 3);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 5, 1), 5);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 4, 2), 1);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 7, 5), 0);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 0, 0), 0);
  EXPECT_EQ(m.GetCell(kLayerRoomMask, 1, 2), 0);  // the door itself is not the room
  int marked = 0;
  for (uint8_t b : m.RoomMask) marked += b != 0;
  EXPECT_EQ(marked, 12);
  // From an outdoor cell: the mask is all 0.
  Paint(m, plat::Rect{0, 0, 0, 0}, 0, 0, 3);
  for (uint8_t b : m.RoomMask) EXPECT_EQ(b, 0);
}

TEST_F(FieldTest, CopyAndPasteBlocks) {
  TMap m;
  MakeMap(m, 6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) m.SetCell(kLayerFloor, x, y, int16_t(10 * y + x));
  m.SetCell(kLayerOccupancy, 1, 1, 2);
  // Corners in any order, clamped to the map.
  CopyBlock(m, plat::Rect{2, 3, -4, 1});
  EXPECT_EQ(m.ClipWidth, 3);
  EXPECT_EQ(m.ClipHeight, 3);
  ASSERT_EQ(m.Clipboard.size(), 9u);
  EXPECT_EQ(m.Clipboard[0].Floor, 10);
  EXPECT_EQ(m.Clipboard[8].Floor, 32);
  // Pasted near the edge: the cells that fall off are skipped, the others land in place.
  PasteBlock(m, TPoint{4, 3});
  EXPECT_EQ(m.GetCell(kLayerFloor, 4, 3), 10);
  EXPECT_EQ(m.GetCell(kLayerFloor, 5, 4), 21);
  EXPECT_EQ(m.GetCell(kLayerOccupancy, 5, 3), 0);  // occupancy stays the persons'
  PasteBlock(m, TPoint{-2, -2});
  EXPECT_EQ(m.GetCell(kLayerFloor, 0, 0), 32);
  // Wholly off the map: an empty clipboard, and paste does nothing.
  CopyBlock(m, plat::Rect{7, 0, 9, 2});
  EXPECT_TRUE(m.Clipboard.empty());
  EXPECT_EQ(m.ClipWidth, 0);
  EXPECT_EQ(m.ClipHeight, 0);
  CopyBlock(m, plat::Rect{-5, -5, -1, -1});
  EXPECT_TRUE(m.Clipboard.empty());
  const auto before = m.Cells;
  PasteBlock(m, TPoint{0, 0});
  EXPECT_EQ(m.Cells, before);
  TMap empty;
  CopyBlock(empty, plat::Rect{0, 0, 3, 3});
  EXPECT_TRUE(empty.Clipboard.empty());
}

}  // namespace
}  // namespace ost
