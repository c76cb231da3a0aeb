// A small back buffer for the pixel layer's tests, and a straightforward
// per-pixel model of the layer's arithmetic to compare the fast loops with.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost::pixel_test {

struct TRgb {
  int r, g, b;
  bool operator==(const TRgb&) const = default;
};

inline uint16_t Compose(int format, TRgb c) {
  return format == 1 ? uint16_t((c.r << 10) | (c.g << 5) | c.b)
                     : uint16_t((c.r << 11) | (c.g << 6) | c.b);
}
inline TRgb Channels(uint16_t p) {
  uint8_t r, g, b;
  SplitPixel(p, r, g, b);
  return {r, g, b};
}

// Screen of w x h pixels in the given format (0 RGB565, 1 RGB555), backed by
// a surface whose pitch is wider than its rows.
class PixelScreen : public ::testing::Test {
 protected:
  void UseScreen(int w, int h, int format) {
    ReleaseScreen();
    ScreenWidth = int16_t(w);
    ScreenHeight = int16_t(h);
    ViewX = ViewY = 0;
    Format = format;
    Basic.BackBuffer = std::make_shared<plat::Surface>(
        w, h, format == 1 ? plat::PixelLayout::Rgb555 : plat::PixelLayout::Rgb565);
    Basic.PixelFormat = uint8_t(format);
    Basic.ColorKey = format == 1 ? 0x7FFF : 0xFFFF;
    SetPixelFormat(format);
  }
  void Fill(uint16_t value) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) Px(x, y) = value;
  }
  uint16_t& Px(int x, int y) { return Basic.BackBuffer->Row(y)[x]; }
  void ReleaseScreen() {
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    Basic.BackLocked = 0;
    Basic.LockDesc = TLockDesc{};
    Basic.BackBuffer.reset();
  }
  void TearDown() override {
    ReleaseScreen();
    ScreenWidth = 640;
    ScreenHeight = 480;
    ViewX = ViewY = 0;
    Basic.PixelFormat = 0;
    Basic.ColorKey = 0xFFFF;
    SetPixelFormat(0);
  }
  int Format = 0;
};

}  // namespace ost::pixel_test
