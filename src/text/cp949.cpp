// UTF-8 -> CP949 through the generated KS X 1001 table.
#include "text/cp949.h"

#include <algorithm>
#include <cstdint>

#include "cp949_table.h"

namespace ost {
namespace {

// Decodes one UTF-8 character at s[i]; returns its length, or 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
  // No bounds check here: i must be below s.size(), which the caller's loop condition ensures.
  const uint8_t c = b(0);
  size_t len;
  uint32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // EA B0 80 builds up as 0xA, 0x2B0, 0xAC00.
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Rejects overlong forms, such as C0 80, which yields 0 where two bytes need at least 0x80, and
  // surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string Cp949FromUtf8(std::string_view utf8) {
  std::string out;
  // Enough for any input, as no character takes more bytes in CP949 than in UTF-8.
  out.reserve(utf8.size());
  const Cp949Entry* begin = kCp949Table;
  const Cp949Entry* end = kCp949Table + kCp949Count;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t len = DecodeUtf8(utf8, i, cp);
    if (len == 0) {
      out += '?';
      // Skip just one byte, so decoding can resume at a valid character right after it.
      ++i;
      continue;
    }
    i += len;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    // The binary search relies on the table ascending by Unicode.
    const Cp949Entry* e = std::lower_bound(
        begin, end, cp, [](const Cp949Entry& x, uint32_t v) { return x.Unicode < v; });
    if (e != end && e->Unicode == cp) {
      // Lead byte first: U+AC00 has code 0xB0A1 and becomes B0 A1.
      out += static_cast<char>(e->Code >> 8);
      out += static_cast<char>(e->Code & 0xFF);
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace ost
