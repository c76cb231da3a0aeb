// What the frame benchmarks share: the yardstick (a memcpy of the back
// buffer's bytes) and a console reporter that prints one frame's time as a
// ratio to the yardstick measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ost::bench {

// One copy of src over dst per iteration.
inline void CopyBackBuffer(benchmark::State& state, std::vector<uint8_t>& dst, const std::vector<uint8_t>& src) {
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
  }
}

// Prints "<label>: T us, R x memcpy of the back buffer (goal <= G)" after the
// table, from the runs named baseline and frame.
class FrameRatioReporter : public benchmark::ConsoleReporter {
 public:
  FrameRatioReporter(std::string baseline, std::string frame, std::string label, double goal)
      : baseline_(std::move(baseline)), frame_(std::move(frame)), label_(std::move(label)), goal_(goal) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
      const double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name() == baseline_) baseline_ns_ = ns;
      if (r.benchmark_name() == frame_) frame_ns_ = ns;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (baseline_ns_ > 0 && frame_ns_ > 0)
      std::printf("\n%s: %.1f us, %.2f x memcpy of the back buffer (goal <= %g)\n", label_.c_str(),
                  frame_ns_ / 1000.0, frame_ns_ / baseline_ns_, goal_);
  }

 private:
  std::string baseline_, frame_, label_;
  double goal_;
  double baseline_ns_ = 0, frame_ns_ = 0;
};

// The benchmark program's main with that reporter.
inline int RunWithRatio(int argc, char** argv, FrameRatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace ost::bench
