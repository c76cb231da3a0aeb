// The exits of the sample world walked by held keys: the map change runs
// after the persons' turns, so a second held key group never reaches a
// person of the released map (this runs under AddressSanitizer).
#include "field/map_change.h"
#include "world_fixture.h"

namespace ost::testing {
namespace {

using ExitWalk = WorldField;

TEST_F(ExitWalk, TwoHeldGroupsAcrossTheEdgeAndBack) {
  EXPECT_EQ(MapName(), "Tosk1.ZMp");
  const int width = GameSystem.Map.Width();
  Hero().Warp(width - 1, 23);
  Hero().Facing = 2;
  // Up walks off the east edge; Right is held too, a second group that
  // would move the released hero if the map changed inside its move.
  Key(hl::Event::Kind::KeyDown, 38);
  Key(hl::Event::Kind::KeyDown, 39);
  ASSERT_TRUE(FramesUntilMapChange(5));
  EXPECT_EQ(MapName(), "Tosk2.ZMp");
  EXPECT_FALSE(PendingMapChange.Pending);
  ASSERT_NE(GameSystem.Persons[1], nullptr);
  EXPECT_EQ(Hero().X, 0);  // across the edge, on the same row
  EXPECT_EQ(Hero().Y, 23);
  EXPECT_EQ(Hero().Facing, 2);  // the looks come back with the player
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 0, 23), 1);
  // Both groups still held: the hero walks on in the new map.
  for (int i = 0; i < 10; ++i) FieldFrame();
  EXPECT_EQ(GameSystem.TalkActive, 0);
  EXPECT_GT(Hero().X + Hero().Y, 23) << Hero().X << "," << Hero().Y;
  Key(hl::Event::Kind::KeyUp, 38);
  Key(hl::Event::Kind::KeyUp, 39);
  for (int i = 0; i < 10; ++i) FieldFrame();
  // Back west: Down walks toward column - 1, off the edge to the town's road.
  Hero().Warp(0, 23);
  Key(hl::Event::Kind::KeyDown, 40);
  Key(hl::Event::Kind::KeyDown, 37);
  ASSERT_TRUE(FramesUntilMapChange(5));
  EXPECT_EQ(MapName(), "Tosk1.ZMp");
  EXPECT_EQ(Hero().X, 45);
  EXPECT_EQ(Hero().Y, 23);
}

}  // namespace
}  // namespace ost::testing
