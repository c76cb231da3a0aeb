// The battle's cached text gives the pixels of drawing the text directly:
// Korean and Latin, with and without the outline, at the screen's edges, in
// both display formats, and drawn again from the cache.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/rules/grid.h"
#include "battle/draw/render.h"
#include "battle/draw/camera.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "shell/basic.h"
#include "text/cp949.h"
#include "text/win_han.h"

namespace ost::battle_test {
namespace {

class TextCacheTest : public BattleTest {
 protected:
  void TearDown() override {
    HanDone();
    BattleTest::TearDown();
  }
  static std::vector<uint16_t> Screen() {
    // The buffer is unlocked before it is read. Rows are copied one by one into a packed 640 by
    // 480 array, so two screens compare with a plain ==.
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    std::vector<uint16_t> out(640 * 480);
    for (int y = 0; y < 480; ++y) std::copy_n(Basic.BackBuffer->Row(y), 640, out.begin() + y * 640);
    return out;
  }
  static void Fill() {
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    // With a background that is not 0, a pixel wrongly written as 0 differs from one left alone.
    for (int y = 0; y < 480; ++y) std::fill_n(Basic.BackBuffer->Row(y), 640, uint16_t(0x1234));
  }
};

TEST_F(TextCacheTest, SamePixelsAsTheRenderer) {
  const std::string lines[] = {Cp949FromUtf8("행동불능"), "Level:5", Cp949FromUtf8("애프터 모션 견제"),
                               "-12Pts", ""};
  // With text 16 rows high, y -7 cuts off the top 7 rows and y 470 the last 6; x 5000 lies wholly
  // off the screen.
  struct TPlace {
    int x, y;
  } places[] = {{100, 100}, {-13, 30}, {600, 200}, {300, -7}, {200, 470}, {5000, 5}};
  for (int format : {0, 1}) {
    UseFormat(format);
    HanDone();
    HanInit(PutPixel16);
    for (int view : {0, 37}) {
      // The text position moves with the view: at view 37 the place (100, 100) is asked for as
      // (137, 63) and still lands on (100, 100).
      ViewX = view;
      ViewY = -view;
      for (uint8_t outline : {uint8_t(0), uint8_t(1)})
        for (uint16_t colour : {uint16_t(0xFFFF), uint16_t(0xF800), uint16_t(0x07E0)})
          for (const std::string& line : lines)
            for (const TPlace& p : places) {
              Fill();
              HanSetWansung(1);
              // The direct call needs the widened colour, while DrawBattleText below is given the
              // RGB565 value itself.
              HanTextOut(p.x + view, p.y - view, line, BattleTextColour(colour), outline);
              const std::vector<uint16_t> direct = Screen();
              for (int pass = 0; pass < 2; ++pass) {  // drawn, then from the cache
                Fill();
                DrawBattleText(p.x + view, p.y - view, line, outline, colour);
                ASSERT_EQ(Screen(), direct) << "format " << format << " outline " << int(outline) << " at "
                                            << p.x << "," << p.y << " pass " << pass;
              }
            }
    }
  }
  ViewX = ViewY = 0;
}

}  // namespace
}  // namespace ost::battle_test
