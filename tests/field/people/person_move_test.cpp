// The move rules of a person: free steps, climbing, doors, sliding along
// walls, bumping into persons and followers, bump and step-on events, and
// leaving the map through an exit or into an encounter.
#include "field/world/tile_table.h"
#include "imf_fixture.h"

namespace ost::testing {
namespace {

using PersonMove = ImfFixture;

// Runs the step under way to its end.
void FinishStep(TPerson& p) {
  // A step takes StepsPerCell ticks, 4 in the fixture, so 20 calls are ample. The bound ends the
  // loop even if Moving stays set, and the caller's checks then fail instead of the test hanging.
  for (int i = 0; i < 20 && p.Moving; ++i) p.Step();
}

TEST_F(PersonMove, AFreeStepReservesItsCellAndCompletes) {
  TPerson& hero = AddPerson(1, 3, 3);
  hero.Move(1, 0);
  EXPECT_EQ(hero.Moving, 1);
  EXPECT_EQ(hero.Facing, 2);
  EXPECT_EQ(hero.StepTicks, 1);  // the first frame counts at once
  // A step under way holds two cells: the target carries 100 plus the person's id, here 101, and
  // the start keeps the plain id. Completion turns 101 into 1 and empties the start.
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 4, 3), 101);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 3, 3), 1);
  hero.Move(0, 1);  // moving: ignored
  EXPECT_EQ(hero.Delta, (TPoint{1, 0}));
  FinishStep(hero);
  EXPECT_EQ(hero.X, 4);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 4, 3), 1);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 3, 3), 0);
}

// A level adds 5 to the height, so six levels make a rise of 30, which is still climbed, and seven
// make 35, which is refused. Only the rise is limited.
TEST_F(PersonMove, ClimbsSixLevelsNotSevenAndDropsAnyDistance) {
  struct Case {
    int from_level, to_level;
    int16_t to_floor;
    bool enters;
  } cases[] = {
      {0, 6, 1, true},     // 10 -> 40
      {0, 7, 1, false},    // 10 -> 45
      {10, 0, 1, true},    // a drop
      {0, 10, 104, true},  // a door floor always admits
      {0, 0, 150, false},  // a wall floor (height step 105)
  };
  for (const Case& c : cases) {
    // Each case gets a fresh map and fresh persons by calling the fixture by hand, inside the
    // framework's own SetUp and TearDown.
    SetUp();
    TPerson& p = AddPerson(2, 3, 3);  // a person of the map: no sliding
    Cell(3, 3).Level = uint8_t(c.from_level);
    Cell(4, 3).Level = uint8_t(c.to_level);
    Cell(4, 3).Floor = c.to_floor;
    p.Move(1, 0);
    EXPECT_EQ(p.Moving != 0, c.enters) << c.from_level << "->" << c.to_level << " floor " << c.to_floor;
    EXPECT_EQ(p.Facing, 2);  // turned toward the step either way
    // This releases the persons, so p must not be used after it.
    TearDown();
  }
}

TEST_F(PersonMove, EventKindsFiveAndSixOverrideTheRules) {
  TPerson& p = AddPerson(2, 3, 3);
  Wall(4, 3);
  // Kinds 5 and 6 are bits 3 and 4 of the cell's attributes. The wall placed above stays on the
  // cell, so the step can only come from the bit.
  Cell(4, 3).Attributes = 1 << 3;  // kind 5: always passable
  p.Move(1, 0);
  EXPECT_EQ(p.Moving, 1);
  TPerson& q = AddPerson(3, 3, 1);
  // The floor here is plain and level, so nothing but the bit can refuse this step.
  Cell(4, 1).Attributes = 1 << 4;  // kind 6: never passable
  q.Move(1, 0);
  EXPECT_EQ(q.Moving, 0);
}

