// The WinHan text procedures over the one renderer.
#include "text/win_han.h"

#include "text/hangul.h"

namespace ost {

THangul* Hangul = nullptr;

namespace {

// Constant-initialised, so a registration from another file's initialiser
// is never lost.
TTextTarget g_target;

}  // namespace

bool HanRegisterTarget(const TTextTarget& target) {
  g_target = target;
  return true;
}

void HanInit(TPutPixelProc put_pixel) {
  if (Hangul) return;
  Hangul = THangul::Create(put_pixel);
  Hangul->GradientMode = 1;
  // The drawing layer's own procedure has twins that draw a cell and a line at once.
  if (put_pixel && put_pixel == g_target.PutPixel)
    Hangul->SetTwins(g_target.PutMask, g_target.PutBits, put_pixel);
}

void HanDone() {
  if (Hangul) Hangul->Release();
  Hangul = nullptr;
}

void HanTextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline) {
  if (Hangul) Hangul->TextOut(x, y, text, colour, outline);
}

void HanWriteAt(int col, int row, const std::string& text, TColor colour, TColor /*ignored*/,
                uint8_t outline) {
  const int32_t vx = g_target.ViewX ? *g_target.ViewX : 0, vy = g_target.ViewY ? *g_target.ViewY : 0;
  HanTextOut(8 * col + vx, 16 * row + vy, text, colour, outline);
}

void HanSetWansung(uint8_t on) {
  if (Hangul) Hangul->WansungInput = on;
}

void HanSetGradient(uint8_t mode) {
  if (Hangul) Hangul->GradientMode = mode;
}

void HanSelectFont(uint8_t n) {
  if (Hangul) Hangul->SelectFont(n);
}

void HanSetPixel(int x, int y, TColor colour) {
  if (Hangul && Hangul->PutPixel) Hangul->PutPixel(x, y, colour);
}

void DrawTextRGB565(int X, int Y, const std::string& Text, uint16_t Colour, uint8_t Outline) {
  HanSetWansung(1);
  HanSetGradient(0);
  const TColor r = TColor(Colour >> 11) << 3, g = TColor((Colour >> 5) & 63) << 2,
               b = TColor(Colour & 31) << 3;
  HanTextOut(X, Y, Text, r | g << 8 | b << 16, Outline);
}

}  // namespace ost
