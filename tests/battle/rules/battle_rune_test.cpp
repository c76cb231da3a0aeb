// Chanting: the price and seal tables, adding, refusing, clearing and
// casting a chant, the rune ring, the incantation's colours, spell codes, the
// magic damage rule and the effect lines.
#include <initializer_list>

#include "battle/rules/flow.h"
#include "battle/rules/magic.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "rules/rune_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {
namespace {

// What a chant last handed out to the view of unit's aura: 1 its sparks
// started, -1 released, 0 nothing.
int LastAuraOf(TBattleTask<bool> task, int32_t unit) {
  int last = 0;
  auto note = [&] {
    for (const TShownAura& a : BattleShown().Auras)
      if (a.Unit == unit) last = a.Start ? 1 : -1;
  };
  bool out = false;
  RunUnshown(Into(std::move(task), out), [&](TFlowAsk) { note(); });
  note();
  return last;
}

TEST(RuneTables, PricesAndSeals) {
  // Sealed runes of each mark, bit r for rune r.
  const uint8_t sealed[12] = {0x00, 0x01, 0x02, 0x08, 0x04, 0x0F, 0xFF, 0, 0, 0, 0, 0};
  for (uint8_t m = 0; m < 12; ++m) {
    EXPECT_EQ(RunePrice(m), m == kMarkStormEye ? 7 : 10) << int(m);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(RuneSealed(m, r), ((sealed[m] >> r) & 1) != 0) << int(m) << " " << r;
  }
}

TEST(RuneTables, IncantationFadesToWhite) {
  EXPECT_EQ(IncantationColour(0), 0);
  EXPECT_EQ(IncantationColour(4), 2048 + 64 + 1);
  EXPECT_EQ(IncantationColour(127), 31 * 2048 + 31 * 64 + 31);
  EXPECT_EQ(IncantationColour(128), 0xFFFF);
  EXPECT_EQ(IncantationColour(400), 0xFFFF);
  EXPECT_FALSE(IncantationLines(0)[0].empty());
  EXPECT_TRUE(IncantationLines(8)[0].empty());  // no such rune: blank lines
  EXPECT_TRUE(IncantationLines(-1)[2].empty());
}

TEST(RuneTables, SpellCodes) {
  const uint8_t a[] = {0, 0, 2}, b[] = {0, 0, 2, 0}, c[] = {0, 3, 8}, d[] = {0, 7, 0};
  EXPECT_EQ(SpellCode(a, 2), "13");
  EXPECT_EQ(SpellCode(b, 3), "131");
  EXPECT_EQ(SpellCode(c, 1), "4");
  EXPECT_EQ(SpellCode(c, 2), "");  // a rune above 7 voids the chant
  EXPECT_EQ(SpellCode(d, 2), "81");
  EXPECT_EQ(SpellCode(a, 0), "");
  EXPECT_EQ(SpellCode(a, -3), "");
  ASSERT_NE(FindSpell("13"), nullptr);
  EXPECT_EQ(FindSpell("131"), nullptr);
  EXPECT_FALSE(IsCurseCode("131"));
  EXPECT_TRUE(IsCurseCode("45"));
  EXPECT_EQ(FindSpell("45"), nullptr);
  const char* marks[] = {"441", "332", "114", "223", "556", "71234", "81234", "275", "8213", "7655", "871234"};
  for (uint8_t m = 1; m <= 11; ++m) {
    const TSpellInfo* s = FindSpell(marks[m - 1]);
    ASSERT_NE(s, nullptr) << marks[m - 1];
    EXPECT_TRUE(s->MarkSpell);
    EXPECT_EQ(s->Mark, m);
  }
  EXPECT_EQ(FindSpell("422")->Mark, kMarkNone);
}

TEST_F(RuneTest, MagicDamageByMarkAndResistance) {
  TBattleUnit* u = Make(6, 9, 3, 3);
  struct Case {
    uint8_t mark;
    int32_t resistance, d;
    bool heal;
    int32_t expect;
  };
  const Case cases[] = {
      {0, 30, 100, false, 70},   {6, 30, 100, false, 0},     {7, 30, 100, false, 210},
      {11, 30, 100, false, -35}, {11, 0, -80, true, -40},    {7, 0, -50, true, -150},
      {6, 0, -50, true, 0},      {0, 150, 100, false, 0},    // resistance stops at 100
      {0, -20, 100, false, 100}, {10, 0, 33, false, 33},     {11, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    Mark(3, 3, c.mark);
    u->Resistance = c.resistance;
    EXPECT_EQ(MagicDamage(*u, c.d, c.heal), c.expect) << int(c.mark) << " " << c.resistance << " " << c.d;
  }
  EXPECT_EQ(LightningBoost(100), 100);
  EXPECT_EQ(LightningBoost(101), 201);
  EXPECT_EQ(LightningBoost(160), 260);
  EXPECT_EQ(LightningBoost(161), 461);
}

TEST_F(RuneTest, EffectLinesEveryFivePixels) {
  EffectLineA(100, 50, 50, 100, 1111);  // a tie: y is the major axis
  std::vector<std::pair<int, int>> points;
  for (int s = 1; s <= kMaxBattleEffects; ++s)
    if (BattleEffects[s]) {
      points.push_back({BattleEffects[s]->X, BattleEffects[s]->Y});
      EXPECT_EQ(BattleEffects[s]->Kind, kEffectAddTrail);
    }
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points.front(), std::make_pair(95, 55));
  EXPECT_EQ(points.back(), std::make_pair(50, 100));
  ReleaseTables();
  EffectLineB(10, 10, 14, 12, 1115);  // shorter than 5 along x
  EffectLineB(10, 10, 10, 10, 1115);  // a point
  for (int s = 1; s <= kMaxBattleEffects; ++s) EXPECT_FALSE(BattleEffects[s]) << s;
  EffectLineB(30, 0, 0, 7, 1115);  // x major, drawn from the left end
  ASSERT_TRUE(BattleEffects[1]);
  EXPECT_EQ(BattleEffects[1]->Kind, kEffectDarkTrail);
  EXPECT_EQ(BattleEffects[1]->X, 5);
  EXPECT_EQ(BattleEffects[1]->Y, 7 - 5 * 7 / 30);
  // A full table leaves the points out.
  ReleaseTables();
  for (int s = 1; s <= kMaxBattleEffects; ++s) SpawnEffect(0, 0, 1111, 10, 1, 0, 0, 1, 1, kEffectAddTrail);
  EffectLineA(0, 0, 100, 0, 1111);
  int32_t slot = 0;
  EXPECT_FALSE(FindFreeEffectSlot(slot));
}

TEST_F(RuneTest, RunesCostTheirPriceAndStormEyeLowersIt) {
  TBattleUnit* e = Make(6, 9, 4, 4);  // an enemy: the incantation is short
  CurrentActor = 6;
  Mark(4, 4, kMarkStormEye);
  e->AP = 7;
  EXPECT_EQ(LastAuraOf(ChantRune(*e, 0, 0, 1, 1), 6), 1);
  EXPECT_EQ(e->AP, 0);
  EXPECT_EQ(e->RuneCount, 1);
  EXPECT_EQ(e->Runes[1], 0);
  EXPECT_TRUE(e->Chanting);
  EXPECT_FALSE(e->Glowing);
  e->AP = 6;
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 3));
  EXPECT_EQ(e->AP, 6);  // too few: nothing
  EXPECT_EQ(e->RuneCount, 1);
  Mark(4, 4, kMarkNone);
  e->AP = 25;
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 3));
  EXPECT_EQ(e->AP, 15);
  EXPECT_EQ(e->RuneCount, 2);
  EXPECT_EQ(SpellCodeOf(*e), "13");
}

