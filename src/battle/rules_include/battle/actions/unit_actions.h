// A unit's actions: each a task (battle/rules/task.h) that plays its frames
// and changes the state. What an action has to ask part-way (a listener, the
// longbow's target, a leap's cell, a spell's or a curse's target) it asks as
// a decision of the unit's side (battle/rules/decision.h) when no target was
// handed in (0): a side that gives the question up gives the action up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// Changing cell (actions/move.cpp). A dead unit does not move.
TBattleTask<> WalkStep(TBattleUnit& u, int32_t dx, int32_t dy, bool backwards);
TBattleTask<> DashStep(TBattleUnit& u, int32_t dx, int32_t dy, bool backwards);
TBattleTask<> Displace(TBattleUnit& u, int32_t dx, int32_t dy);
// A Check stance of reactor answering a unit that moves past.
TBattleTask<> CheckReaction(TBattleUnit& reactor, TBattleUnit& mover);
// Walks u along path (the grid path search's steps) for at most steps steps
// while it may go on: stopped (StopWalking), out of AP (1 or less), a step
// that is no step or the game closing end it; damage taken on the way stops
// it (StopOnDamage) or shows at once. StopWalking is neither cleared before
// nor after: the caller does. The walk of the hero's walk target, the
// enemy's approach and its walk home.
struct TWalkRule {
  bool StopOnDamage = false;  // else the damage shows at once and the walk goes on
  bool DropKeys = false;      // the keys queued are dropped after each step
};
TBattleTask<> WalkAlong(TBattleUnit& u, std::string path, size_t steps, TWalkRule rule);

// The strikes and skill chains.
TBattleTask<> Strike(TBattleUnit& u, int32_t sx, int32_t sy, int32_t variant);
TBattleTask<> HeavyStrike(TBattleUnit& u, int32_t sx, int32_t sy, int32_t variant);
TBattleTask<> PerformSkill(TBattleUnit& u, int32_t sx, int32_t sy, int32_t skill);
// The unit plays frames images from image by itself, ticks battle frames
// each, then returns to its image.
TBattleTask<> PlayAnimation(TBattleUnit& u, uint16_t image, int32_t frames, int32_t ticks);
// Jumps to cell (x, y) leaving steps afterimages of image base + mult * d.
TBattleTask<> LeapTo(TBattleUnit& u, int32_t x, int32_t y, int32_t steps, int32_t mult, int32_t base);
TBattleTask<> ShadowTo(TBattleUnit& u, int32_t x, int32_t y, int32_t steps, int32_t mult, int32_t base);

// The chant and the cast: the chant's action (1 add, 2 clear, 3 cast,
// anything else nothing) and the rune 1..8 to add or the cast's target.
// ChantRune's result is true when the rune added was refused by a seal; its
// callers start no chant once the game is closing.
TBattleTask<bool> ChantRune(TBattleUnit& u, int32_t sx, int32_t sy, int32_t action, int32_t rune);
TBattleTask<> CastSpell(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target);
TBattleTask<> Pray(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target);
TBattleTask<> ShootLongbow(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target);
TBattleTask<> ShootArrow(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target);
TBattleTask<> Encourage(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target);

// What the actions cost, for the hero's turn and the enemy's alike: the
// plain strike of the action ring (5 AP, then Strike variant 1), the heavy
// action (10 AP; a debt is carried as fatigue), the enemy's arrow (10 AP),
// the end of an enemy's pass (5 AP, none below 0).
TBattleTask<> PaidStrike(TBattleUnit& u, int32_t sx, int32_t sy);
void PayHeavyAction(TBattleUnit& u);
void PayArrow(TBattleUnit& u);
void PayEnemyPass(TBattleUnit& u);

}  // namespace ost
