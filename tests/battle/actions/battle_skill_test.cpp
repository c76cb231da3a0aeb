// Skills: the chains as they run (watched link by link), the cheer table and
// the cheer, the prayer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/actions/duel.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "actions/skill_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

TEST_F(SkillTest, NothingForSkillZeroUnknownNumbersAndKindsThatNeverFight) {
  TBattleUnit* u = Unit(1, 5, 5, 0);
  CurrentActor = 1;
  // Skill numbers run from 1, so 0 and -1 lie below them and 8 and 100 above. None of them may
  // reach a single link.
  for (int32_t skill : {0, 8, -1, 100}) RunUnshown(PerformSkill(*u, -1, 1, skill));
  u->Kind = 7;
  RunUnshown(PerformSkill(*u, -1, 1, 1));
  u->Kind = 8;
  RunUnshown(PerformSkill(*u, -1, 1, 1));
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(SkillChain(4, 6).empty());  // kind 4 has five skills
  EXPECT_TRUE(SkillChain(15, 1).empty());
}

TEST_F(SkillTest, EnemyKindsPlayTheirOneChainWhateverTheNumber) {
  for (int kind = 9; kind <= 14; ++kind) {
    const auto a = SkillChain(kind, 0), b = SkillChain(kind, 1), c = SkillChain(kind, 7);
    ASSERT_FALSE(a.empty()) << kind;
    // Comparing the data pointers shows that the same stored chain is returned for numbers 0, 1
    // and 7, not merely an equal one.
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(a.data(), c.data());
  }
  // Kind 12 ends on three stances, Check, Defend, Counter.
  TBattleUnit* u = Unit(6, 3, 3, 12);
  CurrentActor = 6;
  RunUnshown(PerformSkill(*u, 1, 1, 5));
  const std::vector<Op> want = {Op::Pay, Op::Strike, Op::Pay, Op::Strike, Op::Pay, Op::Strike,
                                Op::Stance, Op::Stance, Op::Stance};
  EXPECT_EQ(Ops(), want);
  // The six pay and strike links fill entries 0 to 5, so the closing stances start at 6. Their
  // order matters as well as their number.
  EXPECT_EQ(seen_[6].Arg, kStanceCheck);
  EXPECT_EQ(seen_[7].Arg, kStanceDefend);
  EXPECT_EQ(seen_[8].Arg, kStanceCounter);
}

TEST_F(SkillTest, EveryZoomIsClosedAndNoChainPaysNothing) {
  for (int kind = 0; kind <= 14; ++kind)
    for (int skill = 1; skill <= 7; ++skill) {
      // Depth may only go 0, 1, 0: a zoom inside a zoom fails at ZoomIn, and a ZoomOut without a
      // ZoomIn takes it to -1. A pair of kind and skill that has no chain passes with depth 0.
      int depth = 0;
      for (const TSkillLink& l : SkillChain(kind, skill)) {
        if (l.Op == Op::ZoomIn) {
          EXPECT_EQ(depth++, 0) << kind << "/" << skill;
        }
        if (l.Op == Op::ZoomOut) {
          EXPECT_EQ(--depth, 0) << kind << "/" << skill;
        }
        if (l.Op == Op::Pay) {
          EXPECT_GT(l.Arg, 0);
        }
      }
      EXPECT_EQ(depth, 0) << kind << "/" << skill;
    }
}

TEST_F(SkillTest, AboutFaceOnlyAfterAJumpThatLanded) {
  // The landing cell two ahead is taken: neither jump of the black-gale
  // chain lands, so the unit never turns back.
  TBattleUnit* u = Unit(1, 4, 5, 1, kFacingPlusX);
  Unit(6, 5, 5, 9, kFacingMinusX);
  Unit(7, 6, 5, 9, kFacingMinusX);
  CurrentActor = 1;
  u->AP = 60;
  RunUnshown(PerformSkill(*u, 1, 1, 7));
  const std::vector<Op> ops = Ops();
  // Both jump links are still logged although neither moves the unit. The refusal therefore shows
  // in the position and in the missing AboutFace, not in the number of jumps.
  EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::ShadowJump), 2);
  for (const TSeen& s : seen_)
    if (s.Op == Op::ShadowJump) {
      // The unit never leaves x = 4, so both jumps aim at x = 6, the cell that unit 7 holds.
      EXPECT_EQ(s.X, u->X + 2);
      EXPECT_EQ(s.Y, 5);
    }
  EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::AboutFace), 0);
  EXPECT_EQ(u->X, 4);
}

