// Battle units: construction, statistics by kind and level, names, the
// aura's start, the image shown and the pose of each mode and facing.
#include "battle/actions/unit_actions.h"
#include "battle/rules/flow.h"
#include "battle/rules/image_sizes.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

class UnitTest : public BattleTest {
 protected:
  TBattleUnit* Make(int number, int kind, int x = 3, int y = 3, int facing = 4) {
    return CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
  }
};

// A hero made for the battle stands on its cell facing the way asked, whole,
// with its kind's stance ready (kind 0's Counter, which a strike meets), its
// picture and its names; the statistics of every kind and level are
// StatisticsByKindAndLevel's.
TEST_F(UnitTest, AHeroStandsReadyOnItsCellWithItsKindsStanceAndNames) {
  NewMap();
  TBattleUnit* u = Make(1, 0, 7, 8, kFacingMinusX);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 7, 8), 1);
  EXPECT_EQ(UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, 7, 8)), u);
  EXPECT_EQ(u->X, 7);
  EXPECT_EQ(u->Y, 8);
  EXPECT_EQ(u->Facing, kFacingMinusX);
  EXPECT_EQ(u->HP, u->MaxHP);
  EXPECT_EQ(u->MaxHP, 50 * u->Level + 50);
  EXPECT_EQ(u->Mode, kModeIdle);
  EXPECT_EQ(u->ImageNo, BaseImages[0]);
  EXPECT_FALSE(u->ImageHeld);
  EXPECT_EQ(u->ActiveStance(), kStanceCounter);
  EXPECT_LE(u->StanceCount, u->StanceLimit);
  EXPECT_EQ(u->Name, Cp949FromUtf8("리네르드"));
  EXPECT_EQ(u->GetFullName(), Cp949FromUtf8("리네르드 넬 아이아스"));
  EXPECT_EQ(u->ClassTitle, Cp949FromUtf8("신창기사"));

  // The ready Counter meets an ordinary strike from the front: the striker's
  // blow is answered (the Counter is used up and costs the hero fatigue).
  TBattleUnit* e = Make(6, 12, 6, 8, kFacingPlusX);
  ASSERT_NE(e, nullptr);
  u->Fatigue = 0;
  u->Wait = 0;  // its turn is near: ready to answer
  RunUnshown(Strike(*e, 0, 0, 1));
  EXPECT_EQ(u->StanceCount, 0);
  EXPECT_GT(u->Fatigue, 0);
}

TEST_F(UnitTest, BanditLevels) {
  NewMap();
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    plat::RandSeed(seed);
    SetBattleClock(TBattleClock{7 * seed, 70 * seed});  // the unit reseeds from the battle's clock
    TBattleUnit* u = Make(6, 12);
    ASSERT_GE(u->Level, 1);
    ASSERT_LE(u->Level, 7);
    const int l0 = u->Level;
    EXPECT_EQ(u->ActionPower, 25 + 2 * l0 - 6);
    EXPECT_EQ(u->Movement, std::max(5 + l0 / 2 - 2, 3));
    EXPECT_EQ(u->Defence, 10);
    EXPECT_EQ(u->Wait - u->Agility, 2 * l0 - 8);
    EXPECT_GE(u->Wait, 45);
    EXPECT_LT(u->Wait, 70);
    if (l0 == 1) {
      EXPECT_EQ(u->ActionPower, 21);
      EXPECT_GE(u->Agility, 51);
      EXPECT_LE(u->Agility, 75);
      EXPECT_EQ(u->Movement, 3);
    }
    // A level from the request on top of the random one.
    u->InitLevel(3);
    EXPECT_EQ(u->ActionPower, 19 + 2 * l0);
    EXPECT_EQ(u->HP, 200);
    EXPECT_EQ(u->MaxHP, 200);
    EXPECT_EQ(u->Resistance, 10);
    EXPECT_EQ(u->GetFullName(), Cp949FromUtf8("산적 "));
  }
}

