// Golden results of every sprite blit on a 2 x 2 sprite with one transparent
// pixel, in both pixel formats, drawn fully inside, partly off screen and
// through the clipped twins; the glows on a 4 x 4 sprite.
#include <string>
#include <vector>

#include "pixel_test_support.h"

namespace ost {
namespace {

using pixel_test::Channels;
using pixel_test::Compose;
using pixel_test::TRgb;

constexpr TRgb kDest{10, 20, 5};
constexpr TRgb kKey{-1, -1, -1};  // the transparent sprite pixel
// Sprite pixels row by row: (0,0) transparent, A, B, C.
constexpr TRgb kA{31, 0, 0}, kB{4, 8, 16}, kC{16, 31, 2};

enum class Blit { Put, PutClipped, Add, AddClipped, Shade, ShadeClipped, Dither, DitherClipped };

struct GoldenCase {
  const char* name;
  Blit blit;
  int param;
  int x, y;        // world position (ViewX = 1, ViewY = 0 in the test)
  TRgb expect[4];  // the footprint row by row; kKey: the destination unchanged
};

// Screen is 8 x 6; the view offset is (1, 0), so world x = 3 is screen x = 2.
const GoldenCase kGolden[] = {
    {"put", Blit::Put, 0, 3, 1, {kKey, kA, kB, kC}},
    {"put clipped inside", Blit::PutClipped, 0, 3, 1, {kKey, kA, kB, kC}},
    {"put left edge", Blit::Put, 0, 0, 1, {kKey, kA, kB, kC}},
    {"put touching right", Blit::Put, 0, 7, 4, {kKey, kA, kB, kC}},
    {"add 128", Blit::Add, 128, 3, 1, {kKey, {31, 20, 5}, {14, 28, 21}, {26, 31, 7}}},
    {"add 64", Blit::Add, 64, 3, 1, {kKey, {25, 20, 5}, {12, 24, 13}, {18, 31, 6}}},
    // Truncation toward zero: 31 * -64 / 128 is -15, not -16.
    {"add -64", Blit::Add, -64, 3, 1, {kKey, {0, 20, 5}, {8, 16, 0}, {2, 5, 4}}},
    {"add 0", Blit::Add, 0, 3, 1, {kKey, kDest, kDest, kDest}},
    {"add huge", Blit::Add, 1 << 30, 3, 1, {kKey, {31, 20, 5}, {31, 31, 31}, {31, 31, 31}}},
    {"add clipped bottom", Blit::AddClipped, 128, 3, 5, {kKey, {31, 20, 5}, kKey, kKey}},
    {"shade 0", Blit::Shade, 0, 3, 1, {kKey, kA, kB, kC}},
    {"shade -32", Blit::Shade, -32, 3, 1, {kKey, {15, 0, 0}, {2, 4, 8}, {8, 15, 1}}},
    {"shade 64", Blit::Shade, 64, 3, 1, {kKey, {31, 0, 0}, {8, 16, 31}, {31, 31, 4}}},
    {"shade -64", Blit::Shade, -64, 3, 1, {kKey, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    // Below -64 the channels clamp at 0 instead of wrapping to white.
    {"shade -100", Blit::Shade, -100, 3, 1, {kKey, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"shade clipped left", Blit::ShadeClipped, -32, 0, 1,
     {kKey, {15, 0, 0}, {2, 4, 8}, {8, 15, 1}}},
    // Screen positions with (x + 2y) mod 3 = 0 only.
    {"dither at 2,1", Blit::Dither, 0, 3, 1, {kKey, kKey, kB, kKey}},
    {"dither at 3,1", Blit::Dither, 0, 4, 1, {kKey, kA, kKey, kKey}},
    {"dither at 2,2", Blit::Dither, 0, 3, 2, {kKey, kKey, kKey, kC}},
    {"dither clipped at -1,2", Blit::DitherClipped, 0, 0, 2, {kKey, kKey, kKey, kC}},
    {"dither clipped at 6,4", Blit::DitherClipped, 0, 7, 4, {kKey, kA, kKey, kKey}},
};

void Draw(Blit blit, int x, int y, const TSprite* s, int param) {
  switch (blit) {
    case Blit::Put: PutSprite(x, y, s); break;
    case Blit::PutClipped: PutSpriteClipped(x, y, s); break;
    case Blit::Add: AddSprite(x, y, s, param); break;
    case Blit::AddClipped: AddSpriteClipped(x, y, s, param); break;
    case Blit::Shade: ShadeSprite(x, y, s, param); break;
    case Blit::ShadeClipped: ShadeSpriteClipped(x, y, s, param); break;
    case Blit::Dither: PutSpriteDither(x, y, s); break;
    case Blit::DitherClipped: PutSpriteDitherClipped(x, y, s); break;
  }
}

class PixelBlitGolden : public pixel_test::PixelScreen,
                        public ::testing::WithParamInterface<int> {};

TEST_P(PixelBlitGolden, EveryBlitMatchesTheTable) {
  const int format = GetParam();
  UseScreen(8, 6, format);
  ViewX = 1;
  TSpriteBuffer sprite(2, 2);
  sprite.At(0, 0) = Basic.ColorKey;
  sprite.At(1, 0) = Compose(format, kA);
  sprite.At(0, 1) = Compose(format, kB);
  sprite.At(1, 1) = Compose(format, kC);
  // The destination carries RGB565's lowest green bit, which splitting drops.
  const uint16_t dest = uint16_t(Compose(format, kDest) | (format == 0 ? 0x20 : 0));
  for (const GoldenCase& c : kGolden) {
    SCOPED_TRACE(std::string(c.name) + (format ? " (555)" : " (565)"));
    Fill(dest);
    Draw(c.blit, c.x, c.y, sprite.Sprite(), c.param);
    const int sx = c.x - ViewX, sy = c.y;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const int col = x - sx, row = y - sy;
        const bool inside = col >= 0 && col < 2 && row >= 0 && row < 2;
        const TRgb want = inside ? c.expect[row * 2 + col] : kKey;
        if (want == kKey)
          EXPECT_EQ(Px(x, y), dest) << "at " << x << "," << y;
        else
          EXPECT_EQ(Px(x, y), Compose(format, want)) << "at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelBlitGolden, ::testing::Values(0, 1));

class PixelGlow : public pixel_test::PixelScreen {
 protected:
  // A 4 x 4 opaque sprite at screen (2, 1) on a 10 x 8 screen of kDest.
  void SetUp() override {
    UseScreen(10, 8, 0);
    sprite = TSpriteBuffer(4, 4, 0x1234);
    Fill(Compose(0, kDest));
  }
  TSpriteBuffer sprite;
};

TEST_F(PixelGlow, TentAndFlatTermsWithTheDivisorAtLeastOne) {
  // Amount 64: (16 div 64) div 3 = 0 becomes 1; the flat term is 31; the tent
  // terms are (tx * ty) div 2 with tx, ty = 0, 1, 2, 1 over the columns, rows.
  GlowSpriteRed(2, 1, sprite.Sprite(), 64);
  const int tent[4][4] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 2, 1}, {0, 0, 1, 0}};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Channels(Px(2 + i, 1 + j)), (TRgb{31, 20 + tent[j][i], 5 + tent[j][i]}))
          << i << "," << j;
  Fill(Compose(0, kDest));
  GlowSpriteBlue(2, 1, sprite.Sprite(), 64);
  EXPECT_EQ(Channels(Px(4, 3)), (TRgb{12, 22, 31}));
  EXPECT_EQ(Channels(Px(2, 1)), (TRgb{10, 20, 31}));
}

TEST_F(PixelGlow, FlatTermWrapsAtEightBits) {
  // 529 * 31 div 64 = 256, which wraps to 0: red stays.
  GlowSpriteRed(2, 1, sprite.Sprite(), 529);
  EXPECT_EQ(Channels(Px(2, 1)).r, 10);
}

TEST_F(PixelGlow, DrawsNothingOffScreenTouchingTheEdgeOrWithoutAmount) {
  sprite.At(1, 1) = Basic.ColorKey;
  const uint16_t dest = Compose(0, kDest);
  const std::tuple<int, int, int> cases[] = {{6, 1, 64}, {2, 4, 64}, {-1, 1, 64}, {2, 1, 0},
                                             {2, 1, -5}};
  for (auto [x, y, amount] : cases) {
    GlowSpriteRed(x, y, sprite.Sprite(), amount);
    GlowSpriteBlue(x, y, sprite.Sprite(), amount);
    for (int py = 0; py < ScreenHeight; ++py)
      for (int px = 0; px < ScreenWidth; ++px) ASSERT_EQ(Px(px, py), dest) << x << "," << y;
  }
  // Fully inside, the transparent pixel is skipped.
  GlowSpriteRed(2, 1, sprite.Sprite(), 64);
  EXPECT_EQ(Px(3, 2), dest);
  EXPECT_NE(Px(2, 1), dest);
}

class PixelWideSprite : public pixel_test::PixelScreen {};

TEST_F(PixelWideSprite, ASpriteAsWideAsTheScreenIsDrawnWhole) {
  UseScreen(16, 4, 0);
  Fill(0);
  ViewX = 100;
  TSpriteBuffer sprite(16, 2, 0x1234);
  PutSprite(100, 1, sprite.Sprite());  // screen column 0, right edge on the last column
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(Px(x, 1), 0x1234) << x;
    EXPECT_EQ(Px(x, 2), 0x1234) << x;
    EXPECT_EQ(Px(x, 0), 0) << x;
  }
}

TEST(PixelSprite, BlocksFromBankBytesAreSizeChecked) {
  const uint8_t block[] = {2, 0, 1, 0, 0x34, 0x12, 0xFF, 0xFF, 0xAA};
  TSpriteBuffer s;
  ASSERT_TRUE(s.Assign(block, sizeof block));
  EXPECT_EQ(s.Sprite()->Width, 2);
  EXPECT_EQ(s.Sprite()->Height, 1);
  EXPECT_EQ(s.Sprite()->Pixels()[0], 0x1234);
  EXPECT_EQ(s.Sprite()->Pixels()[1], 0xFFFF);
  EXPECT_EQ(s.ByteSize(), 8u);
  for (size_t cut : {0, 3, 7}) {
    EXPECT_FALSE(s.Assign(block, cut)) << cut;
    EXPECT_EQ(s.Sprite()->Width, 0);
  }
  const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  EXPECT_FALSE(s.Assign(huge, sizeof huge));
}

TEST(PixelSprite, NullAndEmptySpritesDrawNothing) {
  // No back buffer is needed: nothing is even locked.
  TSpriteBuffer empty(0, 3);
  PutSprite(0, 0, nullptr);
  AddSprite(0, 0, empty.Sprite(), 5);
  ShadeSpriteClipped(0, 0, empty.Sprite(), 5);
  GlowSpriteRed(0, 0, nullptr, 5);
  EXPECT_EQ(Basic.BackLocked, 0);
}

}  // namespace
}  // namespace ost
