// A reader of X11 PCF bitmap fonts (plain or gzip-compressed), enough to take
// glyph bitmaps out of the fixed-size fonts that fontgen builds from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontgen {

struct PcfGlyph {
  int Lsb = 0, Rsb = 0, Width = 0, Ascent = 0, Descent = 0;
  int RowBytes = 0;            // bytes per bitmap row (padded)
  std::vector<uint8_t> Bits;   // (Ascent + Descent) rows, bit 7 leftmost
  bool Pixel(int x, int y) const;  // x from Lsb, y from the top of the ink box
};

struct PcfFont {
  int Ascent = 0, Descent = 0;     // the font's line ascent and descent
  std::string Registry, Encoding;  // CHARSET_REGISTRY / CHARSET_ENCODING
  std::vector<PcfGlyph> Glyphs;
  // Encoded character (byte1 << 8 | byte2, or the single byte) -> glyph index.
  std::map<uint32_t, size_t> Index;

  const PcfGlyph* Find(uint32_t code) const;
  // Renders the character into a w x h cell whose row dy is `Ascent` pixels
  // above the baseline and whose column dx is the origin; cell[y * w + x] is
  // 1 for ink. False when absent.
  bool Render(uint32_t code, int w, int h, std::vector<uint8_t>& cell, int dx = 0,
              int dy = 0) const;
  // The offsets that centre the font's line (and the advance of `sample`) in
  // a w x h cell.
  void CentreIn(uint32_t sample, int w, int h, int& dx, int& dy) const;
};

// Parses PCF data; false with a message for anything malformed or truncated.
bool ParsePcf(const uint8_t* data, size_t size, PcfFont& font, std::string& error);
// Reads a .pcf or .pcf.gz file (gzip is undone on the fly).
bool LoadPcf(const std::string& path, PcfFont& font, std::string& error);

}  // namespace fontgen
