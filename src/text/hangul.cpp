// THangul: the text walk, syllable composition, outline and gradient.
#include "text/hangul.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/fonts.h"
#include "text/johab_layout.h"
#include "text/ws2jh.h"

namespace ost {

THangul::THangul(TPutPixelProc put_pixel)
    : AsciiFont(kAsciiFont),
      HangulFont(kHangulFont0),
      GradientMode(0),
      WansungInput(1),
      GradientR(40),
      GradientG(40),
      GradientB(40),
      PutPixel(put_pixel) {}

THangul* THangul::Create(TPutPixelProc put_pixel) { return new THangul(put_pixel); }

void THangul::Release() { delete this; }

void THangul::SetTwins(TPutMaskProc put_mask, TPutBitsProc put_bits, TPutPixelProc put_pixel) {
  PutMask = put_mask;
  PutBits = put_bits;
  TwinOf = put_pixel;
}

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

struct TGlyphCell {
  int X;
  uint8_t Mask[32];
};

uint8_t Fade(uint8_t c, int divisor, int row) {
  if (divisor == 0) return c;  // a zero divisor would fault; draw the full colour
  const int v = c * (divisor - row) / divisor;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Bit-reversed bytes: the font's bit 7 (leftmost pixel) becomes bit 0.
constexpr std::array<uint8_t, 256> kReversed = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    int r = 0;
    for (int b = 0; b < 8; ++b)
      if (v & (1 << b)) r |= 0x80 >> b;
    t[static_cast<size_t>(v)] = static_cast<uint8_t>(r);
  }
  return t;
}();

// A whole cell at once through the mask procedure: rows with bit c the
// cell's column c.
void DrawCellAtOnce(TPutMaskProc put_mask, int x, int y, const uint8_t mask[32], const TColor colours[16]) {
  uint16_t rows[16];
  for (int r = 0; r < 16; ++r)
    rows[r] = static_cast<uint16_t>(kReversed[mask[r * 2]] | kReversed[mask[r * 2 + 1]] << 8);
  put_mask(x, y, rows, colours);
}

// The outline: every pixel within two of a glyph pixel of the line (across
// the cells), black, so that each stroke stands on black however bright the
// picture under it. It never covers a glyph pixel, so it may be drawn before
// the glyphs or with each cell.
constexpr int kOutlineReach = 2;

// The strokes of a line and the outline around them as bits, row by row of
// the line's box (the cells' box grown by kOutlineReach all round), 64
// columns a word.
class TLineOutline {
 public:
  static constexpr int kRows = 16 + 2 * kOutlineReach;

  void Grow(const std::vector<TGlyphCell>& cells) {
    Left = cells.front().X - kOutlineReach;
    Width = cells.back().X + 16 + kOutlineReach - Left;
    Words = (Width + 63) / 64;
    const size_t n = size_t(Words);
    strokes_.assign(n * kRows, 0);
    for (const TGlyphCell& cell : cells) {
      const int at = cell.X - Left, word = at >> 6, sh = at & 63;
      for (int r = 0; r < 16; ++r) {
        const uint64_t v = kReversed[cell.Mask[r * 2]] | uint64_t(kReversed[cell.Mask[r * 2 + 1]]) << 8;
        if (v == 0) continue;
        uint64_t* row = strokes_.data() + size_t(r + kOutlineReach) * n;
        row[word] |= v << sh;
        if (sh > 48) row[word + 1] |= v >> (64 - sh);
      }
    }
    // Each glyph row grown kOutlineReach columns each way, ORed into the
    // rows within kOutlineReach of it; less the strokes themselves.
    outline_.assign(n * kRows, 0);
    for (int r = kOutlineReach; r < kOutlineReach + 16; ++r) {
      const uint64_t* g = strokes_.data() + size_t(r) * n;
      for (size_t i = 0; i < n; ++i) {
        const uint64_t prev = i > 0 ? g[i - 1] : 0, next = i + 1 < n ? g[i + 1] : 0;
        uint64_t v = g[i];
        for (int k = 1; k <= kOutlineReach; ++k) v |= g[i] << k | prev >> (64 - k) | g[i] >> k | next << (64 - k);
        if (v == 0) continue;
        for (int d = -kOutlineReach; d <= kOutlineReach; ++d) outline_[size_t(r + d) * n + i] |= v;
      }
    }
    for (size_t k = 0; k < outline_.size(); ++k) outline_[k] &= ~strokes_[k];
  }
  const uint64_t* Strokes() const { return strokes_.data(); }
  const uint64_t* Outline() const { return outline_.data(); }
  // Each outline pixel through put, rows top to bottom, each from left to
  // right; top is the box's top.
  void Plot(TPutPixelProc put, int top) const {
    for (int r = 0; r < kRows; ++r) {
      const uint64_t* row = outline_.data() + size_t(r) * size_t(Words);
      for (int i = 0; i < Words; ++i)
        for (uint64_t b = row[i]; b != 0; b &= b - 1) put(Left + 64 * i + std::countr_zero(b), top + r, 0);
    }
  }