// The blocked player slides along the wall: the first side of the table
// when both its cells are free, else the second, else only a turn.
TEST_F(PersonMove, ThePlayerSlidesAlongWalls) {
  // For a blocked step, first and second are the sideways steps in the order they are tried. A
  // side counts as free only if both the cell beside the hero and the diagonal cell beyond it can
  // be entered.
  struct Case {
    TPoint step;
    TPoint first, second;
  } cases[] = {
      {{0, -1}, {1, 0}, {-1, 0}},
      {{0, 1}, {-1, 0}, {1, 0}},
      {{-1, 0}, {0, -1}, {0, 1}},
      {{1, 0}, {0, 1}, {0, -1}},
  };
  for (const Case& c : cases) {
    // Traced for the step (0, -1) from (3, 3): with only (3, 2) walled the hero slides to (4, 3).
    // A wall on (4, 2) spoils that side although (4, 3) is free, so it slides to (2, 3). A wall on
    // (2, 3) as well leaves only the turn.
    for (int blocked = 0; blocked < 3; ++blocked) {
      SetUp();
      TPerson& hero = AddPerson(1, 3, 3);
      hero.Facing = 0;
      Wall(3 + c.step.X, 3 + c.step.Y);
      // blocked 1: the first side's diagonal cell; 2: both sides
      if (blocked >= 1) Wall(3 + c.first.X + c.step.X, 3 + c.first.Y + c.step.Y);
      // The second side is closed at its near cell, the first at its diagonal, so both halves of
      // the rule are exercised.
      if (blocked >= 2) Wall(3 + c.second.X, 3 + c.second.Y);
      hero.Move(c.step.X, c.step.Y);
      // With both sides closed no step starts and Delta stays (0, 0).
      const TPoint want = blocked == 0 ? c.first : blocked == 1 ? c.second : TPoint{};
      EXPECT_EQ(hero.Delta, want) << c.step.X << "," << c.step.Y << " blocked " << blocked;
      EXPECT_EQ(hero.Moving != 0, blocked < 2);
      if (blocked == 2) {
        // The probe only works out which facing belongs to the blocked step; the hero must end up
        // looking at the wall, not toward a side it tried.
        TPerson probe(9);
        probe.FaceDelta(c.step);
        EXPECT_EQ(hero.Facing, probe.Facing);
      }
      TearDown();
    }
  }
}

// ControlledId is 1, so person 2 stays put before the wall although both side cells are free.
TEST_F(PersonMove, AnotherPersonIsNeverSlid) {
  TPerson& p = AddPerson(2, 3, 3);
  Wall(3, 2);
  p.Move(0, -1);
  EXPECT_EQ(p.Moving, 0);
  EXPECT_EQ(p.Facing, 0);
}

TEST_F(PersonMove, BumpingIntoAPersonStartsATalk) {
  TPerson& hero = AddPerson(1, 3, 3);
  TPerson& other = AddPerson(2, 4, 3);
  // Starting from 0 makes both changes visible: the turn to 1 for the talk and the return to 0
  // afterwards.
  other.Facing = 0;
  other.SpeechLines[1] = "hi";
  hero.SpeechLines[1] = "hm";
  hero.Move(1, 0);
  EXPECT_EQ(hero.Moving, 0);
  EXPECT_EQ(hero.Facing, 2);
  EXPECT_EQ(GameSystem.TalkActive, 1);
  EXPECT_TRUE(SystemMessage.Has(kEventTalk));
  // EventPerson is the one who bumped and EventNumber the one bumped into.
  EXPECT_EQ(SystemMessage.EventPerson, 1);
  EXPECT_EQ(SystemMessage.EventNumber, 2);
  EXPECT_EQ(other.Facing, 1);  // 3 - 2: toward the speaker
  // TalkFacing keeps the facing from before the talk, which RestoreFacing puts back.
  EXPECT_EQ(other.TalkFacing, 0);
  EXPECT_TRUE(other.SpeechLines[1].empty());
  EXPECT_TRUE(hero.SpeechLines[1].empty());
  other.RestoreFacing();
  EXPECT_EQ(other.Facing, 0);
}

// The hero just turns: it neither enters the door cell nor slides past it, though the cells at its
// sides are free.
TEST_F(PersonMove, APersonOnADoorIsNotTalkedTo) {
  for (int16_t door : {249, 251}) {
    SetUp();
    TPerson& hero = AddPerson(1, 3, 3);
    AddPerson(2, 4, 3);
    Cell(4, 3).Floor = door;
    hero.Move(1, 0);
    EXPECT_EQ(hero.Facing, 2);
    EXPECT_EQ(hero.Moving, 0);
    EXPECT_EQ(GameSystem.TalkActive, 0) << door;
    TearDown();
  }
}

TEST_F(PersonMove, AnOccupancyWithoutItsPersonIsNoBump) {
  TPerson& hero = AddPerson(1, 3, 3);
  // Person 5 raises PersonCount to 5, so id 4 lies within the count while its slot is empty. A
  // check of the count alone would take it for a person.
  AddPerson(5, 0, 0);
  Cell(4, 3).Occupancy = 4;  // person 4 does not exist
  hero.Move(1, 0);
  EXPECT_EQ(GameSystem.TalkActive, 0);
  EXPECT_EQ(hero.Delta, (TPoint{0, 1}));  // slides instead
}

