// DecodeBmp on arbitrary bytes: it must reject or decode, never crash, and a
// decoded picture must hold exactly width x height pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/bitmap.h"

namespace {

void Check(const uint8_t* data, size_t size) {
  plat::BmpError error;
  auto bmp = plat::DecodeBmp(data, size, &error);
  if (bmp) {
    if (bmp->width < 1 || bmp->height < 1 || bmp->width > plat::kMaxBmpSide ||
        bmp->height > plat::kMaxBmpSide ||
        bmp->rgb.size() != size_t(bmp->width) * size_t(bmp->height))
      std::abort();
    // A small picture must come back unchanged through the 24-bit writer.
    if (bmp->rgb.size() <= 4096) {
      auto bytes = plat::EncodeBmp24(*bmp);
      auto again = plat::DecodeBmp(bytes.data(), bytes.size());
      if (!again || again->rgb != bmp->rgb) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size);
  // The same bytes with a valid magic and file size, so that the mutations
  // reach the info header and the pixel data more often.
  if (size >= 18) {
    std::vector<uint8_t> patched(data, data + size);
    patched[0] = 'B';
    patched[1] = 'M';
    for (int i = 0; i < 4; ++i) patched[2 + i] = uint8_t(size >> (8 * i));
    Check(patched.data(), patched.size());
  }
  return 0;
}
