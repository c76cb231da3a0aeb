// The automatic battle player's decisions (see auto_battle_tactics.h).
#include "auto_battle_tactics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "battle/actions/duel.h"
#include "battle/rules/grid.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost::auto_battle {

const int32_t kFacings[4] = {kFacingPlusY, kFacingPlusX, kFacingMinusY, kFacingMinusX};



// The arrow key that moves the walk target, or turns the facing chooser, by
// one cell along a facing.
int ArrowKey(int32_t facing) {
  switch (facing) {
    case kFacingPlusY: return 40;
    case kFacingPlusX: return 39;
    case kFacingMinusY: return 38;
    default: return 37;
  }
}

bool IsEnemy(int32_t n) {
  const TBattleUnit* u = UnitAt(n);
  return n > kMaxHeroes && u && u->IsAlive();
}

// The enemy a unit of this kind standing on (x, y) and facing this way
// strikes (0 none): the one ahead, or two ahead over an empty cell for kind 0.
int32_t TargetFrom(const TBattleUnit& u, int32_t x, int32_t y, int32_t facing) {
  int32_t dx, dy;
  FacingStep(facing, dx, dy);
  const int32_t first = BattleMap->GetCell(kBattleLayerOccupancy, x + dx, y + dy);
  if (IsEnemy(first)) return first;
  if (first == 0 && u.Kind == 0) {
    const int32_t second = BattleMap->GetCell(kBattleLayerOccupancy, x + 2 * dx, y + 2 * dy);
    if (IsEnemy(second)) return second;
  }
  return 0;
}

// The weakest enemy in reach from (x, y) and the facing toward it (-1 none).
int32_t BestFacingFrom(const TBattleUnit& u, int32_t x, int32_t y) {
  int32_t best = -1, best_hp = INT32_MAX;
  for (int32_t f : kFacings) {
    const int32_t t = TargetFrom(u, x, y, f);
    if (t && BattleUnits[t]->HP < best_hp) {
      best = f;
      best_hp = BattleUnits[t]->HP;
    }
  }
  return best;
}

namespace {

// Every enemy in reach from (x, y) stands two cells away.
bool SpearOnly(const TBattleUnit& u, int32_t x, int32_t y) {
  for (int32_t f : kFacings) {
    int32_t dx, dy;
    FacingStep(f, dx, dy);
    if (IsEnemy(BattleMap->GetCell(kBattleLayerOccupancy, x + dx, y + dy))) return false;
  }
  (void)u;
  return true;
}

}  // namespace

int32_t NearestEnemyDistance(int32_t x, int32_t y, int32_t* facing) {
  int32_t best = INT32_MAX;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
    if (!IsEnemy(n)) continue;
    const TBattleUnit& e = *BattleUnits[n];
    const int32_t d = std::abs(e.X - x) + std::abs(e.Y - y);
    if (d >= best) continue;
    best = d;
    if (facing) {
      const int32_t ax = e.X - x, ay = e.Y - y;
      if (std::abs(ax) >= std::abs(ay))
        *facing = ax >= 0 ? kFacingPlusX : kFacingMinusX;
      else
        *facing = ay >= 0 ? kFacingPlusY : kFacingMinusY;
    }
  }
  return best;
}

namespace {

using TGrid = std::array<int32_t, (kBattleGridSize + 2) * (kBattleGridSize + 2)>;
size_t Cell(int32_t x, int32_t y) { return size_t(y * (kBattleGridSize + 2) + x); }
int32_t At(const TGrid& g, int32_t x, int32_t y) { return g[Cell(x, y)]; }

// Steps from (x0, y0) over the cells the move range shows, -1 where none leads.
TGrid RangeSteps(int32_t x0, int32_t y0) {
  TGrid steps;
  steps.fill(-1);
  std::deque<std::pair<int32_t, int32_t>> open{{x0, y0}};
  steps[Cell(x0, y0)] = 0;
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop_front();
    for (int32_t f : kFacings) {
      int32_t dx, dy;
      FacingStep(f, dx, dy);
      const int32_t nx = x + dx, ny = y + dy;
      if (!TBattleMap::OnGrid(nx, ny) || At(steps, nx, ny) >= 0) continue;
      if (BattleMap->GetCell(kBattleLayerMoveRange, nx, ny) == kMoveRangeNone) continue;
      steps[Cell(nx, ny)] = At(steps, x, y) + 1;
      open.push_back({nx, ny});
    }
  }
  return steps;
}

