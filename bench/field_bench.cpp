// Speed of one whole field picture of the sample town "Tosk1" with its
// persons (map, persons, silhouettes, night overlay, date line; not
// presented), against a memcpy of the 640 x 480 back buffer in the same run.
// Goals: within 10x by day, 12x at night or in a room. A walking frame is
// measured as well (no goal of its own; it is a day frame). The ratios are printed
// after the usual table, by wall-clock time and by the thread's CPU time (the
// steadier of the two on a busy machine); with repetitions, of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/world/tile_table.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace {

using namespace ost;

constexpr size_t kBackBytes = 640 * 480 * 2;

// The field as a new game starts it, on the headless backend, without the
// shell's window: the back buffer, the sheets and pictures of the world.
struct Field {
  bool ready = false;
  std::vector<uint8_t> src = std::vector<uint8_t>(kBackBytes, 1);
  std::vector<uint8_t> dst = std::vector<uint8_t>(kBackBytes, 2);
  TPoint street, room;

  Field() {
    plat::headless::Reset();
    plat::SetRoots(OST_WORLD_DIR, OST_WORLD_DIR);
    InitOptions();
    Options.AutoSpeed = 0;
    Basic.PixelFormat = 0;
    Basic.ColorKey = 0xFFFF;
    SetPixelFormat(0);
    Basic.BackBuffer = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    const std::string world = std::string(OST_WORLD_DIR) + "/";
    for (int i = 1; i <= BlockCount; ++i)
      Basic.Surfaces[i] = LoadBitmapSurface(world + "Block" + std::to_string(i), 0, 0, false);
    Basic.PictureA() = LoadBitmapSurface(world + "Vuza1", 0, 0, false);
    Basic.PictureB() = LoadBitmapSurface(world + "Vuza2", 0, 0, false);
    try {
      FieldStart();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "field_bench: %s\n", e.what());
      return;
    }
    ready = FieldReady();
    const TPerson* hero = GameSystem.Person(1);
    if (hero) street = TPoint{hero->X, hero->Y};
    // A room cell for the room view: the first indoor floor of the map.
    const TMap& m = GameSystem.Map;
    for (int y = 0; y < m.Height() && room == TPoint{}; ++y)
      for (int x = 0; x < m.Width(); ++x)
        if (m.GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor) {
          room = TPoint{x, y};
          break;
        }
  }
};

Field& TheField() {
  static Field field;
  return field;
}

void BM_Memcpy(benchmark::State& state) {
  Field& f = TheField();
  for (auto _ : state) {
    std::memcpy(f.dst.data(), f.src.data(), kBackBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy);

void RunFrame(benchmark::State& state, TPoint cell, uint8_t hour) {
  Field& f = TheField();
  if (!f.ready || !GameSystem.Person(1)) {
    state.SkipWithError("the sample world's field did not start");
    return;
  }
  GameSystem.SetTime(hour, 0, 0);
  GameSystem.Person(1)->Warp(cell.X, cell.Y);
  for (auto _ : state) {
    FieldDraw(false, false, false);
    benchmark::ClobberMemory();
  }
}

void BM_FieldDay(benchmark::State& state) { RunFrame(state, TheField().street, 12); }
void BM_FieldNight(benchmark::State& state) { RunFrame(state, TheField().street, 22); }
void BM_FieldRoom(benchmark::State& state) {
  if (TheField().room == TPoint{}) {
    state.SkipWithError("no indoor floor on the first map");
    return;
  }
  RunFrame(state, TheField().room, 12);
}
// By day while the hero walks two cells east and back, a frame a step of its
// walk: the pieces shift every frame and change with every cell.
void BM_FieldWalk(benchmark::State& state) {
  Field& f = TheField();
  TPerson* hero = GameSystem.Person(1);
  if (!f.ready || !hero) {
    state.SkipWithError("the sample world's field did not start");
    return;
  }
  GameSystem.SetTime(12, 0, 0);
  const int steps = std::max(StepsPerCell, 1);
  static const int kFrom[4] = {0, 1, 2, 1}, kDelta[4] = {1, 1, -1, -1};
  int frame = 0;
  for (auto _ : state) {
    const int leg = (frame / steps) % 4;
    hero->Warp(f.street.X + kFrom[leg], f.street.Y);
    hero->Delta = TPoint{kDelta[leg], 0};
    hero->StepTicks = frame % steps;
    FieldDraw(false, false, false);
    benchmark::ClobberMemory();
    ++frame;
  }
  hero->Warp(f.street.X, f.street.Y);
  hero->Delta = TPoint{};
  hero->StepTicks = 0;
}
BENCHMARK(BM_FieldDay);
BENCHMARK(BM_FieldNight);
BENCHMARK(BM_FieldRoom);
BENCHMARK(BM_FieldWalk);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Single runs, or with repetitions their medians.
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration ? r.iterations == 0 : r.aggregate_name != "median")
        continue;
      const TTimes t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
      const std::string name = r.run_name.function_name;
      if (name == "BM_Memcpy") {
        memcpy_ = t;
        continue;
      }
      auto same = [&](const auto& f) { return f.first == name; };
      auto f = std::find_if(frames_.begin(), frames_.end(), same);
      if (f == frames_.end())
        frames_.push_back({name, t});
      else
        f->second = t;  // the median after the single repetitions
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-16s %10s %10s (goal: day 10, night and room 12)\n", "frame", "x memcpy",
                "x by CPU");
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (const auto& [name, t] : frames_)
      std::printf("%-16s %10.2f %10.2f\n", name.c_str(), ratio(t.real, memcpy_.real),
                  ratio(t.cpu, memcpy_.cpu));
  }

 private:
  struct TTimes {
    double real = 0, cpu = 0;  // ns per iteration
  };
  TTimes memcpy_;
  std::vector<std::pair<std::string, TTimes>> frames_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
