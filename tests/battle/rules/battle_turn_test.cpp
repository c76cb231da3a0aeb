// Turn order, the turn's start and end, action points and fatigue, the three
// ways of changing cell with mud and traps, deaths and the pop-ups' figures.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/damage.h"
#include "battle/rules/turn.h"
#include "battle/rules/grid.h"
#include "battle_fixture.h"
#include "rules/turn_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace ost::battle_test {
namespace {

// Picking also moves time on: the chosen unit's wait is subtracted from the wait of every living
// unit. With 30, 20 and 40, unit 2 is picked at 20, which leaves 10, 0 and 20. When nobody is
// alive the answer is 0.
TEST_F(TurnTest, PickNextUnitTakesTheLowestWaitOfTheLiving) {
  struct Case {
    std::vector<int> waits;  // unit n = index + 1; -1 no unit, -2 a dead unit
    int picked;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{30, 20, 40}, 2, {10, 0, 20}},
      {{20, 20, 40}, 1, {0, 0, 20}},            // a tie: the lower number
      {{-2, 50, 60}, 2, {-2, 0, 10}},           // unit 1 dead: never picked
      {{-1, -1, -1}, 0, {-1, -1, -1}},          // nobody
      {{-2, -2}, 0, {-2, -2}},                  // everybody dead: nothing changes
      {{10, -1, -1, -1, -1, 5}, 6, {5, -1, -1, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    // Each case gets fresh tables and a fresh map, so units left by the case before cannot be
    // picked.
    ReleaseTables();
    NewMap();
    for (size_t i = 0; i < c.waits.size(); ++i) {
      if (c.waits[i] == -1) continue;
      // Index 5 makes unit 6, an enemy of kind 12; lower numbers are heroes of kind 0. Each unit
      // gets its own column, so no two share a cell.
      TBattleUnit* u = Make(int(i) + 1, i < 5 ? 0 : 12, int(i) + 1, 1);
      // A dead unit gets a wait of 5, below that of the living in its case, so a pick by wait
      // alone would wrongly choose it.
      u->Wait = c.waits[i] == -2 ? 5 : c.waits[i];
      if (c.waits[i] == -2) u->Dead = 1;
    }
    EXPECT_EQ(PickNextUnit(), c.picked);
    for (size_t i = 0; i < c.after.size(); ++i) {
      // A negative entry marks a missing or dead unit. The missing ones must be skipped here
      // because they have no unit to read a wait from.
      if (c.after[i] < 0) continue;
      EXPECT_EQ(BattleUnits[i + 1]->Wait, c.after[i]) << "unit " << i + 1;
    }
  }
}

// Being alive takes both a clear Dead flag and hit points of at least 0. Exactly 0 still counts as
// alive; a unit falls only below that.
TEST_F(TurnTest, ADeadUnitWithHitPointsBackIsNotAlive) {
  TBattleUnit* u = Make(1, 0, 1, 1);
  u->Dead = 1;
  u->HP = 50;  // healed after death: still dead
  EXPECT_FALSE(u->IsAlive());
  EXPECT_FALSE(HeroesAlive());
  u->Dead = 0;
  u->HP = -1;
  EXPECT_FALSE(u->IsAlive());
  u->HP = 0;
  EXPECT_TRUE(u->IsAlive());
}

// The turn starts with action power minus fatigue, and only fatigue beyond the action power is
// carried on. 25 - 30 gives -5 points with 5 fatigue left, so the turn ends at once. With fatigue
// 10 the next start gives 25 - 10 = 15; the earlier -5 is not added in.
TEST_F(TurnTest, BeginTurnPaysTheFatigueDebt) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  u->ActionPower = 25;
  u->Fatigue = 30;
  CurrentActor = 1;
  RunUnshown(u->BeginTurn());
  EXPECT_EQ(u->AP, -5);
  EXPECT_EQ(u->Fatigue, 5);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(u->MoveAllowance, 0);  // clamped, not 255
  u->Fatigue = 10;
  RunUnshown(u->BeginTurn());
  EXPECT_EQ(u->AP, 15);
  EXPECT_EQ(u->Fatigue, 0);
  EXPECT_EQ(BattleState.EndTurn, 0);
  EXPECT_EQ(u->Mode, kModeChoosingMove);
  EXPECT_EQ(u->StanceCount, 0);
}

TEST_F(TurnTest, StatusesActOnTheActorsSide) {
  TBattleUnit* a = Make(1, 0, 2, 2);
  TBattleUnit* b = Make(2, 1, 4, 4);
  TBattleUnit* e = Make(6, 12, 8, 8);
  for (TBattleUnit* u : {a, b, e}) {
    // Status slots count from 1, so a count of 2 means slots 1 and 2.
    u->StatusCount = 2;
    u->StatusKind[1] = 1;  // poison 7
    u->StatusAmount[1] = 7;
    u->StatusKind[2] = 2;  // drain 4
    u->StatusAmount[2] = 4;
  }
  const int hp_a = a->HP, hp_b = b->HP, hp_e = e->HP;
  // The actor decides which side's statuses act: unit 1 begins its turn, unit 2 beside it loses
  // hit points too, and unit 6 is left alone.
  CurrentActor = 1;
  RunUnshown(a->BeginTurn());
  EXPECT_EQ(a->HP, hp_a - 7);
  EXPECT_EQ(b->HP, hp_b - 7);  // not the actor, poisoned all the same
  EXPECT_EQ(e->HP, hp_e);      // the other side
  EXPECT_EQ(a->AP, a->ActionPower - 4);
  // The poison's figure is settled within BeginTurn, so nothing stays pending to be taken later.
  EXPECT_EQ(a->Pending, 0);
  // Stun: the turn is lost.
  a->StatusCount = 1;
  // With the count down to 1, stun replaces the poison in slot 1 and the drain in slot 2 no longer
  // counts.
  a->StatusKind[1] = 13;
  RunUnshown(a->BeginTurn());
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(a->AP, 0);
}

// CloseTurn keeps the points left, up to half the action power rounded down, and sets the wait to
// agility minus what was kept. 20 points of 25 keep 12, so the wait is 50 - 12 = 38. A debt of -4
// is kept whole and lengthens the wait to 54. Fatigue equal to the action power marks the unit
// exhausted.
TEST_F(TurnTest, EndOfTurnKeepsHalfTheActionPowerAtMost) {
  struct Case {
    int ap, fatigue, agility, keep, wait;
    bool exhausted;
  };
  const Case cases[] = {{20, 0, 50, 12, 38, false}, {-4, 0, 50, -4, 54, false},
                        {5, 0, 50, 5, 45, false},   {0, 25, 50, 0, 50, true}};
  TBattleUnit* u = Make(1, 0, 2, 2);
  for (const Case& c : cases) {
    u->ActionPower = 25;
    u->AP = c.ap;
    u->Fatigue = c.fatigue;
    u->Agility = c.agility;
    u->Exhausted = 0;
    CloseTurn(*u);
    EXPECT_EQ(u->AP, c.keep);
    EXPECT_EQ(u->Wait, c.wait);
    EXPECT_EQ(u->Exhausted != 0, c.exhausted);
    EXPECT_EQ(u->Mode, kModeIdle);
  }
}

// The third step costs 3 with only 1 point left: the points stop at 0 and the missing 2 become
// fatigue. Each of the three steps also uses one of the 5 moves.
TEST_F(TurnTest, WalkingPaysThreeAndOverspendingBecomesFatigue) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  u->AP = 7;
  u->Fatigue = 0;
  u->MovementLeft = 5;
  RunUnshown(WalkStep(*u, 1, 0, false));
  EXPECT_EQ(u->AP, 4);
  RunUnshown(WalkStep(*u, 1, 0, false));
  EXPECT_EQ(u->AP, 1);
  RunUnshown(WalkStep(*u, 0, 1, false));
  EXPECT_EQ(u->AP, 0);
  EXPECT_EQ(u->Fatigue, 2);
  EXPECT_EQ(u->MovementLeft, 2);
  EXPECT_EQ(u->X, 4);
  EXPECT_EQ(u->Y, 3);
  EXPECT_EQ(u->Facing, kFacingPlusY);
  // The occupancy layer must follow the unit: its number on the new cell, 0 on the one it left.
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 4, 3), 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 2, 2), 0);
  EXPECT_EQ(BattleOffset(u->Id).X, 0);
  // Backwards: free, faces where it comes from.
  u->AP = 10;
  RunUnshown(WalkStep(*u, -1, 0, true));
  EXPECT_EQ(u->AP, 10);
  EXPECT_EQ(u->X, 3);
  EXPECT_EQ(u->Facing, kFacingPlusX);
  // Blocked: pays and turns, stays.
  Make(2, 1, 3, 2);
  // Unit 2 stands on (3, 2), straight ahead of this step from (3, 3).
  RunUnshown(WalkStep(*u, 0, -1, false));
  EXPECT_EQ(u->AP, 7);
  EXPECT_EQ(u->Y, 3);
  EXPECT_EQ(u->Facing, kFacingMinusY);
}

