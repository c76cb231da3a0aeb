// The whole battle as one task: the roster, the first turn, then a battle
// step each frame until the battle ends or the game closes.
#include "battle/actions/battle.h"

#include "battle/actions/hero_turn.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/lineup.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/random.h"

namespace ost {

namespace {

// One step of the actor's turn: the heroes take the hero's turn step, the
// enemies enemy_turn (the hero's turn step too without one). The cells the
// actor may walk are worked out before and after.
TBattleTask<> TakeTurnStep(TBattleUnit& u, const TTurnTaker& enemy_turn) {
  UpdateMoveAllowance(u);
  if ((u.Id >= 1 && u.Id <= kMaxHeroes) || !enemy_turn)
    co_await HeroTurnStep(u);
  else
    co_await enemy_turn(u);
  UpdateMoveAllowance(u);
}

// The enemies and the heroes' line-up by the request's mode.
TBattleTask<> BuildRoster() {
  switch (BattleRequest.Mode) {
    case 0:
      CreateEnemies(BattleRequest);
      co_await LineUpHeroes(BattleRequest.HeroCount, BattleRequest.HeroMask);
      break;
    case 1:
      PlaceCountedEnemies(BattleRequest);
      CreateEnemies(BattleRequest);
      co_await LineUpHeroes(BattleRequest.HeroCount, BattleRequest.HeroMask);
      break;
    default: {
      const TBattleRequest r =
          plat::Random(2) == 0 ? GenerateRandomBattle({"5", "3", "0"}) : GenerateRandomBattle({"", "", ""});
      co_await LineUpHeroes(r.HeroCount, r.HeroMask);
      break;
    }
  }
}

}  // namespace

TBattleTask<> FightBattle(TTurnTaker enemy_turn) {
  if (BattleStartFailed || !BattleMap) {
    BattleRequest.Result = 0;
    BattleState.EndCode = 27;
    co_return;
  }
  if (BattleState.RosterBuilt == 0) {
    co_await BuildRoster();
    BattleState.EndCode = 0;
    BattleState.RosterBuilt = 1;
    CurrentActor = PickNextUnit();
    TBattleUnit* u = Actor();
    if (!u) {
      // Nobody to fight: the battle is over at once.
      BattleRequest.Result = HeroesAlive() ? 1 : 2;
      BattleState.EndCode = 27;
      co_return;
    }
    co_await u->BeginTurn();
  }
  // enemy_turn lives in this task's frame, which outlives every step.
  const TTurnTaker taker = [&enemy_turn](TBattleUnit& u) { return TakeTurnStep(u, enemy_turn); };
  // A battle step is the scene's frame: the game's loop reads the window's
  // events after each (and runs no frame once the game is closing).
  for (;;) {
    co_await BattleStep(taker);
    if (BattleState.EndCode == 27 || BattleClosing()) break;
    co_await StepEnd();
  }
}

}  // namespace ost
