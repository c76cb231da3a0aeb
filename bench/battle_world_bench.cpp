// Speed of one battle frame drawn from the sample world's own pictures (the
// prepared ground, the interface, effect and unit banks): seven units, the
// acting hero's move range with its path, the tooltip of a hovered enemy,
// the side panel and the pointer, against memcpy of the back buffer in the
// same run. The frame of battle_bench uses larger made-up pictures; this one
// is the frame a player sees. Goal: within 15x of the copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/battle_grid.h"
#include "battle/battle_images.h"
#include "battle/battle_render.h"
#include "battle/battle_scene.h"
#include "battle/battle_turn.h"
#include "battle/battle_units.h"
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
    hero.BeginTurn();
    hero.AP = 20;
    hero.MovementLeft = 4;
    hero.MoveAllowance = 4;
    hero.KeyTargetDX = -2;
    hero.KeyTargetDY = 1;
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
  for (auto _ : state) {
    std::memcpy(s.dst.data(), s.src.data(), s.src.size());
    benchmark::DoNotOptimize(s.dst.data());
  }
}

void BM_WorldBattleFrame(benchmark::State& state) {
  if (!TheScene().ready) {
    state.SkipWithError("the sample world is not built");
    return;
  }
  for (auto _ : state) {
    BattleState.LastFrameTick = GetTick() - 10;  // no pacing wait inside the measure
    RenderFrame(1, 1, 0);
    Basic.UnlockBackBuffer();
  }
}

BENCHMARK(BM_MemcpyBackBuffer);
BENCHMARK(BM_WorldBattleFrame);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
      const double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_MemcpyBackBuffer") memcpy_ns_ = ns;
      if (r.benchmark_name() == "BM_WorldBattleFrame") frame_ns_ = ns;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (memcpy_ns_ > 0 && frame_ns_ > 0)
      std::printf("\nsample world battle frame: %.1f us, %.2f x memcpy of the back buffer (goal <= 15)\n",
                  frame_ns_ / 1000.0, frame_ns_ / memcpy_ns_);
  }

 private:
  double memcpy_ns_ = 0, frame_ns_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