// The price depends on the cell being left, not the one entered: 20 - 3 = 17 going onto the mud,
// then 17 - 9 = 8 coming off it.
TEST_F(TurnTest, LeavingMudCostsNineAndStopsTheWalk) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  u->AP = 20;
  BattleMap->SetCell(kBattleLayerFloorMark, 3, 2, 8);
  RunUnshown(WalkStep(*u, 1, 0, false));  // onto the mud: the normal price
  EXPECT_EQ(u->AP, 17);
  EXPECT_EQ(u->StopWalking, 0);
  RunUnshown(WalkStep(*u, 1, 0, false));
  EXPECT_EQ(u->AP, 8);
  EXPECT_EQ(u->StopWalking, 1);
  u->StopWalking = 0;
  // The unit stands on (4, 2) by now, so this puts mud under its feet. Dashing off it costs 9 as
  // well: 8 points are paid and the missing 1 becomes fatigue.
  BattleMap->SetCell(kBattleLayerFloorMark, 4, 2, 8);
  RunUnshown(DashStep(*u, 1, 0, false));
  EXPECT_EQ(u->AP, 0);
  EXPECT_EQ(u->Fatigue, 1);
  EXPECT_EQ(u->Mode, kModeMoving);
}

TEST_F(TurnTest, TrapDamageIsTakenOnce) {
  struct Case {
    int resistance, damage;
  };
  // The damage is 100 less the resistance in percent, and never below 0: resistance 150 does not
  // turn the trap into a heal.
  for (const Case c : {Case{30, 70}, Case{100, 0}, Case{150, 0}, Case{0, 100}}) {
    ReleaseTables();
    NewMap();
    TBattleUnit* u = Make(1, 0, 2, 2);
    u->Resistance = c.resistance;
    u->AP = 20;
    BattleMap->SetCell(kBattleLayerFloorMark, 3, 2, 9);
    const int hp = u->HP;
    RunUnshown(WalkStep(*u, 1, 0, false));
    EXPECT_EQ(u->HP, hp - c.damage) << "resistance " << c.resistance;
    // Nothing is left pending, so a later settlement cannot take the same damage again.
    EXPECT_EQ(u->Pending, 0);
    EXPECT_EQ(u->StopWalking, 1);
  }
}

