// Speed of one battle frame drawn from the sample world's own pictures (the
// prepared ground, the interface, effect and unit banks): seven units, the
// acting hero's move range with its path, the tooltip of a hovered enemy,
// the side panel and the pointer, against memcpy of the back buffer in the
// same run. The frame of battle_bench uses larger made-up pictures; this one
// is the frame a player sees. Goal: within 15x of the copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "frame_ratio.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"

namespace {

using namespace ost;
namespace hl = plat::headless;

constexpr int kW = 640, kH = 480;

struct WorldScene {
  std::vector<uint8_t> src, dst;
  bool ready = false;
  WorldScene() : src(kW * kH * 2, 1), dst(kW * kH * 2, 2) {
    const std::string world = std::string(OST_WORLD_DIR) + "/";
    if (!std::filesystem::exists(world + "zelboys1.dat")) return;
    hl::Reset();
    plat::SetRoots(world, world);
    Basic = TBasic();
    InitGame();
    Basic.FormCreate();
    Basic.FormShow();
    if (!Basic.DisplayReady) return;
    Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 0));
    KeyRing.Init();
    LoadBattleImages();
    BattleMap = std::make_unique<TBattleMap>();
    BattleMap->InitFromBytes(nullptr, 0);
    plat::RandSeed(7);
    const int units[7][4] = {{1, 0, 6, 5}, {2, 1, 7, 8}, {3, 5, 8, 4}, {6, 9, 3, 3},
                             {7, 12, 2, 6}, {8, 11, 4, 7}, {9, 14, 1, 4}};
    for (const auto& u : units) {
      LoadKindImages(uint8_t(u[1]));
      if (TBattleUnit* b = CreateBattleUnit(u[0], u[2], u[3], u[0] <= 5 ? kFacingMinusX : kFacingPlusX,
                                            BaseImages[u[1]]))
        b->Mode = kModeIdle;
    }
    CurrentActor = 1;
    TBattleUnit& hero = *BattleUnits[1];
    RunUnshown(hero.BeginTurn());
    hero.AP = 20;
    hero.MovementLeft = 4;
    hero.MoveAllowance = 4;
    LookOf(hero).KeyTargetDX = -2;
    LookOf(hero).KeyTargetDY = 1;
    RenderFrame(1, 1, 0);  // the camera on the hero
    const TBattleUnit& enemy = *BattleUnits[6];
    MousePresent = 1;
    hl::SetFocus(true);
    hl::PushMouseMove(enemy.ScreenLeft() + 20 - ViewX, enemy.ScreenTop() + 20 - ViewY);
    plat::PollInput();
    ready = true;
  }
};

WorldScene& TheScene() {
  static WorldScene scene;
  return scene;
}

void BM_MemcpyBackBuffer(benchmark::State& state) {
  WorldScene& s = TheScene();
  ost::bench::CopyBackBuffer(state, s.dst, s.src);
}

void BM_WorldBattleFrame(benchmark::State& state) {
  if (!TheScene().ready) {
    state.SkipWithError("the sample world is not built");
    return;
  }
  for (auto _ : state) {
    BattleLook.LastFrameTick = GetTick() - 10;  // no pacing wait inside the measure
    RenderFrame(1, 1, 0);
    Basic.UnlockBackBuffer();
  }
}

BENCHMARK(BM_MemcpyBackBuffer);
BENCHMARK(BM_WorldBattleFrame);

}  // namespace

int main(int argc, char** argv) {
  ost::bench::FrameRatioReporter reporter("BM_MemcpyBackBuffer", "BM_WorldBattleFrame", "sample world battle frame", 15);
  return ost::bench::RunWithRatio(argc, argv, reporter);
}
