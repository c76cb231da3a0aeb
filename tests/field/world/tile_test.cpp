// The object family: images from a bank, drawing on the foot point,
// stepping with reservations and warps.
#include "field/people/person.h"
#include "field/world/tile.h"

#include <gtest/gtest.h>

#include <memory>

#include "field/scene/scene.h"
#include "field_fixture.h"
#include "platform/surface.h"
#include "shell/basic.h"

namespace ost {
namespace {

using test::FieldTest;

class TileDraw : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    ScreenWidth = 16;
    ScreenHeight = 12;
    ViewX = ViewY = 0;
    Basic.BackBuffer = std::make_shared<plat::Surface>(16, 12, plat::PixelLayout::Rgb565);
    Basic.PixelFormat = 0;
    Basic.ColorKey = 0xFFFF;
    SetPixelFormat(0);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) Px(x, y) = 0;
  }
  void TearDown() override {
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    Basic.BackBuffer.reset();
    Basic.LockDesc = TLockDesc{};
    ScreenWidth = 640;
    ScreenHeight = 480;
    FieldTest::TearDown();
  }
  uint16_t& Px(int x, int y) { return Basic.BackBuffer->Row(y)[x]; }
  int Painted() {
    int n = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) n += Px(x, y) != 0;
    return n;
  }
};

std::unique_ptr<TTile> Image(int w, int h, uint16_t colour) {
  TSpriteBuffer b(w, h, colour);
  const auto bytes = WriteImageBank({b.Sprite()});
  TBankReader in(bytes.data() + 1, bytes.size() - 1);
  return std::make_unique<TTile>(in, true, true);
}

TEST_F(TileDraw, ImageStandsOnItsFoot) {
  auto one = Image(1, 1, 0x1234);
  EXPECT_EQ(one->LastColumn, 0);
  EXPECT_EQ(one->LastRow, 0);
  one->Draw(TPoint{5, 7});
  EXPECT_EQ(Px(5, 7), 0x1234);  // a 1 x 1 image lands exactly at P
  EXPECT_EQ(Painted(), 1);

  auto wide = Image(5, 3, 0x0F0F);
  wide->Draw(TPoint{8, 9});  // bottom centre on P: x 6..10, y 7..9
  EXPECT_EQ(Px(6, 7), 0x0F0F);
  EXPECT_EQ(Px(10, 9), 0x0F0F);
  EXPECT_EQ(Px(8, 9), 0x0F0F);
  EXPECT_EQ(Px(5, 8), 0);
  EXPECT_EQ(Px(8, 6), 0);
  EXPECT_EQ(Px(8, 10), 0);
  EXPECT_EQ(Basic.BackLocked, 0);
}

TEST_F(TileDraw, EmptyImagesDrawNothing) {
  TTile none;
  none.Draw(TPoint{3, 3});
  TMirage mirage(4);
  mirage.Draw(TPoint{3, 3});
  EXPECT_TRUE(mirage.Process());
  // A block too small for its own pixels is no image.
  std::vector<uint8_t> bank = {3, 0, 3, 0, 8, 0, 4, 0, 4, 0, 1, 2, 3, 4};
  TBankReader in(bank.data(), bank.size());
  TTile bad(in, false, true);
  EXPECT_TRUE(bad.Loaded());
  EXPECT_EQ(bad.Sprite(), nullptr);
  bad.Draw(TPoint{3, 3});
  // The plain figure when the bank has none.
  TCharacter c(1);
  c.Draw(TPoint{3, 3});
  EXPECT_EQ(Painted(), 0);
  // With the figure in slot 108 the character draws it.
  std::vector<const TSprite*> slots(461, nullptr);
  TSpriteBuffer fig(1, 2, 0x00FF);
  slots[107] = fig.Sprite();
  const auto bytes = WriteImageBank(slots);
  GameSystem.LoadSprites(ReadImageBank(bytes.data(), bytes.size(), kSpriteCount, true));
  c.Draw(TPoint{3, 3});
  EXPECT_EQ(Px(3, 2), 0x00FF);
  EXPECT_EQ(Px(3, 3), 0x00FF);
  EXPECT_EQ(Painted(), 2);
  // A bank that ends inside the image: nothing loaded.
  TBankReader cut(bytes.data() + 1, 3);
  TTile partial(cut, true, true);
  EXPECT_FALSE(partial.Loaded());
  TTile unloaded(cut, true, false);
  EXPECT_EQ(unloaded.Sprite(), nullptr);
}

class Stepping : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    test::MakeMap(GameSystem.Map, 6, 6);
    StepsPerCell = 4;
  }
  static int Occ(int x, int y) { return GameSystem.Map.GetCell(kLayerOccupancy, x, y); }
  // Frames of a person's step until it stands still again; the frame of the
  // move counts, since a person's move takes the step's first frame at once.
  static int FramesOfStep(TCharacter& c) {
    int frames = 1;
    while (c.Moving && frames < 100) {
      ++GameSystem.FrameCounter;
      c.Process();
      ++frames;
    }
    return frames;
  }
};

