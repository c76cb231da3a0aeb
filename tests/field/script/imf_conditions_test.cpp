// The condition keywords of the map scripts.
#include "imf_fixture.h"

namespace ost::testing {
namespace {

using ImfConditions = ImfFixture;

// Evaluates single conditions, written as script text, through the fixture's If and checks the
// truth value. Each test first puts the state that the condition reads into GameSystem,
// SystemMessage or the map, then asks. Several tests change that state between two questions, so
// the order of their lines matters.
TEST_F(ImfConditions, ComparisonsAreSigned) {
  EXPECT_TRUE(If("equal to(3,3)"));
  EXPECT_FALSE(If("equal to(3,4)"));
  EXPECT_TRUE(If("greater than(1,-5)"));
  EXPECT_TRUE(If("less than(-2,-1)"));
  EXPECT_TRUE(If("greater equal(4,4)"));
  EXPECT_FALSE(If("less equal(5,4)"));
  EXPECT_TRUE(If("greater than(0,$FFFFFFFF)"));  // -1
}

TEST_F(ImfConditions, FlagsAndEventsOfTheMailbox) {
  // Both keywords below read this one set of flags.
  GameSystem.SetFlag(17, 1);
  EXPECT_TRUE(If("event is set(17)"));
  EXPECT_TRUE(If("flag is set(17)"));
  EXPECT_FALSE(If("flag is set(18)"));
  EXPECT_FALSE(If("flag is set(400)"));

  // The talk is event 8 of the set, which is why event is(8) holds below; bit 15 is the last one
  // that can be asked for.
  SystemMessage.Set(kEventTalk);
  SystemMessage.EventFlags |= 1u << 15;
  EXPECT_TRUE(If("event is(8)"));
  EXPECT_TRUE(If("event is(15)"));
  EXPECT_FALSE(If("event is(9)"));
  EXPECT_FALSE(If("event is(16)"));   // beyond the set
  EXPECT_TRUE(If("event is(264)"));   // taken as a byte: 8
  EXPECT_FALSE(If("event is(-1)"));   // 255

  SystemMessage.EventNumber = 4;
  SystemMessage.ChosenAnswer = 3;
  SystemMessage.BattleResult = 1;
  EXPECT_TRUE(If("event number is(4)"));
  EXPECT_FALSE(If("event number is(0)"));
  EXPECT_TRUE(If("you talked(3)"));
  EXPECT_TRUE(If("win a victory()"));
  SystemMessage.BattleResult = 2;
  EXPECT_FALSE(If("win a victory()"));
}

TEST_F(ImfConditions, EventMapMatchesANegativeCoordinateToAny) {
  SystemMessage.EventX = 12;
  SystemMessage.EventY = 5;
  EXPECT_TRUE(If("event map is(12,5)"));
  EXPECT_TRUE(If("event map is(-1,5)"));
  EXPECT_TRUE(If("event map is(12,-1)"));
  EXPECT_TRUE(If("event map is(-1,-1)"));
  // The negative column matches, but the row must still agree.
  EXPECT_FALSE(If("event map is(-1,6)"));
  EXPECT_FALSE(If("event map is(11,5)"));
}

TEST_F(ImfConditions, TimeIsTakesTheTalksStartDuringATalk) {
  // At 20:00 the range 6..18 fails, while the second of the two listed ranges, 19..23, holds.
  GameSystem.SetTime(20, 0, 0);
  EXPECT_FALSE(If("time is(6..18)"));
  EXPECT_TRUE(If("time is(0..5,19..23)"));
  SystemMessage.Set(kEventTalk);
  // The clock still says 20:00, but while the talk event is set the hour comes from EventTime.
  // Only the hour counts: 17:59 satisfies both 17 and 6..18.
  SystemMessage.EventTime = TGameTime{72, 10, 18, 17, 59, 0};
  EXPECT_TRUE(If("time is(6..18)"));
  EXPECT_TRUE(If("time is(17)"));
  // With the talk over, the clock's 20 is compared again.
  SystemMessage.Clear(kEventTalk);
  EXPECT_FALSE(If("time is(17)"));
}

TEST_F(ImfConditions, SpecialConditionsByTheDay) {
  // The day, then the expected answers of conditions 1 and 2; condition 3 is expected to be false
  // on all of these days.
  struct Case {
    int day;
    bool one, two;
  } cases[] = {{0, false, false}, {1, true, false},  {2, false, false}, {3, true, false},
               {4, true, false},  {8, true, false},  {10, false, false}, {26, true, false},
               {28, false, false}, {29, true, true}};
  for (const Case& c : cases) {
    GameSystem.Clock.Day = uint8_t(c.day);
    EXPECT_EQ(If("special condition(1)"), c.one) << c.day;
    EXPECT_EQ(If("special condition(2)"), c.two) << c.day;
    EXPECT_FALSE(If("special condition(3)")) << c.day;
  }
}

TEST_F(ImfConditions, PersonInMapReadsTheOccupancy) {
  GameSystem.Map.SetCell(kLayerOccupancy, 2, 3, 5);
  GameSystem.Map.SetCell(kLayerOccupancy, 4, 3, 105);  // stepping in
  EXPECT_TRUE(If("person in map(2,3)"));
  EXPECT_TRUE(If("person in map(4,3)"));
  EXPECT_FALSE(If("person in map(3,3)"));
  // Cells off the map hold nobody; they must not be read as some other cell.
  EXPECT_FALSE(If("person in map(-1,3)"));
  EXPECT_FALSE(If("person in map(8,0)"));
}

TEST_F(ImfConditions, InARoomLooksAtPersonOne) {
  EXPECT_FALSE(If("in a room()"));  // no person 1
  AddPerson(1, 2, 2);
  AddPerson(2, 5, 2);
  // The room floor is first laid under person 2 only, so a true answer would mean that the wrong
  // person was looked at.
  GameSystem.Map.SetCell(kLayerFloor, 5, 2, 197);
  GameSystem.ControlledId = 2;  // another person controlled: still person 1
  EXPECT_FALSE(If("in a room()"));
  GameSystem.Map.SetCell(kLayerFloor, 2, 2, 197);
  EXPECT_TRUE(If("in a room()"));
  // The neighbouring value 196 does not count as a room floor.
  GameSystem.Map.SetCell(kLayerFloor, 2, 2, 196);
  EXPECT_FALSE(If("in a room()"));
}

TEST_F(ImfConditions, UnknownConditionIsFalse) {
  // The numbers are equal, so only the capital letter can make this false.
  EXPECT_FALSE(If("Equal to(1,1)"));
  EXPECT_FALSE(If("sunny()"));
}

}  // namespace
}  // namespace ost::testing
