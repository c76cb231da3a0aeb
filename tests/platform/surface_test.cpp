// Surface copies: colour key, clipping against both surfaces, stretch, loss.
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::Surface;

// Source pixel values: 100 * y + x + 1, with 0 (black) at every (x + y) % 3 == 0.
void Pattern(Surface& s) {
  // On surfaces up to 100 columns wide, every value that is not black belongs to one pixel, so a
  // copy that lands a row or column off is noticed: row 1, column 3 holds 104.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = (x + y) % 3 == 0 ? 0 : uint16_t(100 * y + x + 1);
}

// A null rectangle means the whole surface.
void Fill(Surface& s, uint16_t v) { plat::ColorFill(s, nullptr, v); }

TEST(Surface, PitchIsWiderThanTheRowAndLockGivesIt) {
  for (int w : {1, 3, 16, 640}) {
    Surface s(w, 2, PixelLayout::Rgb565);
    // The pitch is in bytes and strictly more than a row needs, so code that steps by the width
    // goes wrong here at once. For width 16 the row takes 32 bytes, already a multiple of 4, and
    // the pitch must still be at least 36.
    EXPECT_GT(s.Pitch(), 2 * w);
    EXPECT_EQ(s.Pitch() % 4, 0);
    uint16_t* px = nullptr;
    int pitch = 0;
    EXPECT_EQ(s.Lock(&px, &pitch), plat::kDisplayOk);
    EXPECT_EQ(s.Lock(&px, &pitch), plat::kDisplayOk);  // again: no nesting
    EXPECT_TRUE(s.Locked());
    EXPECT_EQ(pitch, s.Pitch());
    EXPECT_EQ(reinterpret_cast<uint8_t*>(s.Row(1)), reinterpret_cast<uint8_t*>(px) + pitch);
    s.Unlock();
    // Locks do not nest, so the first Unlock has already released it and this one must be
    // harmless.
    s.Unlock();
    EXPECT_FALSE(s.Locked());
  }
}

TEST(Surface, FastCopyClipsToBothSurfacesAndHonoursTheBlackKey) {
  struct Case {
    const char* what;
    int x, y;
    Rect src;
    bool key;
  } cases[] = {
      {"inside", 1, 1, {0, 0, 3, 2}, false},
      {"keyed", 1, 1, {0, 0, 3, 2}, true},
      {"off the left and top", -2, -1, {0, 0, 4, 3}, true},
      {"off the right and bottom", 4, 3, {0, 0, 4, 3}, false},
      {"source rect past the source", 0, 0, {2, 1, 9, 9}, false},
      {"source rect before the source", 3, 2, {-2, -1, 2, 2}, false},
      {"far away", 1000, 1000, {0, 0, 4, 3}, false},
      {"huge offsets", INT32_MIN + 1, INT32_MAX - 1, {0, 0, 4, 3}, false},
      {"empty", 1, 1, {2, 2, 2, 3}, false},
      {"inverted", 1, 1, {3, 3, 1, 1}, false},
  };
  Surface src(4, 3, PixelLayout::Rgb565);
  Pattern(src);
  for (const Case& c : cases) {
    Surface dst(6, 4, PixelLayout::Rgb565);
    // 0xEEEE does not occur in the source, whose values stay below 205, so it marks pixels that
    // were not written.
    Fill(dst, 0xEEEE);
    // Empty, inverted and far-off rectangles are no error: the copy returns success and draws
    // nothing.
    ASSERT_EQ(plat::FastCopy(dst, c.x, c.y, src, c.src, c.key), plat::kDisplayOk) << c.what;
    // Every destination pixel: the source pixel that maps onto it when that
    // lies inside both the source rect and the source (and is not keyed), else untouched.
    for (int y = 0; y < dst.Height(); ++y)
      for (int x = 0; x < dst.Width(); ++x) {
        // In 64 bits because x minus an offset of INT32_MIN + 1 does not fit an int. In the case
        // before the source, destination (5, 3) maps to 5 - 3 - 2 = 0 and 3 - 2 - 1 = 0: cutting
        // the source rectangle must not shift the rest of the picture.
        long long sx = (long long)x - c.x + c.src.left, sy = (long long)y - c.y + c.src.top;
        bool from_src = sx >= std::max(0, c.src.left) && sx < std::min(4, c.src.right) &&
                        sy >= std::max(0, c.src.top) && sy < std::min(3, c.src.bottom);
        uint16_t want = 0xEEEE;
        // Black is skipped only with the key on; without it, a black source pixel overwrites the
        // destination with 0.
        if (from_src && !(c.key && src.Pixel(int(sx), int(sy)) == 0)) want = src.Pixel(int(sx), int(sy));
        EXPECT_EQ(dst.Pixel(x, y), want) << c.what << " at " << x << "," << y;
      }
  }
}

