// The enemy's choices that are not melee: the pass taken when no hero stands
// ahead (or the unit is chanting) and the scorers that pick a spell's target.
#pragma once
#include <cstdint>
#include <functional>

namespace ost {

class TActionChooser;
class TBattleUnit;

// One enemy pass with no hero ahead or while chanting: counts the heroes
// near, draws the plan roll, shoots (kind 13), follows the rune plan or walks
// home. (sx, sy) is the screen-diagonal pair of the unit's facing.
void EnemyDistantPass(TBattleUnit& unit, int32_t sx, int32_t sy);

// An enemy's whole turn in one call: the pending damage taken, the end of
// the battle found (EndCode 27, Result 2 with no hero left), the approach
// toward the nearest hero (stopping one cell short and facing it; casters
// and archers keep their distance), then its passes and stances.
void TakeEnemyTurn(TBattleUnit& unit);

// The enemy's turn after its approach: passes while the roll of 2..6 stays
// below its AP and the turn goes on, then its closing stances; the turn ends.
void EnemyPassesAndStances(TBattleUnit& unit);
// One pass: a strike or skill at a hero ahead (or stances when AP are low),
// else the distant pass; then deaths, the flush and 5 AP. Returns the hero
// ahead (0 none).
int32_t EnemyPass(TBattleUnit& unit);
// The enemy's answers to an action's questions: the nearest fellow for a
// cheer, nothing for the rest (nobody is asked during its turn).
TActionChooser& EnemyActionChooser();
// The skill an enemy uses at a hero ahead (skill 6 for kind 2, else 1).
extern std::function<void(TBattleUnit& unit, int32_t sx, int32_t sy, int32_t skill)> EnemySkill;
// Puts back the game's skill (a test may put its own in its place).
void ResetEnemySkill();

// Scorers from the acting unit's point of view; -1 when nothing qualified
// (AIPickAreaCenter leaves cell unchanged then).
void AIPickAreaCenter(int32_t& cell);
void AIPickAreaCenter2(int32_t& cell);
void AIPickHeroTarget(int32_t& unit);
void AIPickHeroTarget2(int32_t& unit);
void AIPickAllyToHeal(int32_t& unit);

}  // namespace ost
