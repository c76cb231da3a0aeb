// The hero's answers to what a cast asks: its targets, or backing out,
// chosen by keys and run with the screen.
#include "actions/spell_fixture.h"
#include "battle/draw/images.h"
#include "battle/rules/magic.h"
#include "input_fixture.h"

namespace ost::battle_test {
namespace {

TEST_F(SpellTest, TheHeroChoosesItsTargetsOrBacksOut) {
  SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
  TBattleUnit* h = Make(1, 2, 5, 5);
  TBattleUnit* e = Make(6, 9, 7, 5);
  ArmMouse();
  auto cast = [h](const char* code) { RunShown(CastTask(*h, code, 0, 4)); };
  // Enter on its own cell is no target (the caster); two cells right is.
  Keys({13, 39, 39, 13});
  cast("13");
  EXPECT_LT(e->HP, 2000);
  EXPECT_EQ(CurrentActor, 1);
  EXPECT_FALSE(KeyRing.KeyPressed());
  // Backing out of the chooser gives the spell up: the chant is spent.
  const int32_t hp = e->HP;
  Keys({27});
  cast("4213");
  EXPECT_EQ(e->HP, hp);
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_EQ(h->AP, 40);
  // A cell spell takes the block under the cursor.
  Keys({13});
  cast("441");
  EXPECT_EQ(MarkAt(4, 4), kMarkFireSilence);
  EXPECT_EQ(MarkAt(6, 6), kMarkFireSilence);
  EXPECT_EQ(MarkAt(7, 7), kMarkNone);
  Keys({27});
  cast("422");
  EXPECT_EQ(MarkAt(5, 5), kMarkFireSilence);
}

}  // namespace
}  // namespace ost::battle_test