TEST_F(SkillTest, ThePageBoysLastSkillSpinsWalksThreeCellsAndPrays) {
  TBattleUnit* u = Unit(1, 5, 5, 6, kFacingPlusX);
  CurrentActor = 1;
  u->AP = 60;
  const uint32_t t0 = BattleTick();
  RunUnshown(PerformSkill(*u, 1, 1, 7));
  const std::vector<Op> want = {Op::ZoomIn, Op::Pay, Op::Heavy, Op::ZoomOut, Op::Spin, Op::ForwardSteps,
                                Op::Pray};
  ASSERT_EQ(Ops(), want);
  EXPECT_EQ(seen_.back().Arg, 1);
  // Three cells along the facing the spin left it with, in walking mode's
  // aftermath (the action menu's).
  const int32_t dx = u->Facing == kFacingPlusX ? 1 : u->Facing == kFacingMinusX ? -1 : 0;
  // The test does not fix where the spin ends, so the expected cell is worked out from the facing
  // afterwards. Just one of dx and dy is nonzero: facing plus X, the walk from (5,5) ends at
  // (8,5).
  const int32_t dy = u->Facing == kFacingPlusY ? 1 : u->Facing == kFacingMinusY ? -1 : 0;
  EXPECT_EQ(u->X, 5 + 3 * dx);
  EXPECT_EQ(u->Y, 5 + 3 * dy);
  EXPECT_EQ(u->Mode, kModeActionMenu);
  // The occupancy layer must carry the unit's number on its new cell, so the walk has to move the
  // map entry together with X and Y.
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, u->X, u->Y), 1);
  EXPECT_GE(BattleTick() - t0, 300u);  // the prayer's three seconds
}

TEST_F(SkillTest, ADeadPerformerStopsItsChain) {
  TBattleUnit* u = Unit(1, 5, 5, 3);
  CurrentActor = 1;
  u->HP = -1;
  RunUnshown(PerformSkill(*u, 1, 1, 6));
  EXPECT_TRUE(seen_.empty());
  // The zoom must not be left on when a chain stops before its links are through.
  EXPECT_FALSE(BattleZoom().On);
}

// ---- The cheer ----

TEST_F(SkillTest, CheerTableHasEveryPairButSelfInTheGamesCodePage) {
  for (int s = 0; s < kCheerKinds; ++s)
    for (int l = 0; l < kCheerKinds; ++l) {
      const TCheerData& e = CheerTable[s][l];
      // The first index is the speaker's kind and the second the listener's. Nobody cheers itself,
      // so the diagonal has empty lines and no bonus.
      if (s == l) {
        EXPECT_STREQ(e.Line, "");
        EXPECT_STREQ(e.Reply, "");
        EXPECT_EQ(e.Bonus, 0);
        continue;
      }
      for (const char* text : {e.Line, e.Reply}) {
        const std::string utf8 = text, bytes = Cp949FromUtf8(text);
        // The lines may contain question marks of their own, so the counts before and after the
        // conversion are compared instead of asking for zero.
        EXPECT_FALSE(utf8.empty()) << s << "," << l;
        // A character outside the code page would come out as '?'.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '?'), std::count(utf8.begin(), utf8.end(), '?'))
            << s << "," << l << ": " << utf8;
      }
    }
  EXPECT_STREQ(CheerTable[0][1].Line, "쥬농! 우리의 맹세! 잊지 않았겠지!!");
  EXPECT_STREQ(CheerTable[0][1].Reply, "리네르드.. 훗. 날 믿어라.");
  EXPECT_STREQ(CheerTable[6][4].Line, "아스가드님! 신께서도 당신을 용서하실거예요!");
  EXPECT_STREQ(CheerTable[6][4].Reply, "부디 그렇기를 바란다.");
  EXPECT_STREQ(CheerTable[2][6].Line, "아마추어는 빠져라. 네 상대가 아냐.");
  EXPECT_STREQ(CheerTable[2][6].Reply, "....");
  EXPECT_EQ(Cp949FromUtf8(CheerTable[2][6].Reply), "....");
  EXPECT_EQ(CheerTable[4][1].Bonus, 50);
  EXPECT_EQ(CheerTable[6][4].Bonus, 45);
  // A bonus of 0 is also valid between two different kinds. It does not mark a missing pair, since
  // the loop above asks for text in every pair but self.
  EXPECT_EQ(CheerTable[3][7].Bonus, 0);
  EXPECT_EQ(CheerTable[2][7].Bonus, 5);
}

