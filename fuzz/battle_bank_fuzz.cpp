// A battle bank from arbitrary bytes, read into the image table in either
// display format: every entry is empty or holds a block whose size matches
// its pixels, and sprites and units can show any entry.
#include <cstdint>
#include <cstdlib>

#include "battle/draw/images.h"
#include "battle/rules/units.h"
#include "shell/basic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ost;
  if (size < 1) return 0;
  Basic.PixelFormat = data[0] & 1;
  // The range of a kind bank, picked by the first byte.
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
  const TUnitKind& kind = UnitKinds[kinds[(data[0] >> 1) % 13]];
  std::string error;
  ReadBankBytes(data + 1, size - 1, kind.FirstImage, kind.LastImage, &error);
  for (int n = kind.FirstImage; n <= kind.LastImage; ++n) {
    const TBattleImage* image = BattleImages[n].get();
    if (!image || image->Empty()) continue;
    const TSprite* s = image->Pixels;
    if (image->Width() != s->Width - 1 || image->Height() != s->Height - 1) std::abort();
    if (image->BlockSize != TSprite::ByteSize(s->Width, s->Height)) std::abort();
    uint32_t sum = 0;  // touch every pixel
    for (size_t i = 0; i < size_t(s->Width) * s->Height; ++i) sum += s->Pixels()[i];
    (void)sum;
  }
  TBattleUnit unit;
  unit.Init(6, 5, 5, 4, kind.BaseImage);
  for (uint8_t mode = 1; mode <= 7; ++mode) {
    unit.Mode = mode;
    for (int facing = 0; facing <= 12; facing += 4) {
      unit.Facing = facing;
      unit.SetImage(unit.PoseImage());
      unit.ScreenLeft();
      unit.ScreenTop();
    }
  }
  FreeBattleObjects();
  return 0;
}