TEST_F(TurnTest, APushedUnitThatCannotMoveStillMeetsItsTrap) {
  TBattleUnit* u = Make(1, 0, 9, 5);
  BattleMap->SetCell(kBattleLayerFloorMark, 9, 5, 9);
  const int hp = u->HP;
  // A push of 3 from column 9 is cut back to column 9. The unit has not moved, yet the trap on its
  // own cell still goes off.
  RunUnshown(Displace(*u, 3, 0));  // off the edge: clamped to where it stands
  EXPECT_EQ(u->X, 9);
  EXPECT_EQ(u->HP, hp - 70);
  RunUnshown(Displace(*u, -2, 1));
  EXPECT_EQ(u->X, 7);
  EXPECT_EQ(u->Y, 6);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 7, 6), 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 9, 5), 0);
}

TEST_F(TurnTest, TheDeadDoNotMove) {
  TBattleUnit* u = Make(1, 0, 4, 4);
  u->HP = -1;
  RunUnshown(CheckDeaths());
  // Hit points below 0 do not set Dead by themselves; CheckDeaths does, and it also frees the
  // cell. The steps below rely on that, hence the assertion.
  ASSERT_EQ(u->Dead, 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 4, 4), 0);
  // Points enough for a step, so the refusal cannot come from a lack of them; they must also stay
  // unspent.
  u->AP = 20;
  RunUnshown(WalkStep(*u, 1, 0, false));
  RunUnshown(DashStep(*u, 0, 1, false));
  RunUnshown(Displace(*u, -1, 0));
  EXPECT_EQ(u->X, 4);
  EXPECT_EQ(u->Y, 4);
  EXPECT_EQ(u->AP, 20);
}