// How far (x, y) is from the enemies worth going for: casters count as three
// cells nearer, since they hurt most from afar.
int32_t GoalDistance(int32_t x, int32_t y) {
  int32_t best = INT32_MAX;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
    if (!IsEnemy(n)) continue;
    const TBattleUnit& e = *BattleUnits[n];
    best = std::min(best, std::abs(e.X - x) + std::abs(e.Y - y) - (e.RuneLevel > 0 ? 3 : 0));
  }
  return best;
}

// From (x, y) the hero would stand beside one enemy at most, and that
// enemy, the one it strikes, keeps no Check ready (none waits along its
// way either: the walk is a single step).
bool MeetsOneEnemy(const TBattleUnit& u, int32_t x, int32_t y) {
  int32_t beside = 0;
  for (int32_t f : kFacings) {
    int32_t dx, dy;
    FacingStep(f, dx, dy);
    if (IsEnemy(BattleMap->GetCell(kBattleLayerOccupancy, x + dx, y + dy))) ++beside;
  }
  if (beside > 1) return false;
  const TBattleUnit& t = *BattleUnits[TargetFrom(u, x, y, BestFacingFrom(u, x, y))];
  const bool check = t.StanceCount > 0 && t.ActiveStance() == kStanceCheck && !t.Exhausted && Readiness(t) >= 0;
  return !check || (x == u.X && y == u.Y);
}

}  // namespace

// Where the hero walks: the cell of its range from which it strikes an enemy
// at the least cost of steps and of the target's HP left (casters count
// less); else the cell of its range nearest to the enemies (casters first).
void ChooseDestination(const TBattleUnit& u, int32_t& tx, int32_t& ty, bool plain) {
  const TGrid from_unit = RangeSteps(u.X, u.Y);
  tx = u.X;
  ty = u.Y;
  if (plain) {
    int32_t best = INT32_MAX;
    for (int32_t y = 1; y <= kBattleGridSize; ++y)
      for (int32_t x = 1; x <= kBattleGridSize; ++x) {
        const int32_t s = (x == u.X && y == u.Y) ? 0 : At(from_unit, x, y);
        if (s < 0) continue;
        // Cells to strike from first (by steps), then by the distance left.
        const int32_t score = BestFacingFrom(u, x, y) >= 0 ? s : 1000 + NearestEnemyDistance(x, y, nullptr);
        if (score < best) {
          best = score;
          tx = x;
          ty = y;
        }
      }
    return;
  }
  // While enemies that fight up close are standing, hold the ground: they
  // come to the heroes' stances and blows; walking into their midst lets
  // them strike from every side. Casters left alone are gone after.
  // A step to an enemy is still taken when it meets that enemy
  // alone and no Check of its waits for the step.
  bool fighters = false;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n)
    if (IsEnemy(n) && BattleUnits[n]->RuneLevel == 0) fighters = true;
  constexpr int32_t kNear = 1;
  // The opening: from its start cell, two steps toward the enemies' side
  // (they start on the low X side), close enough that their casters walk up
  // to fight instead of casting from afar.
  constexpr int32_t kOpening = 2;
  if (fighters && u.X == u.StartX && u.Y == u.StartY && BestFacingFrom(u, u.X, u.Y) < 0) {
    const int32_t ax = u.X - kOpening;
    if (TBattleMap::OnGrid(ax, u.Y) && At(from_unit, ax, u.Y) > 0 && NearestEnemyDistance(ax, u.Y, nullptr) > 1) {
      tx = ax;
      return;
    }
  }
  int32_t best = INT32_MAX;
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      int32_t s = (x == u.X && y == u.Y) ? 0 : At(from_unit, x, y);
      if (s < 0 || BestFacingFrom(u, x, y) < 0) continue;
      if (fighters && (s > kNear || !MeetsOneEnemy(u, x, y))) continue;
      // The spear keeps a cell between: from there no Counter wins.
      if (u.Kind == 0 && !SpearOnly(u, x, y)) s += 2;
      // Wounded enemies and casters first: felling one takes its blows away
      // (a step weighs as much as 25 of the target's HP).
      const TBattleUnit& t = *BattleUnits[TargetFrom(u, x, y, BestFacingFrom(u, x, y))];
      s += t.HP / 25 - (t.RuneLevel > 0 ? 4 : 0);
      if (s < best) {
        best = s;
        tx = x;
        ty = y;
      }
    }
  if (best != INT32_MAX || fighters) return;
  int32_t best_distance = GoalDistance(u.X, u.Y);
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      if (At(from_unit, x, y) < 0) continue;
      const int32_t d = GoalDistance(x, y);
      if (d < best_distance) {
        best_distance = d;
        tx = x;
        ty = y;
      }
    }
}

