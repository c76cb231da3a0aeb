// The enemy's pass with no hero ahead: the heroes near, the plan roll, the
// archer's shot, the casters' rune plans (a code chanted digit by digit over
// passes and turns, then cast at the target a scorer chose) and the walk
// home.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/actions/unit_actions.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

using P = TPlanTarget;

// A band of rolls first..last of a caster kind.
struct TBand {
  uint8_t Kind;
  int32_t First, Last;
  TRunePlan Plan;
};

constexpr TBand kBands[] = {
    {9, 1, 60, {"13", P::HeroTarget}},         {9, 61, 90, {"121", P::AreaCenter}},
    {9, 91, 100, {"42", P::AllyToHeal}},

    {14, 1, 30, {"13", P::HeroTarget}},        {14, 31, 50, {"121", P::AreaCenter}},
    {14, 51, 55, {"51", P::HeroTarget}},       {14, 56, 60, {"52", P::HeroTarget2}},
    {14, 61, 65, {"54", P::HeroTarget2}},      {14, 66, 70, {"56", P::HeroTarget2}},
    {14, 71, 75, {"516", P::HeroTarget2}},     {14, 76, 80, {"546", P::HeroTarget2}},
    {14, 81, 90, {"4213", P::HeroTarget2}},    {14, 91, 95, {"441", P::AreaCenter2}},
    {14, 96, 100, {"42", P::AllyToHeal}},

    {2, 1, 40, {"13", P::HeroTarget}},         {2, 41, 50, {"121", P::AreaCenter}},
    {2, 51, 55, {"4167", P::HeroTarget2}},     {2, 56, 60, {"75127", P::HeroTarget2}},
    {2, 61, 65, {"576745", P::HeroTarget2}},   {2, 66, 70, {"65631", P::HeroTarget2}},
    {2, 71, 75, {"275", P::HeroCell}},         {2, 76, 80, {"42", P::Self}},
    {2, 81, 95, {"4213", P::HeroTarget2}},     {2, 96, 100, {"42", P::AllyToHeal}},

    {10, 1, 10, {"13", P::HeroTarget}},        {10, 11, 29, {"121", P::AreaCenter}},
    {10, 30, 31, {"4167", P::HeroTarget2}},    {10, 32, 39, {"75127", P::HeroTarget}},
    {10, 40, 40, {"4436", P::HeroTarget2}},    {10, 41, 46, {"678527", P::HeroTarget2}},
    {10, 47, 50, {"65631", P::HeroTarget}},    {10, 51, 55, {"871234", P::OwnCell}},
    {10, 56, 59, {"81234", P::HeroCell}},      {10, 60, 60, {"556", P::AreaCenter2}},
    {10, 61, 65, {"8213", P::HeroCell}},       {10, 66, 69, {"576745", P::HeroTarget2}},
    {10, 70, 70, {"275", P::HeroCell}},        {10, 71, 80, {"651", P::HeroTarget}},
    {10, 81, 100, {"4213", P::HeroTarget2}},
};

bool LiftsCurses(uint8_t kind) { return kind == 2 || kind == 10 || kind == 14; }

bool Caster(uint8_t kind) { return kind == 9 || LiftsCurses(kind); }

// Back toward the start cell; damage taken on the way stops the walk and is
// not shown. The keys pressed meanwhile are dropped.
TBattleTask<> WalkHome(TBattleUnit& u) {
  u.Mode = kModeMoving;
  const std::string path = FindPathTo(u.X, u.Y, u.StartX - u.X, u.StartY - u.Y);
  u.StopWalking = 0;
  const size_t steps = std::min<size_t>(path.size(), u.MovementLeft);
  co_await WalkAlong(u, path, steps, TWalkRule{.StopOnDamage = true, .DropKeys = true});
  u.StopWalking = 0;
  u.Pending = 0;
}

}  // namespace

TRunePlan RunePlanFor(uint8_t kind, int32_t roll, int32_t status_count) {
  if (LiftsCurses(kind) && status_count > 0) return {"45", P::Self};
  for (const TBand& b : kBands)
    if (b.Kind == kind && roll >= b.First && roll <= b.Last) return b.Plan;
  return {nullptr, P::Self};
}

int32_t RunePlanTarget(const TBattleUnit& u, TPlanTarget target) {
  // Every scorer starts from "nothing qualified": a plan with no target
  // cancels its chant rather than casting at a stale value.
  int32_t t = -1;
  switch (target) {
    case P::HeroTarget: AIPickHeroTarget(t); break;
    case P::HeroTarget2: AIPickHeroTarget2(t); break;
    case P::AllyToHeal: AIPickAllyToHeal(t); break;
    case P::AreaCenter: AIPickAreaCenter(t); break;
    case P::AreaCenter2: AIPickAreaCenter2(t); break;
    case P::HeroCell: {
      AIPickHeroTarget2(t);
      const TBattleUnit* h = UnitAt(t);
      t = h ? 100 * h->X + h->Y : -1;
      break;
    }
    case P::OwnCell: t = 100 * u.X + u.Y; break;
    case P::Self: t = u.Id; break;
  }
  return t;
}

TBattleTask<> FollowRunePlan(TBattleUnit& u) {
  if (LiftsCurses(u.Kind) && u.StatusCount > 0) u.RuneCount = 0;  // the curse goes first
  const TRunePlan plan = RunePlanFor(u.Kind, u.AIRoll, u.StatusCount);
  if (!plan.Code) co_return;
  const int32_t target = RunePlanTarget(u, plan.Target);
  const int32_t n = int32_t(std::strlen(plan.Code));
  // Once the game is closing no further rune is chanted, nor the cast.
  for (int32_t i = 1; i <= n; ++i)
    if (u.RuneCount == i - 1 && !BattleClosing())
      co_await ChantRune(u, 0, 0, kChantAdd, plan.Code[i - 1] - '0');
  if (u.RuneCount >= n && !BattleClosing()) co_await ChantRune(u, 0, 0, kChantCast, target);
}

TBattleTask<> EnemyDistantPass(TBattleUnit& u, int32_t sx, int32_t sy) {
  int32_t near = 0, distance = 0;
  for (int32_t n = 1; n <= kMaxHeroes; ++n) {
    const TBattleUnit* h = UnitAt(n);
    if (!h || !h->IsAlive() || h->HP <= 0) continue;
    distance = std::abs(h->X - u.X) + std::abs(h->Y - u.Y);
    if (distance <= 2) ++near;
  }
  if (u.RuneCount < 1 && near == 0) {
    u.AIRoll = plat::Random(100) + 1;
    if (distance < 5) u.AIRoll = 1;
  }
  if (u.Kind == 13) {
    PayArrow(u);
    int32_t target = -1;
    AIPickHeroTarget(target);
    co_await ShootArrow(u, sx, sy, target);
    u.StanceCount = 0;
    for (int i = 0; i < 3; ++i) co_await u.SkillAfterMotion(sx, sy, kStanceCheck);
    BattleState.EndTurn = 1;
  }
  if (u.RuneLevel > 0 && u.AIRoll > 0) {
    if (Caster(u.Kind)) co_await FollowRunePlan(u);
  } else if (u.X == u.TurnStartX && u.X != u.StartX && u.Y != u.StartY) {
    co_await WalkHome(u);
  }
}

}  // namespace ost