TEST_F(RuneTest, SealedRunesBreakTheChantOnce) {
  TBattleUnit* e = Make(6, 9, 4, 4);
  CurrentActor = 6;
  Mark(4, 4, kMarkWindSilence);
  e->AP = 100;
  for (int r : {0, 1, 3, 4, 5, 6, 7}) RunUnshownFor(ChantRune(*e, 0, 0, 1, r + 1));
  EXPECT_EQ(e->RuneCount, 7);
  EXPECT_EQ(e->AP, 30);
  EXPECT_EQ(LastAuraOf(ChantRune(*e, 0, 0, 1, 3), 6), -1);  // rune 2: sealed by the wind silence
  EXPECT_EQ(e->AP, 20);      // paid all the same
  EXPECT_EQ(e->RuneCount, 0);
  EXPECT_FALSE(e->Chanting);
  // The dawn barrier refuses every rune, and one refusal empties the chant.
  Mark(4, 4, kMarkDawnBarrier);
  Chant(*e, {0, 1, 2});
  e->AP = 10;
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 1));
  EXPECT_EQ(e->AP, 0);
  EXPECT_EQ(e->RuneCount, 0);
  EXPECT_FALSE(e->Chanting);
}

TEST_F(RuneTest, AnEleventhRuneIsRefusedBeforeItIsPaid) {
  TBattleUnit* e = Make(6, 9, 4, 4);
  CurrentActor = 6;
  Chant(*e, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1});
  e->AP = 40;
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 1));
  EXPECT_EQ(e->AP, 40);
  EXPECT_EQ(e->RuneCount, 10);
  // A rune beyond 8 is paid but not kept; rune 8 is kept and voids the code.
  Chant(*e, {0});
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 10));
  EXPECT_EQ(e->AP, 30);
  EXPECT_EQ(e->RuneCount, 1);
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 9));
  EXPECT_EQ(e->RuneCount, 2);
  EXPECT_EQ(SpellCodeOf(*e), "");
}

