// What a blow is measured by: the geometry of a facing, the rolls of the
// melee, readiness, the bonus term, and the blow itself.
#include "battle/rules/blows.h"

#include <algorithm>

#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

std::function<int32_t(int32_t n)> StrikeRollOverride;

int32_t FacingIndex(int32_t facing) { return (facing % 16 + 16) % 16 / 4; }

int32_t StrikeRandom(int32_t n) {
  if (StrikeRollOverride) return std::clamp(StrikeRollOverride(n), int32_t(0), std::max(n - 1, int32_t(0)));
  return plat::Random(n);
}

int32_t ImageDirection(int32_t facing) {
  static constexpr int32_t kDir[4] = {0, 2, 1, 3};
  return kDir[FacingIndex(facing)];
}

int32_t DefenderDirection(int32_t facing) { return ImageDirection(facing + 8); }

void FacingStep(int32_t facing, int32_t& dx, int32_t& dy) {
  static constexpr int32_t kDX[4] = {0, 1, 0, -1}, kDY[4] = {1, 0, -1, 0};
  dx = kDX[FacingIndex(facing)];
  dy = kDY[FacingIndex(facing)];
}

int32_t Readiness(const TBattleUnit& u) { return 100 - u.Wait * 100 / std::max(u.Agility, int32_t(1)); }

int32_t BonusTerm(const TBattleUnit& u) { return (u.Strength + u.StrengthBonus) * u.WeaponSkill / 100; }

void DealBlow(const TBattleUnit& striker, TBattleUnit& target, int32_t base, bool counts_combo) {
  int32_t f = base;
  if (f > 0) f += BonusTerm(striker);
  target.Pending += f;
  target.HP -= f;
  if (f > 0 && counts_combo) ++target.ComboHits;
}

}  // namespace ost
