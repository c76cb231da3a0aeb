// The 2350 precomposed KS X 1001 syllables of a source face, placed in the
// 16 x 16 cell of the game's Hangul fonts; shared by fontgen and the tests
// that measure the fonts against their sources.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pcf_font.h"

namespace fontgen {

using Bitmap16 = std::array<uint16_t, 16>;  // 16 rows, bit 15 leftmost

inline constexpr size_t kKsSyllables = 2350;

// The KS X 1001 code (lead << 8 | trail, 0xB0A1..0xC8FE) of syllable k.
uint32_t KsCode(size_t k);
// "가 (B0A1)": the syllable in UTF-8 and its code, for messages.
std::string KsName(size_t k);

// Where the face's syllables go in the cell: the face's line centred, then
// moved just enough that the ink of every syllable lies inside the cell.
struct Placement {
  int Dx = 0, Dy = 0;
};

// Renders all 2350 syllables into `cells`. False, with a message naming the
// syllable, when the face lacks one or when the ink of its syllables does
// not fit in 16 x 16 pixels.
bool LoadHangulCells(const PcfFont& font, std::vector<Bitmap16>& cells, Placement& place,
                     std::string& error);

// Renders one character of the face at `place` (clipped to the cell).
Bitmap16 RenderCell(const PcfFont& font, uint32_t code, const Placement& place);

}  // namespace fontgen
