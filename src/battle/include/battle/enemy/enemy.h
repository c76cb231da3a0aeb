// The enemy's turn and its choices that are not melee: the pass taken when
// no hero stands ahead (or the unit is chanting), the scorers that pick a
// spell's target, and the enemy's answers to the questions its actions ask.
// Every step that plays frames is a task (battle/rules/task.h).
#pragma once
#include <cstdint>
#include <functional>

#include "battle/rules/decision.h"
#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// One enemy pass with no hero ahead or while chanting: counts the heroes
// near, draws the plan roll, shoots (kind 13), follows the rune plan or walks
// home. (sx, sy) is the screen-diagonal pair of the unit's facing.
TBattleTask<> EnemyDistantPass(TBattleUnit& unit, int32_t sx, int32_t sy);

// One pass of the rune plan: each digit added in turn while the chant stands
// where the plan expects it, then the cast once it is whole.
TBattleTask<> FollowRunePlan(TBattleUnit& unit);

// An enemy's whole turn: the pending damage taken, the approach toward the
// nearest hero (stopping one cell short and facing it; casters and archers
// keep their distance), then its passes and stances. The end of the battle
// is found by the battle step before the turn runs.
TBattleTask<> TakeEnemyTurn(TBattleUnit& unit);

// The enemy's turn after its approach: passes while the roll of 2..6 stays
// below its AP and the turn goes on, then its closing stances; the turn ends.
TBattleTask<> EnemyPassesAndStances(TBattleUnit& unit);
// One pass: a strike or skill at a hero ahead (or stances when AP are low),
// else the distant pass; then deaths, the flush and 5 AP. Its result is the
// hero ahead (0 none).
TBattleTask<int32_t> EnemyPass(TBattleUnit& unit);

// The enemy's answers to the questions of its actions, at once: the nearest
// fellow for a cheer, the fade of a chant skipped, nothing for the rest
// (the answer that gives up). The scene installs it for the enemies' side.
TBattleTask<TAnswer> AnswerEnemy(const TDecision& d);

// The skill an enemy uses at a hero ahead (skill 6 for kind 2, else 1).
extern std::function<TBattleTask<>(TBattleUnit& unit, int32_t sx, int32_t sy, int32_t skill)> EnemySkill;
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
