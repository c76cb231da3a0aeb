// A runner's trail and the rules' frames, played through the renderer.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/draw/render.h"
#include "battle/rules/damage.h"
#include "battle/rules/turn.h"
#include "battle/rules/screen.h"
#include "battle/rules/grid.h"
#include "shell/keyboard.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "rules/turn_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost::battle_test {
namespace {

// The running step adds a half-bright copy of the running picture onto the
// frame drawn last, at that frame's picture position shifted by that
// frame's offsets (before the next offsets are set): for a step of (+1, 0),
// toward the old cell, so it trails behind the runner.
TEST_F(TurnTest, TheRunnersTrailFollowsIt) {
  constexpr uint16_t kRed = 0xF800;
  TBattleUnit* u = Make(1, 0, 4, 5);
  CurrentActor = 1;  // the camera keeps the runner in place
  u->AP = 20;
  PutImage(196, kRed, 6, 6);  // kind 0 running, facing +X
  Basic.PrimarySurface = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
  // Each presented frame as it was shown.
  std::vector<std::vector<uint16_t>> shown;
  hl::SetPresentHook([&shown](uint64_t) { shown.push_back(hl::PresentedFrame()); });
  u->DashStep(1, 0, false);
  hl::SetPresentHook(nullptr);
  Basic.PrimarySurface.reset();
  // One present per slide step (the first without a copy), and the last
  // slide frame's own.
  ASSERT_EQ(shown.size(), 4u);
  // The runner's offsets on the frame drawn before trail frames 1 and 2.
  const int offsets[3][2] = {{0, 0}, {-24, -9}, {-16, -6}};
  for (size_t i = 1; i < 3; ++i) {
    const std::vector<uint16_t>& f = shown[i];
    auto at = [&f](int x, int y) {
      return x >= 0 && x < 640 && y >= 0 && y < 480 ? f[size_t(y * 640 + x)] : uint16_t(1);
    };
    // The runner in full colour; the copy half-bright beside it.
    int rl = 640, rt = 480;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (at(x, y) == kRed) {
          rl = std::min(rl, x);
          rt = std::min(rt, y);
        }
    ASSERT_LT(rl, 640) << i;
    const uint16_t copy = at(rl + offsets[i][0] + 1, rt + offsets[i][1] + 1);
    EXPECT_NE(copy, 0) << "no copy behind the runner on trail frame " << i;
    EXPECT_NE(copy, kRed) << i;
    EXPECT_EQ(at(rl + 9, rt + 4), 0) << "a copy ahead of the runner on trail frame " << i;
  }
  EXPECT_EQ(u->X, 5);
}

// The rules show their frames through the screen the drawing layer
// installs; under another screen they run the same and show only through it.
struct TRecordingScreen final : TBattleScreen {
  std::vector<int> frames;  // pointer * 100 + ap * 10 + present per frame
  int presents = 0;
  void Frame(uint8_t pointer, uint8_t ap, uint8_t present) override {
    frames.push_back(pointer * 100 + ap * 10 + present);
  }
  void Present() override { ++presents; }
};

TEST_F(TurnTest, RulesShowTheirFramesThroughTheScreen) {
  TRecordingScreen screen;
  // The drawing layer's screen is installed at the start.
  ASSERT_EQ(SetBattleScreen(&screen), RendererScreen());
  TBattleUnit* a = Make(1, 0, 1, 1);
  Make(6, 12, 2, 2)->HP = -1;
  a->Mode = kModeIdle;
  WaitFrames(a, 3, true);
  EXPECT_EQ(screen.frames, (std::vector<int>{101, 101, 101}));
  EXPECT_EQ(a->Mode, kModeIdle);
  CheckDeaths();  // "Dead!" over the fallen unit, presented once
  EXPECT_EQ(screen.presents, 1);
  EXPECT_EQ(UnitAt(6)->Dead, 1);
  EXPECT_EQ(&BattleScreen(), &screen);
}

}  // namespace
}  // namespace ost::battle_test
