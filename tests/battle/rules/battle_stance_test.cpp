// Reaction stances: the list, its accessors, planning through the action
// and stance rings, the commit, the skill push.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/actions/hero_turn.h"
#include "battle/rules/stances.h"
#include "battle_fixture.h"
#include "rules/stance_fixture.h"
#include "platform/headless.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

TEST_F(StanceTest, CreatedWithACounter) {
  TBattleUnit* u = CreateBattleUnit(2, 3, 3, 0, BaseImages[0]);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->StanceLimit, 3);
  EXPECT_EQ(u->ActiveStance(), kStanceCounter);
  EXPECT_EQ(u->ActiveStanceImage(), 138);  // the creation column
  EXPECT_EQ(u->ActiveStanceFrames(), 4);
}

TEST_F(StanceTest, StackOrderAccessorsAndFullList) {
  EXPECT_EQ(hero_->ActiveStance(), 0);  // safe on an empty list
  EXPECT_EQ(hero_->ActiveStanceImage(), hero_->ImageNo);
  hero_->SetActiveStance(kStanceDefend);  // nothing to cancel
  hero_->UseStance();
  EXPECT_EQ(hero_->StanceCount, 0);
  ASSERT_TRUE(hero_->PushStance(kStanceCheck));
  ASSERT_TRUE(hero_->PushStance(kStanceCounter));
  ASSERT_TRUE(hero_->PushStance(kStanceDefend));
  // The first pushed is the first used.
  EXPECT_EQ(hero_->StanceKinds[1], kStanceDefend);
  EXPECT_EQ(hero_->ActiveStance(), kStanceCheck);
  EXPECT_EQ(hero_->StanceImages[2], 139);  // the planned Counter column of kind 0
  EXPECT_EQ(hero_->StanceFrames[2], 4);
  EXPECT_EQ(hero_->StanceImages[1], hero_->ImageNo);
  EXPECT_EQ(hero_->StanceFrames[1], 0);
  hero_->UseStance();
  EXPECT_EQ(hero_->ActiveStance(), kStanceCounter);
  hero_->SetActiveStance(0);  // cancelled: keeps its place
  EXPECT_EQ(hero_->StanceCount, 2);
  EXPECT_EQ(hero_->ActiveStance(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(hero_->PushStance(kStanceCheck));
  EXPECT_EQ(hero_->StanceCount, kMaxStances);
  EXPECT_FALSE(hero_->PushStance(kStanceDefend));  // full: ignored
  EXPECT_EQ(hero_->StanceCount, kMaxStances);
  EXPECT_EQ(hero_->StanceKinds[1], kStanceCheck);
  // A count damaged past the list is read as a full list.
  hero_->StanceCount = 40;
  EXPECT_EQ(hero_->ActiveStance(), hero_->StanceKinds[kMaxStances]);
  EXPECT_FALSE(hero_->PushStance(kStanceCheck));
  hero_->StanceCount = -3;
  EXPECT_EQ(hero_->ActiveStance(), 0);
}

TEST_F(StanceTest, NamesAreTheGamesOwn) {
  EXPECT_EQ(StanceName(kStanceCheck), Cp949FromUtf8("견제"));
  EXPECT_EQ(StanceName(kStanceCounter), Cp949FromUtf8("카운터"));
  EXPECT_EQ(StanceName(kStanceDefend), Cp949FromUtf8("방어"));
  EXPECT_EQ(StanceName(kStanceStepDodge), Cp949FromUtf8("스텝회피"));
  EXPECT_EQ(StanceName(9), Cp949FromUtf8("버그(-_-;)"));
}

TEST_F(StanceTest, SkillPush) {
  TBattleUnit* enemy = CreateBattleUnit(6, 2, 2, 0, BaseImages[9]);
  ASSERT_NE(enemy, nullptr);
  enemy->StanceCount = 0;
  enemy->Level = 2;
  enemy->AttackActions = 0;
  // Each push first checks deaths and shows what is pending, for every unit.
  TBattleUnit* doomed = CreateBattleUnit(7, 8, 8, 0, BaseImages[9]);
  ASSERT_NE(doomed, nullptr);
  doomed->HP = -1;
  hero_->HP = 40;
  hero_->Pending = 12;
  RunUnshown(enemy->SkillAfterMotion(0, 0, kStanceCounter));
  EXPECT_EQ(doomed->Dead, 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 8, 8), 0);
  EXPECT_EQ(hero_->Pending, 0);
  EXPECT_EQ(hero_->HP, 40);  // shown, not taken again
  hero_->Pending = -5;       // a heal pending is shown too
  RunUnshown(enemy->SkillAfterMotion(0, 0, kStanceStepDodge));
  EXPECT_EQ(hero_->Pending, 0);
  RunUnshown(enemy->SkillAfterMotion(0, 0, kStanceDefend));  // third action above level 2: ignored
  EXPECT_EQ(enemy->AttackActions, 3);
  EXPECT_EQ(enemy->StanceCount, 2);
  EXPECT_EQ(enemy->ActiveStance(), kStanceCounter);
  EXPECT_EQ(enemy->StanceImages[2], 750);
  // A chanting unit pushes nothing.
  hero_->Level = 5;
  hero_->Chanting = 1;
  RunUnshown(hero_->SkillAfterMotion(0, 0, kStanceCheck));
  EXPECT_EQ(hero_->StanceCount, 0);
  EXPECT_EQ(hero_->AttackActions, 1);
  hero_->Chanting = 0;
  RunUnshown(hero_->SkillAfterMotion(0, 0, kStanceCheck));  // a hero's name flies first
  EXPECT_EQ(hero_->StanceCount, 1);
}

// The stance item of the action ring, then the stance ring's answers in
// turn (kind 0 holds three stances): the list is committed, dropped with
// the action points given back, or ends by itself once full; each end says
// its line, and only a plan ended by choice ends the turn.
TEST_F(StanceTest, PlanningThroughTheRingsCommitsCancelsOrEndsWhenFull) {
  struct Case {
    const char* name;
    std::vector<int32_t> choices;  // the stance ring's answers
    int32_t asked;                 // stance rings asked
    int32_t saved;                 // stances committed (the live list is emptied into them)
    const char* line;
    uint8_t end_turn;
  } cases[] = {
      {"two, then the end", {kStanceCheck, kStanceDefend, kStancePlanEnd}, 3, 2, "자! 와라!", 1},
      {"the end at once", {kStancePlanEnd}, 1, 0, "훗. 네놈들에게 방어따윈 필요없지.", 1},
      {"one, then cancelled", {kStanceCheck, kStancePlanCancel}, 2, 0, "아냐.. 좀더 생각해보자.", 0},
      {"full after three: not asked again", {kStanceCheck, kStanceCounter, kStanceDefend}, 3, 3,
       "더 이상은 무리야..", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_->StanceCount = hero_->SavedStanceCount = 0;
    hero_->AP = 30;
    hero_->Planning = 0;
    hero_->Mode = kModeActionMenu;
    BattleState.EndTurn = 0;
    size_t next = 0;
    int32_t asked = 0;
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerAtOnce([&](const TDecision& d) {
      if (d.Kind == TDecisionKind::ActionRing) return TAnswer{4, 0, 0};  // the stances
      EXPECT_EQ(d.Kind, TDecisionKind::StanceRing);
      ++asked;
      return TAnswer{next < c.choices.size() ? c.choices[next++] : kStancePlanEnd, 0, 0};
    }));
    TShownLog log;
    for (int i = 0; i < 6 && (i == 0 || hero_->Planning); ++i) log.RunFor(ActionMenu(*hero_));
    EXPECT_EQ(hero_->Planning, 0);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(hero_->SavedStanceCount, c.saved);
    EXPECT_EQ(hero_->StanceCount, 0);
    EXPECT_TRUE(log.ShowedText(Cp949FromUtf8(c.line)));
    EXPECT_EQ(BattleState.EndTurn, c.end_turn);
    if (c.saved > 0) {
      EXPECT_EQ(hero_->SavedStanceKinds[size_t(c.saved)], uint8_t(c.choices[0]));  // the first planned is the oldest
    }
    if (c.saved == 0) {
      EXPECT_EQ(hero_->AP, 30);  // nothing planned, or the plan's points given back
    }
  }
}

}  // namespace
}  // namespace ost::battle_test
