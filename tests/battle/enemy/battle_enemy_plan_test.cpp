// The enemy's magic: the five scorers, the plan bands by roll, plans chanted
// over passes and cast, the cursed caster lifting its curse, the roll and
// the walk home of the distant pass.
#include "battle/enemy/enemy.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "platform/random.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost::battle_test {
namespace {

class PlanTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 0;
    NewMap();
    SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);  // as the scene does
  }
  TBattleUnit* Make(int number, int kind, int x, int y) {
    TBattleUnit* u = BattleTest::Make(number, kind, x, y);
    u->Wait = u->Agility = 100;
    u->HP = 150;
    u->Level = 3;
    return u;
  }
};

TEST_F(PlanTest, HeroScorers) {
  TBattleUnit* c = Make(6, 14, 1, 1);
  c->RuneCount = 5;
  c->RuneLevel = 6;
  CurrentActor = 6;
  int32_t t = 0;
  AIPickHeroTarget(t);
  EXPECT_EQ(t, -1);  // no hero
  TBattleUnit* near = Make(1, 0, 2, 2);
  TBattleUnit* far = Make(2, 1, 8, 8);
  AIPickHeroTarget(t);
  EXPECT_EQ(t, 2);  // 1 + 1 for the distance beats 1; a tie would keep the first
  far->X = 2;
  far->Y = 3;  // now near too: a tie keeps the first
  AIPickHeroTarget(t);
  EXPECT_EQ(t, 1);
  near->HP = 99;     // +3
  far->Chanting = 1;  // + the caster's 5 runes
  AIPickHeroTarget(t);
  EXPECT_EQ(t, 2);
  near->Wait = 29;  // +2: 1 + 3 + 2 = 6 = 1 + 5: the first keeps it
  AIPickHeroTarget(t);
  EXPECT_EQ(t, 1);
  near->Dead = 1;
  AIPickHeroTarget(t);
  EXPECT_EQ(t, 2);
  // The second scorer: HP above 200 and rune levels count.
  near->Dead = 0;
  near->HP = 250;
  near->Wait = 100;
  far->Chanting = 0;
  far->Y = 8;
  far->RuneLevel = 2;  // 1 + 1 + 6 div 2 against 1 + 3
  AIPickHeroTarget2(t);
  EXPECT_EQ(t, 2);
  near->Wait = 0;  // +3 against the first scorer's +2
  AIPickHeroTarget2(t);
  EXPECT_EQ(t, 1);
}

TEST_F(PlanTest, AllyScorer) {
  TBattleUnit* c = Make(6, 14, 1, 1);
  CurrentActor = 6;
  int32_t t = 0;
  c->HP = 300;
  c->Level = 2;
  AIPickAllyToHeal(t);
  EXPECT_EQ(t, 6);  // the caster itself, score 2
  TBattleUnit* a = Make(7, 9, 3, 3);
  a->HP = 40;  // 2 + 1 + 2 - 1 = 4
  a->Level = 3;
  TBattleUnit* b = Make(8, 9, 4, 4);
  b->HP = 150;  // 2 + 1 = 3, + 2 for level 6
  b->Level = 6;
  AIPickAllyToHeal(t);
  EXPECT_EQ(t, 8);
  b->Level = 5;  // 4: the first of the tie
  AIPickAllyToHeal(t);
  EXPECT_EQ(t, 7);
  a->HP = -1;
  b->HP = -1;
  c->HP = -1;
  AIPickAllyToHeal(t);
  EXPECT_EQ(t, -1);
}

TEST_F(PlanTest, AreaScorers) {
  TBattleUnit* c = Make(6, 14, 1, 9);
  c->RuneLevel = 5;
  c->RuneCount = 2;
  CurrentActor = 6;
  int32_t cell = 77;
  // An empty grid: the first block (2, 2) scores 0, above -10.
  AIPickAreaCenter(cell);
  EXPECT_EQ(cell, 202);
  AIPickAreaCenter2(cell);
  EXPECT_EQ(cell, -1);
  Make(1, 0, 6, 6);
  Make(2, 1, 6, 7);
  AIPickAreaCenter(cell);
  EXPECT_EQ(cell, 506);  // the first centre whose block holds both (x outer)
  // The second: heroes with runes and on the centre.
  FreeBattleObjects();
  NewMap();
  c = Make(6, 14, 1, 9);
  c->RuneLevel = 5;
  c->RuneCount = 2;
  CurrentActor = 6;
  TBattleUnit* h = Make(1, 2, 5, 5);
  h->RuneLevel = 3;
  AIPickAreaCenter2(cell);
  EXPECT_EQ(cell, 505);  // 5 + 4 on the centre beats 5 around it
  h->Chanting = 1;       // 5 - 2 + 4 = 7
  Make(7, 14, 5, 6)->RuneLevel = 5;  // -5 in the blocks around it
  AIPickAreaCenter2(cell);
  EXPECT_EQ(cell, 404);  // the first block with the hero off its centre and without the enemy caster
}

