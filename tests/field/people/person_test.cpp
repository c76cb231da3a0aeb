// A person's looks, facings, schedule placement, animation and speech.
#include <gtest/gtest.h>

#include "field/scene/scene.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/people/schedule.h"
#include "field_fixture.h"
#include "text/cp949.h"

namespace ost::test {
namespace {

// Checks one person at a time, from the sprite set its name selects to the frame index drawn, its
// turning, its speech and its place on the map. The schedule tests put a person on a 30 by 30 map,
// fill its record in the shared Schedules table, set the game clock and then call PlaceBySchedule,
// which reads all three. The other tests build a bare TPerson and need no map cell.
class PersonTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    MakeMap(GameSystem.Map, 30, 30);
    // Schedules is indexed by person id and outlives a test, so it is emptied before and after
    // each one; otherwise entries for id 2 would carry over.
    ClearSchedules();
  }
  void TearDown() override {
    ClearSchedules();
    FieldTest::TearDown();
  }
};

TEST_F(PersonTest, NamesGiveSpriteSets) {
  TPerson hero(1);
  EXPECT_EQ(hero.Name, Cp949FromUtf8("레미앙"));
  EXPECT_EQ(hero.SpriteBase, 8);
  TPerson p(2);
  const int32_t drawn = p.SpriteBase;
  // The constructor's choice for person 2 is not pinned down, so any of five sets passes.
  EXPECT_TRUE(drawn == 28 || drawn == 48 || drawn == 68 || drawn == 128 || drawn == 148);
  p.SetName(Cp949FromUtf8("밀레나"));
  EXPECT_EQ(p.SpriteBase, 188);
  p.SetName("Stranger");  // not in the table: the set stays
  EXPECT_EQ(p.SpriteBase, 188);
  EXPECT_EQ(p.Name, "Stranger");

  p.Facing = 0;  // row 3
  p.Frame = 2;
  // The index is the set's base plus four frames per facing row plus the frame: 188 + 12 + 2 = 202
  // here, and 190 for facing 1, which uses row 0.
  EXPECT_EQ(p.ImageIndex(), 3 * 4 + 188 + 2);
  p.Facing = 1;
  EXPECT_EQ(p.ImageIndex(), 188 + 2);
  p.SpriteBase = 460;  // beyond the bank: nothing to draw
  EXPECT_EQ(p.ImageIndex(), 0);
  p.SpriteBase = -20;
  EXPECT_EQ(p.ImageIndex(), 0);
}

TEST_F(PersonTest, FacingHelpers) {
  TPerson p(2);
  struct Case {
    TPoint d;
    uint8_t from, to;
  } cases[] = {{{0, -1}, 3, 0}, {{0, 1}, 0, 3}, {{-1, 0}, 0, 1}, {{1, 0}, 0, 2},
               {{1, -1}, 3, 2}, {{0, 0}, 3, 3}};
  // The column step wins over the row step, so (1, -1) gives 2 and not 0, and a zero step keeps
  // the facing.
  for (const Case& c : cases) {
    p.Facing = c.from;
    p.FaceDelta(c.d);
    EXPECT_EQ(p.Facing, c.to) << c.d.X << "," << c.d.Y;
    p.FaceDelta(p.FacingDelta());
    EXPECT_EQ(p.Facing, c.to);  // the facing's own step keeps it
  }
  p.Facing = 0;
  // Four turns either way come back to 0, so the second loop also starts from facing 0.
  const uint8_t ccw[] = {1, 3, 2, 0}, cw[] = {2, 3, 1, 0};
  for (uint8_t f : ccw) {
    p.Turn(0);
    EXPECT_EQ(p.Facing, f);
  }
  for (uint8_t f : cw) {
    p.Turn(1);
    EXPECT_EQ(p.Facing, f);
  }
  p.Turn(2);
  EXPECT_EQ(p.Facing, 3);
  p.Turn(7);
  EXPECT_EQ(p.Facing, 3);
  p.TalkFacing = 1;
  p.RestoreFacing();
  EXPECT_EQ(p.Facing, 1);
}

