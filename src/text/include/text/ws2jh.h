// KS X 1001 (Wansung, the two-byte half of code page 949) -> Johab.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ost {

using TDoubleByteConverter = void (*)(uint8_t& lead, uint8_t& trail);

// Converts one two-byte code in place; codes that match no rule stay as they are.
void WansungCharToJohab(uint8_t& lead, uint8_t& trail);
// A copy of s in which every byte with its top bit set and the byte after it
// go through the converter; a top-bit byte at the very end stays as it is.
std::string ConvertDoubleBytes(std::string_view s, TDoubleByteConverter converter);
std::string WansungToJohab(std::string_view s);

}  // namespace ost