TEST(PlanBands, RollsChooseTheCode) {
  struct Case {
    uint8_t kind;
    int32_t roll, statuses;
    const char* code;
    TPlanTarget target;
  };
  using P = TPlanTarget;
  const Case cases[] = {
      {9, 1, 0, "13", P::HeroTarget},        {9, 60, 0, "13", P::HeroTarget},
      {9, 61, 0, "121", P::AreaCenter},      {9, 100, 0, "42", P::AllyToHeal},
      {9, 50, 3, "13", P::HeroTarget},       // kind 9 keeps its curses
      {14, 51, 0, "51", P::HeroTarget},      {14, 91, 0, "441", P::AreaCenter2},
      {14, 5, 1, "45", P::Self},             {2, 71, 0, "275", P::HeroCell},
      {2, 76, 0, "42", P::Self},             {2, 95, 0, "4213", P::HeroTarget2},
      {10, 40, 0, "4436", P::HeroTarget2},   {10, 51, 0, "871234", P::OwnCell},
      {10, 60, 0, "556", P::AreaCenter2},    {10, 70, 0, "275", P::HeroCell},
      {10, 71, 0, "651", P::HeroTarget},     {10, 100, 0, "4213", P::HeroTarget2},
      {10, 32, 2, "45", P::Self},
  };
  for (const Case& c : cases) {
    const TRunePlan p = RunePlanFor(c.kind, c.roll, c.statuses);
    ASSERT_NE(p.Code, nullptr) << int(c.kind) << " " << c.roll;
    EXPECT_STREQ(p.Code, c.code) << int(c.kind) << " " << c.roll;
    EXPECT_EQ(p.Target, c.target) << int(c.kind) << " " << c.roll;
  }
  EXPECT_EQ(RunePlanFor(9, 0, 0).Code, nullptr);
  EXPECT_EQ(RunePlanFor(11, 50, 0).Code, nullptr);
  EXPECT_EQ(RunePlanFor(10, 101, 0).Code, nullptr);
  // Every roll 1..100 of every caster kind has a plan.
  for (uint8_t kind : {2, 9, 10, 14})
    for (int32_t r = 1; r <= 100; ++r) EXPECT_NE(RunePlanFor(kind, r, 0).Code, nullptr) << int(kind) << r;
}

TEST_F(PlanTest, APlanIsChantedOverPassesThenCast) {
  TBattleUnit* c = Make(6, 9, 2, 2);
  c->RuneLevel = 4;
  c->AIRoll = 61;  // "121" at the best block
  CurrentActor = 6;
  TBattleUnit* h = Make(1, 0, 6, 6);
  h->HP = 300;
  c->AP = 15;
  RunUnshown(FollowRunePlan(*c));
  EXPECT_EQ(c->RuneCount, 1);
  EXPECT_EQ(c->AP, 5);
  c->AP = 20;
  RunUnshown(FollowRunePlan(*c));  // the second and third runes; nothing left to cast
  EXPECT_EQ(c->RuneCount, 3);
  EXPECT_EQ(SpellCodeOf(*c), "121");
  c->AP = 10;
  RunUnshown(FollowRunePlan(*c));  // the cast
  EXPECT_EQ(c->RuneCount, 0);
  EXPECT_FALSE(c->Chanting);
  EXPECT_LT(h->HP, 300);
  EXPECT_GE(300 - h->HP, 40);  // R(50) + 10k
}

TEST_F(PlanTest, ACursedCasterLiftsItsCurseFirst) {
  TBattleUnit* c = Make(6, 10, 2, 2);
  c->RuneLevel = 8;
  c->AIRoll = 5;
  c->RuneCount = 1;
  c->Runes[1] = 0;
  c->Chanting = 1;
  CurrentActor = 6;
  Make(1, 0, 8, 8);
  c->Defence = 10;
  AddCurse(*c, 6, kStatusDefenceCut, 4);
  c->AP = 40;
  RunUnshown(FollowRunePlan(*c));
  EXPECT_EQ(c->StatusCount, 0);
  EXPECT_EQ(c->Defence, 10);
  EXPECT_EQ(c->AP, 10);  // two runes and the cast
  EXPECT_EQ(c->RuneCount, 0);
}

