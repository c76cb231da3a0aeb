// The fast row loops against a straightforward per-pixel model of the layer's
// arithmetic (split, formula, compose through the procedure variables), on
// random sprites at random positions in both formats; and the plain blits
// against their clipped twins.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../src/shell/pixel_layer_simd.h"
#include "pixel_test_support.h"

namespace ost {
namespace {

// What each routine writes for one sprite pixel s over screen pixel d.
using PixelRule = std::function<bool(uint16_t s, uint16_t& d, int sx, int sy, int i, int j)>;

// Narrows to bytes before composing, so callers must pass 0 to 255; anything above 31 is then
// limited to 31 by MakePixel. The result follows whichever pixel format is active at the time of
// the call.
uint16_t MakeOf(int r, int g, int b) {
  uint16_t c;
  MakePixel(uint8_t(r), uint8_t(g), uint8_t(b), c);
  return c;
}

// The model of one blit: every sprite pixel, tested against the screen.
struct Model {
  // Row by row, w * h pixels; it must be sized before At or Blit is used.
  std::vector<uint16_t> screen;
  int w, h;
  uint16_t& At(int x, int y) { return screen[size_t(y) * w + x]; }
  // With the flag set, the sprite is drawn whole or not at all, as the glows do. The comparison is
  // strict, so touching the right or bottom edge already counts as not fully on: at w = 48, a
  // sprite 8 wide is drawn at screen x = 39 but not at 40.
  void Blit(int x, int y, const TSprite* s, bool clip_only_when_fully_on, const PixelRule& rule) {
    x -= ViewX;
    y -= ViewY;
    const bool fully = x >= 0 && y >= 0 && x + s->Width < w && y + s->Height < h;
    if (clip_only_when_fully_on && !fully) return;
    for (int j = 0; j < s->Height; ++j)
      for (int i = 0; i < s->Width; ++i) {
        const int sx = x + i, sy = y + j;
        // Must come before At, which would otherwise turn an x beyond the edge into a pixel of a
        // neighbouring row.
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        const uint16_t p = s->Pixels()[j * s->Width + i];
        // The key is compared with the raw sprite word, before any split could drop a bit of it.
        if (p == Basic.ColorKey) continue;
        rule(p, At(sx, sy), sx, sy, i, j);
      }
  }
};

PixelRule PutRule() {
  return [](uint16_t s, uint16_t& d, int, int, int, int) { d = s; return true; };
}
// The pattern is tied to screen positions, not to sprite columns, so moving a sprite by one pixel
// shows other pixels of it. Blit has already removed negative positions, which keeps the remainder
// non-negative.
PixelRule DitherRule() {
  return [](uint16_t s, uint16_t& d, int sx, int sy, int, int) {
    if ((sx + 2 * sy) % 3 == 0) d = s;
    return true;
  };
}
// Adds amount/128 of the sprite's channel to the screen's and limits the sum to 0..31. With amount
// 64, a sprite channel of 31 over 10 gives 10 + 1984 / 128 = 25.
PixelRule AddRule(int amount) {
  return [amount](uint16_t s, uint16_t& d, int, int, int, int) {
    uint8_t dr, dg, db, sr, sg, sb;
    SplitPixel(d, dr, dg, db);
    SplitPixel(s, sr, sg, sb);
    auto one = [amount](int dc, int sc) {
      // The division truncates toward zero, so 31 * -64 / 128 is -15. 64 bits are needed because
      // the test goes up to an amount of 1 << 30, and 31 times that overflows an int.
      const long long v = dc + (long long)sc * amount / 128;
      return int(v < 0 ? 0 : v > 31 ? 31 : v);
    };
    d = MakeOf(one(dr, sr), one(dg, sg), one(db, sb));
    return true;
  };
}
// Scales the sprite's own channels by (level + 64) / 64 and ignores what was on the screen: level
// 0 keeps them, -32 turns 31 into 15, and -64 or less gives black.
PixelRule ShadeRule(int level) {
  return [level](uint16_t s, uint16_t& d, int, int, int, int) {
    uint8_t r, g, b;
    SplitPixel(s, r, g, b);
    auto one = [level](int c) {
      const long long v = (long long)c * (level + 64) / 64;
      // The upper limit is 255 and not 31, because it only has to stop the byte cast in MakeOf
      // from wrapping; MakePixel does the rest. At level 64, a channel of 31 becomes 62 and is
      // composed as 31.
      return int(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    d = MakeOf(one(r), one(g), one(b));
    return true;
  };
}
// One channel gets a flat amount, the other two a tent that peaks in the sprite's middle. The
// amount must be above zero, since it is a divisor here. Everything the rule needs from the sprite
// is computed up front, so the returned rule does not keep the pointer.
PixelRule GlowRule(const TSprite* sprite, int amount, bool red) {
  const int w = sprite->Width, h = sprite->Height, hw = w / 2, hh = h / 2;
  // Larger sprites get a larger divisor, which evens out their higher tent. For 4 x 4 at amount
  // 64, 16 / 64 / 3 is 0 and would divide by zero below, hence the minimum of 1.
  long long d = ((long long)w * h / amount) / 3;
  if (d < 1) d = 1;
  return [=](uint16_t, uint16_t& px, int, int, int i, int j) {
    uint8_t r, g, b;
    SplitPixel(px, r, g, b);
    // For a width of 4, the column factors are 0, 1, 2, 1; the rows work the same way, and the
    // product is largest where both meet.
    const long long tent = (long long)(hw - std::abs(i - hw)) * (hh - std::abs(j - hh));
    const uint8_t t = uint8_t((tent / d) / 2);
    // The wrap at eight bits belongs to the expected result: amount 529 gives 529 * 31 / 64 = 256,
    // which is stored as 0.
    const uint8_t flat = uint8_t((long long)amount * 31 / 64);
    if (red) {
      // The sums wrap as bytes too, before MakeOf limits them to 31: 31 + 225 becomes 0, not full
      // brightness.
      r = uint8_t(r + flat), g = uint8_t(g + t), b = uint8_t(b + t);
    } else {
      r = uint8_t(r + t), g = uint8_t(g + t), b = uint8_t(b + flat);
    }
    px = MakeOf(r, g, b);
    return true;
  };
}

// Machines with AVX2 have a second copy of the loops: both copies are run.
std::vector<bool> LoopCopies() {
#if OST_PIXEL_AVX2
  return {true, false};
#else
  return {false};
#endif
}
void UseAvx2Copy(bool on) {
#if OST_PIXEL_AVX2
  pixel_detail::Avx2Allowed = on;
#else
  (void)on;
#endif
}

// Keeps two copies of one picture: the real back buffer, reached through Px, and the model. A test
// fills both alike, draws with the layer on one and with a rule on the other, then compares them.
// The parameter is the pixel format.
class PixelReference : public pixel_test::PixelScreen, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kW = 48, kH = 36;
  void SetUp() override {
    UseScreen(kW, kH, GetParam());
    model.w = kW;
    model.h = kH;
  }
  // Puts the same random word into both pictures; the assign also sizes the model for At.
  void RandomScreen() {
    model.screen.assign(size_t(kW) * kH, 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Px(x, y) = model.At(x, y) = uint16_t(rng());
  }
  // Sizes run from 1 to 40, so a sprite can be taller than the 36 rows of the screen. About a
  // quarter of the pixels are transparent.
  TSpriteBuffer RandomSprite() {
    std::uniform_int_distribution<int> size(1, 40);
    TSpriteBuffer s(size(rng), size(rng));
    // The first two words hold width and height, so the pixels start at index 2.
    for (size_t k = 2; k < s.Words.size(); ++k)
      s.Words[k] = rng() % 4 == 0 ? Basic.ColorKey : uint16_t(rng());
    return s;
  }
  // The loops over LoopCopies end with the flag off, and it is global, so it is switched on again
  // for the tests that follow.
  void TearDown() override {
    UseAvx2Copy(true);
    PixelScreen::TearDown();
  }
  // A failed ASSERT leaves only this function, so callers that go on looping have to check
  // HasFatalFailure themselves.
  void ExpectSameScreen(const std::string& what) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(Px(x, y), model.At(x, y)) << what << " at " << x << "," << y;
  }
  // The fixed seed makes a failing round repeat with the same data.
  std::mt19937 rng{1234};
  Model model;
};

TEST_P(PixelReference, FastLoopsMatchThePerPixelModel) {
  // The range reaches past the screen on both sides, so with sprites of up to 40 some land wholly
  // outside it.
  std::uniform_int_distribution<int> pos(-45, 50);
  // Each loop has a path for small factors and one for large ones.
  std::uniform_int_distribution<int> amount(-5000, 5000), small_amount(-130, 130);
  std::uniform_int_distribution<int> level(-100, 2500), small_level(-70, 5);
  for (const bool avx2 : LoopCopies()) {
    UseAvx2Copy(avx2);
    for (int round = 0; round < 300; ++round) {
      ViewX = int(rng() % 7) - 3;
      ViewY = int(rng() % 7) - 3;
      TSpriteBuffer sprite = RandomSprite();
      const TSprite* s = sprite.Sprite();
      int x = pos(rng), y = pos(rng);
      if (round % 3 == 0) {  // often fully on screen, so the fast path runs
        // Stays strictly inside the right edge, as the glows require. The max avoids a remainder
        // by zero or a negative number when the sprite is as high as the screen or higher; such a
        // sprite starts at row 0.
        x = ViewX + int(rng() % std::max(1, kW - s->Width));
        y = ViewY + int(rng() % std::max(1, kH - s->Height));
      }
      // Where the loops switch paths.
      const int edge_amounts[] = {127, 128, -127, -128, 3968, 3969, -3968, 1 << 30, -(1 << 30)};
      const int edge_levels[] = {-1, 0, 1, -64, -65, 1984, 1985};
      // Every fifth round takes the edge values in turn, which covers each of them several times
      // in 300 rounds. The other rounds alternate between small and wide ranges, the opposite way
      // round for levels, so a small amount is paired with a wide level.
      const int a = round % 5 == 0   ? edge_amounts[(round / 5) % 9]
                    : round % 2 == 0 ? small_amount(rng)
                                     : amount(rng);
      const int l = round % 5 == 0 ? edge_levels[(round / 5) % 7]
                    : round % 2    ? small_level(rng)
                                   : level(rng);
      // Starts at 1, because GlowRule divides by it. Odd rounds stay at 200 or less, where the
      // flat term is at most 96 and does not wrap.
      const int glow = 1 + int(rng() % (round % 2 ? 200 : 2000));  // large ones wrap at 8 bits
      const std::string at = std::string(avx2 ? "avx2 " : "") + "round " + std::to_string(round) +
                             " " + std::to_string(s->Width) + "x" + std::to_string(s->Height) +
                             " at " + std::to_string(x) + "," + std::to_string(y);
      // Pairs a routine of the layer with the rule that models it; whole_only is set for the
      // glows, which draw nothing unless the sprite is fully on.
      struct Step {
        const char* name;
        std::function<void()> draw;
        PixelRule rule;
        bool whole_only;
      } steps[] = {
          {"put", [&] { PutSprite(x, y, s); }, PutRule(), false},
          {"add", [&] { AddSprite(x, y, s, a); }, AddRule(a), false},
          {"shade", [&] { ShadeSprite(x, y, s, l); }, ShadeRule(l), false},
          {"dither", [&] { PutSpriteDither(x, y, s); }, DitherRule(), false},
          {"glow red", [&] { GlowSpriteRed(x, y, s, glow); }, GlowRule(s, glow, true), true},
          {"glow blue", [&] { GlowSpriteBlue(x, y, s, glow); }, GlowRule(s, glow, false), true},
      };
      for (const Step& step : steps) {
        // Each step needs a fresh pair of equal screens, because the previous one has changed
        // both.
        RandomScreen();
        step.draw();
        model.Blit(x, y, s, step.whole_only, step.rule);
        ExpectSameScreen(std::string(step.name) + " " + at);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The tent of a 600 x 460 sprite peaks at 300 * 230 = 69000, just above the 65535 that 16 bits can
// hold.
TEST_P(PixelReference, LargeGlowsTakeTheWideTentPath) {
  // Tent products beyond 16 bits take another way to the same terms.
  UseScreen(640, 480, GetParam());
  // The fixture's model and its helpers are fixed to 48 x 36, so this test brings its own model
  // and compares by hand.
  Model big;
  big.w = 640;
  big.h = 480;
  TSpriteBuffer sprite(600, 460);
  for (size_t k = 2; k < sprite.Words.size(); ++k)
    sprite.Words[k] = rng() % 4 == 0 ? Basic.ColorKey : uint16_t(rng());
  // 60 and 300 draw without wrapping, through the tent carried row to row.
  for (const bool avx2 : LoopCopies())
    for (int amount : {1, 9, 60, 300, 700, 100000}) {
      // The amounts cover both ends of the divisor: 1 gives 92000, which makes every tent term 0,
      // and 100000 falls back to the minimum of 1. At 700 the divisor is 131 and the peak term
      // 69000 / 131 / 2 = 263 wraps to 7.
      UseAvx2Copy(avx2);
      big.screen.assign(size_t(640) * 480, 0);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) Px(x, y) = big.At(x, y) = uint16_t(rng());
      // 12 + 600 and 9 + 460 stay below 640 and 480; touching an edge would leave nothing drawn to
      // compare.
      GlowSpriteBlue(12, 9, sprite.Sprite(), amount);
      big.Blit(12, 9, sprite.Sprite(), true, GlowRule(sprite.Sprite(), amount, false));
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(Px(x, y), big.At(x, y)) << amount << " " << avx2;
    }
}

TEST_P(PixelReference, PlainBlitsAndClippedTwinsAgree) {
  TSpriteBuffer sprite(7, 5);
  for (size_t k = 2; k < sprite.Words.size(); ++k)
    sprite.Words[k] = k % 5 == 0 ? Basic.ColorKey : uint16_t(rng());
  const TSprite* s = sprite.Sprite();
  using Pair = std::pair<void (*)(int, int, const TSprite*), void (*)(int, int, const TSprite*)>;
  // The amounts are fixed inside lambdas without captures, so that all pairs share one plain
  // function pointer type.
  const Pair pairs[] = {
      {PutSprite, PutSpriteClipped},
      {PutSpriteDither, PutSpriteDitherClipped},
      {[](int x, int y, const TSprite* t) { AddSprite(x, y, t, 77); },
       [](int x, int y, const TSprite* t) { AddSpriteClipped(x, y, t, 77); }},
      {[](int x, int y, const TSprite* t) { ShadeSprite(x, y, t, -20); },
       [](int x, int y, const TSprite* t) { ShadeSpriteClipped(x, y, t, -20); }},
  };
  // Partly off the left, touching the right edge, fully inside, partly below.
  for (auto [x, y] : {std::pair{-1, 3}, {kW - 7, 3}, {10, 10}, {20, kH - 2}}) {
    for (const Pair& p : pairs) {
      RandomScreen();
      // The model serves only as the record of the random background here; no rule is applied to
      // it.
      std::vector<uint16_t> before = model.screen;
      p.first(x, y, s);
      std::vector<uint16_t> plain(size_t(kW) * kH);
      for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
          plain[size_t(py) * kW + px] = Px(px, py);
          // Puts the background back while saving the first result. The twin must start from the
          // same pixels, since adding blends with what is already there.
          Px(px, py) = before[size_t(py) * kW + px];
        }
      p.second(x, y, s);
      for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px)
          ASSERT_EQ(Px(px, py), plain[size_t(py) * kW + px]) << x << "," << y;
    }
  }
}

TEST_P(PixelReference, ShadedBoxesAndLinesClipToTheScreen) {
  for (int round = 0; round < 100; ++round) {
    const int x = int(rng() % 80) - 20, y = int(rng() % 60) - 15;
    // Heights go up to 699, far beyond the screen, as the ramp depends on the full height and not
    // on the visible part. Zero sizes occur as well and must draw nothing.
    const int w = int(rng() % 70), h = int(rng() % 700);
    const int style = int(rng() % 4);
    RandomScreen();
    ShadeBoxStyled(x, y, w, h, 0, style);
    const int rdiv = style == 2 ? 48 : 32;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const int sx = x + c, sy = y + r;
        if (sx < 0 || sy < 0 || sx >= kW || sy >= kH) continue;
        // Brightness falls from top to bottom: for h = 4 the factors are 38, 31, 23 and 15. The
        // loop does not run for h = 0, so the division is never reached with it.
        const int f = ((h / 4 + h - r) * 31) / h;
        uint8_t cr, cg, cb;
        SplitPixel(model.At(sx, sy), cr, cg, cb);
        // 31 * 38 / 32 is 36, so a bright red or blue can exceed 31 in the top rows; MakeOf limits
        // it.
        model.At(sx, sy) = MakeOf(cr * f / rdiv, cg * f / 48, cb * f / 32);
      }
    ExpectSameScreen("box " + std::to_string(round));
    if (HasFatalFailure()) return;
    RandomScreen();
    const uint16_t colour = uint16_t(rng());
    uint16_t shown = colour;
    // HLine and VLine take the unconverted colour and convert it themselves, so the model has to
    // convert its own copy.
    ConvertColor(shown);
    // Both ends are included, so w = 0 still plots one pixel. The vertical line reuses the numbers
    // swapped, with y as its column and x as its first row.
    HLine(x, x + w, y, colour);
    VLine(y, x, x + h / 10, colour);
    for (int c = x; c <= x + w; ++c)
      if (c >= 0 && c < kW && y >= 0 && y < kH) model.At(c, y) = shown;
    for (int r = x; r <= x + h / 10; ++r)
      if (y >= 0 && y < kW && r >= 0 && r < kH) model.At(y, r) = shown;
    ExpectSameScreen("lines " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// The text renderer's rows of bits: the pixels PutPixel16 plots for each bit,
// the outline's in black and the strokes' in their row's colour, for lines
// wider than the screen, off each edge, and with no outline.
TEST_P(PixelReference, RowsOfBitsAreThePixelsPlottedOneByOne) {
  std::uniform_int_distribution<int> pos(-150, 60), size(1, 200), rows(1, 24), density(0, 3);
  for (const bool avx2 : LoopCopies()) {
    UseAvx2Copy(avx2);
    for (int round = 0; round < 300; ++round) {
      ViewX = int(rng() % 7) - 3;
      ViewY = int(rng() % 7) - 3;
      // Width is rounded up to whole 64-bit words, so 65 takes two. Half the time a spare word is
      // added, which catches code that derives the row stride from the width.
      const int width = size(rng), height = rows(rng), words = (width + 63) / 64 + int(rng() % 2);
      const int x = pos(rng), y = pos(rng) / 3;
      // Sparse to full words, and bits past the width that must not show.
      std::vector<uint64_t> strokes(size_t(words) * height), outline(strokes.size());
      const int dense = density(rng);
      for (size_t k = 0; k < strokes.size(); ++k) {
        const uint64_t a = uint64_t(rng()) << 32 | rng(), b = uint64_t(rng()) << 32 | rng();
        // Density 0 sets about a quarter of the bits, 3 sets them all, and the others about half.
        strokes[k] = dense == 0 ? a & b : dense == 3 ? ~uint64_t(0) : a;
        // At density 1 the outline covers the strokes too, which checks that a stroke wins where
        // both bits are set.
        outline[k] = dense == 1 ? ~uint64_t(0) : b & ~strokes[k];
      }
      std::vector<uint32_t> colours(static_cast<size_t>(height));
      for (uint32_t& c : colours) c = uint32_t(rng());
      const bool with_outline = round % 4 != 0;
      const std::string at = std::string(avx2 ? "avx2 " : "") + "round " + std::to_string(round) + " " +
                             std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(x) +
                             "," + std::to_string(y);
      RandomScreen();
      PutBits16(x, y, width, height, words, strokes.data(), with_outline ? outline.data() : nullptr,
                colours.data());
      // After the swap the model holds what PutBits16 drew and the screen its old background, so
      // PutPixel16 can plot the reference on the real buffer.
      for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) std::swap(Px(px, py), model.At(px, py));  // model: what was drawn
      for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
          // The lowest bit is the leftmost pixel: column 70 is bit 6 of the row's second word.
          const uint64_t bit = uint64_t(1) << (c % 64);
          const size_t k = size_t(r) * words + size_t(c / 64);
          if (strokes[k] & bit)
            PutPixel16(x + c, y + r, colours[size_t(r)]);
          else if (with_outline && (outline[k] & bit))
            PutPixel16(x + c, y + r, 0);
        }
      ExpectSameScreen("bits " + at);
      if (HasFatalFailure()) return;
    }
  }
}

// 0 is RGB565 and 1 is RGB555.
INSTANTIATE_TEST_SUITE_P(Formats, PixelReference, ::testing::Values(0, 1));

}  // namespace
}  // namespace ost

namespace ost {
namespace {

// The picture fades' channel maps: golden levels, then random maps and rows
// against the per-pixel formula in both formats.
TEST(PixelChannelMap, FadeLevelsAndRandomMapsMatchTheFormula) {
  // Moves a channel toward white: at l = 8, 20 becomes (160 + 256) / 16 = 26. At l = 0 the sum is
  // 32, which is limited to 31.
  auto white = [](int l) {
    const uint16_t m = uint16_t(l), a = uint16_t(32 * (16 - l));
    return TChannelMap{m, a, m, a, m, a};
  };
  // Red passes unchanged. Adding 15 rounds the other two up, which equals subtracting the
  // truncated share: at l = 5, 9 gives (99 + 15) / 16 = 7, the same as 9 - 45 / 16.
  auto tint = [](int l) {
    const uint16_t m = uint16_t(16 - l);
    return TChannelMap{16, 0, m, 15, m, 15};
  };
  for (int format : {0, 1}) {
    SetPixelFormat(format);
    const uint16_t px = pixel_test::Compose(format, {20, 9, 31});
    // 19 is no multiple of 8 or 16, so a loop working in such groups has pixels left over.
    std::vector<uint16_t> src(19, px), dst(19);
    struct Golden {
      TChannelMap map;
      pixel_test::TRgb want;
    } const golden[] = {
        {{16, 0, 16, 0, 16, 0}, {20, 9, 31}},  // FadePicture(16): unchanged
        {{8, 0, 8, 0, 8, 0}, {10, 4, 15}},     // FadePicture(8)
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0}},       // FadePicture(0): black
        {white(0), {31, 31, 31}},              // FadePictureWhite(0): white
        {white(8), {26, 20, 31}},              // 20 + (12 * 8) div 16, 9 + (23 * 8) div 16
        {tint(16), {20, 0, 0}},                // TintPictureRed(16): red only
        {tint(5), {20, 7, 22}},                // 9 - 45 div 16, 31 - 155 div 16
    };
    for (const Golden& g : golden) {
      MapChannelsRow(dst.data(), src.data(), int(src.size()), g.map);
      for (uint16_t d : dst) ASSERT_EQ(pixel_test::Channels(d), g.want) << format;
    }
    std::mt19937 rng(99 + format);
    for (int round = 0; round < 200; ++round) {
      TChannelMap m{uint16_t(rng() % 40),  uint16_t(rng() % 700), uint16_t(rng() % 40),
                    uint16_t(rng() % 700), uint16_t(rng() % 40),  uint16_t(rng() % 700)};
      // With a product of 600 the sum is 65600; in 16 bits it would wrap to 64 and give 4 instead
      // of 31.
      if (round % 10 == 0) m.AddG = 65000;  // beyond 16 bits: still the formula
      const int n = int(rng() % 70);
      // The extra element is the guard checked after the row, and it keeps the buffers non-empty
      // when n is 0.
      std::vector<uint16_t> s(size_t(n) + 1), d(size_t(n) + 1, 0x5A5A);
      for (uint16_t& v : s) v = uint16_t(rng());
      MapChannelsRow(d.data(), s.data(), n, m);
      for (int i = 0; i < n; ++i) {
        uint8_t r, g, b;
        SplitPixel(s[i], r, g, b);
        auto one = [](unsigned c, unsigned mul, unsigned add) {
          return std::min<unsigned>((c * mul + add) / 16, 31);
        };
        ASSERT_EQ(d[i],
                  MakeOf(one(r, m.MulR, m.AddR), one(g, m.MulG, m.AddG), one(b, m.MulB, m.AddB)))
            << "round " << round << " pixel " << i;
      }
      ASSERT_EQ(d[n], 0x5A5A);  // nothing past the row
    }
  }
  // The format is global and this test has no fixture to restore it.
  SetPixelFormat(0);
}

}  // namespace
}  // namespace ost