TEST_F(SkillTest, CheerStrengthByTheSpeakersActionPoints) {
  struct {
    // With a bonus of 50 the strength is 25, a half, from 0 action points up; 12, a quarter
    // rounded down, from -1 to -10; and 10, a fifth, from -11 down.
    int32_t ap, strength;
  } cases[] = {{5, 25}, {0, 25}, {-1, 12}, {-5, 12}, {-10, 12}, {-11, 10}, {-40, 10}};
  for (auto c : cases) EXPECT_EQ(CheerStrength(50, c.ap), c.strength) << c.ap;
}

TEST_F(SkillTest, EncourageShortensTheListenersWaitAndEasesItsFatigue) {
  TBattleUnit* speaker = Unit(1, 5, 5, 4);
  TBattleUnit* listener = Unit(2, 6, 6, 1);
  CurrentActor = 1;
  struct {
    // Kind 4 cheering kind 1 has a bonus of 50, so at 5 action points the wait falls by 25, from
    // 40 to 15. Fatigue falls by a fifth of the wait really taken off: 25 gives 5 (8 to 3), while
    // a wait of 12 gives only 12, so 2 (8 to 6). Neither value goes below 0.
    int32_t wait, fatigue, speaker_ap, wait_after, fatigue_after;
  } cases[] = {{40, 8, 5, 15, 3}, {12, 8, 5, 0, 6}, {40, 0, 5, 15, 0}, {40, 8, -5, 28, 6}, {40, 8, -11, 30, 6}};
  for (auto c : cases) {
    listener->Wait = c.wait;
    listener->Fatigue = c.fatigue;
    speaker->AP = c.speaker_ap;
    RunUnshown(Encourage(*speaker, 0, 0, 2));
    EXPECT_EQ(listener->Wait, c.wait_after) << c.wait << " " << c.speaker_ap;
    EXPECT_EQ(listener->Fatigue, c.fatigue_after) << c.wait << " " << c.speaker_ap;
    EXPECT_EQ(CurrentActor, 1);
    EXPECT_EQ(listener->Glowing, 0);
    EXPECT_FALSE(SkillWithdrawn());
  }
}

TEST_F(SkillTest, EncourageRefusesWhomTheTableHasNoLinesFor) {
  TBattleUnit* speaker = Unit(1, 5, 5, 0);
  TBattleUnit* enemy = Unit(6, 6, 5, 9);  // kind 9: no column in the table
  TBattleUnit* dead = Unit(2, 4, 5, 3);
  dead->HP = -1;
  CurrentActor = 1;
  // The targets are, in turn, an enemy of a kind without lines, the speaker itself, a dead ally,
  // and three numbers for which no unit was made.
  for (int32_t target : {6, 1, 2, 3, 21, -4}) {
    enemy->Wait = 50;
    dead->Wait = 50;
    // The flag is cleared for each target, otherwise the refusal of the one before would make this
    // check pass.
    SetSkillWithdrawn(false);
    RunUnshown(Encourage(*speaker, 0, 0, target));  // returns at once, never loops
    EXPECT_TRUE(SkillWithdrawn()) << target;
    EXPECT_EQ(enemy->Wait, 50);
    EXPECT_EQ(dead->Wait, 50);
  }
}

// Units 1 to 3 are the side of the praying boy, one of them dead, and 6 and 7 are the other side.
// AnswerPrayer takes the roll as an argument, so each test picks its outcome directly and only the
// amounts are left to chance.
class PrayerTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    boy_ = Unit(1, 5, 5, 6);
    hero_ = Unit(2, 6, 6, 0);
    dead_ = Unit(3, 7, 7, 1);
    dead_->HP = -1;
    dead_->Dead = 1;
    enemy_ = Unit(6, 2, 2, 9);
    slow_enemy_ = Unit(7, 3, 2, 12);
    CurrentActor = 1;
    // A fixed seed makes the random amounts the same on every run.
    plat::RandSeed(1234);
  }
  int Sparkles() const {
    int n = 0;
    // Effect slots are numbered from 1 and may be empty, hence the null check before the picture
    // is read.
    for (int s = 1; s <= kMaxBattleEffects; ++s)
      if (BattleEffects[s] && BattleEffects[s]->ImageNo == 1103) ++n;
    return n;
  }
  void Waits(int32_t w) {
    for (TBattleUnit* u : {boy_, hero_, dead_, enemy_}) u->Wait = w;
    // The slow enemy gets 80 whatever w is, which keeps it above the limit of 70 that the longer
    // wait respects.
    slow_enemy_->Wait = 80;
  }
  TBattleUnit *boy_, *hero_, *dead_, *enemy_, *slow_enemy_;
};

