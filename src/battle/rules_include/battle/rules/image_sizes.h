// The sizes of the battle's images, by which the rules place what shows one:
// entry n (1..kMaxBattleImages) of the image table as the drawing filled it.
// The drawing keeps the pixels (battle/draw/images.h) and notes here every
// entry it fills or empties, so that a rule knows a size with no pixels
// loaded.
#pragma once
#include <cstdint>

namespace ost {

constexpr int kMaxBattleImages = 1216;  // entries 1..1216

struct TBattleImageSize {
  bool Filled = false;      // the entry holds an image (a damaged one is filled, of size 0)
  uint16_t LastColumn = 0;  // pixel width - 1
  uint16_t LastRow = 0;     // pixel height - 1
};

// Entry n's size; n outside 1..kMaxBattleImages counts as 1.
const TBattleImageSize& BattleImageSize(int32_t n);
// Notes entry n as filled with an image of that size or as emptied; a number
// off the table is ignored.
void NoteBattleImageSize(int32_t n, const TBattleImageSize& size);
// Every entry empty.
void ClearBattleImageSizes();

}  // namespace ost
