// A unit as the drawing shows it: its pose drawn on the cell point from the
// image table's entry it shows, the animation it plays over it, and its
// aura's sparks, made from the start the rules handed out and kept by unit
// number.
#include "battle/draw/unit_draw.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/draw/look.h"
#include "battle/draw/shown.h"
#include "battle/rules/shown.h"
#include "battle_fixture.h"

namespace ost::battle_test {
namespace {

class UnitDrawTest : public BattleTest {};

TEST_F(UnitDrawTest, DrawPoseStandsOnTheCellPoint) {
  NewMap();
  PutImage(78, 0x001F, 48, 64);  // standing, facing +Y
  PutImage(80, 0xF800, 48, 64);  // standing, facing +X
  TBattleUnit* u = CreateBattleUnit(1, 1, 1, 4, BaseImages[0]);
  ViewX = 636 - 320;
  ViewY = 382 - 280;
  ClearScreen();
  u->TakePose();
  DrawPose(*u);
  EXPECT_EQ(u->ImageNo, 82);  // poses count from the base image
  EXPECT_EQ(u->ShownImage, 80);
  EXPECT_EQ(UnitSprite(*u), BattleSpriteOf(80));
  EXPECT_EQ(u->LastColumn, 47);
  // Feet on (320, 280): the sprite spans x 320-23 .. 320+24, y 280-63 .. 280.
  EXPECT_EQ(Pixel(320, 279), 0xF800);
  EXPECT_EQ(Pixel(320 - 23, 280 - 63), 0xF800);
  EXPECT_EQ(Pixel(320 - 24, 270), 0);
  u->Dead = 1;
  ClearScreen();
  DrawPose(*u);
  EXPECT_EQ(Pixel(320, 279), 0);
}

// An animation the rules hand out plays over the unit's pose: each image
// stands its ticks of drawn frames, with its own size; after the last the
// pose shows again. A dead unit's stands still; frames 0 stops it; a unit
// made anew under the number plays none.
TEST_F(UnitDrawTest, AnAnimationPlaysOverThePose) {
  NewMap();
  PutImage(80, 0xF800, 48, 64);   // the pose: standing, facing +X
  PutImage(140, 0x07E0, 30, 40);
  PutImage(141, 0x001F, 20, 30);
  TBattleUnit* u = CreateBattleUnit(1, 1, 1, 4, BaseImages[0]);
  u->TakePose();
  u->ShowAnimation(140, 2, 2);
  TakeShownLooks(BattleShown());
  EXPECT_TRUE(BattleShown().Animations.empty());
  const int expected[] = {140, 141, 141, 80};
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(DrawnImage(*u), f == 0 ? 140 : expected[f - 1]);
    MoveAnimationOn(*u);
    EXPECT_EQ(DrawnImage(*u), expected[f]);
  }
  EXPECT_EQ(UnitSprite(*u), BattleSpriteOf(80));
  EXPECT_EQ(u->ImageNo, 82);  // the unit's own image stayed
  u->ShowAnimation(140, 3, 1);
  TakeShownLooks(BattleShown());
  MoveAnimationOn(*u);
  EXPECT_EQ(DrawnImage(*u), 141);
  EXPECT_EQ(DrawnWidth(*u), 19);
  EXPECT_EQ(DrawnHeight(*u), 29);
  EXPECT_EQ(DrawnLeft(*u), u->AnchorX() - 9);
  EXPECT_EQ(DrawnTop(*u), u->AnchorY() - 29);
  u->Dead = 1;
  MoveAnimationOn(*u);
  EXPECT_EQ(DrawnImage(*u), 141);
  u->Dead = 0;
  u->ShowAnimation(0, 0, 0);
  TakeShownLooks(BattleShown());
  EXPECT_EQ(DrawnImage(*u), 80);
  u->ShowAnimation(140, 3, 1);
  TakeShownLooks(BattleShown());
  TBattleUnit* again = CreateBattleUnit(1, 1, 1, 4, BaseImages[0]);
  again->TakePose();
  EXPECT_EQ(DrawnImage(*again), 80);
}

// A walking unit shows the walk's pictures in turn, one more each step the
// rules hand out (of four, then the first again); the rules' own pose is the
// first.
TEST_F(UnitDrawTest, AWalkStepsThroughItsPictures) {
  NewMap();
  TBattleUnit* u = CreateBattleUnit(1, 4, 4, kFacingPlusX, BaseImages[0]);  // walk pictures 86..89
  for (int n = 86; n <= 89; ++n) PutImage(n, uint16_t(0x0800 * (n - 85)), 40, 60);
  u->Mode = kModeMoving;
  u->TakePose();
  const int expected[] = {86, 87, 88, 89, 86};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(DrawnImage(*u), expected[step]);
    EXPECT_EQ(u->PoseImage(), 86);
    BattleShown().WalkSteps.push_back(1);
    TakeShownLooks(BattleShown());
  }
}

