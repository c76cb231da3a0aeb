// UTF-8 -> code page 949 for the game's own text literals.
#pragma once
#include <string>
#include <string_view>

namespace ost {

// Converts UTF-8 text to CP949 bytes: ASCII stays as it is, every character of
// KS X 1001 (symbols, jamo, the 2350 syllables, Hanja) becomes its two-byte
// code. Anything else (characters outside KS X 1001, malformed UTF-8) becomes
// one '?' per character or bad byte, so a literal never throws at run time;
// the tests pin the bytes of the literals that matter.
std::string Cp949FromUtf8(std::string_view utf8);

}  // namespace ost