TEST_F(Stepping, ReservationUntilTheStepCompletes) {
  TCharacter c(3);
  c.Warp(2, 2);
  EXPECT_EQ(Occ(2, 2), 3);
  c.Move(1, 0);
  EXPECT_TRUE(c.Moving);
  EXPECT_EQ(c.Delta, (TPoint{1, 0}));
  EXPECT_EQ(Occ(2, 2), 3);
  EXPECT_EQ(Occ(3, 2), 103);
  c.Move(0, 1);  // ignored while moving
  EXPECT_EQ(c.Delta, (TPoint{1, 0}));
  for (int i = 0; i < 3; ++i) c.Step();
  EXPECT_EQ(c.X, 2);
  c.Step();
  EXPECT_FALSE(c.Moving);
  EXPECT_EQ(c.X, 3);
  EXPECT_EQ(Occ(2, 2), 0);
  EXPECT_EQ(Occ(3, 2), 3);
  EXPECT_EQ(c.Delta, (TPoint{}));
  EXPECT_EQ(c.StepTicks, 0);
  c.Step();  // idle: nothing
  EXPECT_EQ(c.X, 3);
}

TEST_F(Stepping, RefusedStepsLeaveTheCharacterIdle) {
  TMap& m = GameSystem.Map;
  TCharacter c(2);
  c.Warp(0, 0);
  c.Move(-1, 0);  // off the map
  EXPECT_FALSE(c.Moving);
  m.SetCell(kLayerLevel, 1, 0, 7);  // too high
  c.Move(1, 0);
  EXPECT_FALSE(c.Moving);
  EXPECT_EQ(Occ(1, 0), 0);
  m.SetCell(kLayerObject, 0, 1, 151);
  c.Move(0, 1);
  EXPECT_FALSE(c.Moving);
  PersonCount = 5;
  m.SetCell(kLayerObject, 0, 1, 0);
  m.SetCell(kLayerOccupancy, 0, 1, 5);
  c.Move(0, 1);
  EXPECT_FALSE(c.Moving);
  m.SetCell(kLayerOccupancy, 0, 1, 105);  // a reservation does not stop a plain character
  c.Move(0, 1);
  EXPECT_TRUE(c.Moving);
  EXPECT_EQ(Occ(0, 1), 102);
}

TEST_F(Stepping, PersonsOfTheMapWalkAtHalfSpeed) {
  TPerson* hero = AddPerson(1, 1, 1);
  TPerson* walker = AddPerson(2, 4, 4);
  TPerson* follower = AddPerson(3, 1, 4);
  follower->Internal[8] = 1;
  hero->Move(1, 0);
  EXPECT_EQ(FramesOfStep(*hero), 4);
  walker->Move(0, -1);
  EXPECT_EQ(FramesOfStep(*walker), 8);
  follower->Move(1, 0);
  EXPECT_EQ(FramesOfStep(*follower), 4);
  GameSystem.ControlledId = 2;
  walker->Move(0, 1);
  EXPECT_EQ(FramesOfStep(*walker), 4);
}

TEST_F(Stepping, WarpClearsMarksAndReservation) {
  TCharacter c(4);
  c.Warp(2, 2);
  c.Move(0, 1);
  c.Step();
  ASSERT_EQ(Occ(2, 3), 104);
  c.Warp(5, 5);
  EXPECT_EQ(Occ(2, 2), 0);
  EXPECT_EQ(Occ(2, 3), 0);
  EXPECT_EQ(Occ(5, 5), 4);
  EXPECT_FALSE(c.Moving);
  EXPECT_EQ(c.StepTicks, 0);
  // Other persons' marks nearby stay; off-map warps do nothing.
  GameSystem.Map.SetCell(kLayerOccupancy, 4, 4, 9);
  c.Warp(-1, 3);
  EXPECT_EQ(c.X, 5);
  c.Warp(1, 1);
  EXPECT_EQ(Occ(4, 4), 9);
  EXPECT_EQ(Occ(5, 5), 0);
  // A character placed off the map (a fresh one at a stale cell) marks only the new cell.
  TCharacter d(6);
  d.X = 40;
  d.Warp(0, 0);
  EXPECT_EQ(Occ(0, 0), 6);
}

TEST_F(Stepping, OccupancyRepairs) {
  TMap& m = GameSystem.Map;
  TPerson* a = AddPerson(1, 1, 1);
  AddPerson(2, 3, 3);
  a->Move(1, 0);
  m.SetCell(kLayerOccupancy, 5, 5, 150);
  m.SetCell(kLayerOccupancy, 0, 5, 7);
  m.ClearReservations();
  EXPECT_EQ(Occ(2, 1), 0);
  EXPECT_EQ(Occ(5, 5), 0);
  EXPECT_EQ(Occ(0, 5), 7);
  EXPECT_EQ(Occ(1, 1), 1);
  RebuildOccupancy(m);
  EXPECT_EQ(Occ(0, 5), 0);
  EXPECT_EQ(Occ(1, 1), 1);
  EXPECT_EQ(Occ(3, 3), 2);
  EXPECT_FALSE(a->Moving);
}

TEST_F(FieldTest, NewPersons) {
  for (int i = 0; i < 50; ++i) {
    TPerson p(2 + i);
    EXPECT_NE(std::find(std::begin(kNewPersonSpriteSets), std::end(kNewPersonSpriteSets), p.SpriteBase),
              std::end(kNewPersonSpriteSets));
    EXPECT_EQ(p.Facing, 0);
    EXPECT_EQ(p.FrameStep, 1);
    EXPECT_EQ(p.ManualControl, 1);
  }
  TPerson hero(1);
  EXPECT_EQ(hero.SpriteBase, 8);
  EXPECT_EQ(hero.Name, "\xB7\xB9\xB9\xCC\xBE\xD3");  // 레미앙
  hero.Facing = 0;
  hero.Frame = 2;
  EXPECT_EQ(hero.ImageIndex(), 3 * 4 + 8 + 2);
  hero.Facing = 3;
  EXPECT_EQ(hero.ImageIndex(), 1 * 4 + 8 + 2);
}

}  // namespace
}  // namespace ost
