// Cell layers, events, heights, passability and screen points.
#include <gtest/gtest.h>

#include "field/world/map.h"
#include "field_fixture.h"

namespace ost {
namespace {

using test::FieldTest;
using test::MakeMap;

// Gives each test an 8 x 6 map, so x runs 0..7 and y 0..5, and x = 8 is the first column off the
// map.
class MapCells : public FieldTest {
 protected:
  // A reference, not a copy: cells written through it land in the global map itself.
  TMap& map = GameSystem.Map;
  void SetUp() override {
    FieldTest::SetUp();
    MakeMap(map, 8, 6);
  }
};

TEST_F(MapCells, LevelAndByteLayers) {
  // A level keeps the low byte, taken as signed and then held to 0..10: 300 is 0x12C, whose byte
  // 44 becomes 10; 200 turns into -56 and becomes 0; 256 leaves byte 0.
  struct {
    int16_t value;
    int level;
  } cases[] = {{12, 10}, {200, 0}, {300, 10}, {-1, 0}, {5, 5}, {10, 10}, {266, 10}, {256, 0}};
  for (auto c : cases) {
    map.SetCell(kLayerLevel, 2, 2, c.value);
    EXPECT_EQ(map.GetCell(kLayerLevel, 2, 2), c.level) << c.value;
  }
  map.SetCell(kLayerAttributes, 1, 1, 0x1FF);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 1, 1), 0xFF);
  map.SetCell(kLayerObject, 1, 1, -300);
  EXPECT_EQ(map.GetCell(kLayerObject, 1, 1), -300);
  map.SetCell(kLayerOverlay, 1, 1, 277);
  EXPECT_EQ(map.GetCell(kLayerOverlay, 1, 1), 277);
  map.SetCell(kLayerSpare, 1, 1, 7);
  EXPECT_EQ(map.GetCell(kLayerSpare, 1, 1), 7);
  map.SetCell(kLayerRoomMask, 1, 1, 4);
  EXPECT_EQ(map.GetCell(kLayerRoomMask, 1, 1), 4);
  EXPECT_EQ(map.GetCell(8, 1, 1), 0);
  // Off the map: writes ignored, reads 0, the floor 1 in editor mode.
  map.SetCell(kLayerFloor, -1, 0, 5);
  map.SetCell(kLayerFloor, 8, 0, 5);
  EXPECT_EQ(map.GetCell(kLayerFloor, 8, 0), 0);
  EXPECT_EQ(map.GetCell(kLayerLevel, 0, -1), 0);
  // Stays on for the rest of the test, so the empty map below is read through the level layer,
  // which gives 0 off the map in either mode.
  Options.EditorMode = 1;
  EXPECT_EQ(map.GetCell(kLayerFloor, 8, 0), 1);
  EXPECT_EQ(map.GetCell(kLayerLevel, 8, 0), 0);
  // An empty map is off everywhere.
  TMap empty;
  EXPECT_EQ(empty.GetCell(kLayerLevel, 0, 0), 0);
  empty.SetCell(kLayerLevel, 0, 0, 3);
}

