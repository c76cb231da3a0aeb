// The enemy's choices that are not melee: the pass taken when no hero stands
// ahead (or the unit is chanting) and the scorers that pick a spell's target.
#pragma once
#include <cstdint>

namespace ost {

class TBattleUnit;

// One enemy pass with no hero ahead or while chanting: counts the heroes
// near, draws the plan roll, shoots (kind 13), follows the rune plan or walks
// home. (sx, sy) is the screen-diagonal pair of the unit's facing.
void EnemyDistantPass(TBattleUnit& unit, int32_t sx, int32_t sy);

// Scorers from the acting unit's point of view; -1 when nothing qualified
// (AIPickAreaCenter leaves cell unchanged then).
void AIPickAreaCenter(int32_t& cell);
void AIPickAreaCenter2(int32_t& cell);
void AIPickHeroTarget(int32_t& unit);
void AIPickHeroTarget2(int32_t& unit);
void AIPickAllyToHeal(int32_t& unit);

}  // namespace ost
