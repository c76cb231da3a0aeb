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

#include "golden_frame.h"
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
  const std::vector<char> golden_bytes = ReadAll(golden);
  const bool same = ReadAll(out) == golden_bytes;
  std::optional<plat::Bitmap> picture =
      plat::DecodeBmp(reinterpret_cast<const uint8_t*>(golden_bytes.data()), golden_bytes.size());
  const std::string why = test::GoldenFrame(golden, "line", plat::headless::PresentedFrame(), kW, kH, same,
                                            plat::PixelLayout::Rgb565, picture ? &*picture : nullptr);
  EXPECT_TRUE(same) << why;
  std::filesystem::remove(out);
  plat::CloseWindow();
}

// PutPixel16 as any other procedure: the renderer then plots pixel by pixel.
void ThroughPutPixel16(int x, int y, uint32_t colour) { PutPixel16(x, y, colour); }

// With PutPixel16 the renderer draws each cell at once (PutMask16): the same
// pixels as plotting them one by one, in both formats, with outline and
// gradient, at the screen's edges and under a view offset.
TEST_F(GoldenTest, CellsDrawnAtOnceAreThePixelsPlottedOneByOne) {
  const std::string line = Cp949FromUtf8("한글 Ab! 오스트레반");
  const struct {
    int x, y, view_x, view_y;
  } places[] = {{4, 20, 0, 0}, {-13, -7, 0, 0}, {-4, 470, 0, 0}, {560, 100, 0, 0},
                {636, 300, 0, 0}, {100, 100, 37, -21}, {-200, 50, -190, 0}};
  for (int format = 0; format <= 1; ++format)
    for (const auto& p : places)
      for (int style = 0; style < 8; ++style) {
        const uint8_t font = style & 1, gradient = (style >> 1) & 1, outline = (style >> 2) & 1;
        std::vector<uint16_t> pictures[2];
        for (int way = 0; way < 2; ++way) {
          UseScreen(640, 480);
          Basic.PixelFormat = uint8_t(format);
          SetPixelFormat(format);
          Fill(0x2A4C);
          ViewX = p.view_x;
          ViewY = p.view_y;
          HanDone();
          HanInit(way == 0 ? PutPixel16 : ThroughPutPixel16);
          HanSelectFont(font);
          HanSetGradient(gradient);
          HanTextOut(p.x, p.y, line, 0x30A0F0, outline);
          if (Basic.BackLocked) Basic.UnlockBackBuffer();
          for (int y = 0; y < 480; ++y)
            pictures[way].insert(pictures[way].end(), Basic.BackBuffer->Row(y), Basic.BackBuffer->Row(y) + 640);
        }
        ASSERT_EQ(pictures[0], pictures[1]) << "format " << format << " at " << p.x << "," << p.y
                                            << " view " << p.view_x << "," << p.view_y << " style " << style;
      }
}

}  // namespace
}  // namespace ost
