// Spells cast from a chant: floor marks laid and cleared, the wrath of the
// earth on its block, the fire fang and the lightning by the mark under the
// target, the mirror's steps, the heal and the wind.
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "actions/spell_fixture.h"

#include "battle/actions/spell_parts.h"

namespace ost::battle_test {
namespace {

TEST_F(SpellTest, MarksAreLaidOnFreeCellsAndClearedTogether) {
  TBattleUnit* c = Make(6, 14, 1, 1);
  Mark(4, 4, kMarkCrimson);
  Mark(5, 6, kMarkCrimson);
  Cast(*c, "441", 505, 4);
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x) {
      const bool crimson = (x == 4 && y == 4) || (x == 5 && y == 6);
      EXPECT_EQ(MarkAt(x, y), crimson ? kMarkCrimson : kMarkFireSilence) << x << "," << y;
    }
  EXPECT_EQ(MarkAt(7, 7), kMarkNone);
  Cast(*c, "422", 505, 4);
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x) EXPECT_EQ(MarkAt(x, y), kMarkNone);
  // A block at the edge marks only its cells on the grid.
  Cast(*c, "871234", 909, 4);
  EXPECT_EQ(MarkAt(9, 9), kMarkStormEye);
  EXPECT_EQ(MarkAt(8, 8), kMarkStormEye);
  EXPECT_EQ(RunePrice(MarkAt(8, 9)), 7);
}

TEST_F(SpellTest, WrathOfTheEarthStrikesTheWholeBlockCasterIncluded) {
  TBattleUnit* c = Make(6, 14, 4, 4);
  TBattleUnit* h = Make(1, 0, 5, 5);
  TBattleUnit* far = Make(2, 1, 8, 8);
  h->Resistance = 30;
  Mark(5, 5, kMarkFullMoon);  // marks do not change this spell
  Cast(*c, "121", 505, 4);
  const int32_t dh = 2000 - h->HP, dc = 2000 - c->HP;
  EXPECT_GE(dh, 40 * 70 / 100);
  EXPECT_LE(dh, 89 * 70 / 100);
  EXPECT_GE(dc, 40);
  EXPECT_LE(dc, 89);
  EXPECT_EQ(far->HP, 2000);
  EXPECT_EQ(h->Mode, kModeIdle);
  EXPECT_EQ(BattleOffset(h->Id).X, 0);
}

TEST_F(SpellTest, FireFangByTheMarkUnderItsTarget) {
  struct Case {
    uint8_t mark;
    int32_t lo, hi;  // HP lost (negative: healed)
  };
  // k = 4: 48..97 rolled, then + 0..49.
  const Case cases[] = {{kMarkNone, 48, 146}, {kMarkDawnBarrier, 0, 0}, {kMarkFullMoon, 144, 438},
                        {kMarkStormEye, -73, -24}};
  for (const Case& k : cases) {
    ReleaseTables();
    NewMap();
    TBattleUnit* c = Make(6, 14, 2, 5);
    TBattleUnit* t = Make(1, 0, 5, 5);
    t->MaxHP = 4000;  // room for the storm eye's healing, which the flush shows and caps
    Mark(5, 5, k.mark);
    Cast(*c, "13", 1, 4);
    const int32_t lost = 2000 - t->HP;
    EXPECT_GE(lost, k.lo) << int(k.mark);
    EXPECT_LE(lost, k.hi) << int(k.mark);
    EXPECT_EQ(t->X, 6) << int(k.mark);  // pushed along the caster's facing
    EXPECT_EQ(c->Facing, kFacingPlusX);  // turned toward the target on screen
    EXPECT_EQ(CurrentActor, 6);
    EXPECT_EQ(BattleOffset(c->Id).X, 0);
  }
}

TEST_F(SpellTest, LightningOnAStormEyeDealsAThousand) {
  TBattleUnit* c = Make(6, 14, 2, 5);
  TBattleUnit* t = Make(1, 0, 5, 5);
  t->StanceCount = 2;
  Mark(5, 5, kMarkStormEye);
  Cast(*c, "4213", 1, 4);
  EXPECT_EQ(2000 - t->HP, 1000);
  EXPECT_EQ(t->StanceCount, 0);
  EXPECT_EQ(t->Fatigue, 10);
  EXPECT_EQ(t->Mode, kModeIdle);
  // Dark thunder on plain ground: R(150) + 20k, boosted, + R(50).
  Mark(6, 5, kMarkNone);
  const int32_t hp = t->HP;
  Cast(*c, "742137", 1, 4);
  EXPECT_GE(hp - t->HP, 80);
  EXPECT_LE(hp - t->HP, 229 + 300 + 49);
}

