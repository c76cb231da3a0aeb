// Check reactions (lines, reach, costs, the blow by kind), leaps and shadow
// steps, the damage flush, and the enemy's passes and closing stances.
#include <gtest/gtest.h>

#include <deque>

#include "battle/actions/duel.h"
#include "battle/actions/flush.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "actions/reaction_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {
namespace {

TEST_F(ReactionTest, LinesAndReach) {
  struct Case {
    const char* name;
    int kind;
    int from_x, from_y, dx, dy;  // the mover's step
    int blocker_x, blocker_y;    // 0: none
    bool reacts;
    int facing_after;            // of the holder when it reacted
  };
  const Case cases[] = {
      {"side cell", 12, 7, 6, -1, 0, 0, 0, false, 0},  // (6,6) is on no line
      {"enters the side", 12, 6, 4, 0, 1, 0, 0, true, kFacingPlusX},
      {"enters ahead", 12, 4, 6, 1, 0, 0, 0, true, kFacingPlusY},
      {"behind", 12, 4, 4, 1, 0, 0, 0, false, 0},
      {"two ahead, kind 12", 12, 4, 7, 1, 0, 0, 0, false, 0},
      {"two ahead, kind 0", 0, 4, 7, 1, 0, 0, 0, true, kFacingPlusY},
      {"two ahead, kind 0, blocked", 0, 4, 7, 1, 0, 5, 6, false, 0},
      {"four to the side, kind 13", 13, 1, 4, 0, 1, 0, 0, true, kFacingMinusX},
      {"four to the side, kind 13, blocked", 13, 1, 4, 0, 1, 3, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseTables();
    NewMap();
    TBattleUnit* r = Holder(c.kind);
    TBattleUnit* m = Make(1, 3, c.from_x, c.from_y, kFacingPlusX);
    if (c.blocker_x) Make(7, 12, c.blocker_x, c.blocker_y, kFacingPlusY);
    RunUnshown(WalkStep(*m, c.dx, c.dy, false));
    const int facing = m->Facing;
    EXPECT_EQ(r->StanceCount, c.reacts ? 0 : 1);
    EXPECT_EQ(r->Fatigue, c.reacts ? 8 : 0);
    if (c.reacts) {
      EXPECT_EQ(r->Facing, c.facing_after);
      EXPECT_EQ(r->Mode, kModeIdle);
      EXPECT_EQ(m->Facing, facing);  // the mover still faces the way it walked
    } else {
      EXPECT_EQ(r->Facing, kFacingPlusY);
    }
  }
}

TEST_F(ReactionTest, KindZeroThrustsAdjacentAndStrikesTwoAway) {
  for (int distance : {1, 2}) {
    SCOPED_TRACE(distance);
    ReleaseTables();
    NewMap();
    TBattleUnit* r = Holder(0);
    TBattleUnit* m = Make(1, 3, 4, 5 + distance, kFacingPlusX);
    m->AP = 100;
    rolls_ = {0};  // the reaction hits
    RunUnshown(WalkStep(*m, 1, 0, false));
    // The heavy thrust adds 5 fatigue to the one it hits; the strike none.
    EXPECT_EQ(m->Fatigue, distance == 1 ? 5 : 0);
    EXPECT_GT(m->Pending, 0);
    EXPECT_EQ(r->StanceCount, 0);
  }
}

TEST_F(ReactionTest, CertainHitOnAWoundedMoverMarksTheHolder) {
  TBattleUnit* r = Holder(12);
  r->Reflexes = r->WeaponSkill = 0;  // would always miss: 0 + 40 - 10
  TBattleUnit* m = Make(1, 3, 6, 4, kFacingPlusY);
  m->Pending = 5;
  CurrentActor = 1;
  rolls_ = {99};
  RunUnshown(CheckReaction(*r, *m));  // not on a line yet: nothing
  EXPECT_EQ(r->StanceCount, 1);
  RunUnshown(WalkStep(*m, 0, 1, false));
  EXPECT_EQ(BattleState.MarkedStriker, 6);
  EXPECT_GT(m->Pending, 5);
  EXPECT_EQ(CurrentActor, 1);
  // The marked holder does not react again.
  r->PushStance(kStanceCheck);
  RunUnshown(CheckReaction(*r, *m));
  EXPECT_EQ(r->StanceCount, 1);
}

TEST_F(ReactionTest, MissBoundUnreadyAndExhaustedHolders) {
  // A miss: the Check and 8 fatigue are spent, nothing lands.
  TBattleUnit* r = Holder(12);
  TBattleUnit* m = Make(1, 3, 6, 4, kFacingPlusY);
  rolls_ = {99};  // above (50 + 50) / 2 + 40 - 10
  RunUnshown(WalkStep(*m, 0, 1, false));
  EXPECT_EQ(r->StanceCount, 0);
  EXPECT_EQ(r->Fatigue, 8);
  EXPECT_EQ(m->Pending, 0);

  // Bound (status 7): it says so and does not strike, but pays.
  ReleaseTables();
  NewMap();
  r = Holder(12);
  r->StatusCount = 1;
  r->StatusKind[1] = 7;
  m = Make(1, 3, 6, 4, kFacingPlusY);
  rolls_ = {0};
  RunUnshown(WalkStep(*m, 0, 1, false));
  EXPECT_EQ(r->StanceCount, 0);
  EXPECT_EQ(r->Fatigue, 8);
  EXPECT_EQ(m->Pending, 0);

  // Unready or exhausted: no reaction, no cost.
  for (int exhausted : {0, 1}) {
    ReleaseTables();
    NewMap();
    r = Holder(12);
    if (exhausted)
      r->Exhausted = 1;
    else
      r->Wait = 200;  // readiness below 0
    m = Make(1, 3, 6, 4, kFacingPlusY);
    rolls_ = {0};
    RunUnshown(WalkStep(*m, 0, 1, false));
    EXPECT_EQ(r->StanceCount, 1);
    EXPECT_EQ(r->Fatigue, 0);
    EXPECT_EQ(m->Pending, 0);
  }
}

TEST_F(ReactionTest, NestedReactionsGiveTheActorBack) {
  // The mover is struck by a holder whose blow knocks it onto the line of a
  // second holder: each reaction puts back the actor it found.
  TBattleUnit* r = Holder(1);
  TBattleUnit* r2 = Make(7, 12, 7, 6, kFacingMinusY);
  r2->PushStance(kStanceCheck);
  TBattleUnit* m = Make(1, 3, 6, 4, kFacingPlusY);
  CurrentActor = 1;
  // the first hits, no dodge, base roll; the second hits
  rolls_ = {0, 99, 5, 0};
  RunUnshown(WalkStep(*m, 0, 1, false));
  EXPECT_EQ(m->X, 7);  // knocked along the first holder's facing
  EXPECT_EQ(r->StanceCount, 0);
  EXPECT_EQ(r2->StanceCount, 0);
  EXPECT_EQ(r2->Fatigue, 8);
  EXPECT_EQ(CurrentActor, 1);
}

TEST_F(ReactionTest, FlushDamageAndPanShowsAndClears) {
  TBattleUnit* a = Make(1, 3, 3, 3, kFacingPlusX);
  TBattleUnit* b = Make(6, 12, 6, 6, kFacingPlusX);
  a->Pending = 30;
  b->Pending = -20;
  b->HP = 100;
  RunUnshown(FlushDamageAndPan(3, 3, 6, 6));
  EXPECT_EQ(a->Pending, 0);
  EXPECT_EQ(b->Pending, 0);
  EXPECT_FALSE(BattlePan().On);
}

}  // namespace
}  // namespace ost::battle_test
