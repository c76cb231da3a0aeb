// The black-keyed copy's fast paths (wide rows, per-row spans of a source
// copied often) against a plain pixel loop, on random sprites with clipping.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/surface.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::Surface;

// Rows of black and opaque runs of random lengths: long opaque stretches,
// short gaps, dithered stretches, all-black rows.
void RandomSprite(Surface& s, std::mt19937& rng) {
  for (int y = 0; y < s.Height(); ++y) {
    uint16_t* row = s.Row(y);
    int x = 0;
    while (x < s.Width()) {
      const int kind = int(rng() % 4);
      const int len = 1 + int(rng() % (kind == 0 ? 40 : 12));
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

// The reference: every source pixel that lands on the destination and is not
// black replaces it.
void Reference(Surface& dst, int x, int y, const Surface& src, const Rect& r) {
  for (int sy = std::max(r.top, 0); sy < std::min(r.bottom, src.Height()); ++sy)
    for (int sx = std::max(r.left, 0); sx < std::min(r.right, src.Width()); ++sx) {
      const int dx = x + sx - r.left, dy = y + sy - r.top;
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

TEST(KeyedCopy, MatchesThePixelLoopForEveryWidthWithClipping) {
  std::mt19937 rng(11);
  Surface sheet(200, 90, PixelLayout::Rgb565);
  RandomSprite(sheet, rng);
  Surface fast(96, 64, PixelLayout::Rgb565), slow(96, 64, PixelLayout::Rgb565);
  // Many copies from one sheet: the later ones go by its spans.
  for (int w = 1; w <= 70; ++w)
    for (int turn = 0; turn < 12; ++turn) {
      RandomFill(fast, rng);
      slow = fast;
      const int left = int(rng() % 220) - 10, top = int(rng() % 100) - 10;
      const int h = 1 + int(rng() % 40);
      const Rect r{left, top, left + w, top + h};
      const int x = int(rng() % 140) - 40, y = int(rng() % 100) - 30;
      plat::FastCopy(fast, x, y, sheet, r, true);
      Reference(slow, x, y, sheet, r);
      ASSERT_TRUE(Same(fast, slow)) << "width " << w << " rect " << left << "," << top << " at " << x
                                    << "," << y;
    }
}

TEST(KeyedCopy, SeesSourcePixelsChangedAfterManyCopies) {
  std::mt19937 rng(5);
  Surface sheet(64, 8, PixelLayout::Rgb565);
  RandomSprite(sheet, rng);
  Surface fast(64, 8, PixelLayout::Rgb565), slow(64, 8, PixelLayout::Rgb565);
  const Rect all{0, 0, 64, 8};
  for (int i = 0; i < 10; ++i) plat::FastCopy(fast, 0, 0, sheet, all, true);
  // Written through a row, through a lock, filled, and copied onto.
  auto check = [&](const char* how) {
    plat::ColorFill(fast, nullptr, 7);
    plat::ColorFill(slow, nullptr, 7);
    for (int i = 0; i < 6; ++i) plat::FastCopy(fast, 0, 0, sheet, all, true);
    Reference(slow, 0, 0, sheet, all);
    EXPECT_TRUE(Same(fast, slow)) << how;
  };
  sheet.Row(3)[10] = 0;
  sheet.Row(3)[11] = 0x1234;
  check("row");
  uint16_t* px = nullptr;
  int pitch = 0;
  ASSERT_EQ(sheet.Lock(&px, &pitch), plat::kDisplayOk);
  for (int x = 0; x < 64; ++x) px[x] = uint16_t(x % 3 == 0 ? 0 : 0x0F0F);
  sheet.Unlock();
  check("lock");
  const Rect band{20, 0, 40, 8};
  plat::ColorFill(sheet, &band, 0);
  check("fill");
  Surface stamp(8, 8, PixelLayout::Rgb565);
  plat::ColorFill(stamp, nullptr, 0x7777);
  plat::FastCopy(sheet, 30, 0, stamp, Rect{0, 0, 8, 8}, false);
  check("copy onto");
  // A copy of the sheet keeps its own pixels and spans.
  Surface twin = sheet;
  twin.Row(0)[0] = 0x4444;
  check("twin");
}

}  // namespace