TEST_F(SpellTest, LightningBetweenTwoUnitsOnOnePointEnds) {
  TBattleUnit* c = Make(6, 14, 5, 5);
  TBattleUnit* t = Make(1, 0, 6, 6);
  // The target drawn where the caster stands: a stroke of length 0.
  t->X = 5;
  t->Y = 5;
  Cast(*c, "4213", 1, 2);
  EXPECT_LT(t->HP, 2000);
}

TEST(BoltGeometry, FlightsInStepsOfAboutNPixels) {
  struct Case {
    int32_t dx, dy, n;
    bool zero_ok;
    int32_t vx, vy, l;
  };
  const Case cases[] = {
      {96, 36, 12, false, 10, 4, 9},    // (8, 3) is 8.5 long: 9 steps of about 12
      {-96, 36, 12, false, -10, 4, 9},
      {0, -120, 10, false, 0, -10, 12},
      {5, 0, 10, false, 0, 0, 1},       // shorter than a step: one step in place
      {0, 0, 10, true, 0, 0, 0},        // both ends on one point: nothing to walk
      {3, -4, 10, true, 0, 0, 0},
      {40, 0, 0, false, 1, 0, 40},      // n held to 1
  };
  for (const Case& c : cases) {
    const TFlight f = BoltFlight(c.dx, c.dy, c.n, c.zero_ok);
    EXPECT_EQ(f.VX, c.vx) << c.dx << "," << c.dy;
    EXPECT_EQ(f.VY, c.vy) << c.dx << "," << c.dy;
    EXPECT_EQ(f.L, c.l) << c.dx << "," << c.dy;
  }
}

TEST(MirrorTable, StepsByRollAndResistance) {
  EXPECT_EQ(MirrorSteps(9, 100), 0);
  EXPECT_EQ(MirrorSteps(10, 100), 1);
  EXPECT_EQ(MirrorSteps(0, 0), 10);
  EXPECT_EQ(MirrorSteps(49, 0), 14);
  EXPECT_EQ(MirrorSteps(0, 250), 0);  // never a negative count
}

TEST_F(SpellTest, TheMirrorDrivesItsTargetAndStopsWhenItDies) {
  TBattleUnit* c = Make(6, 14, 1, 1);
  TBattleUnit* t = Make(1, 0, 5, 5);
  t->AP = 100;
  t->MovementLeft = 20;
  c->Resistance = 0;
  Cast(*c, "651", 1, 4);
  EXPECT_LT(t->AP, 100);  // each step paid its action points
  EXPECT_EQ(t->Mode, kModeActionMenu);
  // A dead target is driven no further.
  t->HP = -1;
  t->AP = 100;
  Cast(*c, "651", 1, 4);
  EXPECT_EQ(t->AP, 100);
}

TEST_F(SpellTest, TouchOfTheForestHealsTheLivingOnly) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* a = Make(7, 9, 4, 4);
  a->HP = 100;
  Cast(*c, "42", 7, 5);  // 50 + R(60)
  EXPECT_GE(a->HP, 150);
  EXPECT_LE(a->HP, 209);
  EXPECT_FALSE(a->Glowing);
  EXPECT_EQ(CurrentActor, 6);
  c->HP = 1990;
  Cast(*c, "42", 6, 5);  // on itself: capped at its maximum
  EXPECT_EQ(c->HP, 2000);
  a->HP = -1;
  Cast(*c, "42", 7, 5);
  EXPECT_EQ(a->HP, -1);
  // On a storm eye the heal is halved, not turned into damage.
  a->HP = 100;
  Mark(4, 4, kMarkStormEye);
  Cast(*c, "42", 7, 5);
  EXPECT_GE(a->HP, 125);
  EXPECT_LE(a->HP, 154);
}

TEST_F(SpellTest, WindBlowsByTheCastersFacing) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  const int32_t facing[4] = {kFacingPlusY, kFacingPlusX, kFacingMinusY, kFacingMinusX};
  const uint8_t direction[4] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) {
    c->Facing = facing[i];
    // The wind is a look the spell hands out for the view to blow.
    std::vector<TShownWind> winds;
    auto take = [&winds] {
      for (const TShownWind& w : BattleShown().Winds) winds.push_back(w);
    };
    RunUnshown(CastTask(*c, "3", 0, 1), [&](TFlowAsk) { take(); });
    take();  // handed out after the last frame
    BattleShown().Clear();
    ASSERT_EQ(winds.size(), 1u);
    EXPECT_EQ(winds[0].Frames, 1000);
    EXPECT_EQ(winds[0].Direction, direction[i]);
  }
}

TEST_F(SpellTest, AGivenTargetThatIsNoUnitGivesTheSpellUp) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  Cast(*c, "13", 3, 4);  // an empty slot
  Cast(*c, "13", 6, 4);  // the caster itself
  EXPECT_EQ(c->HP, 2000);
  EXPECT_EQ(CurrentActor, 6);
  EXPECT_EQ(c->RuneCount, 0);
}

}  // namespace
}  // namespace ost::battle_test