TEST_F(TurnTest, CheckDeathsMarksEveryFallenUnit) {
  TBattleUnit* a = Make(1, 0, 1, 1);
  TBattleUnit* b = Make(6, 12, 2, 2);
  TBattleUnit* c = Make(7, 12, 3, 3);
  a->HP = -5;
  b->HP = 0;
  c->HP = -1;
  // Points left over show that death clears them.
  c->AP = 9;
  RunUnshown(CheckDeaths());
  EXPECT_EQ(a->Dead, 1);
  EXPECT_EQ(b->Dead, 0);
  EXPECT_EQ(c->Dead, 1);
  EXPECT_EQ(c->AP, 0);
  EXPECT_EQ(c->Mode, kModeIdle);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 1, 1), 0);
  // Unit 6 at exactly 0 hit points has not fallen and keeps its cell.
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 2, 2), 6);
}

TEST_F(TurnTest, RestartPutsTheTurnBackUnlessItsCellIsTaken) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  CurrentActor = 1;
  RunUnshown(u->BeginTurn());
  RunUnshown(WalkStep(*u, 1, 0, false));
  u->Fatigue = 3;
  // Restarting undoes the step and the fatigue: the unit is back on (2, 2) with full points, and
  // the occupancy layer is moved back with it.
  u->RestartTurn();
  EXPECT_EQ(u->X, 2);
  EXPECT_EQ(u->AP, u->ActionPower);
  EXPECT_EQ(u->Fatigue, 0);
  EXPECT_EQ(u->Facing, kFacingPlusX);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 2, 2), 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 3, 2), 0);
  // Someone stands on the start cell now: nothing happens.
  RunUnshown(WalkStep(*u, 1, 0, false));
  Make(2, 1, 2, 2);
  // The refusal is complete: neither place nor points change, and unit 2 stays registered on the
  // cell.
  const int ap = u->AP;
  u->RestartTurn();
  EXPECT_EQ(u->X, 3);
  EXPECT_EQ(u->AP, ap);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 2, 2), 2);
}

TEST_F(TurnTest, ShowHealCapsAtMaximumAndNeverRaisesTheDead) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  // A heal is already in the hit points when it is settled, and Pending holds it as a negative
  // figure. Settling therefore caps the hit points and clears the figure, without adding the 60
  // again.
  u->HP = u->MaxHP + 40;
  u->Pending = -60;
  RunUnshown(TakePendingHeal(*u));
  EXPECT_EQ(u->HP, u->MaxHP);
  EXPECT_EQ(u->Pending, 0);
  TBattleUnit* d = Make(2, 1, 3, 3);
  d->HP = -10;
  RunUnshown(CheckDeaths());
  d->HP += 50;  // a heal that reached a dead unit
  d->Pending = -50;
  RunUnshown(TakePendingHeal(*d));
  // The heal had brought the dead unit from -10 to 40; settling it puts the hit points back to
  // -10.
  EXPECT_EQ(d->HP, -10);
  EXPECT_FALSE(d->IsAlive());
}

TEST_F(TurnTest, ADrainLinkHealsItsLivingSource) {
  TBattleUnit* src = Make(6, 14, 8, 8);
  TBattleUnit* u = Make(1, 0, 2, 2);
  src->MaxHP = 300;  // room for the heal
  src->HP = 100;
  u->StatusCount = 1;
  u->StatusKind[1] = 12;
  // The source is given by unit number: the enemy made above.
  u->StatusSource[1] = 6;
  u->StatusAmount[1] = 50;
  u->Chanting = 1;
  u->RuneCount = 2;
  u->Pending = 40;  // below twice the magnitude
  u->HP -= 40;
  RunUnshown(TakePendingDamage(*u));
  // The source gains half of the 40 damage, which the link's amount of 50 does not limit: 100 + 20
  // = 120.
  EXPECT_EQ(src->HP, 120);
  EXPECT_EQ(src->Pending, 0);
  EXPECT_EQ(u->Chanting, 1);  // the link keeps the chant
  EXPECT_EQ(u->Pending, 0);
  // Without a link or poison the chant breaks.
  u->StatusCount = 0;
  // With no status left, even 10 damage ends the chant and drops the runes gathered so far.
  u->Pending = 10;
  RunUnshown(TakePendingDamage(*u));
  EXPECT_EQ(u->Chanting, 0);
  EXPECT_EQ(u->RuneCount, 0);
}

}  // namespace
}  // namespace ost::battle_test