// The backdrop under a keyed cover: copied only where the cover leaves it
// uncovered, the same picture once the cover is drawn.
TEST(Surface, CopyUncoveredLeavesOutOnlyWhatTheKeyedCoverOverwrites) {
  // The cover: a wide opaque band (rows 2..9, columns 10..69) with a black
  // hole and a black notch at its right end, black elsewhere.
  Surface cover(80, 12, PixelLayout::Rgb565);
  for (int y = 0; y < cover.Height(); ++y)
    for (int x = 0; x < cover.Width(); ++x) {
      const bool band = y >= 2 && y < 10 && x >= 10 && x < 70;
      // The gaps split the band into runs of different lengths: 20 and 37 pixels in row 5, 50 and
      // 8 in rows 7 to 9.
      const bool hole = (y == 5 && x >= 30 && x < 33) || (y >= 7 && x >= 60 && x < 62);
      // Opaque values run from 4306 to 5065, above the backdrop's highest, 3996, so a pixel left
      // out cannot match the backdrop by chance.
      cover.Row(y)[x] = band && !hole ? uint16_t(0x1000 + x + 100 * y) : 0;
    }
  Surface backdrop(96, 40, PixelLayout::Rgb565);
  Pattern(backdrop);
  const struct {
    const char* what;
    int x, y;
    Rect part;
    int width;  // of the destination
  } cases[] = {
      {"inside", 8, 10, {0, 0, 80, 12}, 96},
      {"a part of the cover", 20, 3, {15, 3, 50, 9}, 96},
      {"off the left and top", -25, -4, {0, 0, 80, 12}, 96},
      {"off the right and bottom", 60, 33, {0, 0, 80, 12}, 96},
      {"past a narrower backdrop", 30, 5, {0, 0, 80, 12}, 128},
      {"off the destination", 200, 5, {0, 0, 80, 12}, 96},
      {"nothing of the cover", 8, 10, {5, 5, 5, 9}, 96},
  };
  const Surface& c_cover = cover;
  for (const auto& c : cases) {
    Surface want(c.width, 40, PixelLayout::Rgb565), got(c.width, 40, PixelLayout::Rgb565);
    // Filled once, not per frame: later frames start from the previous picture, so a pixel left
    // out shows the old cover, while one left out in the first frame shows 0xEEEE.
    Fill(got, 0xEEEE);
    // A few frames, as the battle draws them: the cover's spans are built
    // after its first copies.
    int left_out = 0;
    for (int frame = 0; frame < 6; ++frame) {
      Fill(want, 0xEEEE);
      ASSERT_EQ(plat::FastCopy(want, 0, 0, backdrop, Rect{0, 0, 96, 40}, false), plat::kDisplayOk);
      ASSERT_EQ(plat::CopyUncovered(got, backdrop, cover, c.x, c.y, c.part), plat::kDisplayOk);
      left_out = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < c.width; ++x) {
          if (got.Pixel(x, y) == want.Pixel(x, y)) continue;
          // Left out: under a pixel of the cover's part that the keyed copy draws.
          const int cx = x - c.x + c.part.left, cy = y - c.y + c.part.top;
          // The tests against the part come first, since cx and cy may lie outside the cover,
          // where Pixel must not be asked.
          const bool under = cx >= c.part.left && cx < c.part.right && cy >= c.part.top &&
                             cy < c.part.bottom && c_cover.Pixel(cx, cy) != 0;
          ASSERT_TRUE(under) << c.what << " at " << x << "," << y;
          ++left_out;
        }
      // Once the cover is drawn on both, the pictures must agree everywhere, including columns
      // past a backdrop narrower than the destination.
      ASSERT_EQ(plat::FastCopy(got, c.x, c.y, cover, c.part, true), plat::kDisplayOk);
      ASSERT_EQ(plat::FastCopy(want, c.x, c.y, cover, c.part, true), plat::kDisplayOk);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < c.width; ++x)
          ASSERT_EQ(got.Pixel(x, y), want.Pixel(x, y)) << c.what << " frame " << frame << " at " << x << "," << y;
    }
    // Two cases have nothing to leave out: the cover starts beyond the right edge, or its part has
    // no width.
    const bool shown = c.x < c.width && c.part.Width() > 0;
    if (shown) {
      // Counts the last frame only. Of the visible cases, the one off the right and bottom covers
      // least, 26 columns by 5 rows less 3 hole pixels, or 127, so 50 allows for some covered
      // pixels being copied anyway.
      EXPECT_GT(left_out, 50) << c.what << ": the covered backdrop is not copied";
    }
  }
}

TEST(Surface, FastCopyWithinOneSurfaceOverlapping) {
  Surface s(5, 4, PixelLayout::Rgb565);
  Pattern(s);
  Surface before = s;
  // The target lies one down and right of the source. Copying from the top left in place would put
  // (0, 0) into (1, 1) and then carry that on to (2, 2) instead of the old pixel.
  ASSERT_EQ(plat::FastCopy(s, 1, 1, s, Rect{0, 0, 4, 3}, false), plat::kDisplayOk);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 5; ++x) EXPECT_EQ(s.Pixel(x, y), before.Pixel(x - 1, y - 1));
}

