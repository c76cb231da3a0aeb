// The battle frame drawn from small one-colour images: pacing, the move
// range and the walk target, the path, the side panel with its key help,
// the end-turn button, and a tooltip that leaves the left button alone.
#include "battle/battle_render.h"
#include "battle/battle_turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "text/win_han.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

constexpr uint16_t kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0, kYellow = 0xFFE0;

class RenderTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    BattleKeyHelp = false;
    PutImage(1084, kRed, 10, 6);
    PutImage(1085, kBlue, 10, 6);
    for (int d = 0; d < 4; ++d) PutImage(1155 + d, kGreen, 4, 4);
    PutImage(1139, kGreen, 20, 20);   // the side panel
    PutImage(1145, kBlue, 20, 20);    // kind 0's portrait
    PutImage(1190, kYellow, 40, 10);  // the end-turn button
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    CurrentActor = 1;
    hero_->BeginTurn();
    hero_->AP = 6;
    hero_->MovementLeft = 2;
    hero_->MoveAllowance = 2;
    KeyRing.Init();
    HanInit(PutPixel16);
    ClearScreen();
  }
  void TearDown() override {
    HanDone();
    BattleKeyHelp = false;
    BattleTest::TearDown();
  }
  // The top-left pixel of a cell's tile on screen (the actor's cell is at
  // screen (320, 280)).
  uint16_t TilePixel(int x, int y) const {
    return Pixel(CellScreenX(x, y) - 27 - ViewX + 1, CellScreenY(x, y) - 15 - ViewY + 1);
  }
  bool AnyLit(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Pixel(x, y) != 0) return true;
    return false;
  }
  TBattleUnit* hero_ = nullptr;
};

TEST_F(RenderTest, TheActorStandsAtTheCentreWithItsRange) {
  RenderFrame(0, 0, 0);
  EXPECT_EQ(hero_->AnchorX() - ViewX, 320);
  EXPECT_EQ(hero_->AnchorY() - ViewY, 280);
  // Reachable cells are lit with their tile (odd x + y red, even blue), the
  // cells beyond the allowance stay dark.
  EXPECT_NE(TilePixel(6, 5) & kRed, 0);
  EXPECT_EQ(TilePixel(6, 5) & kBlue, 0);
  EXPECT_NE(TilePixel(5, 7) & kBlue, 0);
  EXPECT_NE(TilePixel(4, 4) & kBlue, 0);
  EXPECT_EQ(TilePixel(8, 5), 0);
  EXPECT_EQ(TilePixel(5, 8), 0);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 5, 5), kMoveRangeTarget);
  // Panel, portrait and the plain button.
  EXPECT_EQ(Pixel(22, 42), kGreen);
  EXPECT_EQ(Pixel(502, 52), kBlue);
  EXPECT_EQ(Pixel(12, 402), kYellow);
}

TEST_F(RenderTest, TheKeyTargetShowsThePathAndItsCost) {
  hero_->KeyTargetDX = 1;
  hero_->KeyTargetDY = 1;
  RenderFrame(0, 0, 0);
  EXPECT_EQ(hero_->TargetDX, 1);
  EXPECT_EQ(hero_->TargetDY, 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 6, 6), kMoveRangeTarget);
  // The arrows lie on the two cells of the path; the cost text above the target.
  const std::string path = FindPathTo(5, 5, 1, 1);
  ASSERT_EQ(path.size(), 2u);
  const int tx = CellScreenX(6, 6) - ViewX, ty = CellScreenY(6, 6) - ViewY;
  EXPECT_TRUE(AnyLit(tx - 22, ty - 30, tx + 20, ty - 16));
}

TEST_F(RenderTest, KeyHelpOnlyWithTheArgument) {
  RenderFrame(0, 0, 0);
  EXPECT_FALSE(AnyLit(20, 380, 300, 396));
  ClearScreen();
  BattleKeyHelp = true;
  RenderFrame(0, 0, 0);
  EXPECT_TRUE(AnyLit(20, 380, 300, 396));   // "Arrow/ENTER : Get move"
  EXPECT_TRUE(AnyLit(20, 440, 300, 456));   // "ESC/BS/Alt-X : Exit to dos"
}

TEST_F(RenderTest, FramesArePacedTenTicksApart) {
  RenderFrame(0, 0, 0);
  const uint32_t t1 = GetTick();
  RenderFrame(0, 0, 0);
  EXPECT_GE(GetTick() - t1, 10u);
  EXPECT_EQ(BattleState.BattleFrames, 2);
}

// Each frame sleeps once, to the tick that allows it, however long the
// previous frame's work took; it is never late.
TEST_F(RenderTest, EachFrameSleepsOnceToTheTickItNeeds) {
  hl::SetTimeStep(0);
  for (uint64_t spent : {0u, 3u, 14u, 59u, 99u}) {
    RenderFrame(0, 0, 0);
    const uint32_t t1 = BattleState.LastFrameTick;
    hl::AdvanceTime(spent);  // the frame's own work
    const uint64_t sleeps = hl::SleepCount();
    RenderFrame(0, 0, 0);
    EXPECT_EQ(BattleState.LastFrameTick - t1, 10u) << spent;
    EXPECT_EQ(hl::Now(), uint64_t(t1 + 10) * 10) << "woken as the tick begins";
    EXPECT_EQ(hl::SleepCount() - sleeps, 1u) << "one sleep, not one per millisecond";
  }
}