TEST_F(UnitTest, StatisticsByKindAndLevel) {
  NewMap();
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
  for (int kind : kinds) {
    for (int level : {1, 4, 7, 20}) {
      for (int number : {2, 9}) {
        plat::RandSeed(99);
        plat::headless::Reset();  // the reseeds counted from 0 again
        SetBattleClock(TBattleClock{});  // and the same clock: the same reseed
        TBattleUnit* u = Make(number, kind);
        const TUnitKind& k = UnitKinds[kind];
        const int ap0 = u->ActionPower, agi0 = u->Agility, mov0 = u->Movement;
        u->InitLevel(level);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level << " unit " << number);
        EXPECT_EQ(u->Kind, kind);
        EXPECT_EQ(u->Level, level);
        EXPECT_EQ(u->MaxHP, 50 * level + 50);
        EXPECT_EQ(u->ActionPower, ap0 + 2 * level - 6);
        EXPECT_EQ(u->Agility, agi0 + 8 - 2 * level);
        EXPECT_EQ(u->Movement, std::max(mov0 + level / 2 - 2, 3));
        EXPECT_EQ(u->RuneLevel, k.RuneLevel);
        EXPECT_EQ(u->StrengthBonus, kind == 1 ? 15 : 0);
        if (k.Strength >= 0) EXPECT_EQ(u->Strength, k.Strength);
        else EXPECT_TRUE(u->Strength >= 20 && u->Strength < 70);
        if (k.Resistance >= 0) EXPECT_EQ(u->Resistance, k.Resistance);
        else EXPECT_EQ(u->Resistance, 5 * level - 5);
        if (k.Defence >= 0) EXPECT_EQ(u->Defence, k.Defence);
        else EXPECT_TRUE(u->Defence >= 0 && u->Defence < 40);
        if (k.Reflexes >= 0) EXPECT_EQ(u->Reflexes, k.Reflexes);
        else EXPECT_TRUE(u->Reflexes >= 20 && u->Reflexes < 70);
        // Heroes of a kind with a fixed weapon skill keep it; enemies draw theirs.
        if (k.HeroWeaponSkill >= 0 && number <= 5) EXPECT_EQ(u->WeaponSkill, k.HeroWeaponSkill);
        else EXPECT_TRUE(u->WeaponSkill >= 30 && u->WeaponSkill < 90);
        // Under the same seed and clock a unit comes out the same.
        plat::RandSeed(99);
        plat::headless::Reset();
        SetBattleClock(TBattleClock{});
        TBattleUnit again;
        again.Init(number, 3, 3, 4, BaseImages[kind]);
        again.InitLevel(level);
        EXPECT_EQ(again.Strength, u->Strength);
        EXPECT_EQ(again.Defence, u->Defence);
        EXPECT_EQ(again.Reflexes, u->Reflexes);
        EXPECT_EQ(again.WeaponSkill, u->WeaponSkill);
        EXPECT_EQ(again.Agility, u->Agility);
      }
    }
  }
}

TEST_F(UnitTest, LevelsAreClampedSoBytesCannotWrap) {
  NewMap();
  TBattleUnit* u = Make(7, 10);  // action power 30, the highest
  for (int level : {1000000, 255, 128}) {
    u->InitLevel(level);
    EXPECT_EQ(u->Level, kMaxUnitLevel);
  }
  EXPECT_LE(u->ActionPower, 255);
  EXPECT_GE(u->ActionPower, 200);  // grew, did not wrap round
  EXPECT_GE(u->Movement, 100);
  u->InitLevel(-5);
  EXPECT_EQ(u->Level, 1);
  EXPECT_EQ(u->MaxHP, 100);
}

TEST_F(UnitTest, UnknownBaseImageGivesKindZeroWithoutNames) {
  NewMap();
  for (uint16_t base : {uint16_t(1), uint16_t(0), uint16_t(83), uint16_t(5000)}) {
    TBattleUnit* u = CreateBattleUnit(3, 2, 2, 12, base);
    EXPECT_EQ(u->Kind, 0);
    EXPECT_TRUE(u->Name.empty());
    EXPECT_TRUE(u->Surname.empty());
    EXPECT_EQ(u->Level, 5);
    EXPECT_EQ(u->StanceLimit, 3);
  }
  EXPECT_EQ(KindOfBaseImage(1), -1);
  EXPECT_FALSE(KindHasBank(7));
  EXPECT_FALSE(KindHasBank(8));
  EXPECT_FALSE(KindHasBank(15));
  EXPECT_EQ(KindOfBaseImage(1038), 14);
  EXPECT_EQ(CreateBattleUnit(0, 1, 1, 0, 82), nullptr);
  EXPECT_EQ(CreateBattleUnit(21, 1, 1, 0, 82), nullptr);
}