TEST_F(PrayerTest, MostRollsGoUnanswered) {
  Waits(40);
  const int32_t hp = hero_->HP;
  // These rolls have no outcome of their own. The tests below use 1, 3, 4 and 5, which do.
  for (int32_t r : {0, 6, 7, 12, 19}) AnswerPrayer(*boy_, r);
  EXPECT_EQ(hero_->Wait, 40);
  EXPECT_EQ(enemy_->Wait, 40);
  EXPECT_EQ(hero_->HP, hp);
  EXPECT_EQ(Sparkles(), 0);
}

TEST_F(PrayerTest, SoonerTurnsAndHealingForThePrayersSideTheLivingOnly) {
  Waits(20);
  AnswerPrayer(*boy_, 1);
  // The amount is random, so only its bounds are checked: the wait does not grow and does not fall
  // below 0.
  EXPECT_LE(boy_->Wait, 20);
  EXPECT_LE(hero_->Wait, 20);
  EXPECT_GE(hero_->Wait, 0);
  EXPECT_EQ(dead_->Wait, 20);
  EXPECT_EQ(enemy_->Wait, 20);
  // Five sparkles for each of the two living units on the prayer's side. The dead one gets none.
  EXPECT_EQ(Sparkles(), 2 * 5);
  // The heal goes straight onto HP, past the maximum if so; the dead stay dead.
  hero_->HP = hero_->MaxHP;
  const int32_t boy_hp = boy_->HP, enemy_hp = enemy_->HP;
  // The heal is random too, so the checks look at the sum of twenty answers rather than at one
  // amount.
  for (int i = 0; i < 20; ++i) AnswerPrayer(*boy_, 3);
  EXPECT_GT(hero_->HP, hero_->MaxHP);
  EXPECT_GT(boy_->HP, boy_hp);
  EXPECT_EQ(dead_->HP, -1);
  EXPECT_EQ(dead_->Pending, 0);
  EXPECT_EQ(enemy_->HP, enemy_hp);
  // Seen from an enemy that prays, its own side heals.
  TBattleUnit* enemy_boy = Unit(8, 8, 2, 6);
  const int32_t before = enemy_->HP, hero_before = hero_->HP;
  for (int i = 0; i < 20; ++i) AnswerPrayer(*enemy_boy, 3);
  EXPECT_GT(enemy_->HP, before);
  EXPECT_EQ(hero_->HP, hero_before);
}

TEST_F(PrayerTest, TheOtherSideWaitsLongerBelowSeventy) {
  Waits(40);
  // No battle step runs between the five answers, so their sparkles add up: 5 answers, 2 enemies,
  // 5 sparkles each, 50 in all.
  for (int i = 0; i < 5; ++i) AnswerPrayer(*boy_, 4);
  EXPECT_GT(enemy_->Wait, 40);
  EXPECT_EQ(slow_enemy_->Wait, 80);  // at 70 or more it is left alone ...
  EXPECT_EQ(Sparkles(), 5 * 2 * 5);  // ... but sparkles like every enemy present
  EXPECT_EQ(hero_->Wait, 40);
}

