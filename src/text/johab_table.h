// Generated Johab tables (tools/johabgen, from glibc iconv EUC-KR -> JOHAB).
#pragma once
#include <cstddef>
#include <cstdint>

namespace ost {

inline constexpr size_t kHangulCount = 2350;
inline constexpr size_t kJamoCount = 51;
// Johab code (lead << 8 | trail) of KS X 1001 syllable (lead - 0xB0) * 94 + (trail - 0xA1).
extern const uint16_t kHangulJohab[kHangulCount];
// Johab code of the modern jamo 0xA4 0xA1 + n (n < 51).
extern const uint16_t kJamoJohab[kJamoCount];

}  // namespace ost
