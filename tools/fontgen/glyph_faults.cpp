/*
 * Measures how a syllable composed by ORing its jamo glyphs departs from the source bitmap.
 * GlyphsOf unpacks a stored font into a vector indexed by glyph number, and FaultsOf picks a
 * syllable's parts from it and compares them row by row.
 */
#include "glyph_faults.h"

#include <algorithm>
#include <bit>

namespace fontgen {

namespace {

// Row r of b grown by one pixel in all eight directions.
uint16_t Grown(const Bitmap16& b, int r) {
  uint16_t g = 0;
  for (int q = std::max(0, r - 1); q <= std::min(15, r + 1); ++q)
    g = static_cast<uint16_t>(g | b[q] | b[q] << 1 | b[q] >> 1);
  return g;
}

// Pixels of row r with no ink among their eight neighbours.
uint16_t Lone(const Bitmap16& b, int r) {
  // The pixel's own row adds only its shifted copies, else no pixel could be lone: 0x5000 gives
  // two lone pixels, 0x6000 none.
  uint16_t near = 0;
  for (int q = std::max(0, r - 1); q <= std::min(15, r + 1); ++q)
    near = static_cast<uint16_t>(near | b[q] << 1 | b[q] >> 1 | (q != r ? b[q] : 0));
  return static_cast<uint16_t>(b[r] & ~near);
}

int Top(const Bitmap16& b) {
  for (int r = 0; r < 16; ++r)
    if (b[r]) return r;
  // Blank gives 16 here and -1 in Bottom, so a blank final or vowel never sets FinalAbove.
  return 16;
}

int Bottom(const Bitmap16& b) {
  for (int r = 15; r >= 0; --r)
    if (b[r]) return r;
  return -1;
}

}  // namespace

SyllableFaults FaultsOf(const std::vector<Bitmap16>& glyphs, const ost::TJamoGlyphs& g,
                        const Bitmap16& target) {
  const int parts[3] = {g.Initial, g.Vowel, g.Final};
  auto glyph = [&](int part) {
    return part > 0 && static_cast<size_t>(part) < glyphs.size() ? glyphs[static_cast<size_t>(part)]
                                                                  : Bitmap16{};
  };
  Bitmap16 comp{};
  for (int part : parts)
    for (int r = 0; r < 16; ++r) comp[r] |= glyph(part)[r];
  SyllableFaults f;
  // Each jamo is tested against the other two, so touching extra pixels of two jamo count once for
  // each.
  for (int k = 0; k < 3; ++k) {
    if (!parts[k]) continue;
    Bitmap16 others{};
    for (int j = 0; j < 3; ++j)
      if (j != k)
        for (int r = 0; r < 16; ++r) others[r] |= glyph(parts[j])[r];
    const Bitmap16 own = glyph(parts[k]);
    for (int r = 0; r < 16; ++r)
      f.Merges += std::popcount(static_cast<unsigned>(own[r] & ~target[r] & Grown(others, r)));
  }
  for (int r = 0; r < 16; ++r)
    f.Specks += std::popcount(static_cast<unsigned>(Lone(comp, r) & ~Lone(target, r)));
  // With the vowel ending in row 9, a final starting in row 9 is flagged, one starting in row 10
  // is not.
  if (g.Final > 0) f.FinalAbove = Top(glyph(g.Final)) <= Bottom(glyph(g.Vowel));
  return f;
}

std::vector<Bitmap16> GlyphsOf(const uint8_t* font) {
  std::vector<Bitmap16> glyphs(ost::kHangulGlyphs + 1, Bitmap16{});
  for (int g = 1; g <= ost::kHangulGlyphs; ++g)
    for (int r = 0; r < 16; ++r) {
      // Glyph 2, row 3 is at byte 32 + 6 = 38; the first byte holds the left eight pixels.
      const uint8_t* row = font + (g - 1) * ost::kGlyphBytes + r * 2;
      glyphs[static_cast<size_t>(g)][static_cast<size_t>(r)] = static_cast<uint16_t>(row[0] << 8 | row[1]);
    }
  return glyphs;
}

}  // namespace fontgen
