// The hero's chant through the chant and rune rings and the action ring,
// chosen by keys and run with the screen.
#include <initializer_list>

#include "battle/draw/images.h"
#include "battle/rules/magic.h"
#include "input_fixture.h"
#include "rules/rune_fixture.h"

namespace ost::battle_test {
namespace {

class RuneRingsTest : public RuneTest {
 protected:
  void SetUp() override {
    RuneTest::SetUp();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    ArmMouse();
  }
};

TEST_F(RuneRingsTest, TheHeroChoosesFromTheChantAndRuneRings) {
  TBattleUnit* h = Make(1, 2, 5, 5);
  h->RuneLevel = 4;
  h->AP = 30;
  CurrentActor = 1;
  // The action ring on its runes; Enter on the chant ring adds; two turns
  // right bring the item of image 44 (rune 2) on top of the four-rune ring.
  ActionRingOffsetOf(1) = 3;
  Keys({13, 13, 39, 39, 13});
  EXPECT_EQ(RunShownFor(ActionMenu(*h)), 13);
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_EQ(h->Runes[1], 2);
  EXPECT_EQ(h->AP, 20);
  EXPECT_TRUE(h->Chanting);
  // The chant holds the hero: its chant ring opens at once. Esc on the rune
  // ring ends the call without cost; Space ends the turn.
  Keys({13, 27});
  RunShownFor(ActionMenu(*h));
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_EQ(h->AP, 20);
  EXPECT_EQ(BattleState.EndTurn, 0);
  Keys({32});
  RunShownFor(ActionMenu(*h));
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(h->RuneCount, 1);
  // A hero whose rune is sealed is offered the chant ring again.
  BattleState.EndTurn = 0;
  Mark(5, 5, kMarkElementSilence);
  Keys({13, 13, 27});  // add, rune 0 (sealed), then leave
  RunShownFor(ActionMenu(*h));
  EXPECT_EQ(h->AP, 10);
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_FALSE(KeyRing.KeyPressed());
  // A rune ring with nothing to show is left at once, with no frame and no
  // key read.
  KeyRing.PutKey(13);
  TDecision d;
  d.Kind = TDecisionKind::RuneRing;
  d.Unit = 1;
  d.Count = 0;
  TAnswer a;
  EXPECT_EQ(RunShown(Into(AnswerHero(d), a)), 0u);
  EXPECT_EQ(a.Value, kRingCancel);
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(RuneRingsTest, TheActionRingChantsAndTheChantHoldsTheHero) {
  TBattleUnit* h = Make(1, 2, 5, 5);
  Make(6, 9, 1, 1);  // an enemy, so that the battle goes on
  h->RuneLevel = 3;
  CurrentActor = 1;
  RunShown(h->BeginTurn());
  h->AP = 40;
  h->Mode = kModeActionMenu;
  // The action ring's fourth item (three turns right), the chant ring's
  // add, the rune ring's first rune.
  Keys({39, 39, 39, 13, 13, 13});
  RunShownFor(ActionMenu(*h));
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_TRUE(h->Chanting);
  EXPECT_EQ(ActionRingOffsetOf(1), 3);  // where the action ring closed
  // While the chant is held the chant ring opens at once: cast "1", which is
  // no spell.
  Keys({39, 13});  // offset 2: cast
  RunShownFor(ActionMenu(*h));
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_FALSE(h->Chanting);
  EXPECT_EQ(h->AP, 20);
}

}  // namespace
}  // namespace ost::battle_test
