// The source fonts of the built-in fonts, as Debian installs them; shared by
// fontgen and the font tests. The Hangul fonts come from the 16-pixel
// Baekmuk faces, which fill the 16 x 16 cell as the game's glyphs do.
#pragma once

namespace fontgen {

inline constexpr const char* kLatinSource = "/usr/share/fonts/X11/misc/8x16.pcf.gz";
inline constexpr const char* kHangulSources[2] = {
    "/usr/share/fonts/X11/75dpi/gulim16.pcf.gz",   // font 0: Baekmuk Gulim, sans
    "/usr/share/fonts/X11/75dpi/batang16.pcf.gz",  // font 1: Baekmuk Batang, serif
};
inline constexpr const char* kHangulNames[2] = {"Baekmuk Gulim 16", "Baekmuk Batang 16"};

}  // namespace fontgen
