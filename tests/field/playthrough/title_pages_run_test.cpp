// The title pages playthrough (playthrough/title_pages.txt), keys timed as
// a person presses them: the logo, shown whole by a key while it faded in,
// stood until the next key; the story and the two credit pages, each shot
// while it waited for the key that turned it, are text over black, each its
// own; after them the menu came back. Run by the test
// "field_title_pages_checks"; skipped otherwise.
#include "chosen_rows.h"
#include "playthrough_files.h"
#include "scenes/title.h"

namespace ost::test {
namespace {

class TitlePages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_title_pages_checks";
  }
  // Rows (of 20-pixel page lines) holding any lit pixel.
  static int InkedLines(const RunFrame& f) {
    int lines = 0;
    for (int line = 0; line < 24; ++line) {
      bool ink = false;
      for (int y = 20 * line; y < 20 * line + 20 && !ink; ++y)
        for (int x = 0; x < f.w && !ink; ++x) ink = f.At(x, y) != 0;
      lines += ink;
    }
    return lines;
  }
};

TEST_F(TitlePages, TheLogoStoodWholeAfterTheKeyOfItsFade) {
  const auto shot = ReadRunFrame("logo.bmp");
  const auto logo = ReadRunFrame("Logo.BMP");
  ASSERT_TRUE(shot && logo);
  EXPECT_LE(LargestChannelDifference(*shot, *logo), 8) << "the logo stands whole, not fading";
}

TEST_F(TitlePages, EachPageWasShownAndTurned) {
  const auto story = ReadRunFrame("story.bmp");
  const auto credits1 = ReadRunFrame("credits1.bmp");
  const auto credits2 = ReadRunFrame("credits2.bmp");
  const auto menu = ReadRunFrame("menu_after.bmp");
  ASSERT_TRUE(story && credits1 && credits2 && menu);
  for (const RunFrame* page : {&*story, &*credits1, &*credits2}) {
    EXPECT_GE(InkedLines(*page), 3);
    EXPECT_LT(MeanLevel(*page, 0, 0, 640, 480), 60) << "text over black";
  }
  EXPECT_GT(DifferingShare(*story, *credits1), 0.01);
  EXPECT_GT(DifferingShare(*credits1, *credits2), 0.01);
  // The menu over the title picture, not a page.
  EXPECT_GT(DifferingShare(*menu, *credits2), 0.3);
}

// Back from the credits the menu shows its fourth item chosen, seen at a
// glance: the mean luminance over its plate stands 2 : 1 or more from every
// other plate's.
TEST_F(TitlePages, TheMenuAfterThePagesShowsItsChoice) {
  const auto menu = ReadRunFrame("menu_after.bmp");
  ASSERT_TRUE(menu);
  auto plate = [](int i) {
    const int y = kMenuTop + kMenuItemHeight * (i - 1);
    return TListRow{kMenuLeft, y, kMenuLeft + kMenuItemWidth - 1, y + kMenuItemHeight - 1};
  };
  for (int i : {1, 2, 3}) EXPECT_GE(RowContrastRgb(menu->rgb, plate(4), plate(i)), 2.0) << "item " << i;
}

}  // namespace
}  // namespace ost::test
