// One golden image: a line of mixed Korean and Latin text in both fonts, flat
// and in the row gradient, with outline, presented by the headless backend
// and compared with tests/text/golden/text_line.bmp byte for byte.
// Regenerate on purpose with OST_UPDATE_GOLDEN=1 in the environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display.h"
#include "screen_fixture.h"
#include "text/cp949.h"
#include "text/hangul.h"

namespace ost {
namespace {

std::vector<char> ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

using GoldenTest = test::ScreenTest;

TEST_F(GoldenTest, MixedLineInBothFontsFlatAndGradient) {
  constexpr int kW = 256, kH = 72;
  UseScreen(kW, kH);
  plat::DisplayConfig config;
  config.full_screen = false;
  config.width = kW;
  config.height = kH;
  ASSERT_TRUE(plat::OpenWindow(config));
  Fill(0x2A4C);  // dark blue, so the black outline shows
  HanInit(PutPixel16);
  const std::string line = Cp949FromUtf8("오스트레반 Ostrevane 1.0 한글!");
  int y = 2;
  for (uint8_t font = 0; font <= 1; ++font)
    for (uint8_t gradient = 0; gradient <= 1; ++gradient) {
      HanSelectFont(font);
      HanSetGradient(gradient);
      HanTextOut(4, y, line, gradient ? 0x30A0F0 : 0xFFFFFF, 1);
      y += 17;
    }
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  ASSERT_EQ(plat::Present(*Basic.BackBuffer, plat::Rect{0, 0, kW, kH}), plat::kDisplayOk);
  const auto out = std::filesystem::temp_directory_path() /
                   ("ost_text_golden_" + std::to_string(::getpid()) + ".bmp");
  ASSERT_TRUE(plat::headless::SaveFrame(out.string()));
  const std::filesystem::path golden =
      std::filesystem::path(OST_SOURCE_DIR) / "tests/text/golden/text_line.bmp";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden image rewritten: " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  const bool same = ReadAll(out) == ReadAll(golden);
  EXPECT_TRUE(same) << "the text line differs from " << golden << " (see " << out << ")";
  if (same) std::filesystem::remove(out);
  plat::CloseWindow();
}

}  // namespace
}  // namespace ost
