// Pixel formats: split, compose and colour conversion tables, the format
// switch, and the text renderer's put-pixel procedure at the screen's edges.
#include "pixel_test_support.h"

namespace ost {
namespace {

struct SplitCase {
  int format;
  uint16_t pixel;
  int r, g, b;
};

TEST(PixelFormat, SplitDropsTheLowestGreenBitOf565) {
  const SplitCase cases[] = {
      {0, 0xFFFF, 31, 31, 31}, {0, 0xF800, 31, 0, 0}, {0, 0x07E0, 0, 31, 0},
      {0, 0x0020, 0, 0, 0},    {0, 0x001F, 0, 0, 31}, {0, 0x5525, 10, 20, 5},
      {1, 0x7FFF, 31, 31, 31}, {1, 0x7C00, 31, 0, 0}, {1, 0x03E0, 0, 31, 0},
      {1, 0x8000, 0, 0, 0},    {1, 0x2A85, 10, 20, 5},
  };
  for (const SplitCase& c : cases) {
    SetPixelFormat(c.format);
    uint8_t r, g, b;
    SplitPixel(c.pixel, r, g, b);
    EXPECT_EQ((std::tuple{int(r), int(g), int(b)}), (std::tuple{c.r, c.g, c.b}))
        << c.format << " " << std::hex << c.pixel;
  }
  SetPixelFormat(0);
}

TEST(PixelFormat, MakeLimitsChannelsAbove31AsUnsignedBytes) {
  struct MakeCase {
    int format;
    uint8_t r, g, b;
    uint16_t pixel;
  } const cases[] = {
      {0, 31, 31, 31, 0xFFDF},  // green's lowest bit composed as 0
      {0, 32, 0, 0, 0xF800},    {0, 0, 200, 0, 0x07C0},  {0, 255, 255, 255, 0xFFDF},
      {0, 10, 20, 5, 0x5505},   {1, 31, 31, 31, 0x7FFF}, {1, 0, 0, 40, 0x001F},
      {1, 10, 20, 5, 0x2A85},
  };
  for (const MakeCase& c : cases) {
    SetPixelFormat(c.format);
    uint16_t p = 0;
    MakePixel(c.r, c.g, c.b, p);
    EXPECT_EQ(p, c.pixel) << c.format << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  SetPixelFormat(0);
}

TEST(PixelFormat, ConvertColorAndTheFormatSwitch) {
  struct ConvertCase {
    int format;
    uint16_t in, out;
  } const cases[] = {{1, 0xFFFF, 0x7FFF}, {1, 0xF800, 0x7C00}, {1, 0x07E0, 0x03E0},
                     {1, 0x001F, 0x001F}, {1, 0x0020, 0x0000}, {0, 0xF800, 0xF800},
                     {0, 0x1234, 0x1234}};
  for (const ConvertCase& c : cases) {
    SetPixelFormat(c.format);
    uint16_t v = c.in;
    ConvertColor(v);
    EXPECT_EQ(v, c.out) << c.format << " " << std::hex << c.in;
  }
  SetPixelFormat(1);
  SetPixelFormat(2);
  SetPixelFormat(-1);
  EXPECT_EQ(SplitPixel, &SplitPixel555);
  EXPECT_EQ(MakePixel, &MakePixel555);
  EXPECT_EQ(ActivePixelFormat(), 1);
  SetPixelFormat(0);
  EXPECT_EQ(ActivePixelFormat(), 0);
}

class PixelPutPixel : public pixel_test::PixelScreen, public ::testing::WithParamInterface<int> {};

TEST_P(PixelPutPixel, PlotsInsideTheScreenOnlyWithTheTopByteIgnored) {
  const int format = GetParam();
  UseScreen(6, 4, format);
  Fill(0x1111);
  ViewX = 10;
  ViewY = 20;
  // 0xAABBGGRR: red 0xF8 -> 31, green 0x84 -> 33 (565) / 16 (555), blue 0x08 -> 1.
  const uint32_t colour = 0xAA0884F8;
  const uint16_t want = format == 1 ? uint16_t((31 << 10) | (16 << 5) | 1)
                                    : uint16_t((31 << 11) | (33 << 5) | 1);
  PutPixel16(10 + 5, 20 + 3, colour);  // the last column and row
  PutPixel16(10 + 0, 20 + 0, colour);
  EXPECT_EQ(Px(5, 3), want);
  EXPECT_EQ(Px(0, 0), want);
  // Just outside on every side.
  for (auto [x, y] : {std::pair{16, 21}, {12, 24}, {9, 21}, {12, 19}}) PutPixel16(x, y, 0xFFFFFF);
  int changed = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) changed += Px(x, y) != 0x1111;
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(Basic.BackLocked, 1);  // the first plot locked the buffer
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelPutPixel, ::testing::Values(0, 1));

class PixelBox : public pixel_test::PixelScreen {};

TEST_F(PixelBox, RampDivisorsStylesAndClipping) {
  UseScreen(8, 8, 0);
  const uint16_t grey = pixel_test::Compose(0, {16, 16, 16});
  Fill(grey);
  ViewX = -2;  // world x = 0 is screen x = 2
  // H = 4: row factors ((1 + 4 - r) * 31) div 4 = 38, 31, 23, 15.
  ShadeBox(0, 0, 2, 4, 0xDEAD);
  const pixel_test::TRgb rows[] = {{19, 12, 19}, {15, 10, 15}, {11, 7, 11}, {7, 5, 7}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(pixel_test::Channels(Px(2, r)), rows[r]) << r;
    EXPECT_EQ(pixel_test::Channels(Px(3, r)), rows[r]) << r;
  }
  EXPECT_EQ(Px(1, 0), grey);
  EXPECT_EQ(Px(4, 0), grey);
  EXPECT_EQ(Px(2, 4), grey);
  // Style 2 divides red by 48; styles 0 and 3 behave as 1.
  Fill(grey);
  ShadeBoxStyled(0, 0, 1, 4, 0, 2);
  EXPECT_EQ(pixel_test::Channels(Px(2, 0)), (pixel_test::TRgb{12, 12, 19}));
  for (int style : {0, 3}) {
    Fill(grey);
    ShadeBoxStyled(0, 0, 1, 4, 0, style);
    EXPECT_EQ(pixel_test::Channels(Px(2, 1)), rows[1]) << style;
  }
  // A box hanging over every edge and taller than any screen.
  Fill(grey);
  ShadeBoxStyled(-10, -3, 100, 5000, 0, 1);
  EXPECT_NE(Px(0, 0), grey);
  EXPECT_NE(Px(7, 7), grey);
  // Nothing for empty boxes.
  Fill(grey);
  ShadeBox(0, 0, 0, 5, 0);
  ShadeBox(0, 0, 5, 0, 0);
  ShadeBox(0, 0, -3, -3, 0);
  EXPECT_EQ(Px(2, 0), grey);
}

TEST_F(PixelBox, LinesConvertTheColourAndClip) {
  UseScreen(8, 6, 1);
  Fill(0);
  HLine(-5, 3, 2, 0xF800);   // off the left edge
  VLine(7, 4, 100, 0x001F);  // off the bottom
  HLine(5, 4, 0, 0xFFFF);    // x2 < x1: nothing
  HLine(0, 7, 9, 0xFFFF);    // below the screen
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(x, 2), x <= 3 ? 0x7C00 : 0) << x;
  for (int y = 0; y < 6; ++y) EXPECT_EQ(Px(7, y), y >= 4 ? 0x001F : 0) << y;
  EXPECT_EQ(Px(4, 0), 0);
}

}  // namespace
}  // namespace ost
