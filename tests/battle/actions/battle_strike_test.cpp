// Strikes and heavy strikes against every kind of defence, with the rolls
// fixed: damage, fatigue, action points, stances used up, facings, pushes
// and dodges; the duel's frames and sounds; the skill-chain rules.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <utility>

#include "battle/actions/duel.h"
#include "battle/rules/decision.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "actions/strike_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {
namespace {

// A Counter met many times with the generator's own rolls: the striker wins
// when the first roll is below its limit, else a second roll of its own
// decides between a clash and the defender hitting back. The shares match
// those odds (about 3 standard deviations of leeway); a second roll that
// repeated the first would clash far less often (never, when the clash
// limit is the lower one).
TEST_F(StrikeTest, CounterOutcomesFollowTheirOdds) {
  StrikeRollOverride = nullptr;
  struct Case {
    int striker_strength;
    int hit_limit, clash_limit;  // the setup's limits, as the rules give them
  };
  // Face to face: the striker wins below 50 + 45 - 40 - (10 + 30 + 10) / 3;
  // it clashes below its strength + 20 - 10.
  const Case cases[] = {{40, 39, 50}, {20, 39, 30}};
  constexpr int kStrikes = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.striker_strength);
    ReleaseTables();
    NewMap();
    TBattleUnit* a = Make(1, 3, 5, 5, kFacingPlusX);
    TBattleUnit* d = Make(6, 12, 6, 5, kFacingMinusX);
    int hits = 0, clashes = 0, hit_backs = 0;
    for (int i = 0; i < kStrikes; ++i) {
      BattleState = TBattleState{};
      CurrentActor = 1;
      a->Strength = c.striker_strength;
      a->AP = 40;
      a->HP = 500;
      a->Pending = 0;
      a->AttackActions = 0;
      d->HP = 500;
      d->Pending = 0;
      d->Fatigue = 0;
      d->Strength = 30;
      d->WeaponSkill = 30;
      d->Reflexes = 10;
      d->StanceCount = 0;
      d->PushStance(kStanceCounter);
      d->Facing = kFacingMinusX;
      RunUnshown(Strike(*a, 0, 0, 1));
      if (d->Fatigue == 10 && d->Pending > 0) ++hits;
      else if (d->Fatigue == 7 && a->Pending == 0 && d->Pending == 0) ++clashes;
      else if (d->Fatigue == 5 && BattleState.EndTurn == 1 && a->Pending > 0) ++hit_backs;
    }
    ASSERT_EQ(hits + clashes + hit_backs, kStrikes);
    const double n = kStrikes;
    const double p_hit = c.hit_limit / 100.0;
    const double p_clash = (1 - p_hit) * c.clash_limit / 100.0;
    const double p_back = 1 - p_hit - p_clash;
    for (auto [got, p] : {std::pair{hits, p_hit}, {clashes, p_clash}, {hit_backs, p_back}}) {
      const double leeway = 3 * std::sqrt(n * p * (1 - p));
      EXPECT_NEAR(got, n * p, leeway) << "hits " << hits << " clashes " << clashes << " hit backs " << hit_backs;
    }
  }
}

