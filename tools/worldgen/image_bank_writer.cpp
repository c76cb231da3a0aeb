// Image-bank writer shared by the generators of sprite and image banks.
#include "image_bank_writer.h"

#include <stdexcept>

namespace worldgen {

// Turns pictures into one run of bytes, slot after slot: EncodeImageBank writes each header and
// sends the pixels through ToRgb565 and Put16. WriteImageBank passes the finished bytes to
// WriteFile, so an oversized picture throws before that call.
uint16_t ToRgb565(uint32_t c) {
  if (c == kClear) return 0xFFFF;
  const uint32_t r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
  const uint16_t p = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
  // Dropping the lowest green bit also covers near-whites: 0xF8FCF8 packs to 0xFFFF too.
  return p == 0xFFFF ? uint16_t(0xFFDF) : p;
}

static void Put16(std::vector<uint8_t>& out, size_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8 & 0xFF));
}

std::vector<uint8_t> EncodeImageBank(const std::vector<const Image*>& slots) {
  std::vector<uint8_t> out;
  for (const Image* img : slots) {
    if (!img || img->width <= 0 || img->height <= 0) {
      out.push_back(0);
      continue;
    }
    const size_t w = size_t(img->width), h = size_t(img->height);
    const size_t block = 4 + 2 * w * h;
    // At most 32765 pixels pass, which keeps both sides within 16 bits.
    if (block > 0xFFFF) throw std::runtime_error("image too large for a bank slot");
    out.push_back(255);
    Put16(out, w - 1);
    Put16(out, h - 1);
    Put16(out, block);
    Put16(out, w);
    Put16(out, h);
    for (uint32_t c : img->px) Put16(out, ToRgb565(c));
  }
  return out;
}

void WriteImageBank(const std::string& path, const std::vector<const Image*>& slots) {
  WriteFile(path, EncodeImageBank(slots));
}

}  // namespace worldgen
