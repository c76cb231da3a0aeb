// The way to the shrine walked as the story tells it (playthrough/way_cold.txt
// and way_lit.txt): where the held keys took the hero, and what showed there.
// Run by the test "field_story_way_checks"; skipped otherwise.
#include <cstdlib>

#include "playthrough_files.h"

namespace ost::test {
namespace {

class StoryWay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_story_way_checks";
  }
};

// Up to the right from the elder's door to the signpost, up to the left to
// the road's end: the hero stands inside the shrine at the altar on (27,4)
// (the key still held slides him on beside it, around the altar).
TEST_F(StoryWay, TheToldWayEndsAtTheAltar) {
  const TSaveData saved = ReadRunSave("way_cold.sav");
  const int x = saved.Snapshots[1].X, y = saved.Snapshots[1].Y;
  EXPECT_LE(std::abs(x - 27) + std::abs(y - 4), 1) << x << "," << y;
  EXPECT_FALSE(SavedFlag(saved, 3));
}

// With the circle won the altar flares up (its fire, in the altar's cell
// up to the left of the hero, burns tall and bright) and the hero's words
// show over him while the game waits for the key that goes on.
TEST_F(StoryWay, TheLitAltarEndsTheStory) {
  const auto lit = ReadRunFrame("way_lit.bmp"), ending = ReadRunFrame("way_ending.bmp");
  ASSERT_TRUE(lit && ending);
  EXPECT_GT(PixelsNear(*lit, 140, 120, 500, 180, 0xFFE678, 12), 200) << "the hero's words";
  EXPECT_GT(PixelsNear(*lit, 240, 150, 340, 250, 0xFFC83C, 10), 100) << "the flare";
  EXPECT_GT(DifferingShare(*ending, *lit), 0.9);  // the ending's picture, no field
  EXPECT_GT(MeanLevel(*ending, 0, 0, 640, 480), 20.0);
}

}  // namespace
}  // namespace ost::test
