// The enemy's pass: the melee at a hero ahead, the stances it keeps, the
// turn's end.
#include <gtest/gtest.h>

#include <deque>

#include "battle/actions/duel.h"
#include "battle/actions/flush.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/flow.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "actions/reaction_fixture.h"
#include "platform/headless.h"
#include "shell/scene_hooks.h"

namespace ost::battle_test {
namespace {

class EnemyPassTest : public ReactionTest {};

TEST_F(EnemyPassTest, AFellowEnemyAheadHidesTheHero) {
  TBattleUnit* e = Make(6, 12, 4, 5, kFacingPlusX);
  // The fellow stands on (5,5), between the enemy and the hero on (6,5). The hero is at the same
  // distance as with gap 1 in the next test, where the cell between is empty and the blow lands.
  Make(7, 12, 5, 5, kFacingPlusX);
  TBattleUnit* h = Make(1, 3, 6, 5, kFacingMinusX);
  CurrentActor = 6;
  EXPECT_EQ(RunUnshownFor(EnemyPass(*e)), 0);
  EXPECT_EQ(h->HP, 500);
  EXPECT_EQ(e->AP, 35);  // the pass's own 5
}

TEST_F(EnemyPassTest, MeleeAtAHeroAheadOrTwoAhead) {
  for (int gap : {0, 1}) {
    SCOPED_TRACE(gap);
    ReleaseTables();
    NewMap();
    TBattleUnit* e = Make(6, 12, 4, 5, kFacingPlusX);
    TBattleUnit* h = Make(1, 3, 5 + gap, 5, kFacingMinusX);
    CurrentActor = 6;
    EXPECT_EQ(RunUnshownFor(EnemyPass(*e)), 1);
    EXPECT_LT(h->HP, 500);
    EXPECT_EQ(h->Pending, 0);  // flushed
  }
}

TEST_F(EnemyPassTest, LowAPKeepsStancesAndEndsTheTurn) {
  TBattleUnit* e = Make(6, 12, 4, 5, kFacingPlusX);
  Make(1, 3, 5, 5, kFacingMinusX);
  // Just the 5 that a pass itself costs, so nothing is left for a blow and the turn ends within
  // the pass.
  e->AP = 5;
  e->PushStance(kStanceCheck);
  CurrentActor = 6;
  EXPECT_EQ(RunUnshownFor(EnemyPass(*e)), 1);
  EXPECT_EQ(BattleState.EndTurn, 1);
  ASSERT_EQ(e->StanceCount, 3);
  // The Check pushed beforehand does not stay in front: with a hero seen ahead Defend is used
  // first, and Counter, in slot 1, last.
  EXPECT_EQ(e->ActiveStance(), kStanceDefend);
  EXPECT_EQ(e->StanceKinds[1], kStanceCounter);
  EXPECT_EQ(e->AP, 0);
}

TEST_F(EnemyPassTest, TheTurnEndsWithStancesOrNoneWhileChanting) {
  struct Case {
    int ap;
    bool chanting;
    bool hero_ahead;
    std::vector<uint8_t> stances;  // in the order they will be used; empty: any three
  };
  // With 0 AP the order is fixed. A chanting unit keeps no stances, so its empty list means none.
  // With 60 AP passes run first, and only the count of three is checked.
  const Case cases[] = {
      {0, false, false, {kStanceCheck, kStanceDefend, kStanceCounter}},
      // no pass ran, so no hero was seen ahead
      {0, false, true, {kStanceCheck, kStanceDefend, kStanceCounter}},
      {0, true, false, {}},
      {60, false, false, {}},
  };
  for (const Case& c : cases) {
    ReleaseTables();
    NewMap();
    // A fresh state clears the EndTurn left by the case before, which would otherwise satisfy the
    // check below.
    BattleState = TBattleState{};
    TBattleUnit* e = Make(6, 12, 4, 5, kFacingPlusX);
    if (c.hero_ahead) Make(1, 3, 5, 5, kFacingMinusX);
    else Make(1, 3, 8, 8, kFacingMinusX);
    e->AP = c.ap;
    e->Chanting = c.chanting;
    CurrentActor = 6;
    RunUnshown(EnemyPassesAndStances(*e));
    EXPECT_EQ(BattleState.EndTurn, 1);
    EXPECT_EQ(e->Mode, kModeIdle);
    if (c.chanting) {
      EXPECT_EQ(e->StanceCount, 0);
    } else if (!c.stances.empty()) {
      ASSERT_EQ(e->StanceCount, 3);
      // Slots count from 1 and the highest is used first, so i = 0 reads slot 3 and i = 2 reads
      // slot 1.
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(e->StanceKinds[3 - i], c.stances[i]) << i;
    } else {
      EXPECT_EQ(e->StanceCount, 3);
    }
  }
}

}  // namespace
}  // namespace ost::battle_test