// Every row of the ordinary strike, struck at a defender without stance: its
// base damage at the lowest and the highest roll of its range (the blow
// deals half of it, plus the striker's bonus term when positive), whether
// it knocks the defender back a cell, and its bonus, seen at the edge of a
// Counter that the blow beats below 50 and does not beat at 50 (the
// defender's weapon skill puts the Counter's bar there for the row's bonus).
TEST_F(StrikeTest, EveryStrikeRowAtTheEdgesOfItsRolls) {
  struct Row {
    int kind, variant;
    int range;  // of the base roll
    int first_roll, first_base, last_roll, last_base;
    bool first_knock, last_knock;
    int bonus;
  };
  const Row rows[] = {
      {0, 1, 40, 0, 20, 39, 59, false, false, 30},      {0, 2, 40, 0, 20, 39, 59, false, false, 30},
      {1, 1, 25, 0, 25, 24, 49, false, false, 50},      {1, 2, 15, 0, 45, 14, 59, false, false, 40},
      {1, 3, 30, 0, 50, 29, 79, true, true, 80},        {1, 4, 30, 0, 40, 29, 69, false, false, 50},
      {2, 1, 25, 0, 25, 24, 49, false, false, 60},      {3, 1, 20, 0, 30, 19, 49, false, false, 45},
      {4, 1, 10, 0, 10, 9, 19, true, true, 50},         {4, 2, 20, 0, 10, 19, 29, false, false, 60},
      {4, 3, 100, 0, -50, 99, -149, false, false, 100},  // heals
      {4, 4, 60, 0, 50, 59, 109, false, false, 100},
      {4, 5, 100, 0, 500, 99, -490, false, false, 100},  // (100 - 10 x level 5 - roll) x 10
      {4, 5, 100, 49, 10, 50, 0, false, false, 100},
      {5, 1, 40, 0, 20, 39, 59, true, true, 60},  // the second blow knocks back
      {5, 2, 40, 0, 40, 39, 79, true, true, 30},        {5, 3, 40, 0, 20, 39, 159, true, true, 120},
      {5, 3, 40, 25, 45, 26, 146, true, true, 120},  // above 45: 100 more
      {6, 1, 25, 0, 10, 24, 84, false, true, 60},
      {6, 1, 25, 20, 30, 21, 81, false, true, 60},  // above 30: 50 more, and a knock-back
      {9, 1, 40, 0, 10, 39, 49, false, false, 30},      {10, 1, 35, 0, 5, 34, 39, false, false, 20},
      {11, 1, 30, 0, 30, 29, 59, true, true, 40},       {11, 2, 55, 0, 20, 54, 74, false, false, 60},
      {11, 3, 35, 0, 20, 34, 54, false, false, 70},     {11, 4, 25, 0, 50, 24, 74, true, true, 20},
      {12, 1, 20, 0, 20, 19, 39, false, false, 40},     {12, 2, 30, 0, 10, 29, 39, true, true, 60},
      {13, 1, 20, 0, 10, 19, 29, true, true, 30},       {14, 1, 20, 0, 20, 19, 39, false, false, 30},
  };
  int base_range = 0;
  auto strike = [&](const Row& r, std::deque<int32_t> rolls, bool counter) {
    ReleaseTables();
    NewMap();
    TBattleUnit* a = Make(1, r.kind, 5, 5, kFacingPlusX);
    TBattleUnit* d = Make(6, 12, 6, 5, kFacingMinusX);
    if (counter) {
      d->PushStance(kStanceCounter);
      d->WeaponSkill = 3 * r.bonus - 150;  // 50 + bonus - 40 - (20 + skill + 10) / 3 = 50
    }
    base_range = 0;
    StrikeRollOverride = [&rolls, &base_range](int32_t n) {
      const int32_t roll = rolls.empty() ? 0 : rolls.front();
      if (!rolls.empty()) rolls.pop_front();
      if (base_range == 0 && n != 100) base_range = n;
      return roll;
    };
    RunUnshown(Strike(*a, 0, 0, r.variant));
    StrikeRollOverride = nullptr;
    return std::pair{d->Pending, d->X != 6};
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " variant " << r.variant);
    for (auto [roll, base, knock] : {std::tuple{r.first_roll, r.first_base, r.first_knock},
                                     std::tuple{r.last_roll, r.last_base, r.last_knock}}) {
      SCOPED_TRACE(testing::Message() << "roll " << roll);
      int want = base / 2;
      if (want > 0) want += (40 + 0) * 50 / 100;  // the striker's bonus term
      // no dodge (99), then the base roll
      const auto [damage, pushed] = strike(r, {99, roll}, false);
      EXPECT_EQ(damage, want);
      EXPECT_EQ(pushed, knock);
      if (r.range != 100) {
        EXPECT_EQ(base_range, r.range);
      }
    }
    // The base roll, the Counter's roll, then a clash (0) when it holds.
    EXPECT_NE(strike(r, {0, 49, 0}, true).first, 0) << "beaten at 49";
    EXPECT_EQ(strike(r, {0, 50, 0}, true).first, 0) << "holds at 50";
  }
}