TEST_F(UnitTest, AccessorsAndAnchor) {
  NewMap();
  TBattleUnit* u = Make(1, 0, 1, 1);
  u->SetAgility(33);
  EXPECT_EQ(u->GetAgility(), 33);
  EXPECT_EQ(u->GetWait(), 33);
  u->SetWait(5);
  EXPECT_EQ(u->GetWait(), 5);
  u->SetAP(-4);
  EXPECT_EQ(u->GetAP(), -4);
  u->SetMode(kModeWaiting);
  EXPECT_EQ(u->GetMode(), kModeWaiting);
  BattleOffset(u->Id).X = 3;
  BattleOffset(u->Id).Y = -2;
  EXPECT_EQ(u->AnchorX(), 639);
  EXPECT_EQ(u->AnchorY(), 380);
  u->LastColumn = 47;
  u->LastRow = 63;
  EXPECT_EQ(u->ScreenLeft(), 639 - 23);
  EXPECT_EQ(u->ScreenTop(), 380 - 63);
}

TEST_F(UnitTest, PoseOfModeAndFacing) {
  NewMap();
  TBattleUnit* u = Make(1, 0);
  const int b = 82;
  struct {
    uint8_t mode;
    int facing, walk;
    uint8_t chanting;
    int image;
  } cases[] = {
      {kModeIdle, 0, 0, 0, b - 4},          {kModeIdle, 4, 0, 0, b - 2},
      {kModeChoosingMove, 8, 0, 0, b - 3},  {kModeActionMenu, 12, 0, 0, b - 1},
      {kModeEnemyTurn, 0, 0, 1, b + 24},    {kModeActionMenu, 4, 0, 1, b + 26},
      {kModeIdle, 8, 0, 1, b + 25},         {kModeIdle, 12, 0, 1, b + 27},
      {kModeMoving, 0, 2, 0, b + 2},        {kModeMoving, 12, 3, 1, b + 15},
      {kModeWaiting, 0, 0, 0, b + 28},      {kModeWaiting, 4, 0, 0, b + 30},
      {kModeWaiting, 8, 0, 0, b + 29},      {kModeWaiting, 12, 0, 0, b + 31},
      {kModeFixedImage, 8, 0, 1, b},
  };
  for (const auto& c : cases) {
    u->Mode = c.mode;
    u->Facing = c.facing;
    u->Chanting = c.chanting;
    EXPECT_EQ(u->PoseImage(c.walk), c.image) << int(c.mode) << " " << c.facing;
  }
  u->ImageHeld = true;  // an exchange's frame, whatever the mode
  u->ImageNo = 140;
  EXPECT_EQ(u->PoseImage(), 140);
}

// The image a unit shows is data: the entry's size from the size table the
// drawing fills, with no pixels loaded. An empty entry leaves the unit as it
// is; a number off the table counts as entry 1; TakePose shows the pose, and
// an animation is handed out to the view with the unit's own image kept.
TEST_F(UnitTest, TheShownImageFollowsTheSizeTable) {
  NewMap();
  NoteBattleImageSize(1, TBattleImageSize{true, 5, 7});
  NoteBattleImageSize(80, TBattleImageSize{true, 47, 63});
  NoteBattleImageSize(81, TBattleImageSize{true, 0, 0});  // a damaged image: filled, no size
  NoteBattleImageSize(141, TBattleImageSize{true, 29, 39});
  TBattleUnit* u = Make(1, 0, 1, 1, kFacingPlusX);  // base 82: empty, nothing shown yet
  EXPECT_EQ(u->ShownImage, 0);
  EXPECT_EQ(u->LastColumn, 0);
  const int32_t ax = u->AnchorX(), ay = u->AnchorY();
  struct {
    uint16_t show;
    uint16_t shown, last_column, last_row;
  } cases[] = {
      {80, 80, 47, 63},    // filled
      {500, 80, 47, 63},   // empty: the unit keeps what it showed
      {81, 81, 0, 0},      // filled with a damaged image
      {0, 1, 5, 7},        // off the table: entry 1
      {5000, 1, 5, 7},
      {82, 1, 5, 7},       // the base image's entry is empty
  };
  for (const auto& c : cases) {
    u->SetImage(c.show);
    SCOPED_TRACE(c.show);
    EXPECT_EQ(u->ShownImage, c.shown);
    EXPECT_EQ(u->LastColumn, c.last_column);
    EXPECT_EQ(u->LastRow, c.last_row);
    EXPECT_EQ(u->ScreenLeft(), ax - c.last_column / 2);
    EXPECT_EQ(u->ScreenTop(), ay - c.last_row);
  }
  // Standing, facing +X: the pose is 82 - 2.
  u->TakePose();
  EXPECT_EQ(u->ShownImage, 80);
  EXPECT_EQ(u->ImageNo, 82);
  // An entry emptied since: the unit keeps its size.
  NoteBattleImageSize(80, TBattleImageSize{});
  u->SetImage(80);
  EXPECT_EQ(u->LastColumn, 47);
  // An animation: handed out, the unit's own image kept.
  u->ImageNo = 140;
  u->ShowAnimation(140, 2, 1);
  ASSERT_EQ(BattleShown().Animations.size(), 1u);
  EXPECT_EQ(BattleShown().Animations[0].Unit, 1);
  EXPECT_EQ(BattleShown().Animations[0].Image, 140);
  EXPECT_EQ(BattleShown().Animations[0].Frames, 2);
  EXPECT_EQ(BattleShown().Animations[0].Ticks, 1);
  NoteBattleImageSize(138, TBattleImageSize{true, 9, 9});
  u->TakePose();
  EXPECT_EQ(u->ShownImage, 138);  // standing, facing +X: 140 - 2
  // A dead unit stays as it is.
  u->Dead = 1;
  u->ImageNo = 82;
  u->TakePose();
  EXPECT_EQ(u->ShownImage, 138);
}

