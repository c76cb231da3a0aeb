// The font tool's PCF reader on arbitrary bytes: it must reject or read,
// never crash, and every glyph it reads must render inside its cell.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
  return 0;
}
