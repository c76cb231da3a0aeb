// The spent circle across a load (playthrough/spent_save.txt, spent_title.txt,
// spent_menu.txt): the circle's cell as the won game showed it when saved,
// after a load from the title and after one from the system menu of a new
// game, in which it was lit. Run by the test "field_spent_circle_checks";
// skipped otherwise.
#include "playthrough_files.h"

namespace ost::test {
namespace {

class SpentCircle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_spent_circle_checks";
  }
};

constexpr int kCircleLeft = 318, kCircleTop = 271;

// The share of the circle's cell on the screen (the hero one cell up to
// the right of it, in the middle) that differs between two frames.
double CircleDiffers(const RunFrame& a, const RunFrame& b) {
  int differing = 0, total = 0;
  for (int y = kCircleTop; y < kCircleTop + 24; ++y)
    for (int x = kCircleLeft; x < kCircleLeft + 64; ++x, ++total) differing += a.At(x, y) != b.At(x, y);
  return double(differing) / total;
}

TEST_F(SpentCircle, ALoadDrawsTheWonCircleSpent) {
  const auto saved = ReadRunFrame("spent_saved.bmp"), title = ReadRunFrame("spent_title.bmp");
  const auto lit = ReadRunFrame("spent_lit.bmp"), menu = ReadRunFrame("spent_menu.bmp");
  ASSERT_TRUE(saved && title && lit && menu);
  EXPECT_GT(CircleDiffers(*lit, *saved), 0.3) << "a new game's circle is lit";
  EXPECT_LT(CircleDiffers(*title, *saved), 0.05) << "loaded from the title";
  EXPECT_LT(CircleDiffers(*menu, *saved), 0.05) << "loaded from the menu";
}

}  // namespace
}  // namespace ost::test
