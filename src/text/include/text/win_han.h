// The text interface over the program's one text renderer `Hangul`. Every
// procedure but HanInit does nothing while there is no renderer.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

using TPutPixelProc = void (*)(int x, int y, uint32_t colour);
// Draws a 16 x 16 block as a put-pixel procedure would draw it pixel by
// pixel: bit c of rows[r] at (x + c, y + r) in colours[r].
using TPutMaskProc = void (*)(int x, int y, const uint16_t rows[16], const uint32_t colours[16]);
// Draws `height` rows of bits, `words` 64-bit words a row, as a put-pixel
// procedure would draw them pixel by pixel: of columns [0, width), bit c of
// row r (bit c % 64 of strokes[r * words + c / 64]) at (x + c, y + r) in
// colours[r], and the bit of outline (of the same shape) in black where the
// stroke's bit is clear.
using TPutBitsProc = void (*)(int x, int y, int width, int height, int words, const uint64_t* strokes,
                              const uint64_t* outline, const uint32_t colours[]);
using TColor = uint32_t;  // 0x00BBGGRR

class THangul;
extern THangul* Hangul;  // null before HanInit and after HanDone

// What the drawing layer tells the text layer about itself, once, before the
// renderer is made: the twins of its put-pixel procedure that draw a whole
// cell and whole rows of a line at once (used when HanInit is handed that
// procedure), and its camera offset, which HanWriteAt adds back so that text
// cells stay on the screen.
struct TTextTarget {
  TPutPixelProc PutPixel = nullptr;
  TPutMaskProc PutMask = nullptr;
  const int32_t* ViewX = nullptr;
  const int32_t* ViewY = nullptr;
  TPutBitsProc PutBits = nullptr;
};
// Returns true, so that a drawing layer can register from an initialiser.
bool HanRegisterTarget(const TTextTarget& target);

// Creates the renderer with a row gradient on; a second call keeps the first.
void HanInit(TPutPixelProc put_pixel);
void HanDone();
// Text at (x, y) in world coordinates (the put-pixel procedure takes off the camera).
void HanTextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline);
// Text at the screen's text cell (col, row) = pixel (8 col, 16 row), whatever the camera.
void HanWriteAt(int col, int row, const std::string& text, TColor colour, TColor ignored,
                uint8_t outline);
// Text in an RGB565 colour (widened for the renderer), flat, with KS X 1001
// input.
void DrawTextRGB565(int X, int Y, const std::string& Text, uint16_t Colour, uint8_t Outline);
void HanSetWansung(uint8_t on);
void HanSetGradient(uint8_t mode);
void HanSelectFont(uint8_t n);
// One pixel through the renderer's put-pixel procedure (world coordinates).
void HanSetPixel(int x, int y, TColor colour);

}  // namespace ost
