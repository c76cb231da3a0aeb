// The sample story played from the title to the ending
// (playthrough/story_full.txt): what its frames and its last "Map.Inf" show.
// Run by the test "field_story_full_checks"; skipped otherwise.
#include <algorithm>

#include "common/battle_setup.h"
#include "field/world/map.h"
#include "field/world/tile_table.h"
#include "playthrough_files.h"

namespace ost::test {
namespace {

class StoryFull : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_story_full_checks";
  }
};

// The last battle was the duel on the town's road, the hero at (42,23): its
// ground is the town's 9 x 9 cells around him, as the game's own rule makes it.
TEST_F(StoryFull, TheDuelsGroundIsTheTownAroundTheHero) {
  const std::vector<uint8_t> inf = ReadRunFile("Map.Inf");
  ASSERT_EQ(inf.size(), 81u);
  BuildTileTable();
  const std::vector<uint8_t> bytes = ReadRunFile("Tosk1.ZMp");
  TMap town;
  town.LoadFromBytes(bytes.data(), bytes.size());
  const TBattleHeights want = BattleGroundHeights(town, 42, 23);
  EXPECT_TRUE(std::equal(inf.begin(), inf.end(), want.begin()));
}

TEST_F(StoryFull, TheFramesShowEachStepOfTheStory) {
  const char* names[] = {"full_start.bmp", "full_click.bmp", "full_talk.bmp",  "full_tale.bmp",
                         "full_after_talk.bmp", "full_call.bmp", "full_join.bmp", "full_won.bmp",
                         "full_ledas.bmp", "full_duel.bmp", "full_duel_won.bmp", "full_altar.bmp",
                         "full_ending.bmp"};
  std::vector<RunFrame> f;
  for (const char* n : names) {
    const auto frame = ReadRunFrame(n);
    ASSERT_TRUE(frame) << n;
    f.push_back(*frame);
  }
  const RunFrame &start = f[0], &click = f[1], &talk = f[2], &tale = f[3], &after = f[4],
                 &call = f[5], &join = f[6], &won = f[7], &ledas = f[8], &duel = f[9],
                 &duel_won = f[10], &altar = f[11], &ending = f[12];
  // (The click walks on the square end before Lyneard: his talk, below,
  // starts only from that cell.)
  EXPECT_GE(Colours(click, 312, 200, 329, 262), 8u);
  // The choices' talk window across the top; none when no talk runs.
  for (const RunFrame* t : {&talk, &join, &ledas}) EXPECT_GT(TalkBlueShare(*t, 40, 70, 600, 150), 0.5);
  // The lamp's tale and Ledas's answer: three lines of text in the same
  // window (less of its blue shows), no longer the choices before them.
  auto window_change = [](const RunFrame& a, const RunFrame& b) {
    size_t n = 0;
    for (int y = 70; y < 150; ++y)
      for (int x = 40; x < 600; ++x) n += a.At(x, y) != b.At(x, y);
    return double(n) / (80.0 * 560.0);
  };
  // (The lines' black outline covers some of the blue too.)
  for (const RunFrame* t : {&tale, &duel}) EXPECT_GT(TalkBlueShare(*t, 40, 70, 600, 150), 0.35);
  EXPECT_GT(window_change(tale, talk), 0.01);
  EXPECT_GT(window_change(duel, ledas), 0.01);
  for (const RunFrame* t : {&start, &after, &call, &won, &duel_won})
    EXPECT_LT(TalkBlueShare(*t, 40, 70, 600, 150), 0.3);
  // In the field the hero stands in the middle of the screen.
  for (const RunFrame* t : {&start, &call, &won, &duel_won, &altar})
    EXPECT_GE(Colours(*t, 312, 200, 329, 262), 8u);
  // The ending's picture is no field picture, and not black.
  EXPECT_GT(DifferingShare(ending, won), 0.9);
  EXPECT_GT(MeanLevel(ending, 0, 0, 640, 480), 20.0);
}

}  // namespace
}  // namespace ost::test
