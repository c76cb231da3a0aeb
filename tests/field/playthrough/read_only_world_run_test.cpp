// The read-only world's playthrough (playthrough/read_only_world.txt): the
// forest road and the clearing were entered from a world folder the game
// only read, and the save made in the clearing is whole in the user's
// folder. Run by the test "field_read_only_world_checks"; skipped otherwise.
#include "playthrough_files.h"

namespace ost::test {
namespace {

TEST(ReadOnlyWorld, TheRoadAndTheClearingWereEnteredAndTheSaveIsInTheUsersFolder) {
  if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_read_only_world_checks";
  const auto road = ReadRunFrame("ro_road.bmp");
  const auto clearing = ReadRunFrame("ro_clearing.bmp");
  ASSERT_TRUE(road && clearing);
  EXPECT_GT(DifferingShare(*road, *clearing), 0.5);
  for (const RunFrame* f : {&*road, &*clearing}) {
    EXPECT_GT(MeanLevel(*f, 0, 0, 640, 480), 60.0);
    EXPECT_GE(Colours(*f, 312, 200, 329, 262), 8u);  // the hero in the middle
  }
  const std::vector<uint8_t> save = ReadRunFile("user/Toskmar.sav");
  ASSERT_EQ(save.size(), 28590u);
  TSaveData data;
  EXPECT_EQ(DeserializeSave(save.data(), save.size(), &data), "");
  EXPECT_FALSE(std::filesystem::exists(PlaythroughDir() / "world" / "Toskmar.sav"));
  EXPECT_FALSE(std::filesystem::exists(PlaythroughDir() / "world" / "Tosk2.QV"));
}

}  // namespace
}  // namespace ost::test
