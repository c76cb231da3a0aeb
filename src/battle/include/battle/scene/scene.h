// The battle scene: its start, frame and end, the turn it hands the rules,
// and its music.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;

void StartBattle();
void RunBattle();
void EndBattle();

// The game's taker of a turn step (BattleStep's): a hero's through the
// player's input (TakeHeroTurn), an enemy's through its own choices
// (TakeEnemyTurn), the move allowance brought up to date before and after.
// Returns the hero's gesture code (0 for an enemy).
int32_t TakeTurn(TBattleUnit& unit);

// Puts every battle global back as the program starts it: the rules' state
// (ResetBattleRules), no images and no effects (released), the enemy's skill,
// no skill-link hook, no hero chooser, no key help, no chooser key and no
// input waiting. A test starts from it.
void ResetBattleGlobals();

// "Veshara N": N = 0 closes the music, any other digit plays the request's
// music ("Batl01" when it names none; ".Mid" appended to a name without '.').
// Any other first word does nothing.
void BattleMusic(const std::string& command);

}  // namespace ost