TEST_F(PlanTest, APlanWithoutATargetCancelsItsChant) {
  TBattleUnit* c = Make(6, 9, 2, 2);
  c->RuneLevel = 4;
  c->AIRoll = 1;  // "13" at a hero: there is none
  CurrentActor = 6;
  c->AP = 30;
  RunUnshown(FollowRunePlan(*c));
  EXPECT_EQ(c->RuneCount, 0);
  EXPECT_FALSE(c->Chanting);
  EXPECT_EQ(c->AP, 0);  // two runes, then the cancelled cast
  // A scorer that sets nothing leaves the plan without a target.
  BattleMap.reset();
  EXPECT_EQ(RunePlanTarget(*c, TPlanTarget::AreaCenter), -1);
  EXPECT_EQ(RunePlanTarget(*c, TPlanTarget::HeroCell), -1);
  EXPECT_EQ(RunePlanTarget(*c, TPlanTarget::OwnCell), 202);
  EXPECT_EQ(RunePlanTarget(*c, TPlanTarget::Self), 6);
}

TEST_F(PlanTest, TheDistantPassDrawsTheRollAndWalksHome) {
  TBattleUnit* e = Make(6, 11, 3, 3);  // no runes
  CurrentActor = 6;
  TBattleUnit* h = Make(1, 0, 4, 4);  // distance 2: near
  auto move = [](TBattleUnit& u, int x, int y) {
    BattleMap->SetCell(kBattleLayerOccupancy, u.X, u.Y, 0);
    u.X = x;
    u.Y = y;
    BattleMap->SetCell(kBattleLayerOccupancy, x, y, uint8_t(u.Id));
  };
  e->AP = 20;
  RunUnshown(EnemyDistantPass(*e, 0, 0));
  EXPECT_EQ(e->AIRoll, 0);  // a hero within 2 keeps the roll
  move(*h, 5, 6);           // distance 5
  RunUnshown(EnemyDistantPass(*e, 0, 0));
  EXPECT_GE(e->AIRoll, 1);
  EXPECT_LE(e->AIRoll, 100);
  const int32_t roll = e->AIRoll;
  move(*h, 4, 4);
  RunUnshown(EnemyDistantPass(*e, 0, 0));
  EXPECT_EQ(e->AIRoll, roll);
  EXPECT_EQ(e->X, 3);  // its turn did not begin here: it stays
  // Walking home: off its home row and column, where its turn began.
  e->StartX = 1;
  e->StartY = 1;
  e->TurnStartX = 3;
  e->MovementLeft = 4;
  move(*h, 8, 8);
  RunUnshown(EnemyDistantPass(*e, 0, 0));
  EXPECT_EQ(e->X, 1);
  EXPECT_EQ(e->Y, 1);
  EXPECT_EQ(e->AP, 8);
}

TEST_F(PlanTest, ANearHeroMakesTheRollOne) {
  TBattleUnit* e = Make(6, 9, 3, 3);
  CurrentActor = 6;
  Make(1, 0, 3, 7);  // distance 4: not within 2, but closer than 5
  e->AP = 0;         // nothing can be chanted
  e->RuneLevel = 4;
  RunUnshown(EnemyDistantPass(*e, 0, 0));
  EXPECT_EQ(e->AIRoll, 1);
}

TEST_F(PlanTest, TheArcherShootsThenWatchesWithThreeChecks) {
  TBattleUnit* e = Make(6, 13, 2, 2);
  CurrentActor = 6;
  Make(1, 0, 8, 8);
  e->AP = 30;
  e->Level = 5;
  e->AttackActions = 0;
  RunUnshown(EnemyDistantPass(*e, 1, 1));
  EXPECT_EQ(e->AP, 20);
  EXPECT_EQ(e->StanceCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(e->StanceKinds[size_t(i)], kStanceCheck);
  EXPECT_EQ(BattleState.EndTurn, 1);
}

TEST_F(PlanTest, ACasterKeepsItsDistanceAndCastsOverItsTurns) {
  // Kind 10 four cells from the only hero: it stays, its roll is 1 (a hero
  // closer than 5) and its plan "13" is chanted and cast at the hero.
  TBattleUnit* e = Make(6, 10, 2, 2);
  TBattleUnit* h = Make(1, 0, 2, 6);
  h->HP = h->MaxHP = 2000;
  e->ActionPower = 40;
  int turns = 0;
  for (; turns < 4 && h->HP == 2000; ++turns) {
    CurrentActor = 6;
    RunUnshown(e->BeginTurn());
    RunUnshown(TakeEnemyTurn(*e));
    CloseTurn(*e);
    EXPECT_EQ(e->X, 2);
    EXPECT_EQ(e->Y, 2);
  }
  EXPECT_LT(h->HP, 2000);
  EXPECT_LE(turns, 2);
  EXPECT_EQ(h->Y, 7);  // pushed along the bolt's way
}

}  // namespace
}  // namespace ost::battle_test
