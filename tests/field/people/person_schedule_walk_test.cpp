// The day schedule walk: waiting for the start, walking the waypoints,
// the arrival facing, the day wrap past midnight, and warps far from the
// player.
#include "field/people/schedule.h"
#include "imf_fixture.h"

namespace ost::testing {
namespace {

class PersonScheduleWalk : public ImfFixture {
 protected:
  void SetUp() override {
    ImfFixture::SetUp();
    MakeMap(40, 40);
    ClearSchedules();
    AddPerson(1, 5, 5);
  }
  void TearDown() override {
    ClearSchedules();
    ImfFixture::TearDown();
  }
  static TScheduleEntry& Entry(int id, int e, int start, int end,
                               std::initializer_list<TWaypoint> route) {
    TPersonSchedule& s = Schedules[id];
    if (s.EntryCount < e) s.EntryCount = uint8_t(e);
    TScheduleEntry& entry = s.Entries[e];
    entry.StartHour = uint8_t(start);
    entry.EndHour = uint8_t(end);
    entry.LastWaypoint = 0;
    for (const TWaypoint& w : route) entry.Waypoints[++entry.LastWaypoint] = w;
    return entry;
  }
  static void At(int h, int m) { GameSystem.SetTime(uint8_t(h), uint8_t(m), 0); }
  // Turns until the person stands still on (x, y) (at most n frames).
  static bool WalkTo(TPerson& p, int x, int y, int n = 400) {
    for (int i = 0; i < n; ++i) {
      ++GameSystem.FrameCounter;
      p.Process();
      if (!p.Moving && p.X == x && p.Y == y) return true;
    }
    return false;
  }
};

TEST_F(PersonScheduleWalk, WaitsForItsStartThenWalksToTheLastWaypoint) {
  TPerson& p = AddPerson(2, 3, 4);
  TPersonSchedule& s = Schedules[2];
  s.Pitch = 30;
  s.NextHour = 8;
  Entry(2, 1, 8, 17, {{3, 4}, {3, 9}});
  s.ArrivalFacing[1] = 3;  // faced(up): facing 2
  At(8, 29);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 0);
  EXPECT_EQ(p.Moving, 0);
  At(8, 30);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 1);
  EXPECT_EQ(s.Entries[1].Waypoint, 2);
  EXPECT_EQ(p.Delta, (TPoint{0, 1}));
  ASSERT_TRUE(WalkTo(p, 3, 9));
  p.Process();  // arrived: the entry is done
  EXPECT_EQ(s.ActiveEntry, 0);
  EXPECT_EQ(p.Facing, 2);
  EXPECT_EQ(s.NextHour, 8);
  EXPECT_EQ(s.DayWrap, 0);
}

TEST_F(PersonScheduleWalk, TheLongerAxisFirstAndAroundAWall) {
  TPerson& p = AddPerson(2, 10, 10);
  Schedules[2].ActiveEntry = 1;
  Entry(2, 1, 8, 17, {{16, 12}}).Waypoint = 1;
  At(9, 0);
  p.Process();
  EXPECT_EQ(p.Delta, (TPoint{1, 0}));
  SetUp();
  TPerson& q = AddPerson(2, 10, 10);
  Schedules[2].ActiveEntry = 1;
  Entry(2, 1, 8, 17, {{16, 12}}).Waypoint = 1;
  Wall(11, 10);
  q.Process();
  EXPECT_EQ(q.Delta, (TPoint{0, 1}));  // the row instead
}

