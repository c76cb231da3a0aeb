// The arithmetic of a bow shot (the flight toward the target, the picture of
// the arrow for its direction, how a guard stands against it) and whom a bow
// may shoot.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/rules/bow_aim.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

void AimArrow(int32_t from_left, int32_t from_top, int32_t to_left, int32_t to_top, int32_t n,
              int32_t& vx, int32_t& vy, int32_t& length) {
  if (n < 1) n = 1;
  vx = (to_left - from_left) / n;
  vy = (to_top + 10 - from_top) / n;
  length = std::max(int32_t(1), int32_t(std::lround(std::sqrt(double(vx) * vx + double(vy) * vy))));
  vx = vx * n / length;
  vy = vy * n / length;
}

uint16_t ArrowImage(int32_t vx, int32_t vy) {
  const int64_t ax = std::llabs(vx), ay = std::llabs(vy);
  // Steps within a quarter: how many of the ratios 1:4, 2:3, 3:2, 4:1 the
  // far axis passes over the near one.
  auto steps = [](int64_t far, int64_t near) {
    return int32_t(4 * far > near) + int32_t(3 * far > 2 * near) + int32_t(2 * far > 3 * near) +
           int32_t(far > 4 * near);
  };
  int32_t index;
  if (vx > 0 && vy < 0)
    index = steps(ax, ay);  // up to right
  else if (vx > 0)
    index = 4 + steps(ay, ax);  // right to down
  else if (vy >= 0)
    index = 8 + steps(ax, ay);  // down to left
  else
    index = 12 + steps(ay, ax);  // left to up: straight up comes round to the first picture
  return uint16_t(kFirstArrowImage + index % 16);
}

TArrowGuard GuardAgainstArrow(int32_t facing, int32_t vx, int32_t vy) {
  switch (facing) {
    case kFacingPlusY:
      if (vx < 0) return TArrowGuard::Breaks;
      return vy <= 0 ? TArrowGuard::Holds : TArrowGuard::HalfBreaks;
    case kFacingPlusX:
      if (vx > 0) return TArrowGuard::Breaks;
      return vy <= 0 ? TArrowGuard::Holds : TArrowGuard::HalfBreaks;
    case kFacingMinusY:
      if (vx > 0) return TArrowGuard::Breaks;
      return vy >= 0 ? TArrowGuard::Holds : TArrowGuard::HalfBreaks;
    default:  // facing -X
      if (vx < 0) return TArrowGuard::Breaks;
      return vy >= 0 ? TArrowGuard::Holds : TArrowGuard::HalfBreaks;
  }
}

bool BowCanShoot(const TBattleUnit& archer, int32_t n) {
  const TBattleUnit* t = UnitAt(n);
  return t && t != &archer && t->IsAlive() && (archer.Id <= kMaxHeroes) != (n <= kMaxHeroes);
}

bool AnyBowTargetInRange(const TBattleUnit& archer) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    if (!BowCanShoot(archer, n)) continue;
    const TBattleUnit& t = *UnitAt(n);
    const int32_t dx = archer.X - t.X, dy = archer.Y - t.Y;
    if (dx * dx + dy * dy <= kBowRange * kBowRange) return true;
  }
  return false;
}

}  // namespace ost
