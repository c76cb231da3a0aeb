// The person commands of the map scripts and the rule by which they name
// their person.
#include "field/people/schedule.h"
#include "imf_fixture.h"

namespace ost::testing {
namespace {

using ImfPersonCommands = ImfFixture;

// Runs the person commands on persons placed by AddPerson and checks their fields and the
// occupancy layer of the map, which has to stay in step with them. A command names its person by
// number, with 0 standing for the person in SystemMessage.EventNumber. The schedules are globals,
// so the test that fills them clears them before and after.
TEST_F(ImfPersonCommands, PersonZeroIsTheEventsPerson) {
  AddPerson(1, 1, 1);
  TPerson& p3 = AddPerson(3, 4, 4);
  SystemMessage.EventNumber = 3;
  Run("set internal(0,8,1)");
  EXPECT_EQ(p3.Internal[8], 1);
  Run("warp person(0,6,-1)");
  EXPECT_EQ(p3.X, 6);
  EXPECT_EQ(p3.Y, 4);
}

TEST_F(ImfPersonCommands, NumbersOutsideTheMapsPersonsDoNothing) {
  AddPerson(1, 1, 1);
  AddPerson(2, 2, 2);
  TPerson& p4 = AddPerson(4, 3, 3);
  PersonCount = 3;  // person 4 is beyond the map's persons
  // Three ways to miss: 4 exists but lies past PersonCount, 3 is within the count but was never
  // added, and -1 is no number of a person.
  for (const char* line : {"set internal(4,8,1)", "set internal(3,8,1)", "set internal(-1,8,1)",
                           "warp person(4,0,0)", "warp person(3,0,0)", "move person(4,1,0)"}) {
    Run(line);
  }
  EXPECT_EQ(p4.Internal[8], 0);
  EXPECT_EQ(p4.X, 3);
  EXPECT_EQ(p4.Moving, 0);
  Run("set internal(0,8,1)");  // EventNumber 0: no person 0
  EXPECT_EQ(GameSystem.Persons[1]->Internal[8], 0);
}

// The slots run from 0 to 8.
TEST_F(ImfPersonCommands, SetInternalKeepsToItsNineSlots) {
  TPerson& p = AddPerson(2, 2, 2);
  Run("set internal(2,0,-7)");
  Run("set internal(2,264,5)");  // slot taken as a byte: 8
  Run("set internal(2,9,99)");   // beyond the nine: ignored
  EXPECT_EQ(p.Internal[0], -7);
  EXPECT_EQ(p.Internal[8], 5);
}

TEST_F(ImfPersonCommands, WarpKeepsTheColumnOrRowGivenNegative) {
  TPerson& p = AddPerson(5, 3, 2);
  Run("warp person(5,-1,4)");
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Y, 4);
  // A warp moves the occupancy along: the new cell carries the person's number and the old one is
  // emptied.
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 3, 4), 5);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 3, 2), 0);
  Run("warp person(5,50,50)");  // off the map: stays
  EXPECT_EQ(p.X, 3);
}

TEST_F(ImfPersonCommands, MovePersonTakesAUnitStepOnly) {
  TPerson& p = AddPerson(2, 3, 3);
  // Only the sign of the distance counts, so 5 becomes a step of 1.
  Run("move person(2,5,0)");
  EXPECT_EQ(p.Moving, 1);
  EXPECT_EQ(p.Delta, (TPoint{1, 0}));
  // The cell being entered is reserved as 100 plus the person's number, 102 for person 2. The
  // cells further along stay free.
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 4, 3), 102);
  for (int x = 5; x < 8; ++x) EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, x, 3), 0);
  TPerson& q = AddPerson(3, 5, 1);
  Run("move person(3,-2,3)");  // both given: the column step
  EXPECT_EQ(q.Delta, (TPoint{-1, 0}));
  TPerson& r = AddPerson(4, 1, 4);
  Run("move person(4,0,0)");
  EXPECT_EQ(r.Moving, 0);
}

