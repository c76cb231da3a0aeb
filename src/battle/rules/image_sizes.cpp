// The image sizes the drawing notes as it fills and empties the image table.
#include "battle/rules/image_sizes.h"

#include <array>
#include <cstddef>

namespace ost {

namespace {

std::array<TBattleImageSize, kMaxBattleImages + 1> Sizes;  // entry 0 is not used

}  // namespace

const TBattleImageSize& BattleImageSize(int32_t n) {
  return Sizes[size_t(n < 1 || n > kMaxBattleImages ? 1 : n)];
}

void NoteBattleImageSize(int32_t n, const TBattleImageSize& size) {
  if (n < 1 || n > kMaxBattleImages) return;
  Sizes[size_t(n)] = size;
}

void ClearBattleImageSizes() { Sizes.fill(TBattleImageSize{}); }

}  // namespace ost
