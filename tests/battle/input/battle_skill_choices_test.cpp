// The hero's answers to what a chain, a cheer and the longbow ask part-way,
// and the action ring after a skill given up, chosen by keys and run with
// the screen; the enemy's side is never asked what the player chooses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "actions/skill_fixture.h"
#include "battle/actions/skills.h"
#include "battle/draw/images.h"
#include "battle/enemy/enemy.h"
#include "input_fixture.h"

namespace ost::battle_test {
namespace {

// The sides answer as in the game: the hero's input, the enemy's own.
template <class Base>
class AsInTheGame : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);
  }
};
using SkillChoiceTest = AsInTheGame<SkillTest>;
using BowChoiceTest = AsInTheGame<BowTest>;

TEST_F(SkillChoiceTest, KindTwoAsksAgainForAFreeCellAndMayBackOut) {
  TBattleUnit* u = Unit(1, 5, 5, 2);
  CurrentActor = 1;
  u->AP = 30;
  Keys({13, 39, 13});  // its own cell is taken: asked again; one right, chosen
  RunShown(PerformSkill(*u, 1, 1, 2));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].Op, Op::CellLeap);
  EXPECT_EQ(seen_[0].X, 6);
  EXPECT_EQ(seen_[0].Y, 5);
  EXPECT_FALSE(SkillWithdrawn());
  EXPECT_FALSE(KeyRing.KeyPressed());
  // Esc gives the skill up: no leap.
  seen_.clear();
  Keys({27});
  RunShown(PerformSkill(*u, 1, 1, 2));
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(SkillWithdrawn());
  // An enemy of the kind is never asked.
  TBattleUnit* e = Unit(6, 2, 2, 2);
  CurrentActor = 6;
  Keys({13});
  RunShown(PerformSkill(*e, 1, 1, 2));
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(SkillChoiceTest, AHeroPicksItsListenerAndMayBackOut) {
  TBattleUnit* speaker = Unit(1, 5, 5, 0);
  TBattleUnit* listener = Unit(2, 6, 5, 5);
  Unit(6, 5, 6, 12);  // an enemy of a kind without lines
  CurrentActor = 1;
  speaker->AP = 30;
  listener->Wait = 40;
  // Its own cell and the enemy's are refused and asked again (from its own
  // cell each time); then the one right.
  Keys({13, 40, 13, 39, 13});
  RunShown(PerformSkill(*speaker, -1, 1, 1));
  EXPECT_FALSE(SkillWithdrawn());
  EXPECT_FALSE(KeyRing.KeyPressed());
  EXPECT_LT(listener->Wait, 40);
  // Esc gives the cheer up: its price comes back.
  listener->Wait = 40;
  speaker->AP = 30;
  speaker->Fatigue = 0;
  Keys({27});
  RunShown(PerformSkill(*speaker, -1, 1, 1));
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_EQ(speaker->AP, 30);
  EXPECT_EQ(speaker->Fatigue, 0);
  EXPECT_EQ(listener->Wait, 40);
  // With nobody who can hear it in range, nobody is asked.
  ReleaseBattleUnit(2);
  Keys({13});
  RunShown(PerformSkill(*speaker, -1, 1, 1));
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(SkillChoiceTest, AGivenUpSkillOpensTheActionRingAgain) {
  TBattleUnit* hero = Unit(1, 5, 5, 0);
  CurrentActor = 1;
  ArmMouse();
  ActionRingOffsetOf(1) = 2;  // the skill list on top
  hero->Mode = kModeActionMenu;
  Keys({13});
  // Up to "격려!" and chosen once the list stands (the keys before it are
  // dropped); nobody to hear it.
  TKeysWhen keys(TBattleWait::List, {38, 13});
  EXPECT_EQ(RunShownFor(ActionMenu(*hero)), 13);
  EXPECT_TRUE(keys.AllGiven());
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_EQ(BattleState.EndTurn, 0);
  EXPECT_EQ(hero->Mode, kModeActionMenu);
}

TEST_F(BowChoiceTest, TheLongbowHasAWayOutAndNeverTakesAFriend) {
  // Out of range (beyond 8 cells): nobody is asked.
  ReleaseBattleUnit(6);
  TBattleUnit* far_enemy = Unit(7, 9, 9, 12);
  archer_ = Unit(1, 1, 1, 3);
  archer_->Mode = kModeActionMenu;
  Unit(2, 2, 1, 0);  // a hero next to it
  const uint16_t image = archer_->ImageNo;
  Keys({13});
  RunShown(ShootLongbow(*archer_, 1, 1, 0));
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_TRUE(KeyRing.KeyPressed());
  EXPECT_EQ(archer_->ImageNo, image);
  EXPECT_EQ(archer_->Mode, kModeActionMenu);
  EXPECT_EQ(far_enemy->HP, far_enemy->MaxHP);
  // Given a friend or itself, it does not shoot.
  FlushKeys();
  SetSkillWithdrawn(false);
  RunShown(ShootLongbow(*archer_, 1, 1, 2));
  EXPECT_TRUE(SkillWithdrawn());
}

TEST_F(BowChoiceTest, ThePlayerPicksTheTargetOnTheGrid) {
  Rolls(99, 9);
  Unit(2, 4, 5, 0);  // a hero between: refused
  Keys({13, 39, 13, 39, 39, 39, 13});
  archer_->AP = 20;
  RunShown(PerformSkill(*archer_, 1, 1, 2));
  EXPECT_FALSE(SkillWithdrawn());
  EXPECT_LT(target_->HP, target_->MaxHP);
  EXPECT_FALSE(KeyRing.KeyPressed());
  // Esc: the shot is given up and its price comes back.
  Keys({27});
  archer_->AP = 20;
  RunShown(PerformSkill(*archer_, 1, 1, 2));
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_EQ(archer_->AP, 20);
}

}  // namespace
}  // namespace ost::battle_test
