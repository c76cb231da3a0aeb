// Encoder of compressed script files: LZSS with the decoder's ring rules,
// then every byte scrambled, behind the plain header.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qvcenc {

// The unscrambled LZSS stream of plain (no header).
std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& plain);
// Scrambles a stream byte by byte.
std::vector<uint8_t> ScrambleStream(std::vector<uint8_t> stream);
// Header followed by a scrambled stream: a complete ".QVC" file image.
std::vector<uint8_t> WrapStream(const std::vector<uint8_t>& stream);
// The complete ".QVC" file image of plain.
std::vector<uint8_t> EncodeQvc(const std::vector<uint8_t>& plain);
std::vector<uint8_t> EncodeQvc(const std::string& plain);

}  // namespace qvcenc