// Drawing frames moves the view's look on and leaves the unit's record as
// the rules left it: the image, the pose shown and its size, the walk target.
TEST_F(UnitDrawTest, DrawingLeavesTheUnitAsTheRulesLeftIt) {
  NewMap();
  PutImage(80, 0xF800, 48, 64);
  PutImage(140, 0x07E0, 30, 40);
  PutImage(141, 0x001F, 20, 30);
  TBattleUnit* u = CreateBattleUnit(1, 4, 4, 4, BaseImages[0]);
  u->TakePose();
  u->ShowAnimation(140, 2, 1);
  TakeShownLooks(BattleShown());
  const TBattleUnit before = *u;
  RenderFrame(0, 0, 0);
  EXPECT_EQ(DrawnImage(*u), 141);
  RenderFrame(0, 0, 0);
  EXPECT_EQ(DrawnImage(*u), 80);
  EXPECT_EQ(u->ImageNo, before.ImageNo);
  EXPECT_EQ(u->ShownImage, before.ShownImage);
  EXPECT_EQ(u->LastColumn, before.LastColumn);
  EXPECT_EQ(u->LastRow, before.LastRow);
  EXPECT_EQ(u->TargetDX, before.TargetDX);
  EXPECT_EQ(u->TargetDY, before.TargetDY);
  EXPECT_EQ(u->Mode, before.Mode);
}

// The sparks start on a line across the foot point the rules handed out,
// each at its height with its age the same, rising by its speed (rolled by
// the view: 2 or 3, the height under 30 times it), red; a chant that goes on
// keeps them as they moved; a new start (the chant dropped, the unit moved)
// makes them again from the new foot point; a unit without sparks has none.
TEST_F(UnitDrawTest, AuraSparksFollowTheUnitsStart) {
  NewMap();
  TBattleUnit* u = CreateBattleUnit(1, 2, 2, 4, BaseImages[0]);
  auto start = [&](TBattleUnit& unit, int32_t strength) {
    unit.StartAura(strength);
    TakeShownLooks(BattleShown());
    return LookOf(unit).Aura;
  };
  EXPECT_EQ(UnitAuraSparks(*u), nullptr);
  TUnitLook::TAuraStart aura = start(*u, 20);
  TAuraSparks* sparks = UnitAuraSparks(*u);
  ASSERT_NE(sparks, nullptr);
  const int ax = u->AnchorX(), ay = u->AnchorY();
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    const TBattleParticle& p = (*sparks)[i];
    EXPECT_EQ(p.OriginX, ax + 2 * int(i) - 50);
    EXPECT_LE(p.OriginY, ay);
    EXPECT_GT(p.OriginY, ay - 90);
    EXPECT_EQ(p.OriginY, ay - aura.Height[i]);
    EXPECT_LT(aura.Height[i], 30 * aura.Speed[i]);
    EXPECT_EQ(p.Age, ay - p.OriginY);
    EXPECT_EQ(p.DY, -aura.Speed[i]);
    EXPECT_TRUE(p.DY == -2 || p.DY == -3);
    EXPECT_EQ(p.Life, 30);
    EXPECT_EQ(p.StartColour, 0xF800);
  }
  (*sparks)[1].Step();
  const TBattleParticle stepped = (*sparks)[1];
  start(*u, 35);
  ASSERT_EQ(UnitAuraSparks(*u), sparks);
  EXPECT_EQ((*sparks)[1].X, stepped.X);
  EXPECT_EQ((*sparks)[1].Age, stepped.Age);
  u->Chanting = 0;
  u->X = 6;
  u->Y = 3;
  aura = start(*u, 20);
  sparks = UnitAuraSparks(*u);
  ASSERT_NE(sparks, nullptr);
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    EXPECT_EQ((*sparks)[i].OriginX, u->AnchorX() + 2 * int(i) - 50);
    EXPECT_EQ((*sparks)[i].Age, aura.Height[i]);
  }
  u->ReleaseParticles();
  TakeShownLooks(BattleShown());
  EXPECT_EQ(UnitAuraSparks(*u), nullptr);
  // A unit made anew under the number gets sparks of its own start, not the
  // old unit's moved ones.
  start(*u, 20);
  for (TBattleParticle& p : *UnitAuraSparks(*u)) p.Step();
  TBattleUnit* again = CreateBattleUnit(1, 2, 2, 4, BaseImages[0]);
  EXPECT_EQ(UnitAuraSparks(*again), nullptr);
  aura = start(*again, 20);
  const TAuraSparks& fresh = *UnitAuraSparks(*again);
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    EXPECT_EQ(fresh[i].Y, again->AnchorY() - aura.Height[i]) << i;
    EXPECT_EQ(fresh[i].Age, aura.Height[i]) << i;
  }
}

}  // namespace
}  // namespace ost::battle_test
