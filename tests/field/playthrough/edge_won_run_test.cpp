// The won battle's playthrough (playthrough/edge_won.txt): after the fought
// battle at the clearing's edge the field is back, with the hero on it. Run
// by the test "field_edge_won_checks"; skipped otherwise.
#include "playthrough_files.h"

namespace ost::test {
namespace {

TEST(EdgeWon, TheFieldIsBackAfterTheFoughtBattle) {
  if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_edge_won_checks";
  const auto clearing = ReadRunFrame("lost_clearing.bmp");
  const auto back = ReadRunFrame("edge_won.bmp");
  ASSERT_TRUE(clearing && back);
  EXPECT_GT(MeanLevel(*back, 0, 0, 640, 480), 60.0);
  EXPECT_GE(Colours(*back, 312, 200, 329, 262), 8u);  // the hero in the middle
  EXPECT_GT(DifferingShare(*clearing, *back), 0.5);    // the town's road, not the clearing
}

}  // namespace
}  // namespace ost::test