TEST_F(PersonMove, BumpingIntoTheFollowerPushesItAsideWhenFacingIt) {
  TPerson& hero = AddPerson(1, 3, 3);
  TPerson& follower = AddPerson(2, 4, 3);
  // Slot 8 holds the id of the person being followed, here the hero.
  follower.Internal[8] = 1;
  hero.Facing = 0;
  hero.Move(1, 0);  // facing elsewhere: only turns
  EXPECT_EQ(hero.Facing, 2);
  EXPECT_EQ(follower.Moving, 0);
  EXPECT_EQ(GameSystem.TalkActive, 0);
  hero.Move(1, 0);  // now facing it: pushed one cell sideways
  EXPECT_EQ(hero.Moving, 0);
  EXPECT_EQ(follower.Moving, 1);
  EXPECT_EQ(follower.Delta.X, 0);
  // Either side is accepted while both are free, so only the length of the sideways step is
  // checked.
  EXPECT_EQ(std::abs(follower.Delta.Y), 1);
  // With one side walled the follower takes the other.
  SetUp();
  // AddPerson puts new persons into slots 1 and 2, so hero and follower must not be used from here
  // on.
  TPerson& h2 = AddPerson(1, 3, 3);
  TPerson& f2 = AddPerson(2, 4, 3);
  f2.Internal[8] = 1;
  h2.Facing = 2;
  Wall(4, 2);
  for (int i = 0; i < 8; ++i) {
    // The follower goes back in front of the hero for every try. Eight tries make sure the walled
    // side is not picked now and then.
    f2.Warp(4, 3);
    h2.Move(1, 0);
    EXPECT_EQ(f2.Delta, (TPoint{0, 1}));
  }
}

TEST_F(PersonMove, ABumpCellIsNotEntered) {
  TPerson& hero = AddPerson(1, 3, 3);
  // The first argument is the event kind: 2 is a bump cell, 1 a step-on cell.
  GameSystem.Map.SetEvent(2, 4, 3, 1);
  hero.Facing = 0;
  hero.Move(1, 0);
  EXPECT_EQ(hero.Moving, 0);
  EXPECT_EQ(hero.Facing, 2);
  EXPECT_TRUE(SystemMessage.Has(kEventBump));
  EXPECT_EQ(SystemMessage.EventX, 4);
  EXPECT_EQ(SystemMessage.EventY, 3);
  // The refused step must not leave a reservation behind, or the cell would look taken.
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 4, 3), 0);
  // Only the controlled person raises it, and not in editor mode.
  SystemMessage = TSystemMessage{};
  // Person 2 heads for the same bump cell from above, and its step is run out so that a late event
  // would show too.
  TPerson& other = AddPerson(2, 4, 2);
  other.Move(0, 1);
  FinishStep(other);
  EXPECT_FALSE(SystemMessage.Has(kEventBump));
}

TEST_F(PersonMove, AStepOnCellRaisesItsEventOnceTheStepCompletes) {
  TPerson& hero = AddPerson(1, 3, 3);
  GameSystem.Map.SetEvent(1, 3, 4, 1);
  hero.Move(0, 1);
  EXPECT_FALSE(SystemMessage.Has(kEventStepOn));
  // Move has counted the first of the 4 ticks, so two calls reach 3 and the third completes the
  // step. A change to StepsPerCell or FrameDelay in the fixture shifts this count.
  hero.Step();
  hero.Step();
  EXPECT_FALSE(SystemMessage.Has(kEventStepOn));
  hero.Step();
  EXPECT_EQ(hero.Moving, 0);
  EXPECT_TRUE(SystemMessage.Has(kEventStepOn));
  EXPECT_EQ(SystemMessage.EventX, 3);
  EXPECT_EQ(SystemMessage.EventY, 4);
  // The flag stays set until cleared, so it has to go before the next call can show that a
  // standing person raises nothing.
  SystemMessage.Clear(kEventStepOn);
  hero.Step();  // standing: nothing more
  EXPECT_FALSE(SystemMessage.Has(kEventStepOn));
}

