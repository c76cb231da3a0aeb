// The battle's text: drawn in its colour, the colour widened from RGB565.
#include <cstdlib>
#include <deque>
#include <random>
#include <utility>

#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "text/win_han.h"
#include "battle/draw/camera.h"

namespace ost::battle_test {
namespace {

using BattleTextTest = BattleTest;

TEST_F(BattleTextTest, BattleTextIsDrawnInItsColour) {
  HanInit(PutPixel16);
  ClearScreen();
  DrawBattleText(100, 100, "Pts", 0, 0xF800);
  int red = 0, other = 0;
  for (int y = 100; y < 116; ++y)
    for (int x = 100; x < 124; ++x) {
      const uint16_t p = Pixel(x, y);
      // Cleared pixels are 0 and skipped, so only what the text painted is counted.
      if (p == 0) continue;
      uint8_t r, g, b;
      SplitPixel(p, r, g, b);
      (r > 0 && g == 0 && b == 0 ? red : other) += 1;
    }
  HanDone();
  // Without this least count a blank screen would pass, as it has no pixel of another colour
  // either.
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
}

TEST_F(BattleTextTest, BattleTextColourWidensRgb565) {
  // Red lands in the low byte and blue in the third: 31 * 8 = 0xF8 for five bits, 63 * 4 = 0xFC
  // for green's six.
  EXPECT_EQ(BattleTextColour(0xF800), 0x0000F8u);
  EXPECT_EQ(BattleTextColour(0x07E0), 0x00FC00u);
  EXPECT_EQ(BattleTextColour(0x001F), 0xF80000u);
  EXPECT_EQ(BattleTextColour(0xFFFF), 0xF8FCF8u);
}

}  // namespace
}  // namespace ost::battle_test