  int Left = 0, Width = 0, Words = 0;

 private:
  std::vector<uint64_t> strokes_, outline_;
};

}  // namespace

void THangul::DrawMask(int x, int y, const uint8_t mask[32], const TColor row_colours[16]) {
  const TPutPixelProc put = PutPixel;
  // Four rows at a time as one 64-bit word with row r's column c at bit
  // 16 (r % 4) + c, so the lowest set bit is always the next pixel in drawing
  // order: rows top to bottom, each from left to right.
  for (int quad = 0; quad < 4; ++quad) {
    uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      const uint8_t* row = mask + (quad * 4 + k) * 2;
      bits |= static_cast<uint64_t>(kReversed[row[0]] | kReversed[row[1]] << 8) << (16 * k);
    }
    for (; bits != 0; bits &= bits - 1) {
      const int i = std::countr_zero(bits);
      const int row = quad * 4 + (i >> 4);
      put(x + (i & 15), y + row, row_colours[row]);
    }
  }
}

void THangul::TextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline) {
  if (GradientMode > 1 || !PutPixel) return;
  if (Observer) Observer(x, y, text);
  // The text ends at its first zero byte.
  const size_t end = text.find('\0');
  const std::string_view raw = std::string_view(text).substr(0, end);
  std::string converted;
  if (WansungInput == 1) converted = WansungToJohab(raw);
  const std::string_view s = WansungInput == 1 ? std::string_view(converted) : raw;
  // The colour of each row: flat, or the gradient's fall from the top row.
  TColor colours[16];
  uint8_t red, green, blue;
  SplitColor(colour, red, green, blue);
  for (int row = 0; row < 16; ++row) {
    colours[row] = colour;
    if (GradientMode == 1)
      MakeColor(Fade(red, GradientR, row), Fade(green, GradientG, row),
                Fade(blue, GradientB, row), colours[row]);
  }
  // The cells first: the outline is grown from the whole line.
  std::vector<TGlyphCell> cells;
  cells.reserve(s.size());
  for (size_t p = 0; p < s.size(); ++p) {
    TGlyphCell& cell = cells.emplace_back();
    cell.X = x + 8 * static_cast<int>(p);
    const uint8_t c = static_cast<uint8_t>(s[p]);
    if ((c & 0x80) && p + 1 < s.size()) {
      SyllableMask(c, static_cast<uint8_t>(s[p + 1]), cell.Mask);
      ++p;
    } else {
      const int code = c < 31 ? 31 : c > 126 ? 32 : c;
      const uint8_t* glyph = AsciiFont + (code - 31) * 16;
      for (int row = 0; row < 16; ++row) cell.Mask[row * 2] = glyph[row], cell.Mask[row * 2 + 1] = 0;
    }
  }
  const bool twins = PutPixel == TwinOf;  // PutMask and PutBits draw what PutPixel would
  if (cells.empty()) return;
  if (outline == 0) {
    for (const TGlyphCell& cell : cells) {
      if (twins && PutMask)
        DrawCellAtOnce(PutMask, cell.X, y, cell.Mask, colours);
      else
        DrawMask(cell.X, y, cell.Mask, colours);
    }
    return;
  }
  // Kept from line to line: a line of text allocates nothing.
  static TLineOutline line;
  line.Grow(cells);
  const int top = y - kOutlineReach;
  if (twins && PutBits) {  // the line's whole box at once
    TColor box_colours[TLineOutline::kRows] = {};
    std::copy(colours, colours + 16, box_colours + kOutlineReach);
    PutBits(line.Left, top, line.Width, TLineOutline::kRows, line.Words, line.Strokes(), line.Outline(),
            box_colours);
    return;
  }
  line.Plot(PutPixel, top);  // the outline whole first, then the glyphs
  for (const TGlyphCell& cell : cells) DrawMask(cell.X, y, cell.Mask, colours);
}

}  // namespace ost
