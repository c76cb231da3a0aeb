// THangul: the text walk, syllable composition, outline and gradient.
#include "text/hangul.h"

#include <cstring>

#include "text/fonts.h"
#include "text/johab_layout.h"
#include "text/ws2jh.h"

namespace ost {

THangul::THangul(TPutPixelProc put_pixel)
    : AsciiFont(kAsciiFont),
      HangulFont(kHangulFont0),
      GradientMode(0),
      WansungInput(1),
      GradientR(24),
      GradientG(24),
      GradientB(24),
      PutPixel(put_pixel) {}

THangul* THangul::Create(TPutPixelProc put_pixel) { return new THangul(put_pixel); }

void THangul::Release() { delete this; }

void THangul::SelectFont(uint8_t n) {
  if (n == 0) HangulFont = kHangulFont0;
  if (n == 1) HangulFont = kHangulFont1;
}

void SplitColor(TColor colour, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = static_cast<uint8_t>(colour & 0xFF);
  g = static_cast<uint8_t>((colour >> 8) & 0xFF);
  b = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

void MakeColor(uint8_t r, uint8_t g, uint8_t b, TColor& colour) {
  colour = static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

void THangul::SyllableMask(uint8_t lead, uint8_t trail, uint8_t mask[32]) const {
  std::memset(mask, 0, 32);
  const TJamoGlyphs g = JohabGlyphs(lead, trail);
  for (int glyph : {g.Initial, g.Vowel, g.Final}) {
    if (glyph < 1 || glyph > kHangulGlyphs) continue;
    const uint8_t* src = HangulFont + (glyph - 1) * kGlyphBytes;
    for (int i = 0; i < 32; ++i) mask[i] |= src[i];
  }
}

namespace {

// Grows the mask by one pixel in all eight directions, each byte on its own.
void OutlineMask(const uint8_t in[32], uint8_t out[32]) {
  for (int r = 0; r < 16; ++r)
    for (int h = 0; h < 2; ++h) {
      uint8_t v = in[r * 2 + h];
      if (r > 0) v |= in[(r - 1) * 2 + h];
      if (r < 15) v |= in[(r + 1) * 2 + h];
      v = static_cast<uint8_t>(v | (v >> 1));
      v = static_cast<uint8_t>(v | (v << 1));
      out[r * 2 + h] = v;
    }
}

uint8_t Fade(uint8_t c, int divisor, int row) {
  if (divisor == 0) return c;  // a zero divisor would fault; draw the full colour
  const int v = c * (divisor - row) / divisor;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void THangul::DrawMask(int x, int y, const uint8_t mask[32], TColor colour) {
  uint8_t r, g, b;
  SplitColor(colour, r, g, b);
  for (int row = 0; row < 16; ++row) {
    TColor c = colour;
    if (GradientMode == 1) MakeColor(Fade(r, GradientR, row), Fade(g, GradientG, row),
                                     Fade(b, GradientB, row), c);
    for (int col = 0; col < 16; ++col)
      if (mask[row * 2 + col / 8] & (0x80 >> (col % 8))) PutPixel(x + col, y + row, c);
  }
}

void THangul::TextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline) {
  if (GradientMode > 1 || !PutPixel) return;
  std::string s = text.substr(0, text.find('\0'));
  if (WansungInput == 1) s = WansungToJohab(s);
  uint8_t mask[32], grown[32];
  for (size_t p = 0; p < s.size(); ++p) {
    const int cx = x + 8 * static_cast<int>(p);
    const uint8_t c = static_cast<uint8_t>(s[p]);
    if ((c & 0x80) && p + 1 < s.size()) {
      SyllableMask(c, static_cast<uint8_t>(s[p + 1]), mask);
      ++p;
    } else {
      const int code = c < 31 ? 31 : c > 126 ? 32 : c;
      const uint8_t* glyph = AsciiFont + (code - 31) * 16;
      for (int r = 0; r < 16; ++r) mask[r * 2] = glyph[r], mask[r * 2 + 1] = 0;
    }
    if (outline != 0) {
      OutlineMask(mask, grown);
      DrawMask(cx, y, grown, 0);
    }
    DrawMask(cx, y, mask, colour);
  }
}

}  // namespace ost
