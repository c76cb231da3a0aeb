// What makes a composed syllable hard to read, measured against the source
// face's own glyph: jamo run together where the source keeps them apart, lone
// pixels the source does not have, a final reaching up beside the vowel.
// Shared by fontgen (its report and proof sheets) and the font tests.
#pragma once
#include <vector>

#include "hangul_source.h"
#include "text/johab_layout.h"

namespace fontgen {

struct SyllableFaults {
  int Merges = 0;           // pixels the source lacks that touch another jamo
  int Specks = 0;           // lone pixels where the source has none
  bool FinalAbove = false;  // the final's top row is not below the vowel's bottom row
  bool Any() const { return Merges > 0 || Specks > 0 || FinalAbove; }
};

// glyphs[g] for g = 1..344.
SyllableFaults FaultsOf(const std::vector<Bitmap16>& glyphs, const ost::TJamoGlyphs& parts,
                        const Bitmap16& target);

// Glyphs 1..344 of a font stored as the renderer reads it (32 bytes a glyph).
std::vector<Bitmap16> GlyphsOf(const uint8_t* font);

}  // namespace fontgen
