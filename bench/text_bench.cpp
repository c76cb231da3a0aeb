// Speed of the text renderer through the pixel layer's PutPixel16 on a
// 640 x 480 back buffer: one 40-byte mixed line (glyph pixels per second) and
// a full screen of text (30 lines of 80 cells), against a memcpy of the whole
// back buffer in the same run. Goals: the full screen within 20x the memcpy,
// and an outlined screen within 1.3x a flat one (from the two full screens,
// and from the two drawn in turn, which meet the same load).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/cp949.h"
#include "text/win_han.h"

namespace {

using namespace ost;

// 40 bytes: 14 syllables and 12 ASCII cells.
const std::string& Line() {
  static const std::string line = Cp949FromUtf8("마을 광장에서 (12) 기사단장을 만나라: OK");
  return line;
}

size_t GlyphPixels = 0;
void CountPixel(int, int, uint32_t) { ++GlyphPixels; }

struct Screen {
  std::vector<uint8_t> src, dst;
  Screen() {
    plat::headless::Reset();
    Basic.BackBuffer = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    Basic.PixelFormat = 0;
    Basic.ColorKey = 0xFFFF;
    ScreenWidth = 640;
    ScreenHeight = 480;
    SetPixelFormat(0);
    src.assign(640 * 480 * 2, 1);
    dst.assign(640 * 480 * 2, 2);
    HanInit(PutPixel16);
    HanSetGradient(0);
  }
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

size_t PixelsOf(const std::string& text, uint8_t outline) {
  HanDone();
  HanInit(CountPixel);
  HanSetGradient(0);
  GlyphPixels = 0;
  HanTextOut(0, 0, text, 0xFFFFFF, outline);
  HanDone();
  HanInit(PutPixel16);
  HanSetGradient(0);
  return GlyphPixels;
}

void BM_Line(benchmark::State& state) {
  TheScreen();
  const uint8_t outline = static_cast<uint8_t>(state.range(0));
  const size_t pixels = PixelsOf(Line(), outline);
  for (auto _ : state) HanTextOut(8, 8, Line(), 0xFFFFFF, outline);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
  state.counters["glyph_px/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Line)->Arg(0)->Arg(1);

// The renderer alone: a put-pixel that only counts.
void BM_LineRendererOnly(benchmark::State& state) {
  TheScreen();
  HanDone();
  HanInit(CountPixel);
  HanSetGradient(0);
  for (auto _ : state) HanTextOut(8, 8, Line(), 0xFFFFFF, static_cast<uint8_t>(state.range(0)));
  benchmark::DoNotOptimize(GlyphPixels);
  HanDone();
  HanInit(PutPixel16);
  HanSetGradient(0);
}
BENCHMARK(BM_LineRendererOnly)->Arg(0)->Arg(1);

void BM_FullScreen(benchmark::State& state) {
  TheScreen();
  const uint8_t outline = static_cast<uint8_t>(state.range(0));
  const std::string row = Line() + Line();  // 80 cells
  for (auto _ : state)
    for (int r = 0; r < 30; ++r) HanWriteAt(0, r, row, 0xFFFFFF, 0, outline);
}
BENCHMARK(BM_FullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Flat and outlined screens in turn, each timed: what the outline costs,
// both kinds of screen met under the same load.
void BM_OutlinedOverFlat(benchmark::State& state) {
  TheScreen();
  const std::string row = Line() + Line();
  double seconds[2] = {};
  for (auto _ : state)
    for (uint8_t outline = 0; outline <= 1; ++outline) {
      const auto start = std::chrono::steady_clock::now();
      for (int r = 0; r < 30; ++r) HanWriteAt(0, r, row, 0xFFFFFF, 0, outline);
      seconds[outline] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  if (seconds[0] > 0) state.counters["outlined/flat"] = seconds[1] / seconds[0];
}
BENCHMARK(BM_OutlinedOverFlat)->Unit(benchmark::kMicrosecond);

void BM_MemcpyBackBuffer(benchmark::State& state) {
  Screen& s = TheScreen();
  for (auto _ : state) {
    std::memcpy(s.dst.data(), s.src.data(), s.src.size());
    benchmark::DoNotOptimize(s.dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyBackBuffer)->Unit(benchmark::kMicrosecond);

// The usual table, then each full screen against the memcpy.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const std::string name = r.benchmark_name();
      const double us = r.GetAdjustedRealTime() * ToUs(r.time_unit);
      if (name.rfind("BM_MemcpyBackBuffer", 0) == 0) memcpy_us_ = us;
      if (name.rfind("BM_FullScreen/", 0) == 0) screens_.push_back({name, us});
      if (name.rfind("BM_OutlinedOverFlat", 0) == 0 && r.counters.count("outlined/flat"))
        in_turn_ = r.counters.at("outlined/flat");
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nmemcpy of the back buffer: %.2f us\n", memcpy_us_);
    double flat_us = 0, outlined_us = 0;
    for (const auto& [name, us] : screens_) {
      const bool outlined = name.back() == '1';
      std::printf("%-20s %10.2f us  %6.2fx memcpy (%s; goal <= 20x)\n", name.c_str(), us,
                  memcpy_us_ > 0 ? us / memcpy_us_ : 0.0, outlined ? "with outline" : "flat");
      (outlined ? outlined_us : flat_us) = us;
    }
    if (flat_us > 0 && outlined_us > 0)
      std::printf("outlined screen %.2fx a flat one (goal <= 1.3x)\n", outlined_us / flat_us);
    if (in_turn_ > 0) std::printf("outlined screen %.2fx a flat one, drawn in turn (goal <= 1.3x)\n", in_turn_);
  }

 private:
  static double ToUs(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kSecond: return 1e6;
      case benchmark::kMillisecond: return 1e3;
      case benchmark::kMicrosecond: return 1;
      default: return 1e-3;
    }
  }
  double memcpy_us_ = 0, in_turn_ = 0;
  std::vector<std::pair<std::string, double>> screens_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
