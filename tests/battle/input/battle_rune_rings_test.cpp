// The hero's chant through the chant and rune rings and the action ring.
#include <initializer_list>

#include "battle/input/input.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "rules/rune_fixture.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost::battle_test {
namespace {

TEST_F(RuneTest, TheHeroChoosesFromTheChantAndRuneRings) {
  TBattleUnit* h = Make(1, 2, 5, 5);
  h->RuneLevel = 4;
  h->AP = 30;
  CurrentActor = 1;
  BattleState.MouseArmed = 1;
  // Enter on the chant ring adds; two turns right bring the item of image 44
  // (rune 2) on top of the four-rune ring; a key jumps the incantation.
  for (uint16_t k : {13, 39, 39, 13}) KeyRing.PutKey(k);
  ChantFromRings(*h, -1, 1);
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_EQ(h->Runes[1], 2);
  EXPECT_EQ(h->AP, 20);
  // Esc on the rune ring ends the call without cost; Space ends the turn.
  for (uint16_t k : {13, 27}) KeyRing.PutKey(k);
  ChantFromRings(*h, -1, 1);
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_EQ(h->AP, 20);
  KeyRing.PutKey(32);
  ChantFromRings(*h, -1, 1);
  EXPECT_EQ(BattleState.EndTurn, 1);
  // A hero whose rune is sealed is offered the chant ring again.
  BattleState.EndTurn = 0;
  Mark(5, 5, kMarkElementSilence);
  for (uint16_t k : {13, 13, 27}) KeyRing.PutKey(k);  // add, rune 0 (sealed), then leave
  ChantFromRings(*h, -1, 1);
  EXPECT_EQ(h->AP, 10);
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_EQ(KeyRing.KeyPressed(), false);
  // Without rune level the rune ring has nothing to show.
  h->RuneLevel = 0;
  KeyRing.PutKey(13);
  h->ChantRune(-1, 1, 1, 0);
  EXPECT_EQ(h->AP, 10);
}

TEST_F(RuneTest, TheActionRingChantsAndTheChantHoldsTheHero) {
  TBattleUnit* h = Make(1, 2, 5, 5);
  Make(6, 9, 1, 1);  // an enemy, so that the battle goes on
  h->RuneLevel = 3;
  CurrentActor = 1;
  BattleState.MouseArmed = 1;
  h->BeginTurn();
  h->AP = 40;
  h->Mode = kModeActionMenu;
  // The action ring's fourth item (three turns right), the chant ring's
  // add, the rune ring's first rune.
  for (uint16_t k : {39, 39, 39, 13, 13, 13}) KeyRing.PutKey(k);
  ActionMenu(*h);
  EXPECT_EQ(h->RuneCount, 1);
  EXPECT_TRUE(h->Chanting);
  // While the chant is held the chant ring opens at once: cast "1", which is
  // no spell.
  for (uint16_t k : {39, 13}) KeyRing.PutKey(k);  // offset 2: cast
  ActionMenu(*h);
  EXPECT_EQ(h->RuneCount, 0);
  EXPECT_FALSE(h->Chanting);
  EXPECT_EQ(h->AP, 20);
}

}  // namespace
}  // namespace ost::battle_test
