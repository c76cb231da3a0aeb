// Speed of one full battle frame (backdrop and ground, a dozen units, the
// acting hero's move range with its path, the tooltip of a hovered unit, the
// side panel, the end-turn button and the pointer) against memcpy of the back
// buffer in the same run. Goal: a frame within 15x of the copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "frame_ratio.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/pixel_layer.h"

namespace {

using namespace ost;

constexpr int kW = 640, kH = 480;

// An image w x h: an opaque body with a transparent quarter at its corners.
void PutImage(int n, int w, int h, uint16_t colour) {
  TSpriteBuffer b(w, h, colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x < w / 4 || x >= w - w / 4) && (y < h / 4 || y >= h - h / 4)) b.At(x, y) = 0xFFFF;
  auto image = std::make_unique<TBattleImage>();
  image->Adopt(std::move(b), true);
  SetBattleImage(n, std::move(image));
}

// A panel frame: only its border is opaque.
void PutFrame(int n, int w, int h, uint16_t colour) {
  TSpriteBuffer b(w, h, 0xFFFF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6 || (y < 80 && x < 300)) b.At(x, y) = colour;
  auto image = std::make_unique<TBattleImage>();
  image->Adopt(std::move(b), true);
  SetBattleImage(n, std::move(image));
}

struct Scene {
  std::vector<uint8_t> src, dst;
  Scene() : src(kW * kH * 2, 1), dst(kW * kH * 2, 2) {
    plat::headless::Reset();
    std::mt19937 rng(3);
    Basic.BackBuffer = std::make_shared<plat::Surface>(kW, kH, plat::PixelLayout::Rgb565);
    Basic.PictureA() = std::make_shared<plat::Surface>(kW, kH, plat::PixelLayout::Rgb565);
    Basic.PictureB() = std::make_shared<plat::Surface>(kW, kH, plat::PixelLayout::Rgb565);
    Basic.PrimarySurface = std::make_shared<plat::Surface>(kW, kH, plat::PixelLayout::Rgb565);
    Basic.ColorKey = 0xFFFF;
    Basic.PixelFormat = 0;
    SetPixelFormat(0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Basic.PictureA()->Row(y)[x] = uint16_t(rng() & 0xFFFE);
        Basic.PictureB()->Row(y)[x] = (x / 32 + y / 12) % 3 ? uint16_t(rng() & 0xFFFE) : 0;
      }
    FillTrigTables();
    for (int n = 1; n <= kMaxBattleImages; ++n) PutImage(n, 48, 64, uint16_t(rng() & 0xFFFE));
    PutImage(1084, 54, 30, 0x0400);
    PutImage(1085, 54, 30, 0x0010);
    PutImage(1082, 16, 16, 0xFFE0);
    PutImage(1083, 16, 16, 0xFFE0);
    PutImage(1190, 80, 40, 0x8410);
    PutImage(1145, 100, 120, 0x4208);
    PutFrame(1139, 600, 400, 0x6318);
    BattleMap = std::make_unique<TBattleMap>();
    BattleMap->InitFromBytes(nullptr, 0);
    // Six heroes' worth of units on the right, six enemies on the left.
    const int cells[12][2] = {{7, 8}, {8, 4}, {7, 2}, {8, 6}, {6, 5}, {2, 2},
                              {1, 5}, {3, 7}, {2, 8}, {4, 1}, {3, 3}, {1, 1}};
    for (int i = 0; i < 12; ++i) {
      const int number = i < 5 ? i + 1 : i + 1;
      CreateBattleUnit(number, cells[i][0], cells[i][1], i < 5 ? 12 : 4,
                       BaseImages[i < 5 ? i : (i % 2 ? 12 : 9)]);
    }
    CurrentActor = 5;  // the hero on (6, 5), in the middle of the grid
    TBattleUnit* a = BattleUnits[5].get();
    RunUnshown(a->BeginTurn());
    a->AP = 25;
    a->MovementLeft = 5;
    a->MoveAllowance = 5;
    LookOf(*a).KeyTargetDX = -2;
    LookOf(*a).KeyTargetDY = 1;
    // The pointer rests on the enemy on (3, 3) for its tooltip.
    RenderFrame(1, 1, 0);
    const TBattleUnit* e = BattleUnits[11].get();
    plat::headless::PushMouseMove(e->ScreenLeft() + 20 - ViewX, e->ScreenTop() + 20 - ViewY);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_MemcpyBackBuffer(benchmark::State& state) {
  Scene& s = TheScene();
  ost::bench::CopyBackBuffer(state, s.dst, s.src);
}

void BM_BattleFrame(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    BattleLook.LastFrameTick = GetTick() - 10;  // no pacing wait inside the measure
    RenderFrame(1, 1, 0);
    Basic.UnlockBackBuffer();
  }
}

BENCHMARK(BM_MemcpyBackBuffer);
BENCHMARK(BM_BattleFrame);

}  // namespace

int main(int argc, char** argv) {
  ost::bench::FrameRatioReporter reporter("BM_MemcpyBackBuffer", "BM_BattleFrame", "battle frame", 15);
  return ost::bench::RunWithRatio(argc, argv, reporter);
}
