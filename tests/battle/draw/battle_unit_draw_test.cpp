// A unit as the drawing shows it: its pose drawn on the cell point from the
// image table's entry it shows, and its aura's sparks, made from the start
// the rules gave the unit and kept by unit number.
#include "battle/draw/unit_draw.h"
#include "battle/draw/images.h"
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

// The sparks start on a line across the foot point, each at its height with
// its age the same, rising by its speed, red; a chant that goes on keeps
// them as they moved; a new start (the chant dropped, the unit moved) makes
// them again from the new foot point; a unit without sparks has none.
TEST_F(UnitDrawTest, AuraSparksFollowTheUnitsStart) {
  NewMap();
  TBattleUnit* u = CreateBattleUnit(1, 2, 2, 4, BaseImages[0]);
  EXPECT_EQ(UnitAuraSparks(*u), nullptr);
  u->StartAura(20);
  TAuraSparks* sparks = UnitAuraSparks(*u);
  ASSERT_NE(sparks, nullptr);
  const int ax = u->AnchorX(), ay = u->AnchorY();
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    const TBattleParticle& p = (*sparks)[i];
    EXPECT_EQ(p.OriginX, ax + 2 * int(i) - 50);
    EXPECT_LE(p.OriginY, ay);
    EXPECT_GT(p.OriginY, ay - 90);
    EXPECT_EQ(p.OriginY, ay - u->Aura.Height[i]);
    EXPECT_EQ(p.Age, ay - p.OriginY);
    EXPECT_EQ(p.DY, -u->Aura.Speed[i]);
    EXPECT_TRUE(p.DY == -2 || p.DY == -3);
    EXPECT_EQ(p.Life, 30);
    EXPECT_EQ(p.StartColour, 0xF800);
  }
  (*sparks)[1].Step();
  const TBattleParticle stepped = (*sparks)[1];
  u->StartAura(35);
  ASSERT_EQ(UnitAuraSparks(*u), sparks);
  EXPECT_EQ((*sparks)[1].X, stepped.X);
  EXPECT_EQ((*sparks)[1].Age, stepped.Age);
  u->Chanting = 0;
  u->X = 6;
  u->Y = 3;
  u->StartAura(20);
  sparks = UnitAuraSparks(*u);
  ASSERT_NE(sparks, nullptr);
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    EXPECT_EQ((*sparks)[i].OriginX, u->AnchorX() + 2 * int(i) - 50);
    EXPECT_EQ((*sparks)[i].Age, u->Aura.Height[i]);
  }
  u->ReleaseParticles();
  EXPECT_EQ(UnitAuraSparks(*u), nullptr);
  // A unit made anew under the number gets sparks of its own start, not the
  // old unit's moved ones.
  u->StartAura(20);
  for (TBattleParticle& p : *UnitAuraSparks(*u)) p.Step();
  TBattleUnit* again = CreateBattleUnit(1, 2, 2, 4, BaseImages[0]);
  again->StartAura(20);
  const TAuraSparks& fresh = *UnitAuraSparks(*again);
  for (size_t i = 1; i <= kAuraParticles; ++i) {
    EXPECT_EQ(fresh[i].Y, again->AnchorY() - again->Aura.Height[i]) << i;
    EXPECT_EQ(fresh[i].Age, again->Aura.Height[i]) << i;
  }
}

}  // namespace
}  // namespace ost::battle_test
