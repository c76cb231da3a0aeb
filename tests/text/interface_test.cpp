// The WinHan procedures and TGraphicBox: layout, drawing read back from the
// back buffer, clipping at the screen edge and the mouse hit table.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "recorder.h"
#include "screen_fixture.h"
#include "shell/mouse.h"
#include "text/cp949.h"
#include "shell/graphic_box.h"
#include "text/hangul.h"

namespace ost {
namespace {

using test::Plots;

class WinHanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HanDone();
    Plots().clear();
    ViewX = ViewY = 0;
  }
  void TearDown() override {
    HanDone();
    ViewX = ViewY = 0;
  }
};

void OtherPixel(int, int, uint32_t) {}

TEST_F(WinHanTest, NothingBeforeInitOrAfterDone) {
  HanTextOut(0, 0, "A", 0xFFFFFF, 1);
  HanWriteAt(1, 1, "A", 0xFFFFFF, 0, 0);
  HanSetGradient(0);
  HanSetWansung(0);
  HanSelectFont(1);
  HanSetPixel(1, 1, 5);
  EXPECT_EQ(Hangul, nullptr);
  EXPECT_TRUE(Plots().empty());
  HanInit(test::RecordPixel);
  HanDone();
  HanTextOut(0, 0, "A", 0xFFFFFF, 1);
  EXPECT_TRUE(Plots().empty());
  EXPECT_EQ(Hangul, nullptr);
}

TEST_F(WinHanTest, SecondInitKeepsTheFirstRenderer) {
  HanInit(test::RecordPixel);
  ASSERT_NE(Hangul, nullptr);
  EXPECT_EQ(Hangul->GradientMode, 1);
  THangul* first = Hangul;
  HanSetGradient(0);
  HanSetWansung(0);
  HanInit(OtherPixel);
  EXPECT_EQ(Hangul, first);
  EXPECT_EQ(Hangul->GradientMode, 0);
  EXPECT_EQ(Hangul->WansungInput, 0);
  EXPECT_EQ(Hangul->PutPixel, &test::RecordPixel);
  HanSetPixel(3, 4, 9);
  ASSERT_EQ(Plots().size(), 1u);
  EXPECT_EQ(Plots()[0], (test::Plot{3, 4, 9}));
}

TEST_F(WinHanTest, WriteAtIsAScreenCellWhateverTheCamera) {
  HanInit(test::RecordPixel);
  HanSetGradient(0);
  ViewX = 1000;
  ViewY = -200;
  HanWriteAt(3, 2, "|", 0x123456, 0, 0);
  ASSERT_FALSE(Plots().empty());
  int min_x = 1 << 30, min_y = 1 << 30;
  for (const auto& p : Plots()) {
    min_x = std::min(min_x, p.x - ViewX);
    min_y = std::min(min_y, p.y - ViewY);
    EXPECT_EQ(p.colour, 0x123456u);
  }
  EXPECT_GE(min_x, 24);
  EXPECT_LT(min_x, 32);
  EXPECT_GE(min_y, 32);
  EXPECT_LT(min_y, 48);
}

// The text layer knows the drawing layer only by what it registers: the
// cell-at-once twin of its put-pixel procedure and its camera.
int g_masks = 0;
void CountMask(int, int, const uint16_t*, const uint32_t*, const uint16_t*) { ++g_masks; }