// A step through a door, in or out, leaves behind what was said: the hero's
// and its follower's speech and the floating messages end when the step
// completes; a step that stays outdoors or indoors keeps them, and another
// person's speech stays either way.
TEST_F(PersonMove, WhatWasSaidStaysBehindAtADoor) {
  const struct {
    const char* what;
    bool from_indoors, to_indoors, left_behind;
  } steps[] = {
      {"in through a door", false, true, true},
      {"out of a house", true, false, true},
      {"along the road", false, false, false},
      {"inside a room", true, true, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The floor number alone decides indoors or outdoors here: kFirstIndoorFloor counts as inside,
    // floor 1 as outside.
    Cell(3, 3).Floor = step.from_indoors ? kFirstIndoorFloor : 1;
    Cell(4, 3).Floor = step.to_indoors ? kFirstIndoorFloor : 1;
    TPerson& hero = AddPerson(1, 3, 3);
    TPerson& follower = AddPerson(2, 2, 3);
    follower.Internal[kFollowSlot] = 1;
    // This person follows nobody, so its words must outlast the hero's step in all four cases.
    TPerson& other = AddPerson(3, 6, 5);
    for (TPerson* p : {&hero, &follower, &other}) p->AddSpeech("words", 255, 255, 255);
    GameSystem.AddMessage(0, 0, "message", 300, 0, 0);
    ASSERT_TRUE(GameSystem.Messages[1]);
    hero.Move(1, 0);
    EXPECT_FALSE(hero.SpeechLines[1].empty()) << "said while the step runs";
    FinishStep(hero);
    EXPECT_EQ(hero.X, 4);
    EXPECT_EQ(hero.SpeechLines[1].empty(), step.left_behind);
    // The follower has not moved from (2, 3); its speech ends with the hero's step, not with one
    // of its own.
    EXPECT_EQ(follower.SpeechLines[1].empty(), step.left_behind);
    EXPECT_EQ(!GameSystem.Messages[1], step.left_behind);
    EXPECT_FALSE(other.SpeechLines[1].empty());
    GameSystem.ClearMessages();
    for (auto& p : GameSystem.Persons) p.reset();
    // The passes share one map, without SetUp between them. The hero ended on (4, 3), the cell the
    // next pass steps into, so marks of the removed persons must be gone by then.
    RebuildOccupancy(GameSystem.Map);
  }
}

TEST_F(PersonMove, EditorModeRaisesNoEvents) {
  Options.EditorMode = 1;
  TPerson& hero = AddPerson(1, 3, 3);
  GameSystem.Map.SetEvent(1, 3, 4, 1);
  GameSystem.Map.SetEvent(2, 4, 3, 1);
  hero.Move(1, 0);
  FinishStep(hero);
  hero.Move(-1, 0);
  FinishStep(hero);
  hero.Move(0, 1);
  FinishStep(hero);
  // The whole flag word is compared with zero, which covers other event kinds besides the two
  // placed here.
  EXPECT_EQ(SystemMessage.EventFlags, 0);
  EXPECT_EQ(hero.Y, 4);
}

// An exit lists its target, the arrival cell and two more numbers. In these cases it serves the
// map's edge when both of those are negative: {0, -1} and {0, 0} are passed over, {-1, -2} and
// {-3, -3} are taken.
struct ExitCase {
  const char* what;
  TPoint from, step;
  TMapExit exits[2];
  int exit_count;
  bool pending;
  const char* target;
  TPoint arrival;
};

TEST_F(PersonMove, WalkingOffTheMapTakesTheFirstEdgeExit) {
  // With arrival (-1, -1) the coordinate along the edge is kept and the other becomes 0 after
  // leaving right or down, 256 after leaving left or up. A single -1, as in {5, -1}, makes both
  // -1.
  const ExitCase cases[] = {
      {"across the left edge", {0, 3}, {-1, 0}, {{"Town", -1, -1, -1, -1}}, 1, true, "Town", {256, 3}},
      {"across the right edge", {7, 3}, {1, 0}, {{"Town", -1, -1, -1, -1}}, 1, true, "Town", {0, 3}},
      {"across the top", {2, 0}, {0, -1}, {{"Town", -1, -1, -1, -1}}, 1, true, "Town", {2, 256}},
      {"across the bottom", {2, 5}, {0, 1}, {{"Town", -1, -1, -1, -1}}, 1, true, "Town", {2, 0}},
      {"explicit cell", {0, 3}, {-1, 0}, {{"Inn", 5, 9, -1, -2}}, 1, true, "Inn", {5, 9}},
      {"start cell", {0, 3}, {-1, 0}, {{"Inn", 5, -1, -1, -1}}, 1, true, "Inn", {-1, -1}},
      {"first usable exit", {0, 3}, {-1, 0}, {{"Door", 1, 1, 0, -1}, {"Road", 2, 2, -3, -3}}, 2,
       true, "Road", {2, 2}},
      {"no usable exit", {0, 3}, {-1, 0}, {{"Door", 1, 1, 0, 0}}, 1, false, "", {}},
      {"beyond the exit count", {0, 3}, {-1, 0}, {{"Door", 1, 1, 0, 0}, {"Road", 2, 2, -1, -1}}, 1,
       false, "", {}},
  };
  for (const ExitCase& c : cases) {
    SetUp();
    GameSystem.Map.Header.HasExits = 1;
    // ExitCount bounds the search: in the last case the second exit would fit, but a count of 1
    // keeps it out.
    GameSystem.Map.Header.ExitCount = uint8_t(c.exit_count);
    GameSystem.Map.Header.Exits[0] = c.exits[0];
    GameSystem.Map.Header.Exits[1] = c.exits[1];
    TPerson& hero = AddPerson(1, c.from.X, c.from.Y);
    hero.Move(c.step.X, c.step.Y);
    EXPECT_EQ(PendingMapChange.Pending, c.pending) << c.what;
    if (c.pending) {
      EXPECT_EQ(PendingMapChange.Target, c.target) << c.what;
      EXPECT_EQ(PendingMapChange.X, c.arrival.X) << c.what;
      EXPECT_EQ(PendingMapChange.Y, c.arrival.Y) << c.what;
    }
    EXPECT_EQ(hero.X, c.from.X);  // the person itself stays until the change
    TearDown();
  }
}

TEST_F(PersonMove, OnlyTheControlledPersonLeavesTheMap) {
  GameSystem.Map.Header.HasExits = 1;
  GameSystem.Map.Header.ExitCount = 1;
  GameSystem.Map.Header.Exits[0] = TMapExit{"Town", -1, -1, -1, -1};
  TPerson& other = AddPerson(2, 0, 3);
  other.Move(-1, 0);
  EXPECT_FALSE(PendingMapChange.Pending);
  // Editor mode stays on to the end of the test, so it holds back the controlled person's exit
  // and, once HasExits is 0, the encounter as well.
  Options.EditorMode = 1;
  TPerson& hero = AddPerson(1, 0, 2);
  hero.Move(-1, 0);
  EXPECT_FALSE(PendingMapChange.Pending);
  const int level = GameSystem.EncounterLevel;
  GameSystem.Map.Header.HasExits = 0;
  hero.Move(-1, 0);
  EXPECT_EQ(GameSystem.EncounterLevel, level);
}

TEST_F(PersonMove, AMapWithoutExitsLeadsIntoAnEncounter) {
  TPerson& hero = AddPerson(1, 0, 3);
  // Each encounter raises the level by one up to its cap of 12.
  const int levels[][2] = {{2, 3}, {10, 11}, {11, 12}, {12, 12}};
  for (const auto& l : levels) {
    GameSystem.EncounterLevel = l[0];
    // The hero stays on column 0 after an encounter, so the same move leaves the map again on each
    // pass.
    hero.Move(-1, 0);
    EXPECT_EQ(GameSystem.EncounterLevel, l[1]) << "from " << l[0];
    EXPECT_FALSE(PendingMapChange.Pending);
  }
}

TEST_F(PersonMove, FacingHelpers) {
  TPerson p(2);
  p.Facing = 1;
  for (int i = 0; i < 4; ++i) p.Turn(0);
  EXPECT_EQ(p.Facing, 1);
  // Each table is indexed by the old facing: 0 up, 1 left, 2 right, 3 down. Four turns by ccw run
  // 1, 3, 2, 0 and back to 1. Opposite facings add up to 3.
  const uint8_t ccw[4] = {1, 3, 0, 2}, cw[4] = {2, 0, 3, 1}, around[4] = {3, 2, 1, 0};
  for (uint8_t f = 0; f < 4; ++f) {
    p.Facing = f;
    p.Turn(0);
    EXPECT_EQ(p.Facing, ccw[f]);
    p.Facing = f;
    p.Turn(1);
    EXPECT_EQ(p.Facing, cw[f]);
    p.Facing = f;
    p.Turn(2);
    EXPECT_EQ(p.Facing, around[f]);
    p.Facing = f;
    // A turn number beyond 2 changes nothing.
    p.Turn(3);
    EXPECT_EQ(p.Facing, f);
  }
  // On a diagonal the column decides, so (1, -1) gives 2. A zero delta keeps the old facing, and
  // only the sign counts, so (0, -3) gives 0.
  p.FaceDelta(TPoint{1, -1});
  EXPECT_EQ(p.Facing, 2);
  p.FaceDelta(TPoint{0, 0});
  EXPECT_EQ(p.Facing, 2);
  p.FaceDelta(TPoint{0, -3});
  EXPECT_EQ(p.Facing, 0);
  EXPECT_EQ(p.FacingDelta(), (TPoint{0, -1}));
  // Only the low two bits count: 7 & 3 is 3, which is down.
  p.Facing = 7;  // masked
  EXPECT_EQ(p.FacingDelta(), (TPoint{0, 1}));
}

}  // namespace
}  // namespace ost::testing
