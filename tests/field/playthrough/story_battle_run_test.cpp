// The short story playthrough (playthrough/story_battle.txt): what its
// frames, its save made right after the won battle and its "Map.Inf" show.
// Run by the test "field_story_battle_checks"; skipped otherwise.
#include <cstdlib>

#include "playthrough_files.h"

namespace ost::test {
namespace {

class StoryBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_story_battle_checks";
  }
};

TEST_F(StoryBattle, TheCirclesBattleIsFoughtOnItsPreparedFlatGround) {
  const std::vector<uint8_t> inf = ReadRunFile("Map.Inf");
  ASSERT_EQ(inf.size(), 81u);
  for (uint8_t b : inf) EXPECT_EQ(b, 0);
}

TEST_F(StoryBattle, AfterTheVictoryThePersonsAreBackAndTheStoryMovedOn) {
  const TSaveData d = ReadRunSave("Toskmar.sav");
  EXPECT_EQ(d.Mailbox.BattleResult, 1);
  for (int f : {0, 1, 2, 3}) EXPECT_TRUE(SavedFlag(d, f)) << "flag " << f;
  EXPECT_FALSE(SavedFlag(d, 7));  // the circle's battle has been answered
  EXPECT_FALSE(SavedFlag(d, 5));  // and the victory cheered
  // The hero stands on the circle where the battle began, Lyneard beside him
  // and still following; the other persons of the town are there too.
  EXPECT_EQ(d.ControlledId, 1);
  EXPECT_EQ(d.Snapshots[1].X, 31);
  EXPECT_EQ(d.Snapshots[1].Y, 32);
  const TPersonSnapshot& lyneard = d.Snapshots[3];
  EXPECT_EQ(lyneard.FollowId, 1);
  EXPECT_LE(std::abs(lyneard.X - 31) + std::abs(lyneard.Y - 32), 2) << lyneard.X << "," << lyneard.Y;
  for (int id = 2; id <= 9; ++id) EXPECT_NE(d.Snapshots[id].SpriteBase, 0) << "person " << id;
  EXPECT_EQ(d.Snapshots[10].SpriteBase, 0);
}

TEST_F(StoryBattle, TheFramesShowTheTalkTheMenuAndTheEnding) {
  const auto start = ReadRunFrame("story_start.bmp");
  const auto talk = ReadRunFrame("story_talk.bmp");
  const auto won = ReadRunFrame("story_won.bmp");
  const auto menu = ReadRunFrame("story_menu.bmp");
  const auto ending = ReadRunFrame("story_ending.bmp");
  ASSERT_TRUE(start && talk && won && menu && ending);
  // The talk window across the top, in its deep blue; none at the start.
  EXPECT_GT(TalkBlueShare(*talk, 40, 70, 600, 150), 0.5);
  EXPECT_LT(TalkBlueShare(*start, 40, 70, 600, 150), 0.1);
  // Back on the square: the hero stands in the middle of the screen.
  EXPECT_GE(Colours(*won, 312, 200, 329, 262), 8u);
  // The system menu's box in the middle of the field picture.
  int differing = 0, total = 0;
  for (int y = 180; y < 280; ++y)
    for (int x = 240; x < 400; ++x, ++total) differing += won->At(x, y) != menu->At(x, y);
  EXPECT_GT(differing, total / 2);
  // The ending's picture is no field picture, and not black.
  EXPECT_GT(DifferingShare(*ending, *won), 0.9);
  EXPECT_GT(MeanLevel(*ending, 0, 0, 640, 480), 20.0);
}

}  // namespace
}  // namespace ost::test