TEST_F(WinHanTest, DrawsThroughTheRegisteredTargetOnly) {
  static const int32_t camera_x = 40, camera_y = -16;
  ASSERT_TRUE(HanRegisterTarget({&test::RecordPixel, &CountMask, &camera_x, &camera_y}));
  g_masks = 0;
  HanInit(test::RecordPixel);
  HanSetGradient(0);
  ViewX = 1000;  // the shell's camera is not the registered one
  HanWriteAt(3, 2, "|", 0x123456, 0, 0);
  EXPECT_GT(g_masks, 0);
  HanDone();
  HanInit(OtherPixel);  // another procedure: pixel by pixel
  g_masks = 0;
  HanWriteAt(3, 2, "|", 0x123456, 0, 0);
  EXPECT_EQ(g_masks, 0);
  HanDone();
  // The camera added back is the registered one.
  ASSERT_TRUE(HanRegisterTarget({nullptr, nullptr, &camera_x, &camera_y}));
  HanInit(test::RecordPixel);
  HanSetGradient(0);
  HanWriteAt(3, 2, "|", 0x123456, 0, 0);
  ASSERT_FALSE(Plots().empty());
  int seen_x = 1 << 30, seen_y = 1 << 30;
  for (const auto& p : Plots()) seen_x = std::min(seen_x, p.x), seen_y = std::min(seen_y, p.y);
  EXPECT_GE(seen_x, 24 + camera_x);
  EXPECT_LT(seen_x, 32 + camera_x);
  EXPECT_GE(seen_y, 32 + camera_y);
  EXPECT_LT(seen_y, 48 + camera_y);
  ASSERT_TRUE(HanRegisterTarget({&PutPixel16, &PutMask16, &ViewX, &ViewY}));
}

TEST_F(WinHanTest, LiteralsReachTheRendererAsCp949) {
  // The bytes a game literal hands over: KS X 1001, drawn like the raw codes.
  HanInit(test::RecordPixel);
  HanTextOut(0, 0, Cp949FromUtf8("한글 OK"), 0xFFFFFF, 1);
  const auto from_literal = Plots();
  Plots().clear();
  HanTextOut(0, 0, "\xC7\xD1\xB1\xDB OK", 0xFFFFFF, 1);
  EXPECT_EQ(Plots(), from_literal);
  EXPECT_FALSE(from_literal.empty());
}

using BoxTest = test::ScreenTest;

TEST_F(BoxTest, InitAndItems) {
  TGraphicBox box;
  box.Init(10, 12, 5, 0x00FFFF, 0x123456, 0xFFFFFF, 3, 7, 99);
  EXPECT_EQ(box.Right, 22);
  EXPECT_EQ(box.Bottom, 10);  // the frame's bottom line at y 167, in text row 10
  EXPECT_EQ(box.Count, 3);
  EXPECT_EQ(box.Selected, 1);
  EXPECT_EQ(box.Style, 1);
  EXPECT_TRUE(box.Enabled[1] && box.Enabled[3]);
  box.SetItem(0, "zero");
  box.SetItem(21, "past");
  box.SetItem(20, "last");
  EXPECT_EQ(box.Items[0], "");
  EXPECT_EQ(box.Items[20], "last");
  TGraphicBox big;
  big.Init(0, 10, 0, 0, 0, 0, 25, 0, 0);
  EXPECT_EQ(big.Count, 20);
  EXPECT_EQ(big.Bottom, 26);
  big.Draw();  // 20 rows fit: nothing past the arrays
}