// An occupied door floor reads 4 higher than stored, and a reservation such as 105 counts like a
// person. The floor decides which cell is looked at: 249 its own, 250 the one at row - 1, 252 the
// one at column + 1.
TEST_F(MapCells, DoorCellsReadByOccupancy) {
  map.SetCell(kLayerFloor, 3, 3, 249);
  map.SetCell(kLayerFloor, 4, 3, 251);
  EXPECT_EQ(map.GetCell(kLayerFloor, 3, 3), 249);
  map.SetCell(kLayerOccupancy, 3, 3, 1);
  map.SetCell(kLayerOccupancy, 4, 3, 105);
  EXPECT_EQ(map.GetCell(kLayerFloor, 3, 3), 253);
  EXPECT_EQ(map.GetCell(kLayerFloor, 4, 3), 255);

  map.SetCell(kLayerFloor, 1, 2, 250);
  EXPECT_EQ(map.GetCell(kLayerFloor, 1, 2), 250);
  map.SetCell(kLayerOccupancy, 1, 1, 103);  // a reservation at row - 1 counts
  EXPECT_EQ(map.GetCell(kLayerFloor, 1, 2), 254);
  map.SetCell(kLayerFloor, 5, 5, 252);
  map.SetCell(kLayerOccupancy, 5, 4, 2);  // row - 1 does not matter for 252
  EXPECT_EQ(map.GetCell(kLayerFloor, 5, 5), 252);
  map.SetCell(kLayerOccupancy, 6, 5, 2);
  EXPECT_EQ(map.GetCell(kLayerFloor, 5, 5), 256);
  // At the edge the neighbour is off the map and reads free.
  map.SetCell(kLayerFloor, 0, 0, 250);
  EXPECT_EQ(map.GetCell(kLayerFloor, 0, 0), 250);
  map.SetCell(kLayerFloor, 7, 0, 252);
  EXPECT_EQ(map.GetCell(kLayerFloor, 7, 0), 252);
}

TEST_F(MapCells, Events) {
  // Kinds 1 to 3 share the low two bits as a number, so with kind 2 set neither 1 nor 3 reads
  // true.
  map.SetEvent(2, 1, 1, 5);
  EXPECT_TRUE(map.IsEvent(2, 1, 1));
  EXPECT_FALSE(map.IsEvent(1, 1, 1));
  EXPECT_FALSE(map.IsEvent(3, 1, 1));
  map.SetEvent(1, 1, 1, 1);
  EXPECT_TRUE(map.IsEvent(1, 1, 1));
  map.SetEvent(1, 1, 1, 0);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 1, 1), 0);
  // Kinds 4 to 7 have a bit each, at kind - 2, and can stand together: after the loop the byte is
  // 0x3C.
  for (int kind = 4; kind <= 7; ++kind) {
    map.SetEvent(uint8_t(kind), 2, 2, 1);
    EXPECT_TRUE(map.IsEvent(uint8_t(kind), 2, 2));
    EXPECT_EQ(map.GetCell(kLayerAttributes, 2, 2) >> (kind - 2) & 1, 1);
  }
  map.SetEvent(5, 2, 2, 2);  // any value but 1 clears
  EXPECT_FALSE(map.IsEvent(5, 2, 2));
  // Kind 5 is bit 3, so 0x3C loses 0x08 and the other three flags stay.
  EXPECT_EQ(map.GetCell(kLayerAttributes, 2, 2), 0x34);
  // Kind 3 fills the low two bits and leaves the flags alone: 0x34 becomes 0x37.
  map.SetEvent(3, 2, 2, 9);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 2, 2), 0x37);
  // Kind 0 wipes the whole byte, flags included; kind 8 is out of range and changes nothing.
  map.SetEvent(0, 2, 2, 1);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 2, 2), 0);
  map.SetEvent(8, 2, 2, 1);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 2, 2), 0);
  EXPECT_FALSE(map.IsEvent(0, 2, 2));
  EXPECT_FALSE(map.IsEvent(8, 2, 2));
  EXPECT_FALSE(map.IsEvent(1, -1, 0));
  map.SetEvent(1, 99, 0, 1);  // off the map: nothing
}

