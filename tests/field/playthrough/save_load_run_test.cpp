// The save playthrough (playthrough/save_quit.txt, then load_save.txt): the
// save made in the field before quitting and the one made right after the
// title's load are compared field by field. Run by the test
// "field_save_load_checks"; skipped otherwise.
#include <cstdlib>

#include "playthrough_files.h"

namespace ost::test {
namespace {

int64_t Seconds(const TGameTime& t) {
  return ((((int64_t(t.Year) * 12 + t.Month) * 30 + t.Day) * 24 + t.Hour) * 60 + t.Minute) * 60 +
         t.Second;
}

class SaveLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_save_load_checks";
  }
};

TEST_F(SaveLoad, TheLoadedGameIsTheSavedOne) {
  const TSaveData saved = ReadRunSave("save_quit.sav");
  const TSaveData loaded = ReadRunSave("load_save.sav");
  // What the first start did before saving: the quest given, its call armed.
  EXPECT_TRUE(SavedFlag(saved, 0));
  EXPECT_TRUE(SavedFlag(saved, 1));
  EXPECT_TRUE(SavedFlag(saved, 6));
  EXPECT_TRUE(saved.Mailbox.Has(kEventTimed));
  EXPECT_NE(Seconds(saved.Clock), Seconds(TGameTime{72, 10, 18, 8, 0, 0}));
  // The hero walked from the map's start cell before the save.
  EXPECT_NE(saved.Snapshots[1].X * 1000 + saved.Snapshots[1].Y, 13 * 1000 + 23);

  EXPECT_EQ(loaded.OptionsBytes, saved.OptionsBytes);
  EXPECT_EQ(loaded.Flags, saved.Flags);
  EXPECT_EQ(loaded.Vars, saved.Vars);
  EXPECT_EQ(loaded.EncounterLevel, saved.EncounterLevel);
  EXPECT_EQ(loaded.ControlledId, saved.ControlledId);
  EXPECT_EQ(loaded.Mailbox.Request, 0);
  EXPECT_EQ(loaded.Mailbox.EventFlags, saved.Mailbox.EventFlags);
  EXPECT_EQ(loaded.Mailbox.EventNumber, saved.Mailbox.EventNumber);
  EXPECT_EQ(loaded.Mailbox.ChosenAnswer, saved.Mailbox.ChosenAnswer);
  EXPECT_EQ(loaded.Mailbox.BattleResult, saved.Mailbox.BattleResult);
  EXPECT_EQ(Seconds(loaded.Mailbox.EventTime), Seconds(saved.Mailbox.EventTime));
  EXPECT_EQ(loaded.ViewOrigin.X, saved.ViewOrigin.X);
  EXPECT_EQ(loaded.ViewOrigin.Y, saved.ViewOrigin.Y);
  // The clock ran on only for the frames between the load and the second save.
  const int64_t ran = Seconds(loaded.Clock) - Seconds(saved.Clock);
  EXPECT_GE(ran, 0);
  EXPECT_LT(ran, 30 * 60);
  // The hero stood still: the same cell, facing and looks.
  EXPECT_EQ(loaded.Snapshots[1], saved.Snapshots[1]);
  // Every person is back with its looks and schedule, at most a few steps
  // along its day's walk.
  for (int id = 2; id <= kMaxPersons; ++id) {
    SCOPED_TRACE(id);
    const TPersonSnapshot& a = saved.Snapshots[id];
    const TPersonSnapshot& b = loaded.Snapshots[id];
    EXPECT_EQ(a.SpriteBase, b.SpriteBase);
    EXPECT_EQ(saved.Schedules[id].EntryCount, loaded.Schedules[id].EntryCount);
    EXPECT_EQ(saved.Schedules[id].Pitch, loaded.Schedules[id].Pitch);
    if (a.SpriteBase == 0) continue;
    EXPECT_EQ(a.FollowId, b.FollowId);
    EXPECT_LE(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), 4);
  }
}

TEST_F(SaveLoad, TheLoadedFieldShowsTheSavedPlace) {
  const auto saved = ReadRunFrame("save_field.bmp");
  const auto loaded = ReadRunFrame("load_field.bmp");
  const auto menu = ReadRunFrame("save_menu.bmp");
  ASSERT_TRUE(saved && loaded && menu);
  // The same view of the town around the hero; persons, pointer and the
  // date line may differ.
  EXPECT_LT(DifferingShare(*saved, *loaded), 0.25);
  EXPECT_GE(Colours(*loaded, 312, 200, 329, 262), 8u);
  // The system menu's box in the middle of the field picture.
  int differing = 0, total = 0;
  for (int y = 180; y < 280; ++y)
    for (int x = 240; x < 400; ++x, ++total) differing += saved->At(x, y) != menu->At(x, y);
  EXPECT_GT(differing, total / 2);
}

}  // namespace
}  // namespace ost::test
