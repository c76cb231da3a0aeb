// The battle scene: its start, its frame (the battle's loop: it resumes the
// battle's task and carries out what it asks; RunShown runs the same frame
// for the tests), its end, and its music.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "battle/rules/flow.h"
#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

void StartBattle();
void RunBattle();
void EndBattle();

// Runs a step of the battle to its end with the screen through the scene's
// own frame, the one RunBattle runs, frame after frame without the game's
// loop between them (no window's events read; the keys pushed are read by
// the input's polls): a test that shows what a rule draws, or fights a whole
// battle on the screen.
// The rules' clock is the game's, or with frame_clock the one a battle
// without a screen has (every frame 10 ticks on, from the clock as it
// stands): so that a battle shown and one not shown can be compared.
// each, when given, is called after every ask. Returns the frames drawn.
uint32_t RunShown(TBattleTask<> step, bool frame_clock = false,
                  const std::function<void(TFlowAsk)>& each = {});
// The enemies' turn step the game hands the battle's task (TakeEnemyTurn).
TBattleTask<> EnemyTurnStep(TBattleUnit& unit);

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
