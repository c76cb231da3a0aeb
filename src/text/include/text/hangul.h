// The bitmap-font text renderer: 8 x 16 ASCII cells and 16 x 16 Hangul
// syllables composed from jamo glyphs, flat or in a row gradient, with an
// optional black outline (every pixel within two of a stroke). Every pixel
// goes through the put-pixel procedure, or, when the drawing layer's twins of
// it are set, a whole cell, or a whole outlined line, at once through them.
#pragma once
#include <cstdint>
#include <string>

#include "text/win_han.h"

namespace ost {

class THangul {
 public:
  static THangul* Create(TPutPixelProc put_pixel);
  void Release();  // frees the renderer (not the fonts, which are built in)
  void SelectFont(uint8_t n);  // 0 font 0, 1 font 1, else nothing
  void TextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline);

  const uint8_t* AsciiFont;   // 96 glyphs x 16 bytes
  const uint8_t* HangulFont;  // 344 glyphs x 32 bytes + a blank one
  uint8_t GradientMode;       // 0 flat, 1 row gradient, else nothing drawn
  uint8_t WansungInput;       // 1: convert KS X 1001 to Johab first
  // The gradient's divisors: row r keeps (D - r) / D of the colour; at 40 the
  // bottom row keeps 5/8, still light on the black outline.
  uint8_t GradientR, GradientG, GradientB;
  TPutPixelProc PutPixel;
  // Told of each text before its pixels are drawn (null: nobody), so that a
  // caller can tell which text drew which pixels.
  using TTextObserver = void (*)(int x, int y, const std::string& text);
  TTextObserver Observer = nullptr;
  // Procedures that draw a cell and an outlined line's rows at once, the
  // same pixels as put_pixel would: used while PutPixel is put_pixel (a
  // caller may swap PutPixel for a while, to capture the pixels). Either may
  // be null; then those pixels go through put_pixel one by one.
  void SetTwins(TPutMaskProc put_mask, TPutBitsProc put_bits, TPutPixelProc put_pixel);

 private:
  explicit THangul(TPutPixelProc put_pixel);
  ~THangul() = default;
  void DrawMask(int x, int y, const uint8_t mask[32], const TColor row_colours[16]);
  void SyllableMask(uint8_t lead, uint8_t trail, uint8_t mask[32]) const;
  TPutMaskProc PutMask = nullptr;
  TPutBitsProc PutBits = nullptr;
  TPutPixelProc TwinOf = nullptr;  // the put-pixel procedure PutMask and PutBits stand for
};

void SplitColor(TColor colour, uint8_t& r, uint8_t& g, uint8_t& b);
void MakeColor(uint8_t r, uint8_t g, uint8_t b, TColor& colour);

}  // namespace ost