// The blow every close-combat scene deals: the striker's bonus term (40 * 50
// / 100 = 20) adds to damage only; only damage counts toward the combo, and
// a Counter's hit back does not.
TEST_F(StrikeTest, BlowDamageBonusAndCombo) {
  struct Case {
    int32_t base;
    bool counts;
    int32_t hp, pending, combo;
  };
  const Case cases[] = {
      {30, true, 450, 50, 1}, {30, false, 450, 50, 0}, {1, true, 479, 21, 1},
      {0, true, 500, 0, 0},   {-15, true, 515, -15, 0},
  };
  for (const Case& c : cases) {
    TBattleUnit* a = Make(1, 3, 5, 5, 0);
    TBattleUnit* d = Make(6, 12, 6, 5, 8);
    d->Pending = 0;
    d->ComboHits = 0;
    DealBlow(*a, *d, c.base, c.counts);
    EXPECT_EQ(d->HP, c.hp) << c.base;
    EXPECT_EQ(d->Pending, c.pending) << c.base;
    EXPECT_EQ(d->ComboHits, c.combo) << c.base << " " << c.counts;
    EXPECT_EQ(a->HP, 500);
  }
}

TEST_F(StrikeTest, KindZeroReachesTwoCellsWithTwoThirdsAndNeverStepsIn) {
  TBattleUnit* a = Make(1, 0, 3, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 5, 5, kFacingMinusX);
  d->PushStance(kStanceCounter);
  // base roll 20 -> 40, two thirds 26; the Counter cannot beat a blow from two
  // cells (roll 99 would lose at one cell)
  rolls_ = {20, 99};
  RunUnshown(Strike(*a, 0, 0, 1));
  EXPECT_EQ(a->X, 3);
  EXPECT_EQ(d->Pending, 26 + 20);
  EXPECT_EQ(d->Fatigue, 10);
  EXPECT_EQ(d->StanceCount, 0);
}

TEST_F(StrikeTest, OtherKindsStepInAndMayMeetACheck) {
  // A kind 3 striker with an empty cell ahead runs a cell first (5 AP).
  TBattleUnit* a = Make(1, 3, 3, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 5, 5, kFacingMinusX);
  rolls_ = {10};  // no dodge roll (the defender was out of reach), base 40
  RunUnshown(Strike(*a, 0, 0, 1));
  EXPECT_EQ(a->X, 4);
  EXPECT_EQ(a->AP, 35);
  EXPECT_EQ(a->Mode, kModeActionMenu);
  EXPECT_EQ(d->Pending, 40);

  // Without AP the step is a walk into fatigue.
  ReleaseTables();
  NewMap();
  a = Make(1, 3, 3, 5, kFacingPlusX);
  d = Make(6, 12, 5, 5, kFacingMinusX);
  a->AP = 0;
  rolls_ = {10};
  RunUnshown(Strike(*a, 0, 0, 1));
  EXPECT_EQ(a->X, 4);
  EXPECT_EQ(a->Fatigue, 3);

  // A striker killed by a Check on its way ends its strike there.
  ReleaseTables();
  NewMap();
  a = Make(1, 3, 3, 5, kFacingPlusX);
  a->HP = 1;
  d = Make(6, 12, 5, 5, kFacingMinusX);
  d->PushStance(kStanceCheck);
  d->Reflexes = d->WeaponSkill = 100;
  rolls_ = {0, 99, 10};  // the reaction hits; its strike: no dodge, base 40
  RunUnshown(Strike(*a, 0, 0, 1));
  EXPECT_LT(a->HP, 0);
  EXPECT_EQ(d->Pending, 0);
  EXPECT_EQ(d->HP, 500);
}

