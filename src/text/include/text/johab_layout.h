// Where a Johab code's jamo sit in the 16 x 16 Hangul fonts: 8 initial sets of
// 19 glyphs, 4 vowel sets of 21 and 4 final sets of 27 (glyphs numbered from 1).
#pragma once
#include <cstdint>

namespace ost {

inline constexpr int kInitialGlyphs = 152;  // 8 x 19
inline constexpr int kVowelGlyphs = 84;     // 4 x 21
inline constexpr int kFinalGlyphs = 108;    // 4 x 27
inline constexpr int kHangulGlyphs = 344;
inline constexpr int kGlyphBytes = 32;
inline constexpr int kHangulFontBytes = (kHangulGlyphs + 1) * kGlyphBytes;  // + blank glyph
inline constexpr int kAsciiGlyphs = 96;
inline constexpr int kAsciiFontBytes = kAsciiGlyphs * 16;

// Jamo index 1.. of a Johab field, 0 for a fill or an unused code.
constexpr int JohabInitialIndex(int code) { return code >= 2 && code <= 20 ? code - 1 : 0; }
constexpr int JohabVowelIndex(int code) {
  if (code >= 3 && code <= 7) return code - 2;
  if (code >= 10 && code <= 15) return code - 4;
  if (code >= 18 && code <= 23) return code - 6;
  if (code >= 26 && code <= 29) return code - 8;
  return 0;
}
constexpr int JohabFinalIndex(int code) {
  if (code >= 2 && code <= 17) return code - 1;
  if (code >= 19 && code <= 29) return code - 2;
  return 0;
}

// The glyphs (1 to 344, 0 for none) whose OR draws a Johab code.
struct TJamoGlyphs {
  int Initial = 0;
  int Vowel = 0;
  int Final = 0;
};

constexpr int InitialSet(int v, bool final) {
  const bool right = (v >= 1 && v <= 8) || v == 21;             // ㅏ .. ㅖ, ㅣ
  const bool below = v == 9 || v == 13 || v == 19;              // ㅗ ㅛ ㅡ
  const bool below_long = v == 14 || v == 18;                   // ㅜ ㅠ
  const bool mixed = v == 10 || v == 11 || v == 12 || v == 20;  // ㅘ ㅙ ㅚ ㅢ
  if (!final) return right ? 0 : below ? 1 : below_long ? 2 : mixed ? 3 : 4;
  return right ? 5 : (below || below_long) ? 6 : 7;
}

constexpr int VowelSet(int i, bool final) {
  const bool k = i == 1 || i == 16;  // ㄱ ㅋ
  return final ? (k ? 2 : 3) : (k ? 0 : 1);
}

constexpr int FinalSet(int v) {
  if (v == 1 || v == 3 || v == 10) return 0;
  if (v == 2 || v == 4 || v == 6 || v == 8 || v == 11 || v == 16) return 2;
  if (v == 9 || v == 13 || v == 14 || v == 18 || v == 19) return 3;
  return 1;
}

// Composes codes with a real initial and vowel; their final field counts as
// "no final" unless it names a real jamo, so the fill 1 and the unused
// values 0, 18, 30 and 31 all draw the open syllable. A lone jamo (fill codes
// in the other fields, as the KS X 1001 jamo row converts) draws its own
// glyph: an initial with a fill vowel takes set 0 (set 5 beside a final), a
// lone vowel the set of "any other initial", a lone final set 0. Any other
// code (symbols, Hanja, unused initial or vowel values) is blank.
constexpr TJamoGlyphs JohabGlyphs(uint8_t lead, uint8_t trail) {
  const int ic = (lead >> 2) & 31, vc = ((lead & 3) << 3) | (trail >> 5), fc = trail & 31;
  const int i = JohabInitialIndex(ic), v = JohabVowelIndex(vc), f = JohabFinalIndex(fc);
  TJamoGlyphs g;
  const bool syllable = i > 0 && v > 0;
  const bool known_fields = (ic == 1 || i > 0) && (vc == 2 || v > 0) && (fc == 1 || f > 0);
  if (!(lead & 0x80) || !(syllable || known_fields)) return g;
  if (syllable) {
    g.Initial = 19 * InitialSet(v, f > 0) + i;
    g.Vowel = kInitialGlyphs + 21 * VowelSet(i, f > 0) + v;
    if (f > 0) g.Final = kInitialGlyphs + kVowelGlyphs + 27 * FinalSet(v) + f;
  } else if (i > 0) {
    g.Initial = 19 * (f > 0 ? 5 : 0) + i;
    if (f > 0) g.Final = kInitialGlyphs + kVowelGlyphs + f;
  } else if (v > 0 && f == 0) {
    g.Vowel = kInitialGlyphs + 21 * VowelSet(0, false) + v;
  } else if (v == 0 && f > 0) {
    g.Final = kInitialGlyphs + kVowelGlyphs + f;
  }
  return g;
}

}  // namespace ost