// The walk target's path is searched once, and again only when the unit, the
// target or the ground's free cells change.
TEST_F(RenderTest, TheWalkPathIsSearchedAgainOnlyWhenSomethingChanged) {
  hero_->KeyTargetDX = 1;
  hero_->KeyTargetDY = 1;
  RenderFrame(0, 0, 0);
  const uint64_t first = BattlePathSearches();
  for (int i = 0; i < 3; ++i) RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first) << "nothing changed";
  hero_->KeyTargetDX = 0;
  RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first + 1) << "another target";
  CreateBattleUnit(6, 5, 7, kFacingPlusX, BaseImages[12]);
  RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first + 2) << "a unit more on the ground";
  EXPECT_EQ(FindPathTo(5, 5, 0, 1), "6") << "the path is the search's";
}

TEST_F(RenderTest, TheTooltipLeavesTheLeftButtonAlone) {
  TBattleUnit* e = CreateBattleUnit(6, 4, 5, kFacingPlusX, BaseImages[12]);
  RenderFrame(1, 0, 0);  // places the camera
  const int sx = e->ScreenLeft() + 20 - ViewX, sy = e->ScreenTop() + 20 - ViewY;
  hl::PushMouseMove(sx, sy);
  hl::Push(hl::Event{hl::Event::Kind::MouseDown, 1, sx, sy, 0});
  hl::Push(hl::Event{hl::Event::Kind::MouseUp, 1, sx, sy, 0});
  RenderFrame(1, 0, 0);
  EXPECT_EQ(MouseButtons(Mouse), 1);  // still there for the turn
}

TEST_F(RenderTest, TheHeroCallWalksTheKeyTarget) {
  CreateBattleUnit(6, 1, 1, kFacingPlusX, BaseImages[12]);  // someone to fight
  hero_->AP = 20;
  RenderFrame(1, 0, 0);
  hl::PushKey(37);  // left: X - 1
  hero_->TakeTurn();
  EXPECT_EQ(hero_->KeyTargetDX, -1);
  hl::PushKey(13);
  hero_->TakeTurn();
  EXPECT_EQ(hero_->X, 4);
  EXPECT_EQ(hero_->AP, 17);
  EXPECT_EQ(hero_->KeyTargetDX, 0);
  EXPECT_EQ(hero_->Mode, kModeMoving);  // the facing chooser comes next
}

TEST_F(RenderTest, TabAsksAndOnlyYesRestarts) {
  CreateBattleUnit(6, 1, 1, kFacingPlusX, BaseImages[12]);
  hero_->AP = 20;
  hero_->WalkStep(-1, 0, false);
  for (int answer : {27, 13, 89}) {
    hl::PushKey(9);
    hl::PushKey(answer, 10);
    hero_->TakeTurn();
    if (answer == 89) {
      EXPECT_EQ(hero_->X, 5);
      EXPECT_EQ(hero_->AP, hero_->ActionPower);
    } else {
      EXPECT_EQ(hero_->X, 4) << answer;
      EXPECT_EQ(hero_->AP, 17) << answer;
    }
  }
}

TEST_F(RenderTest, AHeroCallWithNoEnemyLeftWinsAtOnce) {
  hl::PushKey(37);
  EXPECT_EQ(hero_->TakeTurn(), 0);
  EXPECT_EQ(BattleState.EndCode, 27);
  EXPECT_EQ(BattleRequest.Result, 1);
  EXPECT_EQ(hero_->KeyTargetDX, 0);  // no input handled
  BattleRequest.Result = 0;
}

TEST_F(RenderTest, AnEnemyApproachesAndStopsOneCellShort) {
  TBattleUnit* e = CreateBattleUnit(6, 1, 5, kFacingPlusX, BaseImages[12]);
  CurrentActor = 6;
  e->BeginTurn();
  e->AP = 30;
  e->MovementLeft = 6;
  e->TakeTurn();
  EXPECT_EQ(e->X, 4);
  EXPECT_EQ(e->Y, 5);
  EXPECT_EQ(e->Facing, kFacingPlusX);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(BattleState.EndCode, 0);
  // Kind 14 three steps or more away keeps its distance.
  TBattleUnit* w = CreateBattleUnit(7, 1, 1, kFacingPlusX, BaseImages[14]);
  CurrentActor = 7;
  w->BeginTurn();
  w->AP = 30;
  w->TakeTurn();
  EXPECT_EQ(w->X, 1);
  EXPECT_EQ(w->Y, 1);
}

}  // namespace
}  // namespace ost::battle_test