TEST_F(StrikeTest, FeintAndHealingStrike) {
  // The feint changes nothing but the facing of a defender without a Counter.
  TBattleUnit* a = Make(1, 3, 5, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 6, 5, kFacingPlusY);
  d->PushStance(kStanceDefend);
  RunUnshown(Strike(*a, 0, 0, 0));
  EXPECT_EQ(d->Facing, kFacingMinusX);
  EXPECT_EQ(d->StanceCount, 1);
  EXPECT_EQ(d->Fatigue, 0);
  EXPECT_EQ(d->Pending, 0);
  // An engaged Counter is drawn out: used up, 7 fatigue.
  d->Facing = kFacingMinusX;
  d->StanceCount = 0;
  d->PushStance(kStanceCounter);
  RunUnshown(Strike(*a, 0, 0, 0));
  EXPECT_EQ(d->StanceCount, 0);
  EXPECT_EQ(d->Fatigue, 7);
  EXPECT_EQ(d->Pending, 0);

  // Kind 4's third strike heals by half its roll, without bonus or combo.
  TBattleUnit* healer = Make(2, 4, 5, 7, kFacingPlusX);
  TBattleUnit* friend_ = Make(3, 12, 6, 7, kFacingMinusX);
  rolls_ = {99, 50};  // no dodge; -(50 + 50)
  RunUnshown(Strike(*healer, 0, 0, 3));
  EXPECT_EQ(friend_->Pending, -50);
  EXPECT_EQ(friend_->HP, 550);
  EXPECT_EQ(friend_->ComboHits, 0);
}

TEST_F(StrikeTest, ActionMenuStrikerOverItsLimitOrAKindWithoutStrikeDoesNothing) {
  TBattleUnit* a = Make(1, 3, 5, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 6, 5, kFacingMinusX);
  a->Mode = kModeActionMenu;
  a->AttackActions = a->Level;
  RunUnshown(Strike(*a, 0, 0, 1));
  EXPECT_EQ(a->AttackActions, a->Level + 1);  // still counted
  EXPECT_EQ(BattleState.MarkedStriker, 1);
  EXPECT_EQ(d->Pending, 0);
  // Kind 12 has no third strike: only the common steps run.
  TBattleUnit* b = Make(2, 12, 6, 4, kFacingPlusY);
  RunUnshown(Strike(*b, 0, 0, 3));
  EXPECT_EQ(d->Pending, 0);
  EXPECT_EQ(d->Facing, kFacingMinusX);
}

TEST_F(StrikeTest, BowShootsTheFirstUnitWithinFourCellsWithoutMoving) {
  TBattleUnit* a = Make(6, 13, 2, 5, kFacingPlusX);
  TBattleUnit* d = Make(1, 3, 5, 5, kFacingMinusX);
  rolls_ = {10};  // base 20
  RunUnshown(Strike(*a, 0, 0, 2));
  EXPECT_EQ(a->X, 2);
  EXPECT_EQ(d->Pending, 10 + 20);
}

TEST_F(StrikeTest, HeavyVariantZeroOfKindZeroAndTheSpin) {
  // Nothing adjacent: the lunge reaches two cells (variant 2, wind-up).
  TBattleUnit* a = Make(1, 0, 3, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 5, 5, kFacingMinusX);
  rolls_ = {10};  // base 60: 40 + 20
  RunUnshown(HeavyStrike(*a, 0, 0, 0));
  EXPECT_EQ(d->Pending, 40 + 20);
  EXPECT_EQ(d->X, 6);

  // The spin of kind 1: no damage, no stance used, the neighbour turned away.
  ReleaseTables();
  NewMap();
  for (int i = 0; i < kBattleSoundCount; ++i) BattleSounds[i] = i + 1;  // every wave opened
  TBattleUnit* s = Make(1, 1, 5, 5, kFacingPlusX);
  TBattleUnit* n = Make(6, 12, 6, 5, kFacingMinusX);
  n->PushStance(kStanceDefend);
  TShownLog log;
  log.Run(HeavyStrike(*s, 0, 0, 3));
  EXPECT_EQ(s->Facing, kFacingMinusX);
  EXPECT_EQ(n->Facing, kFacingPlusX);
  EXPECT_EQ(n->Pending, 0);
  EXPECT_EQ(n->Fatigue, 5);
  EXPECT_EQ(n->StanceCount, 1);
  EXPECT_EQ(log.Sounds, std::vector<int>{kSoundPang});
}