TEST_F(PrayerTest, EveryUnitLosesItsNewestStatus) {
  // Status entries count from 1 and the newest stands at StatusCount. They are written straight
  // into the arrays without lowering any stat, so taking one off must raise the stat above its
  // present value.
  hero_->StatusCount = 2;
  hero_->StatusKind[1] = 6;
  hero_->StatusAmount[1] = 15;
  hero_->StatusKind[2] = 3;
  hero_->StatusAmount[2] = 20;
  const int32_t skill = hero_->WeaponSkill, defence = hero_->Defence;
  enemy_->StatusCount = 1;
  enemy_->StatusKind[1] = 4;
  enemy_->StatusAmount[1] = 2;
  const uint8_t movement = enemy_->Movement;
  const int32_t boy_defence = boy_->Defence;
  AnswerPrayer(*boy_, 5);
  EXPECT_EQ(hero_->StatusCount, 1);
  // Entry 2, kind 3 with amount 20, goes first and gives back 20 weapon skill. Defence waits for
  // the second prayer, which removes entry 1 and gives back its 15.
  EXPECT_EQ(hero_->WeaponSkill, skill + 20);
  EXPECT_EQ(hero_->Defence, defence);
  EXPECT_EQ(enemy_->StatusCount, 0);
  EXPECT_EQ(enemy_->Movement, movement + 2);
  EXPECT_EQ(boy_->StatusCount, 0);  // none to lose: unchanged
  EXPECT_EQ(boy_->Defence, boy_defence);
  AnswerPrayer(*boy_, 5);
  EXPECT_EQ(hero_->Defence, defence + 15);
  EXPECT_EQ(hero_->StatusCount, 0);
}

TEST_F(PrayerTest, APrayerTakesThreeSecondsAndShowsWhatIsPending) {
  hero_->Pending = -5;
  enemy_->Pending = 7;
  // Damage leaves HP at once and stays in Pending until it is shown, so the 7 is taken off here to
  // match. The hero's -5 covers the other sign.
  enemy_->HP -= 7;
  const uint32_t t0 = BattleTick();
  RunUnshown(Pray(*boy_, 0, 0, 0));
  EXPECT_GE(BattleTick() - t0, 300u);
  EXPECT_EQ(hero_->Pending, 0);
  EXPECT_EQ(enemy_->Pending, 0);
}


// ---- The bows' arithmetic ----

TEST(BowAim, SixteenArrowPicturesClockwiseFromStraightUp) {
  // Direction k points k * 22.5 degrees clockwise from straight up (screen y
  // grows downward); the axes themselves are among them.
  for (int k = 0; k < 16; ++k) {
    const double a = k * 22.5 * 3.14159265358979 / 180.0;
    for (double length : {6.0, 40.0, 300.0}) {
      // Rounding to whole pixels bends short vectors, yet the nearest picture must still be found.
      // For k = 1 and length 6 the vector is (2, -6), about 18 degrees, which is still nearer to
      // 22.5 than to 0.
      const int32_t vx = int32_t(std::lround(length * std::sin(a)));
      const int32_t vy = int32_t(std::lround(-length * std::cos(a)));
      EXPECT_EQ(ArrowImage(vx, vy), kFirstArrowImage + k) << k << " (" << vx << ", " << vy << ")";
    }
  }
  struct {
    int32_t vx, vy;
  } axes[] = {{0, -1}, {0, -50}, {1, 0}, {50, 0}, {0, 1}, {0, 50}, {-1, 0}, {-50, 0}};
  // A quarter turn is four pictures, so up, right, down and left are 1174, 1178, 1182 and 1186.
  // The sixteenth picture is 1189, just below the limit checked in the loop.
  const uint16_t want[] = {1174, 1174, 1178, 1178, 1182, 1182, 1186, 1186};
  for (size_t i = 0; i < std::size(axes); ++i) {
    EXPECT_EQ(ArrowImage(axes[i].vx, axes[i].vy), want[i]) << axes[i].vx << ", " << axes[i].vy;
    EXPECT_LT(ArrowImage(axes[i].vx, axes[i].vy), 1190);  // never the end-turn button
  }
}

TEST(BowAim, GuardsHoldHeadOnAndBreakFromTheSide) {
  using G = TArrowGuard;
  // Each facing has one diagonal that meets the guard head on; for plus Y it is an arrow flying
  // right and up. With only the vertical sign turned round the guard half breaks, with only the
  // horizontal one it breaks. A zero component counts as head on, so an arrow with no motion is
  // held.
  struct {
    int32_t facing, vx, vy;
    G guard;
  } cases[] = {
      {kFacingPlusY, 10, -4, G::Holds},   {kFacingPlusY, 0, 0, G::Holds},   {kFacingPlusY, 10, 4, G::HalfBreaks},
      {kFacingPlusY, -1, -4, G::Breaks},  {kFacingPlusX, -10, -4, G::Holds}, {kFacingPlusX, 0, 4, G::HalfBreaks},
      {kFacingPlusX, 1, -4, G::Breaks},   {kFacingMinusY, -10, 4, G::Holds}, {kFacingMinusY, 0, -4, G::HalfBreaks},
      {kFacingMinusY, 1, 4, G::Breaks},   {kFacingMinusX, 10, 4, G::Holds},  {kFacingMinusX, 0, -1, G::HalfBreaks},
      {kFacingMinusX, -1, 4, G::Breaks},
  };
  for (auto c : cases) EXPECT_EQ(GuardAgainstArrow(c.facing, c.vx, c.vy), c.guard) << c.facing << " " << c.vx << "," << c.vy;
}

