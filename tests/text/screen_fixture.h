// A headless back buffer for the text tests that draw through the pixel layer.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/win_han.h"

namespace ost::test {

// Gives each test a cleared RGB565 surface in Basic.BackBuffer, with the screen globals set to
// match, and puts the globals back to 640 x 480 afterwards. A test that needs another size calls
// UseScreen again, which replaces the surface.
class ScreenTest : public ::testing::Test {
 protected:
  void UseScreen(int w, int h) {
    plat::headless::Reset();
    ScreenWidth = static_cast<int16_t>(w);
    ScreenHeight = static_cast<int16_t>(h);
    ViewX = ViewY = 0;
    Basic.BackBuffer = std::make_shared<plat::Surface>(w, h, plat::PixelLayout::Rgb565);
    Basic.PixelFormat = 0;
    Basic.ColorKey = 0xFFFF;
    SetPixelFormat(0);
    // Comes last because Fill takes its bounds from ScreenWidth and ScreenHeight and writes
    // through BackBuffer.
    Fill(0);
  }
  void SetUp() override { UseScreen(640, 480); }
  void TearDown() override {
    HanDone();
    // A lock left open by the test is released while the surface is still held.
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    Basic.BackLocked = 0;
    Basic.LockDesc = TLockDesc{};
    Basic.BackBuffer.reset();
    ScreenWidth = 640;
    ScreenHeight = 480;
    ViewX = ViewY = 0;
  }
  void Fill(uint16_t v) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) Basic.BackBuffer->Row(y)[x] = v;
  }
  uint16_t Px(int x, int y) const { return Basic.BackBuffer->Pixel(x, y); }
};

}  // namespace ost::test
