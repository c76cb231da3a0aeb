// The mouse routines: buttons pressed since their last query, the flush,
// placing, reading and clipping the cursor, the present flag.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/options.h"

namespace ost {
namespace {

class MouseInput : public ::testing::Test {
 protected:
  // The simulated input state outlives a single test, so each one starts from a reset.
  void SetUp() override { plat::headless::Reset(); }
};

TEST_F(MouseInput, PresentFromTheStart) {
  EXPECT_EQ(MousePresent, 1);
  MousePresent = 0;
  EXPECT_TRUE(MouseInit(Mouse));
  EXPECT_EQ(MousePresent, 1);
}

TEST_F(MouseInput, ButtonsPressedSinceTheLastQuery) {
  EXPECT_EQ(MouseButtons(Mouse), 0);
  plat::headless::PushClick(5, 5, 1);
  EXPECT_EQ(MouseButtons(Mouse), 1);
  // A query takes the presses with it, so asking again without a new click gives 0.
  EXPECT_EQ(MouseButtons(Mouse), 0);
  plat::headless::PushClick(5, 5, 2);
  EXPECT_EQ(MouseButtons(Mouse), 2);
  plat::headless::PushClick(5, 5, 1);
  plat::headless::PushClick(6, 6, 2);
  // Clicks between two queries add up as bits: 1 and 2 give 3, whatever their positions.
  EXPECT_EQ(MouseButtons(Mouse), 3);
}

TEST_F(MouseInput, FlushKeysForgetsAPendingClick) {
  plat::headless::PushClick(5, 5, 1);
  FlushKeys();
  EXPECT_EQ(MouseButtons(Mouse), 0);
}

TEST_F(MouseInput, SetAndGetRoundTripInsideTheClip) {
  for (uint8_t full : {1, 0}) {
    Options.FullScreen = full;
    plat::headless::SetWindowOrigin(200, 100);  // positions stay client-relative
    int16_t x = -1, y = -1;
    MouseSetPos(Mouse, 123, 45);
    ASSERT_TRUE(MouseGetPos(Mouse, x, y));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    MouseClip(Mouse, 10, 20, 100, 200);
    MouseSetPos(Mouse, 300, 5);
    ASSERT_TRUE(MouseGetPos(Mouse, x, y));
    // The clip limits each axis by itself, and its right edge can still be reached: 300 comes back
    // as 100, while 5 is raised to the top edge 20.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 20);
    MouseSetPos(Mouse, 50, 60);
    ASSERT_TRUE(MouseGetPos(Mouse, x, y));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    ASSERT_NE(plat::headless::CursorClip(), nullptr);
    EXPECT_EQ(plat::headless::CursorClip()->right, 100);
    // The second pass expects x = 123 to come back again, which a clip still ending at 100 would
    // prevent.
    plat::headless::Reset();
  }
}

TEST_F(MouseInput, WithoutAMouseNothingIsReadOrMoved) {
  MouseSetPos(Mouse, 30, 40);
  MousePresent = 0;
  int16_t x = 7, y = 8;
  EXPECT_FALSE(MouseGetPos(Mouse, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  MouseSetPos(Mouse, 90, 90);
  MouseClip(Mouse, 0, 0, 5, 5);
  EXPECT_EQ(plat::headless::CursorClip(), nullptr);
  // Neither the move to 90,90 nor the clip was stored for later: once the flag is back, the cursor
  // is still at 30,40.
  MousePresent = 1;
  ASSERT_TRUE(MouseGetPos(Mouse, x, y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
}

}  // namespace
}  // namespace ost
