// The hero's answers to what a cast asks: its targets, or backing out.
#include "battle/input/input.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "actions/spell_fixture.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

#include "../../../src/battle/actions/spell_parts.h"

namespace ost::battle_test {
namespace {

TEST_F(SpellTest, TheHeroChoosesItsTargetsOrBacksOut) {
  TBattleUnit* h = Make(1, 2, 5, 5);
  TBattleUnit* e = Make(6, 9, 7, 5);
  BattleState.MouseArmed = 1;
  // Enter on its own cell is no target (the caster); two cells right is.
  for (uint16_t k : {13, 39, 39, 13}) KeyRing.PutKey(k);
  Cast(*h, "13", 0, 4, &HeroActionChooser());
  EXPECT_LT(e->HP, 2000);
  EXPECT_EQ(CurrentActor, 1);
  // Backing out of the chooser gives the spell up: the chant is spent.
  const int32_t hp = e->HP;
  KeyRing.PutKey(27);
  Cast(*h, "4213", 0, 4, &HeroActionChooser());
  EXPECT_EQ(e->HP, hp);
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_EQ(h->AP, 40);
  // A cell spell takes the block under the cursor.
  KeyRing.PutKey(13);
  Cast(*h, "441", 0, 4, &HeroActionChooser());
  EXPECT_EQ(MarkAt(4, 4), kMarkFireSilence);
  EXPECT_EQ(MarkAt(6, 6), kMarkFireSilence);
  EXPECT_EQ(MarkAt(7, 7), kMarkNone);
  KeyRing.PutKey(27);
  Cast(*h, "422", 0, 4, &HeroActionChooser());
  EXPECT_EQ(MarkAt(5, 5), kMarkFireSilence);
}

}  // namespace
}  // namespace ost::battle_test
