// The font tool's PCF reader on arbitrary bytes: it must reject or read,
// never crash, and every glyph it reads must render inside its cell.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hangul_source.h"
#include "pcf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fontgen::PcfFont font;
  std::string error;
  if (!fontgen::ParsePcf(data, size, font, error)) return 0;
  std::vector<uint8_t> cell;
  size_t n = 0;
  for (const auto& [code, index] : font.Index) {
    if (index >= font.Glyphs.size()) std::abort();
    if (!font.Render(code, 16, 16, cell) || cell.size() != 256) std::abort();
    if (++n == 64) break;
  }
  // Placing a face's syllables in the cell reads only inside its glyphs.
  std::vector<fontgen::Bitmap16> cells;
  fontgen::Placement place;
  if (fontgen::LoadHangulCells(font, cells, place, error) && cells.size() != fontgen::kKsSyllables)
    std::abort();
  return 0;
}
