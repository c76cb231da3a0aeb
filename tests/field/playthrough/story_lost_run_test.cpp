// The lost battle's playthrough (playthrough/story_lost.txt): the forest road
// and the clearing were seen on the way to the encounter. Run by the test
// "field_story_lost_checks"; skipped otherwise.
#include "playthrough_files.h"

namespace ost::test {
namespace {

TEST(StoryLost, TheRoadAndTheClearingWereSeenOnTheWay) {
  if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_story_lost_checks";
  const auto road = ReadRunFrame("lost_road.bmp");
  const auto clearing = ReadRunFrame("lost_clearing.bmp");
  ASSERT_TRUE(road && clearing);
  EXPECT_GT(DifferingShare(*road, *clearing), 0.5);
  for (const RunFrame* f : {&*road, &*clearing}) {
    EXPECT_GT(MeanLevel(*f, 0, 0, 640, 480), 60.0);
    EXPECT_GE(Colours(*f, 312, 200, 329, 262), 8u);  // the hero in the middle
  }
  // The battle was the clearing's edge encounter: its ground is the prepared
  // flat one.
  const std::vector<uint8_t> inf = ReadRunFile("Map.Inf");
  ASSERT_EQ(inf.size(), 81u);
  for (uint8_t b : inf) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace ost::test
