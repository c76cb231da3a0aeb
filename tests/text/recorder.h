// A recording put-pixel procedure and a synthetic font for renderer tests.
#pragma once
#include <cstdint>
#include <vector>

#include "text/johab_layout.h"
#include "text/win_han.h"

namespace ost::test {

struct Plot {
  int x, y;
  uint32_t colour;
  bool operator==(const Plot&) const = default;
};

inline std::vector<Plot>& Plots() {
  static std::vector<Plot> plots;
  return plots;
}
inline void RecordPixel(int x, int y, uint32_t colour) { Plots().push_back({x, y, colour}); }

// Glyph n of the synthetic Hangul font carries n as a 16-bit number in one
// row pair: initials in rows 0-1, vowels in rows 2-3, finals in rows 4-5, so
// the three parts of a composed syllable can be read back apart.
struct SyntheticFonts {
  uint8_t hangul[kHangulFontBytes] = {};
  uint8_t ascii[kAsciiFontBytes] = {};
  SyntheticFonts() {
    for (int g = 1; g <= kHangulGlyphs; ++g) {
      const int row = g <= kInitialGlyphs ? 0 : g <= kInitialGlyphs + kVowelGlyphs ? 2 : 4;
      uint8_t* glyph = hangul + (g - 1) * kGlyphBytes;
      glyph[row * 2] = static_cast<uint8_t>(g >> 8);
      glyph[row * 2 + 1] = static_cast<uint8_t>(g & 0xFF);
    }
    for (int n = 0; n < kAsciiGlyphs; ++n) ascii[n * 16] = static_cast<uint8_t>(n + 1);
  }
};

// The 16 x 16 mask plotted with its top-left corner at (x, y).
inline std::vector<uint16_t> MaskAt(const std::vector<Plot>& plots, int x, int y) {
  std::vector<uint16_t> rows(16, 0);
  for (const auto& p : plots)
    if (p.x >= x && p.x < x + 16 && p.y >= y && p.y < y + 16)
      rows[p.y - y] |= static_cast<uint16_t>(0x8000 >> (p.x - x));
  return rows;
}

}  // namespace ost::test
