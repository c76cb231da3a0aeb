// Planning the reaction stances through the stance ring, and the action
// ring's items.
#include <gtest/gtest.h>

#include <initializer_list>

#include "battle/input/input.h"
#include "battle/rules/stances.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "rules/stance_fixture.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

TEST_F(StanceTest, PlanningThreeThenFullCommitsAndGoesOn) {
  hero_->PlanAfterMotion(0, 0, kStanceCheck);
  hero_->PlanAfterMotion(0, 0, kStanceDefend);
  hero_->PlanAfterMotion(0, 0, kStanceCounter);
  EXPECT_EQ(hero_->StanceCount, 3);
  EXPECT_EQ(hero_->Planning, 1);
  EXPECT_EQ(hero_->ActiveStance(), kStanceCheck);
  hero_->PlanAfterMotion(0, 0, ChooseStance(*hero_));  // full: no ring, committed
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(hero_->SavedStanceCount, 3);
  EXPECT_EQ(hero_->SavedStanceKinds[3], kStanceCheck);
  EXPECT_EQ(hero_->SavedStanceKinds[1], kStanceCounter);
  EXPECT_EQ(hero_->SavedStanceImages[1], 139);
  EXPECT_EQ(hero_->Planning, 0);
  EXPECT_EQ(BattleState.EndTurn, 0);  // the turn goes on
}

TEST_F(StanceTest, PlanningThroughTheRing) {
  struct Case {
    std::initializer_list<uint16_t> keys;
    uint8_t kind;
  } cases[] = {{{13}, kStanceCheck}, {{39, 13}, kStanceCounter}, {{37, 13}, kStanceDefend}};
  for (const Case& c : cases) {
    hero_->StanceCount = 0;
    hero_->StanceRingIndex = 0;
    Keys(c.keys);
    hero_->PlanAfterMotion(0, 0, ChooseStance(*hero_));
    ASSERT_EQ(hero_->StanceCount, 1);
    EXPECT_EQ(hero_->StanceKinds[1], c.kind);
    EXPECT_EQ(hero_->StanceRingIndex, BattleState.RingIndex);
    EXPECT_EQ(hero_->Planning, 1);
  }
}

TEST_F(StanceTest, EndAndCancel) {
  // Ending with nothing planned commits an empty copy and ends the turn.
  hero_->SavedStanceCount = 2;
  Keys({32});
  hero_->PlanAfterMotion(0, 0, ChooseStance(*hero_));
  EXPECT_EQ(hero_->SavedStanceCount, 0);
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(hero_->Planning, 0);
  // Cancelling drops the plan, gives back the AP and clears fatigue.
  BattleState.EndTurn = 0;
  BattleState.APSnapshot = 17;
  hero_->AP = 3;
  hero_->Fatigue = 4;
  hero_->PlanAfterMotion(0, 0, kStanceDefend);
  Keys({27});
  hero_->PlanAfterMotion(0, 0, ChooseStance(*hero_));
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(hero_->AP, 17);
  EXPECT_EQ(hero_->Fatigue, 0);
  EXPECT_EQ(hero_->Planning, 0);
  EXPECT_EQ(BattleState.EndTurn, 0);
}

TEST_F(StanceTest, ActionRingItems) {
  // Offset 1: move again.
  hero_->ActionRingIndex = 1;
  hero_->AP = 12;
  Keys({13});
  EXPECT_EQ(ActionMenu(*hero_), 13);
  EXPECT_EQ(hero_->Mode, kModeChoosingMove);
  EXPECT_EQ(BattleState.APSnapshot, 12);
  EXPECT_EQ(hero_->ActionRingIndex, 1);
  // Offset 0: a strike costs 5 AP; not taken with less.
  hero_->ActionRingIndex = 0;
  Keys({13});
  ActionMenu(*hero_);
  EXPECT_EQ(hero_->AP, 7);
  hero_->AP = 4;
  Keys({13});
  ActionMenu(*hero_);
  EXPECT_EQ(hero_->AP, 4);
  // Offset 5: the heavy action; AP below 0 becomes fatigue.
  hero_->ActionRingIndex = 5;
  Keys({13});
  BattleState.EndTurn = 0;
  ActionMenu(*hero_);
  EXPECT_EQ(hero_->AP, -6);
  EXPECT_EQ(hero_->Fatigue, 6);
  EXPECT_EQ(BattleState.EndTurn, 1);
  // Esc leaves the ring: back to choosing a move.
  hero_->Mode = kModeActionMenu;
  Keys({27});
  EXPECT_EQ(ActionMenu(*hero_), 27);
  EXPECT_EQ(hero_->Mode, kModeChoosingMove);
  // Offset 3 without runes shows the ring again.
  hero_->RuneLevel = 0;
  hero_->ActionRingIndex = 3;
  BattleState.BattleFrames = 0;
  Keys({13, 39, 13});  // runes, then the ring again: one back to offset 2 ...
  BattleState.EndTurn = 0;
  plat::headless::PushKey(27, 40);  // ... Esc in the skill list (queued keys are flushed before it)
  EXPECT_EQ(ActionMenu(*hero_), 13);
  EXPECT_EQ(hero_->ActionRingIndex, 2);
  EXPECT_EQ(BattleState.EndTurn, 0);  // no skill chosen
  // Offset 2 chooses a skill: the turn ends.
  hero_->ActionRingIndex = 2;
  Keys({13});
  plat::headless::PushKey(13, 40);
  ActionMenu(*hero_);
  EXPECT_EQ(BattleState.EndTurn, 1);
  // A chanting hero without runes does not loop.
  hero_->Chanting = 1;
  EXPECT_EQ(ActionMenu(*hero_), 13);
  hero_->Chanting = 0;
  // A planning hero goes straight to the next stance.
  hero_->Planning = 1;
  hero_->StanceCount = 0;
  Keys({13});
  ActionMenu(*hero_);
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
