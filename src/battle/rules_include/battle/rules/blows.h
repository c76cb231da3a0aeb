// What a blow is measured by: the geometry of a facing (image directions, the
// step ahead), the rolls of the melee, a unit's readiness and bonus term, and
// the blow itself (damage waiting in Pending for its pop-up).
#pragma once
#include <cstdint>
#include <functional>

namespace ost {

class TBattleUnit;

// The quarter of a facing: 0, 1, 2, 3 for 0, 4, 8, 12 (any facing, wrapped).
int32_t FacingIndex(int32_t facing);
// Image direction of a facing (0, 2, 1, 3 for 0, 4, 8, 12), and of the
// opposite facing (the defender that faces a striker of this facing).
int32_t ImageDirection(int32_t facing);
int32_t DefenderDirection(int32_t facing);
// The step to the cell ahead of a facing.
void FacingStep(int32_t facing, int32_t& dx, int32_t& dy);

// The rolls of the melee: Random(n), or what StrikeRollOverride answers
// (tests fix the rolls through it).
int32_t StrikeRandom(int32_t n);
extern std::function<int32_t(int32_t n)> StrikeRollOverride;

// 100 - Wait * 100 / Agility (an agility of 0 or less counts as 1).
int32_t Readiness(const TBattleUnit& u);
// (Strength + StrengthBonus) * WeaponSkill / 100.
int32_t BonusTerm(const TBattleUnit& u);
// A close-combat blow of base damage (negative heals) from striker on target:
// the striker's bonus term adds to damage, never to healing, and the damage
// waits in Pending for its pop-up. Damage adds to the target's combo count
// unless the blow is a Counter's hit back (counts_combo false).
void DealBlow(const TBattleUnit& striker, TBattleUnit& target, int32_t base, bool counts_combo = true);

}  // namespace ost
