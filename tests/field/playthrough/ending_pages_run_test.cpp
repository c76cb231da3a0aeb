// The ending's pages playthrough (playthrough/ending_pages.txt), keys timed
// as a person presses them, some while a page fades: each page stood whole
// (its shot is its picture as the world has it) and was turned, the last
// closing the game (the run must close by itself). Run by the test
// "field_ending_pages_checks"; skipped otherwise.
#include "playthrough_files.h"

namespace ost::test {
namespace {

class EndingPages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PlaythroughDir().empty()) GTEST_SKIP() << "run by field_ending_pages_checks";
  }
};

TEST_F(EndingPages, EachPageStoodWholeAndWasTurned) {
  const char* const pictures[] = {"EndLynne.BMP", "EndJunon.BMP", "EndLedas.BMP", "EndSilma.BMP", "EndElpio.BMP"};
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    const auto shot = ReadRunFrame("end" + std::to_string(page) + ".bmp");
    const auto picture = ReadRunFrame(pictures[page - 1]);
    ASSERT_TRUE(shot && picture);
    EXPECT_LE(LargestChannelDifference(*shot, *picture), 8) << "the page stands whole, not fading";
  }
}

}  // namespace
}  // namespace ost::test
