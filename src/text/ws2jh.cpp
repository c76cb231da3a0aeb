// KS X 1001 -> Johab: the syllables and modern jamo by the generated tables,
// the symbol and Hanja rows by their row arithmetic, rows 0xAD and 0xAE into
// the Johab lead 0xD4.
#include "text/ws2jh.h"

#include "johab_table.h"

namespace ost {
namespace {

// The first row of a pair of KS X 1001 rows takes the Johab trails 0x31..0x7E
// and 0x91..0xA0; the second keeps 0xA1..0xFE.
uint8_t PairedTrail(uint8_t trail, bool first_row) {
  if (!first_row) return trail;
  return static_cast<uint8_t>(trail <= 0xEE ? trail - 0x70 : trail - 0x5E);
}

}  // namespace

void WansungCharToJohab(uint8_t& lead, uint8_t& trail) {
  const uint8_t a = lead, b = trail;
  if (b < 0xA1 || b > 0xFE) return;
  if (a == 0xA4 && b <= 0xD3) {  // modern jamo: the published correspondence
    const uint16_t j = kJamoJohab[b - 0xA1];
    lead = static_cast<uint8_t>(j >> 8), trail = static_cast<uint8_t>(j & 0xFF);
  } else if (a >= 0xA1 && a <= 0xAC) {
    lead = static_cast<uint8_t>(0xD9 + (a - 0xA1) / 2);
    trail = PairedTrail(b, (a & 1) == 1);
  } else if (a == 0xAD) {
    lead = 0xD4, trail = static_cast<uint8_t>(b - 0x21);
  } else if (a == 0xAE) {
    if (b <= 0xC1) lead = 0xD4, trail = static_cast<uint8_t>(b + 0x3D);
  } else if (a >= 0xB0 && a <= 0xC8) {
    const uint16_t j = kHangulJohab[(a - 0xB0) * 94 + (b - 0xA1)];
    lead = static_cast<uint8_t>(j >> 8), trail = static_cast<uint8_t>(j & 0xFF);
  } else if (a >= 0xCA && a <= 0xFD) {
    lead = static_cast<uint8_t>(0xE0 + (a - 0xCA) / 2);
    trail = PairedTrail(b, (a & 1) == 0);
  }
}

std::string ConvertDoubleBytes(std::string_view s, TDoubleByteConverter converter) {
  std::string out(s);
  if (!converter) return out;
  for (size_t i = 0; i < out.size(); ++i) {
    if (!(static_cast<uint8_t>(out[i]) & 0x80) || i + 1 == out.size()) continue;
    uint8_t lead = static_cast<uint8_t>(out[i]), trail = static_cast<uint8_t>(out[i + 1]);
    converter(lead, trail);
    out[i] = static_cast<char>(lead);
    out[i + 1] = static_cast<char>(trail);
    ++i;
  }
  return out;
}

std::string WansungToJohab(std::string_view s) { return ConvertDoubleBytes(s, WansungCharToJohab); }

}  // namespace ost
