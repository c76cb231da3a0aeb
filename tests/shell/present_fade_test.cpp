// The four fades from PictureA at the edge levels, in both pixel formats,
// against the channel formulas worked out on the raw pixel bits.
#include <algorithm>

#include "basic_fixture.h"
#include "shell/present.h"

namespace ost::test {
namespace {

// Runs each picture fade over a screen-sized image and compares the presented frame and the back
// buffer, pixel by pixel, with a slow model. AllCases crosses two layouts, four fades and five
// levels into 40 parameters; for each one ApplyFade calls the function under test and Expected
// works out the answer through Split and Make. Two further tests pin the end levels to literal
// values and try a picture smaller than the screen.
enum class Fade { Plain, Red, White, TintRed };

struct FadeCase {
  Fade fade;
  int level;
  plat::PixelLayout layout;
};

// Gives five bits per channel in both layouts. Green has six bits in Rgb565 and the shift by 6
// drops the lowest, so 0x0020 splits to green 0.
void Split(uint16_t c, plat::PixelLayout l, int* r, int* g, int* b) {
  if (l == plat::PixelLayout::Rgb565) {
    *r = (c >> 11) & 31;
    *g = (c >> 6) & 31;
  } else {
    *r = (c >> 10) & 31;
    *g = (c >> 5) & 31;
  }
  *b = c & 31;
}

// Clamps before packing, because a channel of 32 would carry into its neighbour. The white fade
// does reach 32: black at level 0 gives 0 + 32 * 16 / 16.
uint16_t Make(int r, int g, int b, plat::PixelLayout l) {
  r = std::min(r, 31);
  g = std::min(g, 31);
  b = std::min(b, 31);
  return l == plat::PixelLayout::Rgb565 ? uint16_t(r << 11 | g << 6 | b)
                                        : uint16_t(r << 10 | g << 5 | b);
}

uint16_t Expected(Fade f, int level, uint16_t c, plat::PixelLayout l) {
  const int v = std::clamp(level, 0, 16);
  int r, g, b;
  Split(c, l, &r, &g, &b);
  switch (f) {
    case Fade::Plain: return Make(r * v / 16, g * v / 16, b * v / 16, l);
    case Fade::Red: return Make(r * v / 16, 0, 0, l);
    case Fade::White:
      return Make(r + (32 - r) * (16 - v) / 16, g + (32 - g) * (16 - v) / 16,
                  b + (32 - b) * (16 - v) / 16, l);
    // Subtracting the truncated share differs from scaling by 16 - v: green 31 at level 8 gives 31
    // - 15 = 16, while 31 * 8 / 16 is 15.
    case Fade::TintRed: return Make(r, g - g * v / 16, b - b * v / 16, l);
  }
  return 0;
}

void ApplyFade(Fade f, int level) {
  switch (f) {
    case Fade::Plain: FadePicture(level); break;
    case Fade::Red: FadePictureRed(level); break;
    case Fade::White: FadePictureWhite(level); break;
    case Fade::TintRed: TintPictureRed(level); break;
  }
}

// Levels 20 and -1 lie outside the range and must look like 16 and 0.
std::vector<FadeCase> AllCases() {
  std::vector<FadeCase> v;
  for (auto layout : {plat::PixelLayout::Rgb565, plat::PixelLayout::Rgb555})
    for (Fade f : {Fade::Plain, Fade::Red, Fade::White, Fade::TintRed})
      for (int level : {0, 8, 16, 20, -1}) v.push_back({f, level, layout});
  return v;
}

class FadeTest : public ShellTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, EveryPixelFollowsTheFormula) {
  const FadeCase& c = GetParam();
  hl::SetScreenLayout(c.layout);
  CreateAndShow();
  // A screen-sized picture of varied pixels (white and black included).
  Basic.PictureA() = plat::CreateSurface(640, 480, false);
  // Rgb555 has no use for bit 15 and Make leaves it clear there, so the source pixels stay within
  // 15 bits.
  const uint16_t mask = c.layout == plat::PixelLayout::Rgb565 ? 0xFFFF : 0x7FFF;
  Fill(*Basic.PictureA(), [mask](int x, int y) {
    if (x == 0 && y == 0) return mask;
    if (x == 1 && y == 0) return uint16_t(0);
    return uint16_t(uint32_t(x * 40503u + y * 2654435761u) >> 7 & mask);
  });
  const uint64_t presents = hl::PresentCount();
  ApplyFade(c.fade, c.level);
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  EXPECT_EQ(Basic.BackLocked, 0);
  const plat::Surface& a = *Basic.PictureA();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint16_t want = Expected(c.fade, c.level, a.Pixel(x, y), c.layout);
      ASSERT_EQ(FramePixel(x, y), want) << "at (" << x << ", " << y << ") of " << a.Pixel(x, y);
      ASSERT_EQ(Basic.BackBuffer->Pixel(x, y), want);
    }
}

// GoogleTest takes only letters, digits and underscores in these names, hence minus1 for -1. The
// red fade at level 8 in Rgb565 becomes red_8_565.
std::string CaseName(const ::testing::TestParamInfo<FadeCase>& info) {
  // Indexed by the value of Fade, so the order must follow the enum.
  static const char* const kNames[] = {"plain", "red", "white", "tint_red"};
  const FadeCase& c = info.param;
  return std::string(kNames[int(c.fade)]) + "_" +
         (c.level < 0 ? "minus1" : std::to_string(c.level)) +
         (c.layout == plat::PixelLayout::Rgb565 ? "_565" : "_555");
}

INSTANTIATE_TEST_SUITE_P(Shell, FadeTest, ::testing::ValuesIn(AllCases()), CaseName);

TEST_F(ShellTest, FadeEndPointsMeanWhatTheySay) {
  CreateAndShow();
  Basic.PictureA() = plat::CreateSurface(640, 480, false);
  // At x = 300 the pixel is 29100, or 0x71AC. Level 16 of the plain fade then gives 0x718C,
  // without bit 5, and the full tint 0x7000, the red bits alone.
  Fill(*Basic.PictureA(), [](int x, int) { return uint16_t(x * 97); });
  FadePicture(0);
  EXPECT_EQ(FramePixel(300, 10), 0);
  FadePictureWhite(0);
  EXPECT_EQ(FramePixel(300, 10), 0xFFDF);  // white, the lowest green bit clear
  FadePicture(16);
  EXPECT_EQ(FramePixel(300, 10), uint16_t(300 * 97) & ~0x20);
  TintPictureRed(16);
  EXPECT_EQ(FramePixel(300, 10), uint16_t(300 * 97) & 0xF800);
}

TEST_F(ShellTest, FadeFromASmallPictureTouchesOnlyTheCommonRectangle) {
  CreateAndShow();  // PictureA is the 8 x 6 "Vuza1"
  Fill(*Basic.BackBuffer, [](int, int) { return uint16_t(0x1234); });
  // Level 0 writes black whatever the picture holds, so 0 marks a touched pixel and 0x1234 an
  // untouched one.
  FadePicture(0);
  EXPECT_EQ(Basic.BackBuffer->Pixel(7, 5), 0);
  EXPECT_EQ(Basic.BackBuffer->Pixel(8, 5), 0x1234);
  EXPECT_EQ(Basic.BackBuffer->Pixel(7, 6), 0x1234);
  EXPECT_EQ(Basic.BackBuffer->Pixel(639, 479), 0x1234);
}

}  // namespace
}  // namespace ost::test
