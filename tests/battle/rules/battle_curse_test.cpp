// Curses and statuses: laying and cutting, removal, the seventeenth status,
// the curse table by the caster's rune level, the statuses at turn start and
// the death blast.
#include "battle/actions/unit_actions.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"

namespace ost::battle_test {
namespace {

class CurseTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
};

TEST_F(CurseTest, CutsTakeAtMostTheStatAndComeBackExactly) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* t = Make(1, 0, 5, 5);
  t->WeaponSkill = 30;
  Cast(*c, "53", 1, 8);  // 5k = 40, cut to the 30 held
  ASSERT_EQ(t->StatusCount, 1);
  EXPECT_EQ(t->StatusKind[1], kStatusWeaponSkillCut);
  EXPECT_EQ(t->StatusAmount[1], 30);
  EXPECT_EQ(t->StatusSource[1], 6);
  EXPECT_EQ(t->StatusIcon[1], kCurseIcon);
  EXPECT_EQ(t->WeaponSkill, 0);
  Cast(*c, "45", 1, 8);
  EXPECT_EQ(t->StatusCount, 0);
  EXPECT_EQ(t->WeaponSkill, 30);
  // A movement cut of 3 div 4 = 0 still takes a slot.
  const uint8_t movement = t->Movement;
  Cast(*c, "54", 1, 3);
  EXPECT_EQ(t->StatusCount, 1);
  EXPECT_EQ(t->StatusAmount[1], 0);
  EXPECT_EQ(t->Movement, movement);
  EXPECT_EQ(CurrentActor, 6);  // the camera came back to the caster
}

TEST_F(CurseTest, RemovalGoesNewestFirst) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* t = Make(1, 0, 5, 5);
  t->Defence = 40;
  t->WeaponSkill = 50;
  AddCurse(*c, 1, kStatusDefenceCut, 15);
  AddCurse(*c, 1, kStatusWeaponSkillCut, 20);
  EXPECT_EQ(t->Defence, 25);
  EXPECT_EQ(t->WeaponSkill, 30);
  RemoveLastStatus(*t);
  EXPECT_EQ(t->WeaponSkill, 50);
  EXPECT_EQ(t->Defence, 25);
  RemoveLastStatus(*t);
  EXPECT_EQ(t->Defence, 40);
  RemoveLastStatus(*t);  // none left: nothing
  EXPECT_EQ(t->StatusCount, 0);
  // "615" then "485644": both cuts come back.
  t->Reflexes = 60;
  Cast(*c, "615", 1, 4);
  EXPECT_EQ(t->Reflexes, 40);
  EXPECT_EQ(t->Defence, 20);
  Cast(*c, "485644", 1, 4);
  EXPECT_EQ(t->StatusCount, 0);
  EXPECT_EQ(t->Reflexes, 60);
  EXPECT_EQ(t->Defence, 40);
}

TEST_F(CurseTest, TheSeventeenthStatusKills) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* t = Make(1, 0, 5, 5);
  for (int i = 0; i < 14; ++i) AddCurse(*c, 1, kStatusPoison, 1);
  Cast(*c, "4436", 1, 4);  // three statuses
  EXPECT_EQ(t->StatusCount, 16);
  EXPECT_EQ(t->HP, -1);
  EXPECT_EQ(t->StatusKind[15], kStatusAPDrain);
  EXPECT_EQ(t->StatusKind[16], kStatusMovementCut);
}

TEST_F(CurseTest, CurseRowsScaleWithTheRuneLevel) {
  struct Case {
    const char* code;
    std::vector<std::pair<uint8_t, int32_t>> statuses;  // for k = 6
  };
  const Case cases[] = {
      {"51", {{1, 3}}},
      {"52", {{2, 6}}},
      {"516", {{7, 6}}},
      {"537", {{10, 42}}},
      {"4167", {{1, 6}, {12, 36}}},
      {"75127", {{11, 120}, {1, 18}, {5, 18}, {6, 18}, {7, 2}}},
      {"67463", {{10, 48}, {7, 2}, {8, 3}, {9, 1}}},
      {"678527", {{3, 30}, {10, 24}, {13, 6}, {7, 6}, {8, 6}, {9, 3}}},
      {"576745", {{1, 24}, {12, 60}, {11, 120}, {2, 6}, {10, 6}}},
  };
  for (const Case& k : cases) {
    ReleaseTables();
    NewMap();
    TBattleUnit* c = Make(6, 14, 2, 2);
    TBattleUnit* t = Make(7, 9, 5, 5);  // a fellow enemy: any unit qualifies
    t->WeaponSkill = t->Reflexes = t->Defence = 200;
    Cast(*c, k.code, 7, 6);
    ASSERT_EQ(t->StatusCount, int32_t(k.statuses.size())) << k.code;
    for (size_t i = 0; i < k.statuses.size(); ++i) {
      EXPECT_EQ(t->StatusKind[i + 1], k.statuses[i].first) << k.code << " " << i;
      EXPECT_EQ(t->StatusAmount[i + 1], k.statuses[i].second) << k.code << " " << i;
    }
  }
}