TEST(BowAim, TheFlightGoesAtTheSpeedOfItsRollTowardTheTarget) {
  int32_t vx, vy, length;
  // The aim is at height 90 + 10 = 100, level with the start. The 300 pixels at speed 30 take 10
  // frames of 30 each.
  AimArrow(100, 100, 400, 90, 30, vx, vy, length);  // 300 right (the target's top + 10 is level)
  EXPECT_EQ(vy, 0);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(vx, 30);
  AimArrow(100, 100, 100, 90, 25, vx, vy, length);  // on top of the archer: one frame
  // The distance is 0 here. The flight still lasts one frame, so a division by its length stays
  // possible.
  EXPECT_EQ(length, 1);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  AimArrow(400, 300, 100, 50, 20, vx, vy, length);  // up and left
  EXPECT_LT(vx, 0);
  EXPECT_LT(vy, 0);
  // The way is 300 left and 240 up, about 384 pixels. The velocity is kept in whole numbers, so
  // the speed of 20 is met only roughly.
  EXPECT_NEAR(std::sqrt(double(vx) * vx + double(vy) * vy), 20.0, 1.5);
}


// ---- Chains with the melee in play ----

TEST_F(SkillTest, ALowLevelHeroPaysForTheLinksItMayStillStrikeIn) {
  // Level 1: the first link is paid and strikes, the second is paid and its
  // strike refused, the third neither paid nor struck.
  TBattleUnit* u = Unit(1, 4, 5, 0, kFacingPlusX);
  TBattleUnit* e = Unit(6, 5, 5, 12, kFacingMinusX);
  Unit(7, 6, 5, 12);  // nothing pushes the first one back or lets it step away
  e->StanceCount = 0;
  u->InitLevel(1);
  u->Mode = kModeActionMenu;
  u->AttackActions = 0;
  u->AP = 30;
  CurrentActor = 1;
  RunUnshown(PerformSkill(*u, 1, 1, 4));  // zoom (5: S 1; 5: S 2; 5: S 1)
  // Two payments of 5 leave 20 of the 30 points. A third one would have left 15.
  EXPECT_EQ(u->AP, 20);
  EXPECT_EQ(u->AttackActions, 3);  // every strike counts, refused or not
  EXPECT_EQ(u->Fatigue, 0);
}

TEST_F(SkillTest, TheSpearsSixthStepsBackFacingForwardBeforeItsLastBlows) {
  TBattleUnit* u = Unit(1, 5, 5, 0, kFacingPlusX);
  CurrentActor = 1;
  u->Mode = kModeActionMenu;
  u->AP = 60;
  int32_t x_at_strike = 0, facing_at_strike = -1;
  SkillLinkHook = [&](const TBattleUnit& unit, const TSkillLink& l, int32_t, int32_t) {
    // The -1 in facing_at_strike means that no strike has been seen yet, so only the first Strike
    // link is recorded, before later links can move the unit again.
    if (l.Op == Op::Strike && facing_at_strike < 0) {
      x_at_strike = unit.X;
      facing_at_strike = unit.Facing;
    }
  };
  RunUnshown(PerformSkill(*u, 1, 1, 6));
  EXPECT_EQ(x_at_strike, 4);  // one cell back
  EXPECT_EQ(facing_at_strike, kFacingPlusX);
}

