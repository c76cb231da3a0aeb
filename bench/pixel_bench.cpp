// Speed of the pixel layer's inner loops on a 640 x 480 back buffer whose
// pitch is wider than its rows, against memcpy of the same number of bytes in
// the same run. Prints nanoseconds per pixel and the ratio to memcpy after
// the usual table: to a memcpy of as many pixels (a sprite's 8 KB stay in the
// first-level cache) and, per pixel, to the memcpy of the whole back buffer,
// the yardstick of the field, battle and text benchmarks. Goals per pixel on
// that yardstick: keyed blits within 2x, per-channel blits (AddSprite,
// GlowSpriteRed, ShadeSprite) within 4x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"

namespace {

using namespace ost;

struct Scene {
  TSpriteBuffer sprite;
  std::vector<uint8_t> copy_src, copy_dst;

  Scene() : sprite(64, 64) {
    std::mt19937 rng(7);
    plat::headless::Reset();
    Basic.BackBuffer = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    Basic.PictureA() = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    Basic.PrimarySurface = nullptr;  // the fade's present is left out: only its pixel loop
    Basic.ColorKey = 0xFFFF;
    Basic.PixelFormat = 0;
    SetPixelFormat(0);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        Basic.BackBuffer->Row(y)[x] = uint16_t(rng());
        Basic.PictureA()->Row(y)[x] = uint16_t(rng());
      }
    for (size_t k = 2; k < sprite.Words.size(); ++k)  // a quarter transparent
      sprite.Words[k] = k % 4 == 0 ? 0xFFFF : uint16_t(rng() & 0xFFFE);
    copy_src.assign(640 * 480 * 2, 1);
    copy_dst.assign(640 * 480 * 2, 2);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Finish(benchmark::State& state, int pixels) {
  state.counters["px"] = pixels;
  state.SetItemsProcessed(int64_t(state.iterations()) * pixels);
}

void BM_Memcpy(benchmark::State& state) {
  Scene& s = TheScene();
  const size_t bytes = size_t(state.range(0)) * 2;
  for (auto _ : state) {
    std::memcpy(s.copy_dst.data(), s.copy_src.data(), bytes);
    benchmark::ClobberMemory();
  }
  Finish(state, int(state.range(0)));
}
BENCHMARK(BM_Memcpy)->Arg(64 * 64)->Arg(48 * 64)->Arg(320 * 240)->Arg(640 * 480);

template <class Draw>
void RunSprite(benchmark::State& state, int pixels, Draw draw) {
  Scene& s = TheScene();
  Basic.LockBackBuffer();
  for (auto _ : state) {
    draw(s.sprite.Sprite());
    benchmark::ClobberMemory();
  }
  Basic.UnlockBackBuffer();
  Finish(state, pixels);
}

void BM_PutSprite(benchmark::State& st) {
  RunSprite(st, 64 * 64, [](const TSprite* s) { PutSprite(300, 200, s); });
}
void BM_PutSpritePartlyOff(benchmark::State& st) {
  RunSprite(st, 48 * 64, [](const TSprite* s) { PutSprite(-16, 200, s); });
}
void BM_AddSprite(benchmark::State& st) {
  RunSprite(st, 64 * 64, [](const TSprite* s) { AddSprite(300, 200, s, 96); });
}
void BM_ShadeSprite(benchmark::State& st) {
  RunSprite(st, 64 * 64, [](const TSprite* s) { ShadeSprite(300, 200, s, -24); });
}
void BM_PutSpriteDither(benchmark::State& st) {
  RunSprite(st, 64 * 64, [](const TSprite* s) { PutSpriteDither(300, 200, s); });
}
void BM_GlowSpriteRed(benchmark::State& st) {
  RunSprite(st, 64 * 64, [](const TSprite* s) { GlowSpriteRed(300, 200, s, 40); });
}
void BM_ShadeBoxStyled(benchmark::State& st) {
  RunSprite(st, 320 * 240, [](const TSprite*) { ShadeBoxStyled(160, 120, 320, 240, 0, 1); });
}
void BM_FadePicture(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    FadePicture(9);
    benchmark::ClobberMemory();
  }
  Finish(state, 640 * 480);
}
// The fades' arithmetic through the layer's row map, picture to back buffer.
void BM_MapChannelsFullScreen(benchmark::State& state) {
  TheScene();
  const TChannelMap fade{9, 0, 9, 0, 9, 0};  // FadePicture(9)
  for (auto _ : state) {
    for (int y = 0; y < 480; ++y)
      MapChannelsRow(Basic.BackBuffer->Row(y), Basic.PictureA()->Row(y), 640, fade);
    benchmark::ClobberMemory();
  }
  Finish(state, 640 * 480);
}
BENCHMARK(BM_PutSprite);
BENCHMARK(BM_PutSpritePartlyOff);
BENCHMARK(BM_AddSprite);
BENCHMARK(BM_ShadeSprite);
BENCHMARK(BM_PutSpriteDither);
BENCHMARK(BM_GlowSpriteRed);
BENCHMARK(BM_ShadeBoxStyled);
BENCHMARK(BM_FadePicture);
BENCHMARK(BM_MapChannelsFullScreen);

// The usual console table, then each routine per pixel and against memcpy of
// as many pixels.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the fastest repetition counts: the one
    // least disturbed by the rest of the machine.
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const auto px = r.counters.find("px");
      if (px == r.counters.end()) continue;
      const int pixels = int(px->second.value);
      const double ns = r.GetAdjustedRealTime() * NsPer(r.time_unit) / pixels;
      const std::string name = r.benchmark_name();
      if (name.rfind("BM_Memcpy/", 0) == 0) {
        auto [it, fresh] = memcpy_ns_.try_emplace(pixels, ns);
        if (!fresh) it->second = std::min(it->second, ns);
        continue;
      }
      auto it = std::find_if(results_.begin(), results_.end(),
                             [&](const Result& x) { return x.name == name; });
      if (it == results_.end())
        results_.push_back({name, pixels, ns});
      else
        it->ns = std::min(it->ns, ns);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto screen = memcpy_ns_.find(640 * 480);
    const double screen_ns = screen != memcpy_ns_.end() ? screen->second : 0;
    auto per = [](double ns, double base) { return base > 0 ? ns / base : 0.0; };
    std::printf("\n%-28s %10s %12s %10s %12s\n", "routine", "pixels", "ns/pixel", "x memcpy",
                "x bb memcpy");
    for (const Result& r : results_) {
      const auto m = memcpy_ns_.find(r.pixels);
      std::printf("%-28s %10d %12.4f %10.2f %12.2f\n", r.name.c_str(), r.pixels, r.ns,
                  per(r.ns, m != memcpy_ns_.end() ? m->second : 0), per(r.ns, screen_ns));
    }
    for (const auto& [px, ns] : memcpy_ns_)
      std::printf("%-28s %10d %12.4f %10.2f %12.2f\n", "memcpy", px, ns, 1.0, per(ns, screen_ns));
    std::printf("(x bb memcpy: per pixel, against the memcpy of the 640 x 480 back buffer)\n");
  }

 private:
  static double NsPer(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  struct Result {
    std::string name;
    int pixels;
    double ns;
  };
  std::vector<Result> results_;
  std::map<int, double> memcpy_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