TEST_F(RuneTest, CastingOnTheLastPointsEndsTheTurnIntoFatigue) {
  TBattleUnit* e = Make(6, 9, 4, 4);
  CurrentActor = 6;
  Chant(*e, {0, 2, 0});  // "131": no spell, no curse
  e->AP = 3;
  e->Fatigue = 2;
  RunUnshownFor(ChantRune(*e, 0, 0, 3, 0));
  EXPECT_EQ(e->AP, 0);
  EXPECT_EQ(e->Fatigue, 9);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(e->RuneCount, 0);
  EXPECT_FALSE(e->Chanting);
  for (int i = 1; i <= kMaxRunes; ++i) EXPECT_EQ(e->Runes[size_t(i)], 0);
  // Below one point nothing is cast.
  BattleState.EndTurn = 0;
  Chant(*e, {0, 2});
  RunUnshownFor(ChantRune(*e, 0, 0, 3, 0));
  EXPECT_EQ(e->RuneCount, 2);
  EXPECT_EQ(BattleState.EndTurn, 0);
  // A cast at a negative target cancels the chant (after paying).
  e->AP = 20;
  RunUnshownFor(ChantRune(*e, 0, 0, 3, -1));
  EXPECT_EQ(e->AP, 10);
  EXPECT_EQ(e->RuneCount, 0);
  EXPECT_FALSE(e->Chanting);
  // Clearing costs nothing.
  Chant(*e, {1});
  RunUnshownFor(ChantRune(*e, 0, 0, 2, 0));
  EXPECT_EQ(e->AP, 10);
  EXPECT_EQ(e->RuneCount, 0);
  EXPECT_FALSE(e->Chanting);
}

TEST_F(RuneTest, EarlyInARunTheFadeJumpStillEnds) {
  // The clock starts at 0: moving the fade's start 384 ticks back must not
  // make the elapsed time huge or negative.
  TBattleUnit* e = Make(6, 9, 4, 4);
  CurrentActor = 6;
  e->AP = 10;
  ASSERT_EQ(BattleTick(), 0u);
  RunUnshownFor(ChantRune(*e, 0, 0, 1, 1));
  const uint32_t ticks = BattleTick();
  EXPECT_GT(ticks, 50u);   // about 116 ticks of fade
  EXPECT_LT(ticks, 300u);  // not the hero's 5 seconds
  EXPECT_EQ(e->RuneCount, 1);
}

}  // namespace
}  // namespace ost::battle_test
