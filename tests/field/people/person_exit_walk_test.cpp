// The exits of the sample world walked by held keys: the town's east edge
// to the forest road, the road's east end to the old shrine's clearing, and
// the clearing's edge into an encounter. The map change runs after the
// persons' turns, so a second held key group never reaches a person of the
// released map (this runs under AddressSanitizer).
#include <algorithm>

#include "common/battle_setup.h"
#include "field/world/map_change.h"
#include "world_fixture.h"

namespace ost::testing {
namespace {

using ExitWalk = WorldField;

TEST_F(ExitWalk, TwoHeldGroupsFromTheTownDownTheRoadIntoTheClearing) {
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
  EXPECT_EQ(Hero().X, 3);  // the exit's arrival cell, inside the closed west end
  EXPECT_EQ(Hero().Y, 23);
  EXPECT_EQ(Hero().Facing, 2);  // the looks come back with the player
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 3, 23), 1);
  // Both groups still held: the hero walks on in the new map.
  for (int i = 0; i < 10; ++i) FieldFrame();
  EXPECT_EQ(GameSystem.TalkActive, 0);
  EXPECT_GT(Hero().X + Hero().Y, 26) << Hero().X << "," << Hero().Y;
  Key(hl::Event::Kind::KeyUp, 38);
  Key(hl::Event::Kind::KeyUp, 39);
  for (int i = 0; i < 10; ++i) FieldFrame();
  // The fallen tree: Down walks west but never off the road's west end.
  Hero().Warp(3, 23);
  Key(hl::Event::Kind::KeyDown, 40);
  EXPECT_FALSE(FramesUntilMapChange(40));
  EXPECT_EQ(Hero().X, 2);
  Key(hl::Event::Kind::KeyUp, 40);
  for (int i = 0; i < 10; ++i) FieldFrame();
  // The road's east end leads into the clearing.
  Hero().Warp(GameSystem.Map.Width() - 1, 23);
  Key(hl::Event::Kind::KeyDown, 38);
  ASSERT_TRUE(FramesUntilMapChange(5));
  Key(hl::Event::Kind::KeyUp, 38);
  EXPECT_EQ(MapName(), "Tosk3.ZMp");
  EXPECT_EQ(Hero().X, 4);
  EXPECT_EQ(Hero().Y, 16);
  EXPECT_TRUE(GameSystem.GetFlag(9));  // the town will know where the hero was
}

// The clearing has no exits: walking out of its east gap meets the beasts,
// a counted battle sized by the encounter level, at eight in the evening.
TEST_F(ExitWalk, TheClearingsEdgeIsAnEncounter) {
  Hero().Warp(GameSystem.Map.Width() - 1, 23);
  Key(hl::Event::Kind::KeyDown, 38);
  ASSERT_TRUE(FramesUntilMapChange(5));
  Hero().Warp(GameSystem.Map.Width() - 1, 23);
  ASSERT_TRUE(FramesUntilMapChange(5));
  Key(hl::Event::Kind::KeyUp, 38);
  ASSERT_EQ(MapName(), "Tosk3.ZMp");
  const int32_t level = GameSystem.EncounterLevel;
  Hero().Warp(28, 23);
  Key(hl::Event::Kind::KeyDown, 38);
  for (int i = 0; i < 40 && SystemMessage.Request == kRequestNone; ++i) FieldFrame();
  Key(hl::Event::Kind::KeyUp, 38);
  EXPECT_EQ(SystemMessage.Request, kRequestBattle);
  EXPECT_EQ(Hero().X, GameSystem.Map.Width() - 1);
  EXPECT_EQ(Hero().Y, 23);
  EXPECT_EQ(GameSystem.EncounterLevel, std::min(level + 1, 12));
  EXPECT_EQ(BattleRequest.Mode, 1);
  EXPECT_EQ(SystemMessage.BattleKind, 1);
  const int32_t units = BattleRequest.Groups[12].Count + BattleRequest.Groups[13].Count +
                        BattleRequest.Groups[14].Count;
  EXPECT_EQ(units, std::clamp(GameSystem.EncounterLevel, 2, 12));
  EXPECT_EQ(GameSystem.Clock.Hour, 20);
  SystemMessage.Request = kRequestNone;
}

}  // namespace
}  // namespace ost::testing
