// The whole battle as one task: the roster by the request's mode (preset,
// counted or random enemies, then the heroes' line-up), the first turn, then
// a battle step each frame until one side is wiped out (EndCode 27). The
// battle scene runs it frame by frame; a test runs it with no screen.
#pragma once

#include "battle/rules/task.h"
#include "battle/rules/turn.h"

namespace ost {

// enemy_turn takes the enemies' turn steps; the heroes' are HeroTurnStep.
// A null enemy_turn gives the enemies HeroTurnStep too (both sides answer
// their decisions: a battle fought by two players).
TBattleTask<> FightBattle(TTurnTaker enemy_turn);

}  // namespace ost