// The first arrow key that brings the walk target from (x, y) toward (tx, ty)
// over the range; 0 when it is there or cannot get there.
int CursorKey(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  if (x == tx && y == ty) return 0;
  const TGrid to_target = RangeSteps(tx, ty);
  int key = 0, best = INT32_MAX;
  for (int32_t f : kFacings) {
    int32_t dx, dy;
    FacingStep(f, dx, dy);
    if (!TBattleMap::OnGrid(x + dx, y + dy)) continue;
    const int32_t s = At(to_target, x + dx, y + dy);
    if (s >= 0 && s < best) {
      best = s;
      key = ArrowKey(f);
    }
  }
  return key;
}

// The stance the hero plans next: Defends, each blocking one blow. Over the
// story's battles they lose fewer fights than Counters (the duel with Ledas
// about one in twenty against one in six; scripts/battle_rates.sh).
int32_t PlannedStance(const TBattleUnit& u) {
  (void)u;
  return kStanceDefend;
}

// The blow against the enemy ahead (a ring offset, -1 none), chosen by the
// stance it holds ready: the heavy blow against a Counter (which it always
// beats, and which cannot strike back at it), a plain strike to use up a
// Defend or to hit an enemy without a stance, the heavy blow to finish when
// the points left allow one blow only.
int32_t StrikeChoice(const TBattleUnit& u) {
  const int32_t t = TargetFrom(u, u.X, u.Y, u.Facing);
  if (t == 0) return -1;
  const TBattleUnit& e = *BattleUnits[t];
  const bool adjacent = AheadOccupant(u, 1) != 0;
  if (!adjacent) return u.AP >= 5 ? kItemStrike : -1;  // the spear from two cells: no Counter wins
  const bool heavy_ok = u.AP >= 10 && u.Kind != 4;
  const bool from_behind = e.Facing == u.Facing;
  uint8_t stance = e.StanceCount > 0 ? e.ActiveStance() : 0;
  if (from_behind || e.Exhausted || Readiness(e) < 0) stance = 0;
  if (stance == kStanceCounter) return heavy_ok ? kItemHeavy : -1;
  if (stance == kStanceDefend) return u.AP >= 5 ? kItemStrike : -1;
  if (heavy_ok && u.AP < 15) return kItemHeavy;
  return u.AP >= 5 ? kItemStrike : -1;
}


// Kind 1's shadow steps ("비검법 흑우 1식", skill 7: a cut, a jump over the
// enemy, a cut at its back, the jump back, another cut at its back and a
// heavy blow; 33 points): its stances do not guard its back. It needs the
// cell beyond the enemy free to land on.
int32_t SkillChoice(const TBattleUnit& u) {
  constexpr int32_t kShadowSteps = 7, kShadowStepsCost = 33;
  if (u.Kind != 1 || u.AP < kShadowStepsCost || !BattleMap) return 0;
  const int32_t ahead = AheadOccupant(u, 1);
  if (!IsEnemy(ahead)) return 0;
  int32_t dx, dy;
  FacingStep(u.Facing, dx, dy);
  if (!BattleMap->IsFree(u.X + 2 * dx, u.Y + 2 * dy)) return 0;
  return kShadowSteps;
}

// The fire bolt ("13": runes 0 and 2) at the enemy it hurts most: a caster
// in the middle of a chant (the blow breaks it; the strongest caster first),
// then one the bolt may fell, then casters, then the weakest. Magic passes
// every stance, so a caster hero casts whenever it has the points.
TSpellPlan ChooseSpell(const TBattleUnit& caster) {
  TSpellPlan plan;
  if (caster.RuneLevel < 3 || !BattleMap) return plan;
  constexpr int32_t kRange = 8;
  int32_t best = INT32_MIN;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
    if (!IsEnemy(n)) continue;
    const TBattleUnit& e = *BattleUnits[n];
    const double dx = e.X - caster.X, dy = e.Y - caster.Y;
    if (std::sqrt(dx * dx + dy * dy) > kRange) continue;
    // The bolt's mean damage after the target's resistance.
    const int32_t damage = (25 + 12 * caster.RuneLevel + 25) * (100 - e.Resistance) / 100;
    int32_t score = -e.HP / 10;
    if (e.Chanting && e.RuneCount > 0) score += 1000 + 100 * e.RuneCount + 50 * e.RuneLevel;
    if (e.HP < damage) score += 500;
    if (e.RuneLevel > 0) score += 20 * e.RuneLevel;
    if (score > best) {
      best = score;
      plan.Target = n;
    }
  }
  if (plan.Target) {
    plan.Runes = "02";
    plan.Range = kRange;
  }
  return plan;
}

}  // namespace ost::auto_battle
