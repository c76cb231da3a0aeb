// The source fonts of the built-in fonts, as Debian installs them; shared by
// fontgen and the font-quality test. Smaller Baekmuk sizes are used for the
// Hangul fonts because their syllables are composed regularly enough for the
// 8/4/4 jamo sets (the 16-pixel faces are drawn syllable by syllable and no
// set of jamo reproduces them well); each is centred in the 16 x 16 cell.
#pragma once

namespace fontgen {

inline constexpr const char* kLatinSource = "/usr/share/fonts/X11/misc/8x16.pcf.gz";
inline constexpr const char* kHangulSources[2] = {
    "/usr/share/fonts/X11/75dpi/gulim14.pcf.gz",   // font 0: Baekmuk Gulim, sans
    "/usr/share/fonts/X11/75dpi/batang10.pcf.gz",  // font 1: Baekmuk Batang, serif
};
inline constexpr const char* kHangulNames[2] = {"Baekmuk Gulim 14", "Baekmuk Batang 10"};
inline constexpr unsigned kCentreSample = 0x3021;  // 가: sets the glyph advance

}  // namespace fontgen
