#include "hangul_source.h"

#include <algorithm>
#include <cstdio>
#include <iconv.h>

namespace fontgen {

uint32_t KsCode(size_t k) {
  return static_cast<uint32_t>((0xB0 + k / 94) << 8 | (0xA1 + k % 94));
}

std::string KsName(size_t k) {
  const uint32_t code = KsCode(k);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04X", code);
  std::string utf8;
  iconv_t cd = iconv_open("UTF-8", "EUC-KR");
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    size_t il = 2, ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1)) utf8.assign(out, op);
    iconv_close(cd);
  }
  return utf8.empty() ? std::string(hex) : utf8 + " (" + hex + ")";
}

namespace {

// The face's glyph of KS X 1001 code `code` (stored 94 x 94, GL bytes).
const PcfGlyph* FindKs(const PcfFont& font, uint32_t code) { return font.Find(code & 0x7F7F); }

// Inked rows and columns of a glyph, relative to the origin and baseline:
// columns [left, right) and rows [top, bottom) with the baseline at 0.
struct Ink {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool any = false;
};

Ink InkOf(const PcfGlyph& g) {
  Ink ink;
  for (int y = 0; y < g.Ascent + g.Descent; ++y)
    for (int x = 0; x < g.Rsb - g.Lsb; ++x) {
      if (!g.Pixel(x, y)) continue;
      const int cx = g.Lsb + x, cy = y - g.Ascent;
      if (!ink.any) ink = {cx, cx + 1, cy, cy + 1, true};
      ink.left = std::min(ink.left, cx), ink.right = std::max(ink.right, cx + 1);
      ink.top = std::min(ink.top, cy), ink.bottom = std::max(ink.bottom, cy + 1);
    }
  return ink;
}

// Moves `offset` by the least amount that puts [lo, hi) + offset inside [0, n).
bool Fit(int lo, int hi, int n, int& offset) {
  if (hi - lo > n) return false;
  if (lo + offset < 0) offset = -lo;
  if (hi + offset > n) offset = n - hi;
  return true;
}

}  // namespace

Bitmap16 RenderCell(const PcfFont& font, uint32_t code, const Placement& place) {
  Bitmap16 b{};
  const PcfGlyph* g = FindKs(font, code);
  if (!g) return b;
  for (int y = 0; y < g->Ascent + g->Descent; ++y)
    for (int x = 0; x < g->Rsb - g->Lsb; ++x) {
      const int cx = place.Dx + g->Lsb + x, cy = place.Dy + font.Ascent - g->Ascent + y;
      if (cx >= 0 && cy >= 0 && cx < 16 && cy < 16 && g->Pixel(x, y))
        b[static_cast<size_t>(cy)] |= static_cast<uint16_t>(0x8000 >> cx);
    }
  return b;
}

bool LoadHangulCells(const PcfFont& font, std::vector<Bitmap16>& cells, Placement& place,
                     std::string& error) {
  Ink all;
  size_t widest = 0, tallest = 0;
  for (size_t k = 0; k < kKsSyllables; ++k) {
    const PcfGlyph* g = FindKs(font, KsCode(k));
    if (!g) {
      error = "the face lacks syllable " + KsName(k);
      return false;
    }
    const Ink ink = InkOf(*g);
    if (!ink.any) continue;
    if (!all.any) all = ink, widest = tallest = k;
    if (ink.left < all.left || ink.right > all.right) widest = k;
    if (ink.top < all.top || ink.bottom > all.bottom) tallest = k;
    all.left = std::min(all.left, ink.left), all.right = std::max(all.right, ink.right);
    all.top = std::min(all.top, ink.top), all.bottom = std::max(all.bottom, ink.bottom);
  }
  // Start from the face's advance and line centred in the cell (가 sets the advance).
  const PcfGlyph* sample = FindKs(font, KsCode(0));
  place.Dx = sample ? std::max(0, (16 - sample->Width) / 2) : 0;
  int line_top = std::max(0, (16 - font.Ascent - font.Descent) / 2);  // row of the line's top
  if (!Fit(all.left, all.right, 16, place.Dx)) {
    error = "the syllables are wider than 16 pixels (" + KsName(widest) + ")";
    return false;
  }
  // Ink row cy (baseline 0) lands at line_top + Ascent + cy.
  int base = line_top + font.Ascent;
  if (!Fit(all.top, all.bottom, 16, base)) {
    error = "the syllables are taller than 16 pixels (" + KsName(tallest) + ")";
    return false;
  }
  place.Dy = base - font.Ascent;
  cells.clear();
  for (size_t k = 0; k < kKsSyllables; ++k) cells.push_back(RenderCell(font, KsCode(k), place));
  return true;
}

}  // namespace fontgen