TEST_F(ImfPersonCommands, TurnPerson) {
  TPerson& p = AddPerson(2, 3, 3);
  Run("turn person(2,1,-1)");
  EXPECT_EQ(p.Facing, 2);  // the column wins
  Run("turn person(2,0,0)");
  EXPECT_EQ(p.Facing, 2);
  // As with steps, the size of the 5 is dropped and its sign alone gives the facing.
  Run("turn person(2,0,5)");
  EXPECT_EQ(p.Facing, 3);
}

TEST_F(ImfPersonCommands, MonologueLinesAndTheirTime) {
  TPerson& p = AddPerson(2, 3, 3);
  GameSystem.Clock = TGameTime{72, 10, 18, 9, 59, 0};
  Run("add monologue(2,\"hello\",255,128,0)");
  // One minute from 9:59 carries into the next hour, so the lines expire at 10:00.
  Run("set monologue(2,0,1,0)");
  EXPECT_EQ(p.SpeechLines[1], "hello");
  EXPECT_EQ(p.SpeechColours[1], 0x000080FFu);
  EXPECT_EQ(p.SpeechExpiry.Hour, 10);
  EXPECT_EQ(p.SpeechExpiry.Minute, 0);
  EXPECT_FALSE(GameSystem.TimeReached(p.SpeechExpiry));
  // The clock now equals the expiry exactly, and that already counts as reached.
  GameSystem.PassTime(0, 1, 0);
  EXPECT_TRUE(GameSystem.TimeReached(p.SpeechExpiry));
}

TEST_F(ImfPersonCommands, InitializePositionPlacesTheUncontrolledAndUnfollowing) {
  ClearSchedules();
  // One entry each, from 6 to 20, which covers the fixture's 8:00. Its only waypoint is column id,
  // row 5, so a person who was placed shows it by position. Entries and waypoints count from 1.
  for (int id : {2, 3, 4}) {
    TPersonSchedule& s = Schedules[id];
    s.EntryCount = 1;
    s.Entries[1].StartHour = 6;
    s.Entries[1].EndHour = 20;
    s.Entries[1].LastWaypoint = 1;
    s.Entries[1].Waypoints[1] = TWaypoint{uint8_t(id), 5};
  }
  TPerson& hero = AddPerson(1, 1, 1);
  TPerson& p2 = AddPerson(2, 6, 1);
  TPerson& p3 = AddPerson(3, 7, 1);
  TPerson& p4 = AddPerson(4, 7, 3);
  p3.Internal[8] = 1;  // follows the hero: stays
  GameSystem.ControlledId = 4;  // controlled: stays
  p2.Move(0, 1);  // a step under way leaves a reservation
  // A reservation that belongs to no step under way; the command has to sweep it out as well.
  GameSystem.Map.SetCell(kLayerOccupancy, 0, 5, 150);
  Run("initialize position()");
  EXPECT_EQ(p2.X, 2);
  EXPECT_EQ(p2.Y, 5);
  EXPECT_EQ(p2.Moving, 0);
  EXPECT_EQ(p3.X, 7);
  EXPECT_EQ(p4.Y, 3);
  EXPECT_EQ(hero.X, 0);  // not controlled, no schedule: off stage
  EXPECT_EQ(hero.Y, 0);
  // Values above 100 are reservations. None may survive, or a cell would stay blocked for a step
  // that never comes.
  for (int y = 0; y < GameSystem.Map.Height(); ++y)
    for (int x = 0; x < GameSystem.Map.Width(); ++x)
      EXPECT_LE(GameSystem.Map.GetCell(kLayerOccupancy, x, y), 100) << x << "," << y;
  // Leaves no schedules behind for the tests that follow.
  ClearSchedules();
}

TEST_F(ImfPersonCommands, ClearMonologue) {
  TPerson& p = AddPerson(2, 3, 3);
  p.SpeechLines[1].assign(1, 'a');
  p.SpeechLines[2].assign(1, 'b');
  Run("clear monologue(2)");
  EXPECT_TRUE(p.SpeechLines[1].empty());
  EXPECT_TRUE(p.SpeechLines[2].empty());
}

}  // namespace
}  // namespace ost::testing
