// The battle's flow: the roster, the turn order, deaths, the frame step, the
// hero choice and the game's closing, which ends every loop of the battle.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/task.h"
#include "common/battle_setup.h"

namespace ost {

class TBattleUnit;

// The unit numbered n when it exists (null otherwise, or off the table).
TBattleUnit* UnitAt(int32_t n);
TBattleUnit* Actor();  // the unit of CurrentActor, or null
// A side still has a unit with HP of 0 or more that is not dead.
bool HeroesAlive();
bool EnemiesAlive();

// The roster by the request's mode: the enemies; the heroes are lined up
// after (LineUpHeroes, rules/lineup.h) by the request's hero count and mask,
// or by the random battle's, which GenerateRandomBattle returns.
void PlaceCountedEnemies(TBattleRequest& request);
void CreateEnemies(TBattleRequest& request);
TBattleRequest GenerateRandomBattle(const std::vector<std::string>& args);
// The hero start cells, 1..5.
extern const int32_t HeroStartCells[6][2];
// A cell where an enemy may stand: on the grid, with ground, free and not a
// hero start cell.
bool EnemyCellAllowed(int32_t x, int32_t y);

// The living unit with the lowest wait (the lower number on a tie), whose
// wait is taken off every living unit; 0, changing nothing, when none lives.
int32_t PickNextUnit();
// Marks units whose HP fell below 0 as dead ("Dead!" shown for each; a
// unit carrying the death blast explodes).
TBattleTask<> CheckDeaths();
// Count battle frames; with show_waiting the unit takes its waiting pose.
TBattleTask<> WaitFrames(TBattleUnit* unit, int32_t count, bool show_waiting);
// Damage and healing not shown yet: shown for every unit (only the living
// with living_only), then cleared.
TBattleTask<> FlushPending(bool living_only);

// Who takes a step of the actor's turn: the hero's turn step, asking its
// decisions (actions/hero_turn.h), or the enemy's own turn, handed to the
// rules by the battle's task (or by a test).
using TTurnTaker = std::function<TBattleTask<>(TBattleUnit& actor)>;

// One battle frame: draw, the end of the battle found (a hero to act with no
// enemy left: won; an enemy to act with no hero left: lost, after its turn),
// one step of the living actor's turn (take_turn), pop-ups, and the hand-over
// when the turn is over. When no unit can take the turn the battle ends
// (EndCode 27; Result 2 when no hero lives, else 1).
TBattleTask<> BattleStep(const TTurnTaker& take_turn);
// The cells a unit may still walk this turn: a third of its AP, at most its
// movement left.
void UpdateMoveAllowance(TBattleUnit& unit);
// The end-of-turn rules for the actor (stances refilled, AP kept, fatigue,
// wait, idle).
void CloseTurn(TBattleUnit& unit);

// True once the game is closing: every loop of the battle ends then.
bool BattleClosing();

// A battle whose start failed (a missing interface or effect bank): no frame
// runs on it; its first frame ends it with result 0 and the game goes back.
extern bool BattleStartFailed;

}  // namespace ost