TEST_F(StrikeTest, FrameHelpers) {
  TBattleUnit* u = Make(1, 3, 5, 5, kFacingPlusX);
  const int base = u->ImageNo;
  TDuelFrame f{};
  SetKnockbackFrame(*u, f, 3, false, 1);
  EXPECT_EQ(f.Image, base + 17);
  EXPECT_EQ(f.DX, -15);
  EXPECT_EQ(f.DY, 3);
  f = {};
  SetRecoilFrameHeavy(*u, f, 6, false, 0);
  EXPECT_EQ(f.Image, base + 16 + 3);  // 6 mod 4 = 2: the third tumble pose
  EXPECT_EQ(f.DX, 24);
  EXPECT_EQ(f.DY, -12);
  f = {};
  SetRecoilFrame(*u, f, 3, 2);
  EXPECT_EQ(f.DX, -4);
  EXPECT_EQ(f.Image, base + 18);
  u->PushStance(kStanceDefend);
  f = {};
  SetRecoilFrame(*u, f, 3, 2);  // a guard: only a spark
  EXPECT_EQ(f.Image, 0);
  EXPECT_EQ(f.Renders, 0u);
  SetClashFrameA(*u, f, 1, 3);
  EXPECT_EQ(f.Image, base + 23);
  EXPECT_EQ(f.DX, -1);
  SetClashFrameB(*u, f, 1, 3);
  EXPECT_EQ(f.DX, 1);
}

TEST_F(StrikeTest, SpendAPCountsADeficitTwiceAndTurnBy) {
  TBattleUnit* u = Make(1, 3, 5, 5, kFacingPlusX);
  u->AP = 3;
  u->AttackActions = 1;
  u->SpendAP(5);
  EXPECT_EQ(u->AP, -2);
  EXPECT_EQ(u->Fatigue, 2);
  u->SpendAP(1);
  EXPECT_EQ(u->AP, -3);
  EXPECT_EQ(u->Fatigue, 5);
  u->AttackActions = u->Level + 1;
  u->SpendAP(10);
  EXPECT_EQ(u->AP, -3);
  u->TurnBy(12);
  EXPECT_EQ(u->Facing, 0);
  u->TurnBy(8);
  EXPECT_EQ(u->Facing, 8);
}

TEST_F(StrikeTest, ReadinessNeverDividesByZero) {
  TBattleUnit* u = Make(1, 3, 5, 5, kFacingPlusX);
  u->Agility = 0;
  u->Wait = 5;
  EXPECT_EQ(Readiness(*u), 100 - 500);
  u->Agility = -3;
  EXPECT_EQ(Readiness(*u), 100 - 500);
}

// What the facing step shows of each facing is where the action ring's
// strike lands: the cells ahead it reaches (two for the spear, none past
// the grid's edge) and the unit it hits there, which the strike does hit;
// with nobody on them the spear's strike misses.
TEST_F(StrikeTest, TheFacingsReachIsWhereTheStrikeLands) {
  struct TCase {
    const char* what;
    int kind, x, distance;  // the striker on (x, 5) facing +X; the defender that far ahead (0: none)
    int cells;
    bool hit;
  } cases[] = {
      {"spear, next to it", 0, 3, 1, 2, true},
      {"spear, two ahead", 0, 3, 2, 2, true},
      {"spear, three ahead", 0, 3, 3, 2, false},
      {"spear at the edge", 0, 8, 1, 1, true},
      {"sword, next to it", 3, 3, 1, 1, true},
      {"fists, next to it", 5, 3, 1, 1, true},
      {"sword at the edge", 1, 9, 0, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n : {1, 6}) BattleUnits[size_t(n)].reset();
    NewMap();
    TBattleUnit* a = Make(1, c.kind, c.x, 5, kFacingPlusX);
    TBattleUnit* d = c.distance ? Make(6, 12, c.x + c.distance, 5, kFacingMinusX) : nullptr;
    const TFacingReach reach = FacingReach(1, kFacingPlusX);
    ASSERT_EQ(reach.Count, c.cells);
    for (int k = 0; k < reach.Count; ++k) EXPECT_EQ(reach.Cells[size_t(k)], (TPoint{c.x + k + 1, 5}));
    EXPECT_EQ(reach.Unit, c.hit ? 6 : 0);
    // Facing the other way nothing is reached.
    EXPECT_EQ(FacingReach(1, kFacingMinusX).Unit, 0);
    if (!d) continue;
    RunUnshown(Strike(*a, 0, 0, 1));
    EXPECT_EQ(d->Pending > 0, c.hit);
  }
}

}  // namespace
}  // namespace ost::battle_test
