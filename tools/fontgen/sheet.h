// Proof sheets of a fitted Hangul font, for looking at the glyphs by eye:
// every jamo glyph by set, and composed syllables beside the source glyph.
// Written as 24-bit BMP at 4x scale.
#pragma once
#include <string>
#include <vector>

#include "jamo_fit.h"

namespace fontgen {

// One row per set (8 initial, 4 vowel, 4 final), one column per jamo; glyphs
// that no syllable uses are tinted grey.
bool WriteJamoSheet(const std::string& path, const std::vector<Bitmap16>& glyphs,
                    const std::vector<Syllable>& syllables);

// Triples of composed | source | difference (red: extra, blue: missing) for
// the syllables at `picks` (indices into `syllables`).
bool WriteSyllableSheet(const std::string& path, const std::vector<Bitmap16>& glyphs,
                        const std::vector<Syllable>& syllables, const std::vector<size_t>& picks);

// Syllables for a sheet: the given KS X 1001 indices, then the `worst`: the
// most legibility faults (glyph_faults.h), then the lowest IoU.
std::vector<size_t> PickSyllables(const std::vector<Bitmap16>& glyphs,
                                  const std::vector<Syllable>& syllables,
                                  const std::vector<size_t>& fixed, size_t worst);

}  // namespace fontgen