TEST_F(MapCells, HeightsAndElevations) {
  // Both results are 5 + (level + 1) * step. The draw elevation takes the step from the tile's
  // height, while GetHeight takes 105 for a wall. Floor 65 at level 1 gives 5 + 2 * 20 = 45 in
  // both; floor 150 at level 0 gives 5 + 105 = 110 to walk on but 5 + 220 = 225 to draw.
  struct {
    int16_t floor;
    int level;
    int height, elevation;
  } cases[] = {
      {1, 0, 10, 10},       {1, 6, 40, 40},         {1, 7, 45, 45},       {1, 10, 60, 60},
      {65, 1, 45, 45},      {80, 1, 85, 85},        {99, 0, 45, 45},      {100, 0, 110, 10},
      {104, 3, 25, 25},     {116, 0, 10, 10},       {160, 1, 15, 15},     {150, 0, 110, 225},
      {197, 2, 20, 20},     {246, 0, 10, 10},       {247, 0, 110, 10},    {249, 2, 20, 20},
      {250, 0, 110, 10},    {251, 0, 10, 10},       {277, 0, 110, 10},
      // Values from files stay what they are: a floor of 300 is still a
      // wall, a negative floor has no piece (step 0).
      {300, 0, 110, 5},     {300, 2, 320, 5},       {-5, 3, 5, 5},        {0, 0, 10, 10},
  };
  for (auto c : cases) {
    // Nothing is occupied during the loop; otherwise the door floors would read back 4 higher and
    // the last check would fail.
    map.SetCell(kLayerFloor, 4, 4, c.floor);
    map.SetCell(kLayerLevel, 4, 4, int16_t(c.level));
    EXPECT_EQ(map.GetHeight(4, 4), c.height) << c.floor << " level " << c.level;
    EXPECT_EQ(map.GetDrawElevation(4, 4), c.elevation) << c.floor << " level " << c.level;
    EXPECT_EQ(map.GetCell(kLayerFloor, 4, 4), c.floor);
  }
  // An occupied 249 reads 253: a door cell, step 5.
  map.SetCell(kLayerFloor, 4, 4, 249);
  map.SetCell(kLayerLevel, 4, 4, 0);
  map.SetCell(kLayerOccupancy, 4, 4, 1);
  EXPECT_EQ(map.GetHeight(4, 4), 10);
  EXPECT_EQ(map.GetHeight(-1, -1), 10);  // off the map: floor 0, level 0
}

TEST_F(MapCells, Passability) {
  // Makes 1..3 the ids of persons and 101..103 their reservations; the checks on 4 and 104 at the
  // end depend on it.
  PersonCount = 3;
  map.SetCell(kLayerLevel, 1, 0, 6);
  map.SetCell(kLayerLevel, 0, 1, 7);
  // Level 6 is a rise of 30 and passes; level 7 is a rise of 35 and does not.
  EXPECT_TRUE(map.CanPersonEnter(0, 0, 1, 0));   // 10 -> 40
  EXPECT_FALSE(map.CanPersonEnter(0, 0, 0, 1));  // 10 -> 45
  EXPECT_TRUE(map.CanPersonEnter(0, 1, 0, 0));   // down any distance
  EXPECT_TRUE(map.CanCharacterEnter(0, 0, 1, 0));
  EXPECT_FALSE(map.CanCharacterEnter(0, 0, 0, 1));
  EXPECT_FALSE(map.CanPersonEnter(0, 0, -1, 0));
  EXPECT_FALSE(map.CanCharacterEnter(0, 0, 8, 0));

  // A wall (height step 105) and kind 5 over it; kind 6 on flat ground.
  map.SetCell(kLayerFloor, 3, 0, 120);
  EXPECT_FALSE(map.CanPersonEnter(2, 0, 3, 0));
  // Kind 5 lets a person in despite the rise of 100, from 10 to 110.
  map.SetEvent(5, 3, 0, 1);
  EXPECT_TRUE(map.CanPersonEnter(2, 0, 3, 0));
  EXPECT_FALSE(map.CanCharacterEnter(2, 0, 3, 0));  // characters know no events
  // Kind 6 bars persons from a cell they would otherwise step down into, and kind 5 on the cell
  // they leave does not help.
  map.SetEvent(6, 4, 0, 1);
  EXPECT_FALSE(map.CanPersonEnter(3, 0, 4, 0));
  EXPECT_TRUE(map.CanCharacterEnter(3, 0, 4, 0));

  // A door floor admits whatever the height.
  map.SetCell(kLayerFloor, 5, 0, 104);
  // Level 10 puts the door at 5 + 11 * 5 = 60, a rise of 50 that would be refused on a plain
  // floor.
  map.SetCell(kLayerLevel, 5, 0, 10);
  map.SetCell(kLayerLevel, 5, 1, 0);
  EXPECT_TRUE(map.CanPersonEnter(5, 1, 5, 0));
  // With the height level again, object 152 alone stands in the way: the door floor overrides it
  // for persons, not for characters.
  map.SetCell(kLayerLevel, 5, 0, 0);
  map.SetCell(kLayerObject, 5, 0, 152);
  EXPECT_TRUE(map.CanPersonEnter(5, 1, 5, 0));
  EXPECT_FALSE(map.CanCharacterEnter(5, 1, 5, 0));

  // Blocking objects 150..156.
  for (int16_t object : {149, 150, 153, 156, 157}) {
    map.SetCell(kLayerObject, 6, 3, object);
    const bool blocks = object >= 150 && object <= 156;
    EXPECT_EQ(map.CanPersonEnter(6, 2, 6, 3), !blocks) << object;
    EXPECT_EQ(map.CanCharacterEnter(6, 2, 6, 3), !blocks) << object;
  }

  // Persons and reservations.
  map.SetCell(kLayerOccupancy, 2, 4, 2);
  EXPECT_FALSE(map.CanPersonEnter(2, 3, 2, 4));
  EXPECT_FALSE(map.CanCharacterEnter(2, 3, 2, 4));
  // A reservation by person 2 holds back other persons but not plain characters.
  map.SetCell(kLayerOccupancy, 2, 4, 102);
  EXPECT_FALSE(map.CanPersonEnter(2, 3, 2, 4));
  EXPECT_TRUE(map.CanCharacterEnter(2, 3, 2, 4));
  // Ids above the person count are no persons.
  map.SetCell(kLayerOccupancy, 2, 4, 4);
  EXPECT_TRUE(map.CanPersonEnter(2, 3, 2, 4));
  map.SetCell(kLayerOccupancy, 2, 4, 104);
  EXPECT_TRUE(map.CanPersonEnter(2, 3, 2, 4));
}

