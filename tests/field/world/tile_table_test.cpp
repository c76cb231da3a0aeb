/*
 * Checks the table that maps a floor number to its sheet, source rectangle and height step.
 * BuildTileTable fills it, sampled entries are compared with fixed rectangles, and then every
 * entry is held against the sheet sizes. The look-up functions are tried at and beyond both ends
 * of the table.
 */
#include "field/world/tile_table.h"

#include <gtest/gtest.h>

namespace ost {
namespace {

TEST(TileTable, EntriesCutFromTheSheets) {
  BuildTileTable();
  struct {
    int entry, sheet, left, top, right, bottom, height;
  } cases[] = {
      {0, 1, 0, 0, 64, 28, 5},        {49, 1, 576, 112, 640, 140, 5},
      {50, 1, 0, 140, 64, 190, 5},    {64, 1, 256, 190, 320, 240, 5},
      {65, 1, 320, 190, 384, 240, 20}, {74, 1, 256, 240, 320, 300, 5},
      {75, 1, 320, 240, 384, 300, 30}, {80, 1, 0, 300, 64, 370, 40},
      {99, 1, 576, 370, 640, 440, 40}, {100, 2, 0, 0, 64, 130, 5},
      {119, 2, 576, 130, 640, 260, 5}, {149, 2, 576, 380, 640, 440, 5},
      {150, 3, 0, 0, 200, 220, 220},  {151, 3, 200, 0, 400, 220, 220},
      {152, 3, 400, 0, 600, 220, 220}, {153, 3, 0, 220, 150, 370, 150},
      {156, 3, 450, 220, 600, 370, 150}, {157, 4, 0, 0, 64, 130, 5},
      {186, 4, 576, 260, 640, 390, 5}, {196, 4, 576, 390, 640, 470, 5},
      {197, 5, 0, 0, 64, 28, 5},      {246, 5, 576, 112, 640, 140, 5},
      {256, 5, 576, 140, 640, 200, 5}, {266, 5, 576, 200, 640, 280, 5},
      {276, 5, 576, 280, 640, 410, 5}, {277, 3, 36, 437, 100, 465, 5},
  };
  // Entry 49 shows the layout: ten pieces of 64 x 28 to a row put it in column 9, row 4, so left
  // is 576 and top 112. Height is separate from the rectangle: entry 80 is cut 70 pixels tall but
  // has height 40.
  for (auto c : cases) {
    const TTileDef& d = TileTable[c.entry];
    EXPECT_EQ(d.Surface, c.sheet) << c.entry;
    EXPECT_EQ(d.Source.left, c.left) << c.entry;
    EXPECT_EQ(d.Source.top, c.top) << c.entry;
    EXPECT_EQ(d.Source.right, c.right) << c.entry;
    EXPECT_EQ(d.Source.bottom, c.bottom) << c.entry;
    EXPECT_EQ(d.Height, c.height) << c.entry;
  }
  // Every piece lies inside its sheet's minimum size.
  const int sheetW[6] = {0, 640, 640, 600, 640, 640}, sheetH[6] = {0, 440, 440, 465, 470, 410};
  for (int e = 0; e < kTileCount; ++e) {
    const TTileDef& d = TileTable[e];
    // ASSERT rather than EXPECT, because Surface indexes the six-element size arrays next.
    ASSERT_GE(d.Surface, 1);
    ASSERT_LE(d.Surface, 5);
    EXPECT_LE(d.Source.right, sheetW[d.Surface]) << e;
    EXPECT_LE(d.Source.bottom, sheetH[d.Surface]) << e;
  }
}

TEST(TileTable, CheckedLookUps) {
  EXPECT_EQ(TileHeight(-1), 0);
  EXPECT_EQ(TileHeight(278), 0);
  EXPECT_EQ(TileHeight(-32768), 0);
  EXPECT_EQ(TileHeight(32767), 0);
  EXPECT_EQ(TileHeight(277), 5);
  EXPECT_EQ(TileDef(278), nullptr);
  EXPECT_EQ(TileDef(0), &TileTable[0]);
}

}  // namespace
}  // namespace ost
