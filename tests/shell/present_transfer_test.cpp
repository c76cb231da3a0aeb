// Presents, surface copies, the battle backdrop with its focus, the zoom
// window and the defeat transition.
#include "basic_fixture.h"
#include "shell/present.h"

namespace ost::test {
namespace {

uint16_t Pattern(int x, int y) { return uint16_t((x * 31 + y * 977) | 1); }

TEST_F(ShellTest, CopyBetweenSizesTouchesOnlyTheCommonRectangle) {
  CreateAndShow();
  SurfacePtr small = plat::CreateSurface(8, 6, false);
  Fill(*small, [](int, int) { return uint16_t(0x0F0F); });
  Fill(*Basic.BackBuffer, [](int, int) { return uint16_t(0x1111); });
  Basic.LockBackBuffer();
  CopySurface(small, Basic.BackBuffer);
  EXPECT_EQ(Basic.BackLocked, 0);
  EXPECT_EQ(Basic.BackBuffer->Pixel(7, 5), 0x0F0F);
  EXPECT_EQ(Basic.BackBuffer->Pixel(8, 5), 0x1111);
  EXPECT_EQ(Basic.BackBuffer->Pixel(7, 6), 0x1111);
  Fill(*Basic.BackBuffer, Pattern);
  CopySurface(Basic.BackBuffer, small);  // larger into smaller
  EXPECT_EQ(small->Pixel(7, 5), Pattern(7, 5));
  CopySurface(nullptr, small);
  CopySurface(small, nullptr);
  // A lost surface refuses the lock: the copy does nothing.
  small->MarkLost();
  Fill(*Basic.BackBuffer, [](int, int) { return uint16_t(0x2222); });
  CopySurface(small, Basic.BackBuffer);
  EXPECT_EQ(Basic.BackBuffer->Pixel(0, 0), 0x2222);
}

TEST_F(ShellTest, PresentSurfaceShowsTheBackBuffer) {
  CreateAndShow();
  Fill(*Basic.BackBuffer, Pattern);
  const uint64_t presents = hl::PresentCount();
  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  EXPECT_EQ(FramePixel(639, 479), Pattern(639, 479));
  PresentSurface(nullptr, Basic.PrimarySurface);
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  // Into another surface it is a plain copy, not a present.
  SurfacePtr other = plat::CreateSurface(640, 480, false);
  PresentSurface(Basic.BackBuffer, other);
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  EXPECT_EQ(other->Pixel(100, 100), Pattern(100, 100));
}

TEST_F(ShellTest, ZoomWindowIsStretchedOverTheScreen) {
  CreateAndShow();
  TBattleView view;
  view.ZoomOn = 1;
  SceneHooks.BattleView = [&view] { return view; };
  Fill(*Basic.BackBuffer, Pattern);
  FlipScreen();  // insets 0: the whole back buffer
  EXPECT_EQ(FramePixel(0, 0), Pattern(0, 0));
  EXPECT_EQ(FramePixel(639, 479), Pattern(639, 479));
  view.ZoomInsetX = 160;
  view.ZoomInsetY = 120;
  FlipScreen();
  EXPECT_EQ(FramePixel(0, 0), Pattern(160, 120));
  EXPECT_EQ(FramePixel(100, 50), Pattern(210, 145));
  view.ZoomInsetX = 400;  // past the middle: the whole frame rather than nothing
  FlipScreen();
  EXPECT_EQ(FramePixel(5, 5), Pattern(5, 5));
}

class BattleMapTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CreateAndShow();
    Basic.PictureA() = plat::CreateSurface(640, 480, false);
    Basic.PictureB() = plat::CreateSurface(640, 480, false);
    Fill(*Basic.PictureA(), [](int, int) { return uint16_t(0x1111); });
    // The map layer: black (transparent) on every fourth column.
    Fill(*Basic.PictureB(), [](int x, int y) { return x % 4 == 0 ? uint16_t(0) : Pattern(x, y); });
  }
  // The back buffer pixel when the map is drawn shifted by (dx, dy).
  static uint16_t Shifted(int x, int y, int dx, int dy) {
    const int mx = x - dx, my = y - dy;
    if (mx < 0 || my < 0 || mx >= 640 || my >= 480 || mx % 4 == 0) return 0x1111;
    return Pattern(mx, my);
  }
  void ExpectShift(int dx, int dy) {
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 3)
        ASSERT_EQ(Basic.BackBuffer->Pixel(x, y), Shifted(x, y, dx, dy)) << x << ", " << y;
  }
};

