// The shell's test bench: the main form on the headless backend in a
// temporary folder holding small pictures and tile sheets, and scene hooks
// that record every call.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"

namespace ost::test {

namespace hl = plat::headless;

// Writes a 24-bit BMP of w x h with colour(x, y) (0x00RRGGBB).
void WriteBmpFile(const std::filesystem::path& path, int w, int h,
                  const std::function<uint32_t(int, int)>& colour);

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh program with recording hooks, the form created; windowed when
  // full_screen is false. The display is set up by Show().
  void Create(bool full_screen = true);
  void Show();
  void CreateAndShow(bool full_screen = true) {
    Create(full_screen);
    Show();
  }

  // The calls recorded so far, joined by spaces, and cleared.
  std::string TakeCalls();

  // Fills a surface with colour(x, y).
  static void Fill(plat::Surface& s, const std::function<uint16_t(int, int)>& colour);
  uint16_t FramePixel(int x, int y) const;

  std::filesystem::path dir_;
  std::vector<std::string> calls_;
  // What the recording hooks answer.
  int battle_end_code_ = 0;
  int battle_result_ = 0;
  bool time_reached_ = false;
  // Run by the field's frame hook (to raise events).
  std::function<void()> on_field_frame_;
  std::function<void()> on_title_frame_;

  static uint32_t Vuza1Colour(int x, int y) { return uint32_t((x * 40) << 16 | (y * 30) << 8 | 0x80); }
  static uint32_t Vuza2Colour(int x, int y) { return uint32_t(((x + y) % 2) ? 0x00FF00 : 0x000000); }
};

}  // namespace ost::test
