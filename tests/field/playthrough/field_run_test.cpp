// The frames that the end-to-end run on the headless runner saved (see
// tests/field/CMakeLists.txt): title, new game, the town by day and at night,
// the forest road, the clearing and the town after the clearing's battle.
// Run by the test "field_run_frames" with OST_FIELD_RUN_DIR set; skipped
// otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/files.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;

struct Frame {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(w) + size_t(x)]; }
};

std::optional<Frame> ReadFrame(const fs::path& path) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path.string(), &bytes)) return std::nullopt;
  std::optional<plat::Bitmap> bmp = plat::DecodeBmp(bytes.data(), bytes.size());
  if (!bmp) return std::nullopt;
  return Frame{bmp->width, bmp->height, bmp->rgb};
}

double Mean(const Frame& f, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = f.At(x, y);
      sum += (c >> 16 & 255) + (c >> 8 & 255) + (c & 255);
    }
  return sum / double((x1 - x0) * (y1 - y0));
}

TEST(FieldRun, DayAndNightFramesOfTheTown) {
  const char* dir = std::getenv("OST_FIELD_RUN_DIR");
  if (!dir) GTEST_SKIP() << "run by the test field_run_frames";
  const std::optional<Frame> day = ReadFrame(fs::path(dir) / "field_day.bmp");
  const std::optional<Frame> night = ReadFrame(fs::path(dir) / "field_night.bmp");
  ASSERT_TRUE(day && night) << "the run saved no frames in " << dir;
  ASSERT_EQ(day->w, 640);
  ASSERT_EQ(day->h, 480);
  // Not black, and the night darker.
  const double day_level = Mean(*day, 0, 0, 640, 480);
  EXPECT_GT(day_level, 60.0);
  EXPECT_LT(Mean(*night, 0, 0, 640, 480), day_level * 0.9);
  // The hero stands at (320, 264): a figure of many colours just above it,
  // narrower than a cell, on the screen's centre line.
  std::set<uint32_t> colours;
  for (int y = 200; y < 262; ++y)
    for (int x = 312; x <= 328; ++x) colours.insert(day->At(x, y));
  EXPECT_GE(colours.size(), 8u);
}

TEST(FieldRun, HeldKeysWalkDownTheRoadIntoTheClearingAndBackByItsBattle) {
  const char* dir = std::getenv("OST_FIELD_RUN_DIR");
  if (!dir) GTEST_SKIP() << "run by the test field_run_frames";
  const std::optional<Frame> road = ReadFrame(fs::path(dir) / "exit_road.bmp");
  const std::optional<Frame> clearing = ReadFrame(fs::path(dir) / "exit_clearing.bmp");
  const std::optional<Frame> town = ReadFrame(fs::path(dir) / "exit_town.bmp");
  const std::optional<Frame> day = ReadFrame(fs::path(dir) / "field_day.bmp");
  ASSERT_TRUE(road && clearing && town && day) << "the run saved no exit frames in " << dir;
  ASSERT_EQ(road->w, 640);
  ASSERT_EQ(town->w, 640);
  for (const Frame* f : {&*road, &*clearing, &*town}) EXPECT_GT(Mean(*f, 0, 0, 640, 480), 60.0);
  // The forest road and the clearing are other maps: most of their pixels
  // differ from the town seen before and after, and from each other.
  auto differing = [](const Frame& a, const Frame& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i];
    return double(n) / double(a.rgb.size());
  };
  EXPECT_GT(differing(*road, *town), 0.5);
  EXPECT_GT(differing(*road, *day), 0.5);
  EXPECT_GT(differing(*clearing, *road), 0.5);
  EXPECT_GT(differing(*clearing, *town), 0.5);
  // Back in the town the hero stands in the middle of the screen.
  std::set<uint32_t> colours;
  for (int y = 200; y < 262; ++y)
    for (int x = 312; x <= 328; ++x) colours.insert(town->At(x, y));
  EXPECT_GE(colours.size(), 8u);
}

}  // namespace
}  // namespace ost::test
