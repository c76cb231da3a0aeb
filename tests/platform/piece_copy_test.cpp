// Piece copies (the compiled runs of a piece copied often) and stacks of
// them against a plain pixel loop, on random sprites, with every kind of
// clipping, and after the source's pixels change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/surface.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::Surface;

// Rows of black and opaque runs of random lengths: long opaque stretches,
// short gaps, dithered stretches.
void RandomSprite(Surface& s, std::mt19937& rng) {
  for (int y = 0; y < s.Height(); ++y) {
    uint16_t* row = s.Row(y);
    int x = 0;
    while (x < s.Width()) {
      const int kind = int(rng() % 4);
      const int len = 1 + int(rng() % (kind == 0 ? 30 : 10));
      for (int i = 0; i < len && x < s.Width(); ++i, ++x) {
        const bool opaque = kind == 1 || kind == 3 || (kind == 2 && (x + y) % 2 == 0);
        row[x] = opaque ? uint16_t(1 + rng() % 0xFFFF) : 0;
      }
    }
  }
}

void RandomFill(Surface& s, std::mt19937& rng) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = uint16_t(rng());
}

// Every pixel of the piece that lands inside clip and on dst, and is not
// black, replaces the destination.
void Reference(Surface& dst, int x, int y, const Surface& src, const Rect& piece, const Rect& clip) {
  for (int r = 0; r < piece.Height(); ++r)
    for (int c = 0; c < piece.Width(); ++c) {
      const int sx = piece.left + c, sy = piece.top + r, dx = x + c, dy = y + r;
      if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
      if (dx < clip.left || dy < clip.top || dx >= clip.right || dy >= clip.bottom) continue;
      if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
      if (src.Pixel(sx, sy) != 0) dst.Row(dy)[dx] = src.Pixel(sx, sy);
    }
}

bool Same(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

TEST(PieceCopy, StacksMatchTheirCopiesOneByOne) {
  std::mt19937 rng(23);
  Surface sheet(160, 80, PixelLayout::Rgb565);
  RandomSprite(sheet, rng);
  Surface fast(120, 90, PixelLayout::Rgb565), slow(120, 90, PixelLayout::Rgb565);
  // A few pieces, each copied many times: the later copies go by its runs.
  // Pieces reach past the sheet's edges; clips past the surface's.
  const Rect pieces[] = {{0, 0, 64, 28}, {10, 5, 75, 61}, {-6, 60, 30, 90}, {150, -3, 170, 20},
                         {40, 40, 41, 80}};
  const Rect clips[] = {{0, 0, 120, 90}, {-20, -20, 300, 300}, {13, 7, 90, 70}, {50, 50, 50, 60}};
  for (int turn = 0; turn < 600; ++turn) {
    const Rect& piece = pieces[rng() % std::size(pieces)];
    const Rect& clip = clips[rng() % std::size(clips)];
    const int x = int(rng() % 160) - 50, y = int(rng() % 150) - 40;
    const int count = int(rng() % 4), rise = int(rng() % 50) - 10;
    RandomFill(fast, rng);
    slow = fast;
    if (count == 1 && turn % 2)
      plat::PieceCopy(fast, x, y, sheet, piece, clip);
    else
      plat::StackCopy(fast, x, y, sheet, piece, rise, count, clip);
    for (int k = 0; k < count; ++k) Reference(slow, x, y - rise * k, sheet, piece, clip);
    ASSERT_TRUE(Same(fast, slow)) << "turn " << turn << " piece " << piece.left << "," << piece.top
                                  << " at " << x << "," << y << " rise " << rise << " count "
                                  << count;
  }
}

// A veil of one colour, dithered at several densities, with clear holes and
// solid stretches (like the night picture), copied whole and clipped.
TEST(PieceCopy, OneColourVeilsMatch) {
  std::mt19937 rng(41);
  Surface veil(200, 40, PixelLayout::Rgb565);
  for (int y = 0; y < veil.Height(); ++y)
    for (int x = 0; x < veil.Width(); ++x) {
      const int band = (x / 37 + y) % 5;
      const bool on = band == 0   ? (x + y) % 2 == 0
                      : band == 1 ? x % 4 != 3
                      : band == 2 ? (x + 2 * y) % 4 == 0
                      : band == 3 ? true
                                  : x % 50 < 3;
      veil.Row(y)[x] = on ? 0x0841 : 0;
    }
  Surface fast(160, 60, PixelLayout::Rgb565), slow(160, 60, PixelLayout::Rgb565);
  const Rect piece{0, 0, 200, 40};
  for (int turn = 0; turn < 200; ++turn) {
    const Rect clip{int(rng() % 40), int(rng() % 20), 160 - int(rng() % 40), 60 - int(rng() % 20)};
    const int x = int(rng() % 80) - 60, y = int(rng() % 40) - 20;
    RandomFill(fast, rng);
    slow = fast;
    plat::PieceCopy(fast, x, y, veil, piece, clip);
    Reference(slow, x, y, veil, piece, clip);
    ASSERT_TRUE(Same(fast, slow)) << "turn " << turn << " at " << x << "," << y;
  }
}

TEST(PieceCopy, SeesSourcePixelsChanged) {
  std::mt19937 rng(3);
  Surface sheet(64, 30, PixelLayout::Rgb565);
  RandomSprite(sheet, rng);
  Surface fast(80, 80, PixelLayout::Rgb565), slow(80, 80, PixelLayout::Rgb565);
  const Rect piece{0, 0, 64, 30}, clip{0, 0, 80, 80};
  auto check = [&](const char* how) {
    plat::ColorFill(fast, nullptr, 7);
    plat::ColorFill(slow, nullptr, 7);
    plat::StackCopy(fast, 5, 40, sheet, piece, 12, 3, clip);
    for (int k = 0; k < 3; ++k) Reference(slow, 5, 40 - 12 * k, sheet, piece, clip);
    EXPECT_TRUE(Same(fast, slow)) << how;
  };
  check("first");
  sheet.Row(3)[10] = 0;
  sheet.Row(20)[11] = 0x1234;
  check("row");
  uint16_t* px = nullptr;
  int pitch = 0;
  ASSERT_EQ(sheet.Lock(&px, &pitch), plat::kDisplayOk);
  for (int x = 0; x < 64; ++x) px[x] = uint16_t(x % 3 == 0 ? 0 : 0x0F0F);
  check("while locked");
  sheet.Unlock();
  check("lock");
  const Rect band{20, 0, 40, 30};
  plat::ColorFill(sheet, &band, 0);
  check("fill");
  Surface twin = sheet;
  twin.Row(0)[0] = 0x4444;
  check("twin");
}

}  // namespace