TEST(Surface, StretchWithinOneSurfaceReadsTheOriginal) {
  Surface s(4, 4, PixelLayout::Rgb565);
  Pattern(s);
  Surface before = s;
  // Doubling in place has the same hazard: (2, 0) needs the old (1, 0), which a plain
  // left-to-right loop has already replaced with (0, 0).
  ASSERT_EQ(plat::StretchCopy(s, Rect{0, 0, 4, 4}, s, Rect{0, 0, 2, 2}), plat::kDisplayOk);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Pixel(x, y), before.Pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(Surface, ColorFillClipsAndIgnoresEmptyRects) {
  Surface s(4, 3, PixelLayout::Rgb555);
  Fill(s, 1);
  // Clips to columns 0 and 1 of rows 1 and 2.
  Rect part{-5, 1, 2, 99};
  plat::ColorFill(s, &part, 7);
  // One without width, one inverted and one outside the surface; a 9 anywhere would give them
  // away.
  for (Rect r : {Rect{2, 2, 2, 3}, Rect{3, 2, 1, 0}, Rect{10, 10, 20, 20}}) plat::ColorFill(s, &r, 9);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Pixel(x, y), (x < 2 && y >= 1) ? 7 : 1) << x << "," << y;
}

TEST(Surface, StretchCopyScalesAndClips) {
  Surface src(2, 2, PixelLayout::Rgb565);
  src.Row(0)[0] = 1, src.Row(0)[1] = 2, src.Row(1)[0] = 3, src.Row(1)[1] = 4;
  struct Case {
    const char* what;
    Rect dst, src;
    std::vector<uint16_t> want;  // 4 x 4 destination, row by row, 9 untouched
  } cases[] = {
      {"double", {0, 0, 4, 4}, {0, 0, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}},
      {"off the top left", {-2, -2, 2, 2}, {0, 0, 2, 2}, {4, 4, 9, 9, 4, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"one pixel over all", {0, 0, 4, 4}, {1, 1, 2, 2}, std::vector<uint16_t>(16, 4)},
      {"halve", {1, 1, 2, 2}, {0, 0, 2, 2}, {9, 9, 9, 9, 9, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"source past its surface", {0, 0, 4, 2}, {0, 0, 4, 2}, {1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"empty source", {0, 0, 4, 4}, {1, 1, 1, 2}, std::vector<uint16_t>(16, 9)},
      {"inverted destination", {4, 4, 0, 0}, {0, 0, 2, 2}, std::vector<uint16_t>(16, 9)},
  };
  for (const Case& c : cases) {
    Surface dst(4, 4, PixelLayout::Rgb565);
    Fill(dst, 9);
    // Clipping must not change the scale. Off the top left, destination (0, 0) lies 2 pixels into
    // a 4-wide target, so it reads source column 2 * 2 / 4 = 1, likewise row 1, which is the value
    // 4.
    ASSERT_EQ(plat::StretchCopy(dst, c.dst, src, c.src), plat::kDisplayOk) << c.what;
    std::vector<uint16_t> got;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) got.push_back(dst.Pixel(x, y));
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(Surface, LostSurfaceRefusesUntilRestoredAndRestoreCanFail) {
  Surface a(3, 3, PixelLayout::Rgb565), b(3, 3, PixelLayout::Rgb565);
  Fill(a, 5);
  Rect all{0, 0, 3, 3};
  a.MarkLost();
  // Starts out non-null so that the check below proves the refused Lock cleared it; the pointer is
  // not followed.
  uint16_t* px = reinterpret_cast<uint16_t*>(1);
  int pitch = 1;
  EXPECT_EQ(a.Lock(&px, &pitch), plat::kSurfaceLost);
  EXPECT_EQ(px, nullptr);
  EXPECT_EQ(plat::ColorFill(a, nullptr, 1), plat::kSurfaceLost);
  // A lost surface blocks the copy from either side, as source here and as destination next.
  EXPECT_EQ(plat::FastCopy(b, 0, 0, a, all, false), plat::kSurfaceLost);
  EXPECT_EQ(plat::FastCopy(a, 0, 0, b, all, false), plat::kSurfaceLost);
  EXPECT_EQ(plat::StretchCopy(b, all, a, all), plat::kSurfaceLost);

  a.SetRestoreFails(true);
  EXPECT_NE(a.Restore(), plat::kDisplayOk);
  // A failed restore leaves the surface lost, so the caller can try again later.
  EXPECT_TRUE(a.IsLost());
  a.SetRestoreFails(false);
  EXPECT_EQ(a.Restore(), plat::kDisplayOk);
  EXPECT_FALSE(a.IsLost());
  EXPECT_EQ(a.Pixel(1, 1), 0);  // contents gone: the owner reloads them
  EXPECT_EQ(b.Restore(), plat::kDisplayOk);  // not lost: nothing to do
}

}  // namespace