TEST_F(SkillTest, BlackGaleJumpsOverTheEnemyAndStrikesItFromBehind) {
  TBattleUnit* u = Unit(1, 3, 5, 1, kFacingPlusX);
  Unit(6, 4, 5, 12, kFacingMinusX);
  CurrentActor = 1;
  u->Mode = kModeActionMenu;
  u->AP = 80;
  int32_t x = 0, facing = -1;
  SkillLinkHook = [&](const TBattleUnit& unit, const TSkillLink& l, int32_t, int32_t) {
    // Setting the hook here replaces the one before it, so the links have to be added to seen_ by
    // hand for Ops() to find them below.
    seen_.push_back({l.Op, l.Arg, 0, 0, 0});
    if (l.Op == Op::Strike && l.Arg == 2) {
      x = unit.X;
      facing = unit.Facing;
    }
  };
  RunUnshown(PerformSkill(*u, 1, 1, 7));
  // The jump goes from x = 3 over the enemy at 4 to 5. The hook has no first-time check, so these
  // are the values at the last strike with argument 2.
  EXPECT_EQ(x, 5);                   // landed behind it ...
  EXPECT_EQ(facing, kFacingMinusX);  // ... and turned back to it
  const std::vector<Op> ops = Ops();
  EXPECT_GE(std::count(ops.begin(), ops.end(), Op::AboutFace), 1);
}

TEST_F(SkillTest, AnEnemysClosingStancesGoOnlyAsFarAsItsLevel) {
  struct {
    // The chain of kind 12 ends on three stances, and the level decides how many are taken: none
    // at 2, one at 4, two at 5 and all three at 7.
    int32_t level, stances;
  } cases[] = {{2, 0}, {4, 1}, {5, 2}, {7, 3}};
  for (auto c : cases) {
    TBattleUnit* e = Unit(6, 2, 2, 12, kFacingMinusX);  // nothing ahead: off the grid
    e->InitLevel(c.level);
    e->Mode = kModeActionMenu;
    e->StanceCount = 0;
    e->AttackActions = 0;
    e->AP = 40;
    CurrentActor = 6;
    RunUnshown(PerformSkill(*e, 1, 1, 1));
    EXPECT_EQ(e->StanceCount, c.stances) << c.level;
  }
}

TEST_F(BowTest, AHitTakesTheArchersStrengthAndARollAndTheArcherComesBack) {
  Rolls(99, 9);
  const int32_t hp = target_->HP;
  const uint16_t image = archer_->ImageNo;
  RunUnshown(ShootLongbow(*archer_, 1, 1, 6));
  // The archer's strength of 40 and a damage roll of 5 make 45. HP falls at once, while the same
  // amount waits in Pending to be shown.
  EXPECT_EQ(target_->HP, hp - 45);
  EXPECT_EQ(target_->Pending, 45);  // shown by the next flush
  EXPECT_EQ(archer_->ImageNo, image);
  EXPECT_EQ(archer_->Mode, kModeActionMenu);
  EXPECT_EQ(BattleOffset(archer_->Id).X, 0);
  EXPECT_EQ(CurrentActor, 1);
  EXPECT_EQ(BattleState.MarkedStriker, 1);
  EXPECT_FALSE(SkillWithdrawn());
}

TEST_F(BowTest, AMissKeepsTheStanceEntryButCancelsIt) {
  Rolls(30, 9);  // 30 <= Defence + 20
  target_->PushStance(kStanceCounter);
  const int32_t hp = target_->HP;
  RunUnshown(ShootLongbow(*archer_, 1, 1, 6));
  EXPECT_EQ(target_->HP, hp);
  EXPECT_EQ(target_->Pending, 0);
  // The entry is still counted but no longer acts: StanceCount stays 1 while ActiveStance gives 0.
  EXPECT_EQ(target_->StanceCount, 1);
  EXPECT_EQ(target_->ActiveStance(), 0);
}

TEST_F(BowTest, AGuardFacingTheArcherHoldsOneTimeInFiveAgainstTheLongbowAlwaysAgainstTheShortBow) {
  struct {
    bool longbow;
    int32_t guard_roll;
    bool hit;
  } cases[] = {{true, 9, false}, {true, 8, false}, {true, 7, true}, {true, 0, true}, {false, 0, false}};
  // Against the longbow the guard holds on 8 and 9 out of ten and gives way from 7 down. Against
  // the short bow even a roll of 0 holds.
  for (auto c : cases) {
    Rolls(99, c.guard_roll);
    target_->HP = target_->MaxHP;
    target_->Pending = 0;
    target_->Fatigue = 0;
    target_->StanceCount = 0;
    target_->PushStance(kStanceDefend);
    // Check is pushed behind Defend to show which entry is spent: the guard, pushed first, is used
    // first, and Check then becomes the active stance.
    target_->PushStance(kStanceCheck);
    if (c.longbow)
      RunUnshown(ShootLongbow(*archer_, 1, 1, 6));
    else
      RunUnshown(ShootArrow(*archer_, 1, 1, 6));
    EXPECT_EQ(target_->HP < target_->MaxHP, c.hit) << c.longbow << " " << c.guard_roll;
    EXPECT_EQ(target_->Fatigue, 5);
    EXPECT_EQ(target_->StanceCount, 1);  // the guard is used up either way
    EXPECT_EQ(target_->ActiveStance(), kStanceCheck);
  }
}

