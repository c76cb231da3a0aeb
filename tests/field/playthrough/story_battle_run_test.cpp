// The short story playthrough (playthrough/story_battle.txt): what its
// frames, its save made right after the won battle and its "Map.Inf" show.
// Run by the test "field_story_battle_checks"; skipped otherwise.
#include <cstdlib>

#include "chosen_rows.h"
#include "field/talk/system_menu.h"
#include "field/talk/talk_window.h"
#include "playthrough_files.h"
#include "shell/graphic_box.h"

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
  EXPECT_LE(std::abs(lyneard.X - 31) + std::abs(lyneard.Y - 32), 2);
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

// The chosen row of the elder's answers (the second, as her talk opens) and
// of the system menu (Down three times: "저장하기") is seen at a glance: its
// mean luminance over its row stands 2 : 1 or more from every other row's.
TEST_F(StoryBattle, TheChosenAnswerAndMenuItemStandOut) {
  const auto talk = ReadRunFrame("story_talk.bmp");
  const auto menu = ReadRunFrame("story_menu.bmp");
  ASSERT_TRUE(talk && menu);
  auto answer = [](int i) { return TListRow{40, TalkChoiceY(i) - 2, 599, TalkChoiceY(i) + 17}; };
  for (int i : {1, 3}) EXPECT_GE(RowContrastRgb(talk->rgb, answer(2), answer(i)), 2.0) << "answer " << i;
  const TGraphicBox box = PopupMenuBox(SystemMenuItems(), 2);
  auto item = [&box](int s) { return TListRow{8 * box.Left + 1, box.RowY(s), 8 * box.Right + 6, box.RowY(s) + 19}; };
  for (int s : {1, 2, 3, 5}) EXPECT_GE(RowContrastRgb(menu->rgb, item(4), item(s)), 2.0) << "item " << s;
}

}  // namespace
}  // namespace ost::test
