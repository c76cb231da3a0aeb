// The source fonts of the built-in fonts, as Debian installs them; shared by
// fontgen and the font tests. The Hangul fonts come from the 16-pixel
// Baekmuk faces, which fill the 16 x 16 cell as the game's glyphs do.
#pragma once

namespace fontgen {

// The Latin font is Misc Fixed 8x13 set three rows down in the 16-pixel cell:
// capitals 9 pixels tall (rows 5 to 13), descenders down to row 15, so that
// the ink of any letter or digit spans at most 11 rows and outlined lines
// 12 pixels apart keep a row of outline between their letters.
inline constexpr const char* kLatinSource = "/usr/share/fonts/X11/misc/8x13.pcf.gz";
inline constexpr const char* kLatinName = "Misc Fixed 8x13";
inline constexpr int kLatinTop = 3;  // the cell row of the face's line top
// The marks that stand in Korean prose beside the syllables keep the drawing
// of Sony Fixed 8x16, its line filling the cell: the period and comma low at
// the cell's left edge, the quotes high beside the syllables' tops. The
// story page's OCR reads worse with the 8x13 marks.
inline constexpr const char* kProseSource = "/usr/share/fonts/X11/misc/8x16.pcf.gz";
inline constexpr const char* kProseName = "Sony Fixed 8x16";
inline constexpr const char* kProseMarks = ".,\"";
inline constexpr const char* kHangulSources[2] = {
    "/usr/share/fonts/X11/75dpi/gulim16.pcf.gz",   // font 0: Baekmuk Gulim, sans
    "/usr/share/fonts/X11/75dpi/batang16.pcf.gz",  // font 1: Baekmuk Batang, serif
};
inline constexpr const char* kHangulNames[2] = {"Baekmuk Gulim 16", "Baekmuk Batang 16"};

}  // namespace fontgen
