// The scenes' test bench: the game's form on the headless backend in a
// temporary directory holding the title's pictures and music, with helpers
// to drive frames on the virtual clock and to read the presented frame.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace ost::test {

namespace hl = plat::headless;

// A 24-bit BMP of w x h with colour(x, y) as 0x00RRGGBB.
void WriteTestBmp(const std::filesystem::path& path, int w, int h,
                  const std::function<uint32_t(int, int)>& colour);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Pixel of the screen's layout from 8-bit channels, as a picture shows it.
uint16_t Pack(uint32_t rgb);
// What FadePicture(level) makes of a picture pixel.
uint16_t Faded(uint16_t pixel, int level);

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies a file of the generated sample world into the test directory;
  // false when the world does not hold it.
  bool CopyFromWorld(const std::string& name);

  // Moves the virtual clock to ms after the given multimedia time stamp.
  void SetTimeAfter(uint32_t stamp, uint32_t ms);
  // Dispatches pending events (as the loop does between frames), then runs
  // one title frame.
  void TitleStep();
  void EndingStep();
  // Runs the title from StartTitle up to its first menu frame's start
  // (state 5), pressing a key at the logo.
  void RunTitleToMenu();

  // The presented frame.
  uint16_t FramePixel(int x, int y) const;
  // True when every pixel of the presented frame is FadePicture(level) of
  // PictureA (reports the first difference).
  ::testing::AssertionResult FrameIsFade(int level) const;
  // Copy of a surface's pixels (width x height).
  static std::vector<uint16_t> Pixels(const plat::Surface& s);

  std::filesystem::path dir_;
  // Vuza1, Vuza2 written by the fixture: simple patterns.
  static uint32_t Vuza1Colour(int x, int y) { return uint32_t((x * 255 / 639) << 16 | (y * 255 / 479) << 8 | 0x40); }
  static uint32_t Vuza2Colour(int x, int y) { return uint32_t(0x203040 + ((x / 16 + y / 16) % 2) * 0x101010); }
};

}  // namespace ost::test
