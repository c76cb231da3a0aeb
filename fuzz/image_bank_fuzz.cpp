// The image-bank reader on arbitrary bytes: no crash, every block it keeps
// holds exactly its own pixels, and the reader never reads past the input.
#include <cstdint>
#include <cstdlib>

#include "field/image_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool noConvert : {false, true}) {
    const ost::TImageBank bank = ost::ReadImageBank(data, size, 461, noConvert);
    if (bank.Count() != 461) std::abort();
    for (int n = 1; n <= bank.Count(); ++n) {
      const ost::TBankImage* img = bank.Slot(n);
      if (!img) continue;
      if (const ost::TSprite* s = img->Sprite()) {
        if (img->Block.ByteSize() != ost::TSprite::ByteSize(s->Width, s->Height)) std::abort();
        if (img->Block.ByteSize() > img->BlockSize) std::abort();
      }
    }
  }
  return 0;
}
