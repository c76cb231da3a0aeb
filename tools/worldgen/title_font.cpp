// Text in the game's own bitmap fonts for the generated pictures.
// Until the text library's font data is linked here, Latin letters use the
// blocky display font and every two-byte character a hollow cell.
#include "title_art.h"

namespace worldgen::art {

namespace {
bool IsLeadByte(uint8_t b) { return b >= 0x81 && b != 0xFF; }
}  // namespace

int GameTextWidth(const std::string& s) {
  int w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLeadByte(uint8_t(s[i])) && i + 1 < s.size()) {
      w += 16;
      ++i;
    } else {
      w += 8;
    }
  }
  return w;
}

void GameText(Image& img, int x, int y, const std::string& s, uint32_t c, int scale) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLeadByte(uint8_t(s[i])) && i + 1 < s.size()) {
      Image cell(16, 16, 0);
      Frame(cell, 1, 1, 14, 14, c);
      for (int j = 0; j < 16; ++j)
        for (int k = 0; k < 16; ++k)
          if (cell.Get(k, j)) img.FillRect(x + k * scale, y + j * scale, scale, scale, c);
      x += 16 * scale;
      ++i;
    } else {
      const std::string one(1, s[i]);
      for (int j = 0; j < 14; ++j)
        for (int k = 0; k < 5; ++k) {
          Image probe(6, 7, 0);
          BlockText(probe, 0, 0, one, 1, 1);
          if (probe.Get(k, j / 2)) img.FillRect(x + (k + 1) * scale, y + (j + 1) * scale, scale, scale, c);
        }
      x += 8 * scale;
    }
  }
}

}  // namespace worldgen::art
