// The enemy's turn: its approach toward the nearest hero, then passes while
// its action points last (a strike or skill at a hero ahead, else the
// distant pass: rune plans, arrows, the walk home), then the stances it
// keeps for the heroes' turn.
#include <algorithm>
#include <string>

#include "battle/actions/duel.h"
#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/damage.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

// A hero on the cell ahead, else two ahead; 0 when none, or when a fellow
// enemy stands in the way.
int32_t HeroAhead(const TBattleUnit& u) {
  int32_t n = AheadOccupant(u, 1);
  if (n > kMaxHeroes) return 0;
  if (n == 0) n = AheadOccupant(u, 2);
  return n > kMaxHeroes ? 0 : n;
}

TBattleTask<> StanceSet(TBattleUnit& u, uint8_t a, uint8_t b, uint8_t c) {
  const uint8_t kinds[] = {a, b, c};
  for (uint8_t kind : kinds) co_await u.SkillAfterMotion(0, 0, kind);
}

// The enemy's approach: toward the nearest hero, stopping one cell short,
// then facing it. The walk stops where damage is taken.
TBattleTask<> EnemyApproach(TBattleUnit& u) {
  u.StopWalking = 0;
  const uint8_t mark = BattleMap ? BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) : 0;
  const bool on_circle = mark >= 1 && mark <= 6;
  if (on_circle) u.Chanting = 0;
  u.Mode = kModeMoving;
  std::string path;
  size_t length = 1;
  if (u.Chanting) {
    u.StopWalking = 1;
  } else {
    path = FindPathToNearestPlayer(u.X, u.Y);
    length = std::min<size_t>(path.size(), u.MovementLeft);
    if (path.empty()) {
      length = 1;
      u.StopWalking = 1;
    }
    // Casters and archers keep their distance.
    if (((u.Kind == 10 || u.Kind == 14) && path.size() > 2 && !on_circle) ||
        ((u.Kind == 9 || u.Kind == 2) && path.size() > 5 && !on_circle) ||
        (u.Kind == 13 && path.size() > 3))
      u.StopWalking = 1;
  }
  // The path's steps but the last, which would end on the hero's cell.
  if (length > 1) co_await WalkAlong(u, path, length - 1, TWalkRule{.StopOnDamage = true});
  if (!u.StopWalking && length >= 1 && length <= path.size()) {
    switch (path[length - 1]) {
      case '2': u.Facing = kFacingMinusX; break;
      case '4': u.Facing = kFacingMinusY; break;
      case '6': u.Facing = kFacingPlusY; break;
      case '8': u.Facing = kFacingPlusX; break;
      default: break;
    }
  }
  u.StopWalking = 0;
  BattleRandomize();
}

}  // namespace

// Nobody is asked during the enemy's turn: it cheers its nearest fellow,
// skips the fade of its chant and takes up nothing else it would have to
// choose on the grid.
TBattleTask<TAnswer> AnswerEnemy(const TDecision& d) {
  switch (d.Kind) {
    case TDecisionKind::Listener: {
      const TBattleUnit* speaker = UnitAt(d.Unit);
      return AnswerNow(TAnswer{speaker ? NearestFellow(*speaker) : 0});
    }
    case TDecisionKind::SkipFade: return AnswerNow(TAnswer{1});
    default: return AnswerNow(AnswerGivingUp(d));
  }
}

// The enemy's skill at a hero ahead (skill 6 for kind 2, 1 for the others).
std::function<TBattleTask<>(TBattleUnit& unit, int32_t sx, int32_t sy, int32_t skill)> EnemySkill =
    PerformSkill;

void ResetEnemySkill() { EnemySkill = PerformSkill; }

TBattleTask<int32_t> EnemyPass(TBattleUnit& u) {
  co_await FlushPending(false);
  u.Mode = kModeActionMenu;
  const int32_t hero = HeroAhead(u);
  int32_t sx, sy;
  ScreenDiagonal(u.Facing, sx, sy);
  if (hero > 0 && !u.Chanting) {
    u.Chanting = 0;
    u.RuneCount = 0;
    BattleRandomize();
    u.AttackActions = 0;
    if (u.AP > 5) {
      if (plat::Random(10) >= 4) {
        co_await PaidStrike(u, sx, sy);
        co_await FlushPending(true);
      } else {
        const int32_t skill = u.Kind == 2 ? 6 : 1;
        if (EnemySkill) co_await EnemySkill(u, sx, sy, skill);
        co_await FlushPending(true);
        BattleState.EndTurn = 1;
      }
    } else {
      u.StanceCount = 0;
      co_await StanceSet(u, kStanceDefend, kStanceCounter, kStanceCounter);
      BattleState.EndTurn = 1;
    }
  } else {
    co_await EnemyDistantPass(u, sx, sy);
  }
  co_await CheckDeaths();
  co_await FlushPending(false);
  PayEnemyPass(u);
  co_return hero;
}

TBattleTask<> EnemyPassesAndStances(TBattleUnit& u) {
  int32_t hero = 0;
  while (plat::Random(5) + 2 < u.AP && !BattleState.EndTurn && !BattleClosing() && u.IsAlive())
    hero = co_await EnemyPass(u);
  const bool planned = u.StanceCount > 0;
  if (!BattleState.EndTurn && u.AP > 0) {
    // The loop ended on its roll: stances by a roll of ten.
    if (!planned) {
      const int32_t r = plat::Random(10);
      if (hero == 0) {
        if (r <= 2) co_await StanceSet(u, kStanceCheck, kStanceCounter, kStanceDefend);
        else if (r <= 4) co_await StanceSet(u, kStanceCheck, kStanceDefend, kStanceCounter);
        else if (r <= 6) co_await StanceSet(u, kStanceCheck, kStanceCounter, kStanceCounter);
        else if (r <= 8) co_await StanceSet(u, kStanceDefend, kStanceDefend, kStanceCounter);
        else co_await StanceSet(u, kStanceCheck, kStanceCheck, kStanceCounter);
      } else {
        if (r <= 2) co_await StanceSet(u, kStanceCounter, kStanceCounter, kStanceDefend);
        else if (r <= 4) co_await StanceSet(u, kStanceDefend, kStanceCounter, kStanceCheck);
        else if (r <= 6) co_await StanceSet(u, kStanceDefend, kStanceDefend, kStanceCounter);
        else if (r <= 8) co_await StanceSet(u, kStanceDefend, kStanceDefend, kStanceDefend);
        else co_await StanceSet(u, kStanceDefend, kStanceCheck, kStanceCheck);
      }
    }
    BattleState.EndTurn = 1;
  } else if (!planned) {
    if (hero > 0)
      co_await StanceSet(u, kStanceCounter, kStanceDefend, kStanceCounter);
    else
      co_await StanceSet(u, kStanceCheck, kStanceDefend, kStanceCounter);
  }
  if (u.Chanting) u.StanceCount = 0;
  BattleState.EndTurn = 1;
  u.Mode = kModeIdle;
}

TBattleTask<> TakeEnemyTurn(TBattleUnit& u) {
  if (u.Pending > 0) co_await TakePendingDamage(u);
  co_await EnemyApproach(u);
  co_await EnemyPassesAndStances(u);
}

}  // namespace ost
