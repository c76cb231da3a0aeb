// Planning the reaction stances through the stance ring, and the action
// ring's items, chosen by keys and run with the screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "battle/actions/skills.h"
#include "battle/draw/images.h"
#include "battle/rules/stances.h"
#include "input_fixture.h"
#include "rules/stance_fixture.h"

namespace ost::battle_test {
namespace {

class StanceRingTest : public StanceTest {
 protected:
  void SetUp() override {
    StanceTest::SetUp();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
  }
};

// A planning hero's action menu goes straight to the stance ring, which
// opens where the last stance was chosen.
TEST_F(StanceRingTest, PlanningThroughTheRing) {
  struct Case {
    std::initializer_list<uint16_t> keys;
    uint8_t kind;
    int32_t offset;
  } cases[] = {
      {{13}, kStanceCheck, 0},
      {{39, 13}, kStanceCounter, 2},
      {{13}, kStanceCounter, 2},  // opened on the stance chosen last
      {{39, 13}, kStanceDefend, 1},
      {{37, 37, 13}, kStanceCheck, 0},
  };
  for (const Case& c : cases) {
    hero_->StanceCount = 0;
    hero_->Planning = 1;
    Keys(c.keys);
    EXPECT_EQ(RunShownFor(ActionMenu(*hero_)), 13);
    ASSERT_EQ(hero_->StanceCount, 1);
    EXPECT_EQ(hero_->StanceKinds[1], c.kind);
    EXPECT_EQ(StanceRingOffsetOf(1), c.offset);
    EXPECT_EQ(hero_->Planning, 1);
    EXPECT_EQ(BattleState.EndTurn, 0);
  }
}

TEST_F(StanceRingTest, EndCancelAndAFullList) {
  // Space ends the plan: an empty copy is committed and the turn ends.
  hero_->SavedStanceCount = 2;
  hero_->Planning = 1;
  Keys({32});
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->SavedStanceCount, 0);
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(hero_->Planning, 0);
  // Esc drops the plan, gives back the AP and clears fatigue.
  BattleState.EndTurn = 0;
  BattleState.APSnapshot = 17;
  hero_->AP = 3;
  hero_->Fatigue = 4;
  RunShown(hero_->PlanAfterMotion(0, 0, kStanceDefend));
  Keys({27});
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(hero_->AP, 17);
  EXPECT_EQ(hero_->Fatigue, 0);
  EXPECT_EQ(hero_->Planning, 0);
  EXPECT_EQ(BattleState.EndTurn, 0);
  // A full list shows no ring: the plan ends.
  for (uint8_t kind : {kStanceCheck, kStanceDefend, kStanceCounter}) RunShown(hero_->PlanAfterMotion(0, 0, kind));
  ASSERT_TRUE(hero_->StancesFull());
  int32_t choice = 0;
  EXPECT_EQ(RunShown(Into(ChooseStance(*hero_), choice)), 0u);
  EXPECT_EQ(choice, kStancePlanEnd);
}

TEST_F(StanceRingTest, ActionRingItems) {
  hero_->Mode = kModeActionMenu;
  // Offset 1: move again.
  ActionRingOffsetOf(1) = 1;
  hero_->AP = 12;
  Keys({13});
  EXPECT_EQ(RunShownFor(ActionMenu(*hero_)), 13);
  EXPECT_EQ(hero_->Mode, kModeChoosingMove);
  EXPECT_EQ(BattleState.APSnapshot, 12);
  EXPECT_EQ(ActionRingOffsetOf(1), 1);
  // Offset 0: a strike costs 5 AP; not taken with less.
  ActionRingOffsetOf(1) = 0;
  Keys({13});
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->AP, 7);
  hero_->AP = 4;
  Keys({13});
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->AP, 4);
  // Offset 5: the heavy action; AP below 0 becomes fatigue.
  ActionRingOffsetOf(1) = 5;
  Keys({13});
  BattleState.EndTurn = 0;
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->AP, -6);
  EXPECT_EQ(hero_->Fatigue, 6);
  EXPECT_EQ(BattleState.EndTurn, 1);
  // Esc leaves the ring: back to choosing a move; Space ends the turn too.
  for (uint16_t key : {27, 32}) {
    hero_->Mode = kModeActionMenu;
    BattleState.EndTurn = 0;
    Keys({key});
    EXPECT_EQ(RunShownFor(ActionMenu(*hero_)), 27);
    EXPECT_EQ(hero_->Mode, kModeChoosingMove);
    EXPECT_EQ(BattleState.EndTurn, key == 32 ? 1 : 0);
  }
  // Offset 3 without runes shows the ring again.
  hero_->RuneLevel = 0;
  ActionRingOffsetOf(1) = 3;
  BattleState.EndTurn = 0;
  {
    Keys({13, 39, 13});  // runes, then the ring again: one back to offset 2 ...
    TKeysWhen keys(TBattleWait::List, {27});  // ... Esc in the skill list (the keys before it are dropped)
    EXPECT_EQ(RunShownFor(ActionMenu(*hero_)), 13);
    EXPECT_TRUE(keys.AllGiven());
  }
  EXPECT_EQ(ActionRingOffsetOf(1), 2);
  EXPECT_EQ(BattleState.EndTurn, 0);  // no skill chosen
  // Offset 2 chooses a skill: the turn ends.
  {
    Keys({13});
    TKeysWhen keys(TBattleWait::List, {13});
    RunShownFor(ActionMenu(*hero_));
    EXPECT_TRUE(keys.AllGiven());
  }
  EXPECT_EQ(BattleState.EndTurn, 1);
  // A chanting hero without runes does not loop.
  hero_->Chanting = 1;
  EXPECT_EQ(RunShownFor(ActionMenu(*hero_)), 13);
  hero_->Chanting = 0;
  // A planning hero goes straight to the next stance.
  hero_->Planning = 1;
  hero_->StanceCount = 0;
  Keys({13});
  RunShownFor(ActionMenu(*hero_));
  EXPECT_EQ(hero_->StanceCount, 1);
  EXPECT_EQ(hero_->ActiveStance(), kStanceCheck);
}

TEST(SkillTable, CountsAndNames) {
  const int32_t counts[8] = {7, 7, 7, 7, 5, 7, 7, 5};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(SkillCount(k), counts[k]);
  EXPECT_EQ(SkillCount(9), 0);
  EXPECT_EQ(std::string(SkillName(6, 1)), "기도");
  EXPECT_EQ(std::string(SkillName(4, 5)), "연속발차기");
  EXPECT_EQ(std::string(SkillName(4, 6)), "");
  EXPECT_EQ(std::string(SkillName(0, 0)), "");
  EXPECT_EQ(std::string(SkillName(-1, 1)), "");
}

}  // namespace
}  // namespace ost::battle_test