TEST_F(MapCells, ScreenPoints) {
  int checked = 0;
  for (TPoint origin : {TPoint{0, 0}, TPoint{5, -3}, TPoint{-20, 40}}) {
    GameSystem.ViewOrigin = origin;
    // Reaches past the view on purpose; cells whose corner falls outside it are skipped below.
    for (int x = origin.X - 12; x <= origin.X + 24; ++x)
      for (int y = origin.Y - 12; y <= origin.Y + 24; ++y) {
        const TPoint tl = map.CellToScreen({x, y});
        // Screen points of the view are never negative.
        if (tl.X < 0 || tl.Y < 0 || tl.X > 640 || tl.Y > 480) continue;
        ++checked;
        // The floor diamond's centre, and points well inside it.
        for (TPoint d : {TPoint{32, 12}, TPoint{12, 12}, TPoint{52, 12}, TPoint{32, 3}, TPoint{32, 21}}) {
          const TPoint c = map.ScreenToCell({tl.X + d.X, tl.Y + d.Y});
          EXPECT_EQ(c, (TPoint{x, y})) << x << "," << y << " +" << d.X << "," << d.Y;
        }
      }
  }
  // Keeps the test from passing because the skip above left nothing to compare.
  EXPECT_GT(checked, 300);
  // The fixed points below hold for origin (0, 0) only. One column moves a cell by (32, -12), one
  // row by (32, 12).
  GameSystem.ViewOrigin = TPoint{};
  EXPECT_EQ(map.CellToScreen({0, 0}), (TPoint{-64, -15}));
  EXPECT_EQ(map.CellToScreen({1, 0}), (TPoint{-32, -27}));
  EXPECT_EQ(map.CellToScreen({0, 1}), (TPoint{-32, -3}));
}

TEST(MapHelpers, MaxSmallInt) {
  EXPECT_EQ(MaxSmallInt(-3, 2), 2);
  EXPECT_EQ(MaxSmallInt(-3, -7), -3);
  // The two ends of the 16-bit range, whose difference of 65535 would wrap in 16 bits.
  EXPECT_EQ(MaxSmallInt(32767, -32768), 32767);
}

}  // namespace
}  // namespace ost
