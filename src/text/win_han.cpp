// The WinHan text procedures over the one renderer.
#include "text/win_han.h"

#include "shell/pixel_layer.h"
#include "text/hangul.h"

namespace ost {

THangul* Hangul = nullptr;

void HanInit(TPutPixelProc put_pixel) {
  if (Hangul) return;
  Hangul = THangul::Create(put_pixel);
  Hangul->GradientMode = 1;
  // The pixel layer's own procedure has a twin that draws a cell at once.
  if (put_pixel == &PutPixel16) Hangul->SetMaskProc(&PutMask16, &PutPixel16);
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
  HanTextOut(8 * col + ViewX, 16 * row + ViewY, text, colour, outline);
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

}  // namespace ost