// Every battle frame handed out shows the units on the grid in their pose,
// and the highlighted one, shown or not: what the rules place by a unit's
// picture is where the frame draws it.
TEST_F(UnitTest, AFrameHandedOutTakesThePoses) {
  NewMap();
  NoteBattleImageSize(80, TBattleImageSize{true, 47, 63});
  NoteBattleImageSize(110, TBattleImageSize{true, 29, 39});
  TBattleUnit* u = Make(1, 0, 1, 1, kFacingPlusX);
  EXPECT_EQ(u->ShownImage, 0);
  auto frame = []() -> TBattleTask<> { co_await NextFrame(1, 0, 1); };
  RunUnshown(frame());
  EXPECT_EQ(u->ShownImage, 80);
  u->Mode = kModeWaiting;  // 82 + 30
  NoteBattleImageSize(112, TBattleImageSize{true, 19, 19});
  RunUnshown(frame());
  EXPECT_EQ(u->ShownImage, 112);
  EXPECT_EQ(u->ScreenTop(), u->AnchorY() - 19);
}

// The aura's start is handed out to the view: the foot point the unit is
// shown at, and whether the chant goes on (the view keeps the sparks it has
// then); its sparks are a look, so no roll of the rules' generator is drawn.
// Released, the view is told so.
TEST_F(UnitTest, TheAurasStartIsHandedOutWithNoRoll) {
  NewMap();
  TBattleUnit* u = Make(1, 0, 2, 2);
  BattleOffset(1) = TShownOffset{-10, 0};
  plat::RandSeed(5);
  u->StartAura(20);
  const int32_t next = plat::Random(1000);
  plat::RandSeed(5);
  EXPECT_EQ(next, plat::Random(1000));
  EXPECT_EQ(u->Chanting, 1);
  EXPECT_EQ(u->AuraStrength, 20);
  u->StartAura(35);
  EXPECT_EQ(u->AuraStrength, 35);
  u->ReleaseParticles();
  const std::vector<TShownAura>& a = BattleShown().Auras;
  ASSERT_EQ(a.size(), 3u);
  EXPECT_TRUE(a[0].Start);
  EXPECT_FALSE(a[0].ChantGoesOn);
  EXPECT_EQ(a[0].X, u->AnchorX());
  EXPECT_EQ(a[0].X, CellScreenX(2, 2) - 10);
  EXPECT_EQ(a[0].Y, u->AnchorY());
  EXPECT_TRUE(a[1].Start);
  EXPECT_TRUE(a[1].ChantGoesOn);
  EXPECT_FALSE(a[2].Start);
  for (const TShownAura& s : a) EXPECT_EQ(s.Unit, 1);
  // A unit made anew under the number stands on its cell.
  EXPECT_EQ(Make(1, 0, 2, 2)->AnchorX(), CellScreenX(2, 2));
}

}  // namespace
}  // namespace ost::battle_test