TEST_F(BoxTest, FrameGeometryFromTheBackBuffer) {
  HanInit(PutPixel16);
  HanSetGradient(0);  // flat, as the form sets it
  TGraphicBox box;
  box.Init(10, 12, 5, 0x00FFFF, 0, 0xFFFFFF, 3, 0, 0);
  box.SetItem(1, "One");
  box.SetItem(3, "Three");  // item 2 stays a separator
  Fill(0x8410);             // mid grey, so the shading shows
  box.Draw();
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  const uint16_t frame = 0xC4A6;
  // Items 20 pixels apart from y 96: the frame from y 80 to 96 + 40 + 31.
  for (int x = 80; x <= 183; ++x) {
    EXPECT_EQ(Px(x, 80), frame) << x;
    EXPECT_EQ(Px(x, 167), frame) << x;
  }
  for (int y = 80; y <= 167; ++y) {
    EXPECT_EQ(Px(80, y), frame) << y;
    EXPECT_EQ(Px(183, y), frame) << y;
  }
  EXPECT_EQ(Px(79, 80), 0x8410);
  EXPECT_EQ(Px(184, 167), 0x8410);
  EXPECT_EQ(Px(80, 168), 0x8410);
  // Shaded panel from (81, 81) to (182, 166).
  EXPECT_NE(Px(81, 81), 0x8410);
  EXPECT_NE(Px(182, 166), 0x8410);
  EXPECT_EQ(Px(183, 100), frame);  // the right frame line
  // Separator of item 2 (from y 116): lines at y = 123 and 124.
  for (int x = 80; x <= 183; ++x) {
    EXPECT_EQ(Px(x, 123), frame);
    EXPECT_EQ(Px(x, 124), frame);
  }
  // Item 1, chosen, stands on a bar of the selected colour (yellow: TColor
  // 0x00FFFF, RGB565 0xFFE0) from x 83 to 180, y 95 to 112, its text in the
  // normal colour (black) at x 96, y 96; item 3 white from y 136.
  for (int x = 83; x <= 180; ++x) {
    EXPECT_EQ(Px(x, 95), 0xFFE0) << x;
    EXPECT_EQ(Px(x, 112), 0xFFE0) << x;
  }
  EXPECT_NE(Px(82, 100), 0xFFE0);
  EXPECT_NE(Px(100, 94), 0xFFE0);
  EXPECT_NE(Px(100, 113), 0xFFE0);
  int black = 0, white = 0;
  for (int y = 96; y < 112; ++y)
    for (int x = 96; x < 120; ++x) black += Px(x, y) == 0;
  for (int y = 136; y < 152; ++y)
    for (int x = 96; x < 136; ++x) white += Px(x, y) == 0xFFFF;
  EXPECT_GT(black, 10);
  EXPECT_GT(white, 10);
}

TEST_F(BoxTest, DrawPastTheScreenEdgeClips) {
  UseScreen(200, 120);
  HanInit(PutPixel16);
  TGraphicBox box;
  box.Init(20, 10, 5, 0xFFFFFF, 0, 0xFFFFFF, 4, 0, 0);  // x 160..247, y 80..187
  box.SetItem(1, "Wide item text");
  box.Draw();
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  EXPECT_EQ(Px(160, 80), 0xC4A6);
  EXPECT_EQ(Px(199, 80), 0xC4A6);
  EXPECT_EQ(Px(160, 119), 0xC4A6);
  ViewX = -500;  // wholly off screen
  box.Draw();
}

TEST_F(BoxTest, ItemAtMouseHitTable) {
  TGraphicBox box;
  box.Init(10, 12, 5, 0, 0, 0, 4, 0, 0);
  box.SetItem(1, "Attack");  // 6 bytes: hit width 8 * 6 + 16 = 64 from x = 72
  box.SetItem(3, "Run");     // item 2 is a separator
  box.SetItem(4, "Off");
  box.Enabled[4] = false;
  // Item i's text stands from y 96 + 20 (i - 1), its row from 2 above it
  // for 20: the row's top, middle and bottom pixel rows take it, the rows
  // just outside do not (above item 3 is the separator).
  for (int i : {1, 3}) {
    const int row = 96 + 20 * (i - 1) - 2;
    for (auto [y, item] : {std::pair{row, i}, {row + 9, i}, {row + 19, i}, {row - 1, 0}, {row + 20, 0}}) {
      MouseSetPos(Mouse, 80, y);
      EXPECT_EQ(box.ItemAtMouse(), item) << "item " << i << ", y " << y;
    }
  }
  struct Case {
    int x, y, item;
  } cases[] = {
      {72, 94, 1},    // one column left of the box, on item 1's top row
      {71, 100, 0},   // left of the hit area
      {135, 113, 1},  // last pixel of item 1
      {136, 100, 0},  // past its width
      {111, 145, 3}, {112, 145, 0},  // "Run": 8 * 3 + 16 = 40
      {80, 154, 0},   {80, 173, 0},  // disabled
      {80, 174, 0},   // below the last row
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    MouseSetPos(Mouse, c.x, c.y);
    EXPECT_EQ(box.ItemAtMouse(), c.item) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace ost
