// A runner's trail and the rules' frames, played by the battle scene.
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/actions/unit_actions.h"
#include "battle/draw/look.h"
#include "battle/rules/flow.h"
#include "battle/rules/turn.h"
#include "battle/scene/scene.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "rules/turn_fixture.h"
#include "shell/basic.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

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
  RunShown(DashStep(*u, 1, 0, false));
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

// The rules hand out their frames (with their flags) and presents, and the
// scene draws each: the same asks, in the same order, run by the scene and
// with no screen, and the same rules' state after them.
TEST_F(TurnTest, RulesHandOutTheFramesTheSceneDraws) {
  TBattleUnit* a = Make(1, 0, 1, 1);
  Make(6, 12, 2, 2)->HP = -1;
  a->Mode = kModeIdle;
  TShownLog log;
  log.Run(WaitFrames(a, 3, true));
  std::vector<int> frames;  // pointer * 100 + ap * 10 + present per frame
  for (const TShownStep& s : log.Steps)
    if (s.Ask == TFlowAsk::Frame) frames.push_back(s.Frame.Pointer * 100 + s.Frame.AP * 10 + s.Frame.Present);
  EXPECT_EQ(frames, (std::vector<int>{101, 101, 101}));
  EXPECT_EQ(log.Presents().size(), 0u);
  EXPECT_EQ(a->Mode, kModeIdle);
  TShownLog deaths;
  deaths.Run(CheckDeaths());  // "Dead!" over the fallen unit, presented once
  ASSERT_EQ(deaths.Presents().size(), 1u);
  EXPECT_TRUE(deaths.ShowedText("Dead!"));
  EXPECT_EQ(UnitAt(6)->Dead, 1);

  // The scene draws a frame for every frame asked and presents each present.
  UnitAt(6)->Dead = 0;
  std::vector<TFlowAsk> asks;
  const int32_t drawn0 = BattleLook.Frames;
  Basic.PrimarySurface = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
  int presented = 0;
  hl::SetPresentHook([&presented](uint64_t) { ++presented; });
  const uint32_t frames_run = RunShown(WaitFrames(a, 3, true), false, [&](TFlowAsk k) { asks.push_back(k); });
  RunShown(CheckDeaths(), false, [&](TFlowAsk k) { asks.push_back(k); });
  hl::SetPresentHook(nullptr);
  Basic.PrimarySurface.reset();
  EXPECT_EQ(frames_run, 3u);
  EXPECT_EQ(BattleLook.Frames - drawn0, 3);
  EXPECT_EQ(presented, 4) << "three frames presented, and the death's present";
  std::vector<TFlowAsk> unshown;
  for (const TShownStep& s : log.Steps) unshown.push_back(s.Ask);
  for (const TShownStep& s : deaths.Steps) unshown.push_back(s.Ask);
  EXPECT_EQ(asks, unshown);
  EXPECT_EQ(a->Mode, kModeIdle);
  EXPECT_EQ(UnitAt(6)->Dead, 1);
}

}  // namespace
}  // namespace ost::battle_test
