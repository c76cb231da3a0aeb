// Writes image banks: numbered slots, each a tag byte; tag 255 is followed by
// the image's last column and last row, the byte size of its pixel block and
// the block itself (u16 width, u16 height, RGB565 pixels, 0xFFFF transparent);
// tag 0 marks an empty slot. All numbers little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "worldgen.h"

namespace worldgen {

// The "no pixel" value of a picture meant for a bank (stored as 0xFFFF).
constexpr uint32_t kClear = 0xFF000000u;

// One pixel in the stored form: kClear gives 0xFFFF; an opaque colour is
// never 0xFFFF (pure white is stored as 0xFFDF).
uint16_t ToRgb565(uint32_t c);

// The bytes of a bank; a null slot is empty. Throws std::runtime_error for a
// picture whose pixel block does not fit the 16-bit block size.
std::vector<uint8_t> EncodeImageBank(const std::vector<const Image*>& slots);
void WriteImageBank(const std::string& path, const std::vector<const Image*>& slots);

}  // namespace worldgen