TEST_F(BowTest, ABackTurnedGuardMayStillDodgeTheLongbowNeverTheShortBow) {
  target_->Facing = kFacingPlusX;  // its back to the archer
  for (bool longbow : {true, false}) {
    // The same roll of 20 serves both bows. It is a dodge against the longbow, where the limit is
    // 10 + 10, but the short bow hits through the broken guard without regard to it.
    Rolls(20, 9);  // 20 <= Defence + 10
    target_->HP = target_->MaxHP;
    target_->StanceCount = 0;
    target_->PushStance(kStanceDefend);
    if (longbow)
      RunUnshown(ShootLongbow(*archer_, 1, 1, 6));
    else
      RunUnshown(ShootArrow(*archer_, 1, 1, 6));
    EXPECT_EQ(target_->HP < target_->MaxHP, !longbow) << longbow;
  }
}

// The edges of the arrow's rolls: a miss at and below the target's defence
// + 20 (+ 10 for a back-turned guard against the longbow); a guard struck
// from the side breaks below 5 in 10; a hit takes the archer's strength and
// a roll of 30.
TEST_F(BowTest, TheEdgesOfTheMissTheGuardAndTheDamageRolls) {
  // Every limit is tried on both sides, so a comparison off by one shows up. With defence 25 the
  // miss ends at 45 and the hit starts at 46. Damage is 40 plus the damage roll, at most 40 + 29 =
  // 69.
  struct {
    const char* name;
    int32_t facing, defence;
    bool guard, longbow;
    int32_t miss, guard_roll, damage_roll;
    int32_t damage;
  } cases[] = {
      {"miss at defence + 20", kFacingMinusX, 10, false, true, 30, 9, 0, 0},
      {"hit above it", kFacingMinusX, 10, false, true, 31, 9, 0, 40},
      {"a higher defence", kFacingMinusX, 25, false, true, 45, 9, 0, 0},
      {"hit above it", kFacingMinusX, 25, false, true, 46, 9, 0, 40},
      {"the highest damage roll", kFacingMinusX, 10, false, false, 99, 9, 29, 69},
      {"back-turned guard: miss at defence + 10", kFacingPlusX, 10, true, true, 20, 9, 0, 0},
      {"hit above it", kFacingPlusX, 10, true, true, 21, 9, 0, 40},
      {"side guard breaks at 4", kFacingPlusY, 10, true, false, 99, 4, 0, 40},
      {"side guard holds at 5", kFacingPlusY, 10, true, false, 99, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rolls(c.miss, c.guard_roll, c.damage_roll);
    target_->HP = target_->MaxHP;
    target_->Pending = 0;
    // The facing decides how the arrow meets a guard: minus X looks at the archer, plus X turns
    // the back to it, and plus Y takes the arrow from the side.
    target_->Facing = c.facing;
    target_->Defence = c.defence;
    target_->StanceCount = 0;
    if (c.guard) target_->PushStance(kStanceDefend);
    if (c.longbow)
      RunUnshown(ShootLongbow(*archer_, 1, 1, 6));
    else
      RunUnshown(ShootArrow(*archer_, 1, 1, 6));
    EXPECT_EQ(target_->MaxHP - target_->HP, c.damage);
  }
}

TEST_F(BowTest, TheEnemysBowWithoutATargetDoesNothing) {
  TBattleUnit* e = Unit(7, 8, 8, 13);
  CurrentActor = 7;
  const uint16_t image = e->ImageNo;
  const uint8_t mode = e->Mode;
  // 0 and -1 name no unit, and 7 is the shooter itself. After each the picture and the mode must
  // be as before, so a refused shot leaves no drawn bow behind.
  for (int32_t t : {0, -1, 7}) RunUnshown(ShootArrow(*e, 1, 1, t));
  EXPECT_EQ(e->ImageNo, image);
  EXPECT_EQ(e->Mode, mode);
  EXPECT_EQ(archer_->HP, archer_->MaxHP);
}

}  // namespace
}  // namespace ost::battle_test