TEST_F(PersonScheduleWalk, AfterTheFirstEntryItWaitsPastMidnight) {
  TPerson& p = AddPerson(2, 10, 10);
  TPersonSchedule& s = Schedules[2];
  Entry(2, 1, 22, 6, {{10, 10}});
  Entry(2, 2, 6, 12, {{12, 10}});
  Entry(2, 3, 12, 22, {{11, 10}});
  s.ActiveEntry = 1;
  s.Entries[1].Waypoint = 1;
  At(22, 40);
  p.Process();  // standing on entry 1's last waypoint: done
  EXPECT_EQ(s.ActiveEntry, 0);
  EXPECT_EQ(s.DayWrap, 1);
  EXPECT_EQ(s.NextHour, 6);
  At(23, 59);
  p.Process();
  EXPECT_EQ(s.DayWrap, 1);
  At(0, 10);
  p.Process();
  EXPECT_EQ(s.DayWrap, 0);  // midnight has passed
  EXPECT_EQ(s.ActiveEntry, 0);
  At(5, 59);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 0);
  At(6, 0);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 2);
  ASSERT_TRUE(WalkTo(p, 12, 10));
  At(12, 0);
  for (int i = 0; i < 3; ++i) p.Process();  // done with 2, entry 3 starts at 12
  EXPECT_EQ(s.ActiveEntry, 3);
  ASSERT_TRUE(WalkTo(p, 11, 10));
  p.Process();  // done with the last entry: entry 1 next, at 22
  EXPECT_EQ(s.ActiveEntry, 0);
  EXPECT_EQ(s.NextHour, 22);
  EXPECT_EQ(s.DayWrap, 0);
  At(21, 59);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 0);
  At(22, 0);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 1);
  EXPECT_EQ(p.Delta, (TPoint{-1, 0}));
}

TEST_F(PersonScheduleWalk, FarFromThePlayerItWarps) {
  TPerson& p = AddPerson(2, 25, 25);
  Schedules[2].ActiveEntry = 1;
  Schedules[2].ArrivalFacing[1] = 4;  // faced(right): facing 3
  Entry(2, 1, 8, 17, {{25, 25}, {25, 30}}).Waypoint = 1;
  At(9, 0);
  p.Process();  // both 20 cells from the player at (5, 5)
  EXPECT_EQ(p.X, 25);
  EXPECT_EQ(p.Y, 30);
  EXPECT_EQ(p.Moving, 0);
  EXPECT_EQ(p.Facing, 3);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 25, 30), 2);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 25, 25), 0);
  // Within 16 cells of the player it walks.
  SetUp();
  GameSystem.Persons[1]->Warp(9, 25);
  TPerson& q = AddPerson(2, 25, 25);
  Schedules[2].ActiveEntry = 1;
  Entry(2, 1, 8, 17, {{25, 25}, {25, 30}}).Waypoint = 1;
  q.Process();
  EXPECT_EQ(q.Y, 25);
  EXPECT_EQ(q.Delta, (TPoint{0, 1}));
}

TEST_F(PersonScheduleWalk, WaypointZeroZeroIsNeverWalkedTo) {
  TPerson& p = AddPerson(2, 4, 4);
  Schedules[2].ActiveEntry = 1;
  Entry(2, 1, 8, 17, {{0, 0}}).Waypoint = 1;
  At(9, 0);
  p.Process();
  EXPECT_EQ(p.Moving, 0);
  EXPECT_EQ(Schedules[2].ActiveEntry, 1);
}

TEST_F(PersonScheduleWalk, ADamagedRecordStaysInsideItsArrays) {
  TPerson& p = AddPerson(2, 4, 4);
  TPersonSchedule& s = Schedules[2];
  s.EntryCount = 200;
  s.ActiveEntry = 50;
  At(9, 0);
  p.Process();
  EXPECT_EQ(s.ActiveEntry, 0);
  s.ActiveEntry = 3;
  s.Entries[3].Waypoint = 99;
  s.Entries[3].LastWaypoint = 250;
  s.ArrivalFacing[3] = 77;
  p.Process();  // walked past its last waypoint: done
  EXPECT_EQ(s.ActiveEntry, 0);
  EXPECT_LE(p.Facing, 3);
}

}  // namespace
}  // namespace ost::testing
