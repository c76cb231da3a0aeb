// The hero's turn as rules: one step each battle frame, asking the hero's
// side its decisions (rules/decision.h): a gesture of the walk step, the
// restart, the facing after a move, the action ring and what its entries
// ask (the skill list, the chant and rune rings, the stance ring), then the
// action. Any unit can take it (a battle fought by two seeded players).
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// One step of the unit's turn. A Gesture is asked at every step, whatever
// the mode (TurnBegun is 0 once it is answered): a walk (X, Y the target
// cell, 0, 0 the target there is) or an arrow counts in the walk step only;
// a stop (the unit stays, the facing is asked in this step) and a restart
// (Restart asked, 1 restarts the turn) in every mode. In mode Moving the
// Facing is asked: X the facing, Value 8 or 27 back to the walk step, 32
// ends the turn, anything else opens the action ring.
TBattleTask<> HeroTurnStep(TBattleUnit& unit);
// The action ring and the action it starts: 13 when an item ran, 27 when the
// ring was left (Mode 2).
TBattleTask<int32_t> ActionMenu(TBattleUnit& unit);

}  // namespace ost
