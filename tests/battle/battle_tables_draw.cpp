// The fixture's tables in a program that draws: the images with their
// pixels, and the back buffer the bench draws into.
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost::battle_test {

void ReleaseTables() { FreeBattleObjects(); }

void BattleTest::PutImage(int n, uint16_t colour, int w, int h) {
  TSpriteBuffer block(w, h, colour);
  auto image = std::make_unique<TBattleImage>();
  image->Adopt(std::move(block), true);
  SetBattleImage(n, std::move(image));
}

namespace {

// A 640 x 480 back buffer of the display format (0 RGB565, 1 RGB555).
void MakeBackBuffer(int format) {
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  Basic.BackLocked = 0;
  Basic.LockDesc = TLockDesc{};
  Basic.BackBuffer = std::make_shared<plat::Surface>(
      640, 480, format == 1 ? plat::PixelLayout::Rgb555 : plat::PixelLayout::Rgb565);
  Basic.PixelFormat = uint8_t(format);
  Basic.ColorKey = format == 1 ? 0x7FFF : 0xFFFF;
  SetPixelFormat(format);
  ScreenWidth = 640;
  ScreenHeight = 480;
}

}  // namespace

void StartScreen() { MakeBackBuffer(0); }

void EndScreen() {
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  Basic.BackLocked = 0;
  Basic.LockDesc = TLockDesc{};
  Basic.BackBuffer.reset();
  Basic.PixelFormat = 0;
  Basic.ColorKey = 0xFFFF;
  SetPixelFormat(0);
}

void BattleTest::UseFormat(int format) { MakeBackBuffer(format); }

uint16_t BattleTest::Pixel(int x, int y) const {
  // Reading the frame ends the drawing into it.
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  return Basic.BackBuffer->Row(y)[x];
}

void BattleTest::ClearScreen(uint16_t colour) {
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Basic.BackBuffer->Row(y)[x] = colour;
}

}  // namespace ost::battle_test