TEST_F(BattleMapTest, FollowsTheActorThenThePanThenTheCursor) {
  int32_t actor_x = 640, actor_y = 520;
  bool actor = true;
  TBattleView view;
  SceneHooks.ActorAnchor = [&](int32_t* x, int32_t* y) {
    *x = actor_x;
    *y = actor_y;
    return actor;
  };
  SceneHooks.BattleView = [&view] { return view; };
  SceneHooks.CellScreen = [](int32_t cx, int32_t cy, int32_t* x, int32_t* y) {
    *x = cx * 100;
    *y = cy * 100;
  };
  DrawBattleMap();  // focus (640, 520): unshifted
  ExpectShift(0, 0);
  actor_x = 600;
  actor_y = 500;
  DrawBattleMap();
  ExpectShift(40, 20);
  actor = false;  // no acting unit: the pan point while panning
  view.Panning = 1;
  view.PanX = 700;
  view.PanY = 600;
  DrawBattleMap();
  ExpectShift(-60, -80);
  view.Panning = 0;  // else the cursor cell
  view.CursorX = 3;
  view.CursorY = 4;
  DrawBattleMap();
  ExpectShift(340, 120);
}

TEST_F(BattleMapTest, FocusFarAwayDrawsOnlyTheBackdrop) {
  for (int32_t fx : {-100000, 100000, INT32_MIN, INT32_MAX}) {
    SceneHooks.ActorAnchor = [fx](int32_t* x, int32_t* y) {
      *x = fx;
      *y = fx;
      return true;
    };
    DrawBattleMap();
    ExpectShift(100000, 100000);
  }
}

TEST_F(ShellTest, DefeatTransitionTurnsRedThenBlackAndRestoresThePictures) {
  hl::SetTimeStep(20);
  CreateAndShow();
  Fill(*Basic.BackBuffer, Pattern);
  std::vector<uint16_t> frames_at_10_10;
  hl::SetPresentHook([&](uint64_t) { frames_at_10_10.push_back(FramePixel(3, 3)); });
  const uint64_t start = hl::Now();
  PlayDefeatTransition();
  EXPECT_GE(hl::Now() - start, 3200u);
  EXPECT_LT(hl::Now() - start, 3600u);
  ASSERT_GT(frames_at_10_10.size(), 20u);
  // Red only at the end of the first half; black at the very end.
  EXPECT_EQ(frames_at_10_10.back(), 0);
  EXPECT_NE(std::find(frames_at_10_10.begin(), frames_at_10_10.end(), Pattern(3, 3) & 0xF800),
            frames_at_10_10.end());
  // The back buffer holds the last frame again; PictureA is "Vuza1" again.
  EXPECT_EQ(Basic.BackBuffer->Pixel(3, 3), Pattern(3, 3));
  EXPECT_EQ(Basic.PictureA()->Pixel(3, 3), plat::PackPixel(Vuza1Colour(3, 3), plat::ScreenLayout()));
}

TEST_F(ShellTest, DefeatTransitionEndsWhenTheProgramCloses) {
  hl::SetTimeStep(0);  // the clock stands still: only the close can end the waits
  CreateAndShow();
  hl::SetPumpHook([](uint64_t count) {
    if (count >= 5) plat::Terminate();
  });
  PlayDefeatTransition();
  EXPECT_LT(hl::PumpCount(), 10u);
}

}  // namespace
}  // namespace ost::test