TEST_F(PersonTest, PlaceByScheduleAtSeveralHours) {
  TPerson* p = AddPerson(2, 5, 5);
  TPersonSchedule& s = Schedules[2];
  // Pitch moves both ends of an entry by that many minutes, so hours 8 to 17 mean 8:30 up to, but
  // not including, 17:30.
  s.Pitch = 30;
  s.EntryCount = 2;
  s.Entries[1] = TScheduleEntry{8, 17, 0, 2, {}};
  s.Entries[1].Waypoints[1] = {3, 4};
  s.Entries[1].Waypoints[2] = {3, 9};
  // The stored value is one more than the facing: 3 gives facing 2. Entry 2 sets none, so its
  // person keeps facing 1.
  s.ArrivalFacing[1] = 3;  // up
  s.Entries[2] = TScheduleEntry{22, 6, 0, 1, {}};
  s.Entries[2].Waypoints[1] = {12, 20};

  struct Case {
    uint8_t hour, minute;
    TPoint cell;
    int next_hour;
    uint8_t day_wrap;
  } cases[] = {
      {12, 0, {3, 9}, 17, 0},   // the worked example
      {8, 10, {0, 0}, -1, 0},   // before 8:30: off stage
      {17, 29, {3, 9}, 17, 0},
      {17, 30, {0, 0}, -1, 0},
      {23, 0, {12, 20}, 6, 1},  // across midnight
      {5, 59, {12, 20}, 6, 1},
      {6, 10, {12, 20}, 6, 0},  // still before 6:30, in the end hour
      {6, 30, {0, 0}, -1, 0},
  };
  for (const Case& c : cases) {
    p->Warp(5, 5);
    p->Facing = 1;
    // Values no case expects as a placement: -1 surviving shows that going off stage leaves
    // NextHour alone, while ActiveEntry must drop from 4 to 0 in every case.
    s.NextHour = -1;
    s.DayWrap = 0;
    s.ActiveEntry = 4;
    GameSystem.Clock.Hour = c.hour;
    GameSystem.Clock.Minute = c.minute;
    p->PlaceBySchedule();
    const std::string at = std::to_string(c.hour) + ":" + std::to_string(c.minute);
    EXPECT_EQ(p->X, c.cell.X) << at;
    EXPECT_EQ(p->Y, c.cell.Y) << at;
    EXPECT_EQ(s.NextHour, c.next_hour) << at;
    EXPECT_EQ(s.DayWrap, c.day_wrap) << at;
    EXPECT_EQ(s.ActiveEntry, 0) << at;
    EXPECT_EQ(p->Facing, (c.cell == TPoint{3, 9}) ? 2 : 1) << at;
    // Its old mark is gone in every case; a placed person marks its cell.
    EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 5, 5), 0) << at;
    if (c.cell.X != 0) {
      EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, c.cell.X, c.cell.Y), 2) << at;
    }
  }
}

TEST_F(PersonTest, OffStageLeavesNoGhost) {
  TPerson* p = AddPerson(3, 6, 6);
  p->Move(1, 0);  // a step under way: (7, 6) reserved
  // A reserved cell holds the id plus 100, a cell stood on the plain id. Both marks must be
  // cleared below.
  ASSERT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 7, 6), 103);
  Schedules[3].EntryCount = 1;
  // Hour 1 is the entry's start hour, but a last waypoint of 0 leaves no cell to stand on.
  Schedules[3].Entries[1] = TScheduleEntry{1, 2, 0, 0, {}};  // no waypoint
  GameSystem.Clock.Hour = 1;
  p->PlaceBySchedule();
  EXPECT_EQ(p->X, 0);
  EXPECT_EQ(p->Y, 0);
  EXPECT_FALSE(p->Moving);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 6, 6), 0);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 7, 6), 0);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 0, 0), 0);  // no mark off stage

  TPerson* far = AddPerson(4, 9, 9);
  PersonCount = 3;  // beyond the map's persons: nothing happens
  far->PlaceBySchedule();
  EXPECT_EQ(far->X, 9);
}

TEST_F(PersonTest, AnimationRuns) {
  TPerson p(2);
  FrameDelay = 2;
  // With a delay of 2 each frame lasts two calls, and the eighth call wraps 3 to 0.
  const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 0};
  for (int f : expected) {
    EXPECT_EQ(p.Frame, f);
    p.Animate();
  }
  p.FrameStep = -1;
  p.Frame = 0;
  // One tick short of the delay, so the next call steps back from 0 and wraps to 3.
  p.AnimTick = 1;
  p.Animate();
  EXPECT_EQ(p.Frame, 3);
  // FrameDelay is a global, so later tests would otherwise run with 2.
  FrameDelay = 1;
}

TEST_F(PersonTest, SpeechLines) {
  TPerson p(2);
  p.AddSpeech("a", 255, 0, 0);
  p.AddSpeech("b", 0, 255, 0);
  p.AddSpeech("c", 0, 0, 255);
  p.AddSpeech("d", 1, 1, 1);  // a fourth is dropped
  EXPECT_EQ(p.SpeechLines[1], "a");
  EXPECT_EQ(p.SpeechLines[3], "c");
  // Red sits in the low byte and blue in the third.
  EXPECT_EQ(p.SpeechColours[1], 0x0000FFu);
  EXPECT_EQ(p.SpeechColours[3], 0xFF0000u);
  GameSystem.Clock = TGameTime{72, 10, 18, 23, 59, 30};
  // One minute after 23:59:30 on day 18 is 0:00:30 on day 19, so the carry runs through minute,
  // hour and day.
  p.SetSpeechTime(0, 1, 0);
  EXPECT_EQ(p.SpeechExpiry.Day, 19);
  EXPECT_EQ(p.SpeechExpiry.Hour, 0);
  EXPECT_EQ(p.SpeechExpiry.Minute, 0);
  EXPECT_EQ(p.SpeechExpiry.Second, 30);
  p.ClearSpeech();
  EXPECT_TRUE(p.SpeechLines[1].empty() && p.SpeechLines[2].empty() && p.SpeechLines[3].empty());
}

}  // namespace
}  // namespace ost::test