TEST_F(CurseTest, CursesOnNobodyOrTheCaster) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  Cast(*c, "52", 6, 4);  // the caster itself
  EXPECT_EQ(c->StatusCount, 1);
  AddCurse(*c, 21, kStatusPoison, 5);  // off the table
  AddCurse(*c, 3, kStatusPoison, 5);   // an empty slot
  Cast(*c, "52", 19, 4);               // nobody there
  EXPECT_EQ(c->StatusCount, 1);
  EXPECT_EQ(CurrentActor, 6);
  // The empty code reaches the curses and does nothing.
  c->RuneLevel = 4;
  c->RuneCount = 1;
  c->Runes[1] = 8;
  c->AP = 20;
  RunUnshownFor(ChantRune(*c, 0, 0, 3, 6));
  EXPECT_EQ(c->StatusCount, 1);
  EXPECT_EQ(c->AP, 10);
}

TEST_F(CurseTest, PoisonActsAtEveryTurnOfItsSideDrainAndStunOnlyOnItsOwn) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* a = Make(1, 0, 5, 5);
  TBattleUnit* b = Make(2, 1, 7, 7);
  AddCurse(*c, 2, kStatusPoison, 9);
  AddCurse(*c, 2, kStatusAPDrain, 5);
  const int32_t hp = b->HP;
  CurrentActor = 1;
  RunUnshown(a->BeginTurn());
  EXPECT_EQ(b->HP, hp - 9);  // another hero's turn: the poison ticks
  b->Chanting = 1;
  b->RuneCount = 2;
  CurrentActor = 2;
  RunUnshown(b->BeginTurn());
  EXPECT_EQ(b->HP, hp - 18);
  EXPECT_EQ(b->AP, int32_t(b->ActionPower) - 5);
  EXPECT_EQ(b->RuneCount, 2);  // poison damage keeps the chant
  EXPECT_EQ(BattleState.EndTurn, 0);
  AddCurse(*c, 2, kStatusStun, 1);
  RunUnshown(b->BeginTurn());
  EXPECT_EQ(b->AP, 0);
  EXPECT_EQ(BattleState.EndTurn, 1);
  // An enemy's turn leaves the heroes' poison alone.
  const int32_t now = b->HP;
  CurrentActor = 6;
  RunUnshown(c->BeginTurn());
  EXPECT_EQ(b->HP, now);
  // Paralysis of 100 % always holds.
  AddCurse(*c, 1, kStatusParalysis, 100);
  CurrentActor = 1;
  RunUnshown(a->BeginTurn());
  EXPECT_EQ(a->AP, 0);
  EXPECT_EQ(BattleState.EndTurn, 1);
}

TEST_F(CurseTest, TheDeathBlastStrikesTheBlockButNotTheDead) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* d = Make(7, 9, 5, 5);
  TBattleUnit* hero = Make(1, 0, 5, 6);
  TBattleUnit* ally = Make(8, 9, 4, 4);
  TBattleUnit* far = Make(2, 1, 8, 8);
  AddCurse(*c, 7, kStatusDeathBlast, 120);
  AddCurse(*c, 7, kStatusDeathBlast, 120);  // two blasts: two explosions
  const int32_t hp_hero = hero->HP, hp_ally = ally->HP, hp_far = far->HP;
  d->HP = -5;
  RunUnshown(CheckDeaths());
  EXPECT_TRUE(d->Dead);
  EXPECT_EQ(d->HP, -5);  // it had left its cell
  EXPECT_GE(hp_hero - hero->HP, 240);
  EXPECT_LT(hp_hero - hero->HP, 300);
  EXPECT_GE(hp_ally - ally->HP, 240);
  EXPECT_EQ(far->HP, hp_far);
  EXPECT_EQ(hero->Pending, hp_hero - hero->HP);
  EXPECT_EQ(hero->Mode, kModeIdle);
  EXPECT_EQ(BattleOffset(hero->Id).X, 0);
}

TEST_F(CurseTest, CheckBlockSpeaks) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* r = Make(1, 0, 5, 5);
  TShownLog free;
  EXPECT_FALSE(free.RunFor(CheckBlockedByStatus(*r)));
  EXPECT_TRUE(free.Speeches.empty());
  AddCurse(*c, 1, kStatusCheckBlock, 4);
  TShownLog blocked;
  EXPECT_TRUE(blocked.RunFor(CheckBlockedByStatus(*r)));
  ASSERT_EQ(blocked.Speeches.size(), 1u);
  EXPECT_EQ(blocked.Speeches[0].Unit, 1);
  EXPECT_GE(BattleTick(), 150u);  // for a second and a half
  EXPECT_EQ(CountStatus(*r, kStatusCheckBlock), 1);
}

}  // namespace
}  // namespace ost::battle_test
