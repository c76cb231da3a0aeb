// The enemy's scorers: which hero, which ally, which 3 x 3 block a spell of
// the acting unit should go to. Strict comparisons: the first best wins.
#include <cmath>

#include "battle/enemy/enemy.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

// Wait as a share of agility (an agility of 0 or less counts as 1).
int32_t WaitShare(const TBattleUnit& u) { return u.Wait * 100 / (u.Agility > 0 ? u.Agility : 1); }

// Straight-line distance in cells: an offset of (3, 0) gives exactly 3.0 and fails the scorers' ">
// 3.0" test, while (3, 1) gives about 3.16 and passes.
double Distance(const TBattleUnit& a, const TBattleUnit& b) {
  const double dx = a.X - b.X, dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

// Runs score(caster, hero) over the living heroes, with the acting unit as caster. The result
// stays -1 when no unit is acting or no score exceeds 0.
template <typename Score>
void PickHero(int32_t& unit, Score score) {
  unit = -1;
  const TBattleUnit* caster = Actor();
  if (!caster) return;
  int32_t best = 0;
  for (int32_t n = 1; n <= kMaxHeroes; ++n) {
    const TBattleUnit* h = UnitAt(n);
    if (!h || !h->IsAlive()) continue;
    const int32_t s = score(*caster, *h);
    if (s > best) {
      best = s;
      unit = n;
    }
  }
}

// The sum of a block around (cx, cy) by a score of each unit on it.
template <typename Score>
int32_t BlockSum(int32_t cx, int32_t cy, Score score) {
  // BattleMap is used unchecked here, so callers must test it first.
  int32_t sum = 0;
  for (int32_t y = cy - 1; y <= cy + 1; ++y)
    for (int32_t x = cx - 1; x <= cx + 1; ++x)
      if (const TBattleUnit* u = UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, x, y)))
        sum += score(*u, x == cx && y == cy);
  return sum;
}

bool IsHero(const TBattleUnit& u) { return u.Id >= 1 && u.Id <= kMaxHeroes; }

}  // namespace

void AIPickHeroTarget(int32_t& unit) {
  PickHero(unit, [](const TBattleUnit& c, const TBattleUnit& h) {
    int32_t s = 1;
    if (h.HP < 100) s += 3;
    if (Distance(c, h) > 3.0) s += 1;
    // The bonus is the caster's own rune count, not the hero's: it is 0 before the first rune and
    // grows as the chant goes on.
    if (h.Chanting) s += c.RuneCount;
    if (WaitShare(h) < 30) s += 2;
    return s;
  });
}

void AIPickHeroTarget2(int32_t& unit) {
  PickHero(unit, [](const TBattleUnit& c, const TBattleUnit& h) {
    int32_t s = 1;
    if (h.HP > 200) s += 3;
    if (Distance(c, h) > 3.0) s += 1;
    if (h.Chanting) s += c.RuneCount;
    // Integer division: a caster's rune level of 1 adds nothing, 3 adds 1.
    if (h.RuneLevel > 0) s += c.RuneLevel / 2;
    if (WaitShare(h) < 30) s += 3;
    return s;
  });
}

void AIPickAllyToHeal(int32_t& unit) {
  unit = -1;
  int32_t best = 0;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
    const TBattleUnit* u = UnitAt(n);
    if (!u || !u->IsAlive()) continue;
    int32_t s = 2;
    if (u->HP < 200) s += 1;
    if (u->HP < 100) s += 2;
    // Takes back part of the two bonuses above: at level 4 or less, 80 HP scores 5 but 30 HP only
    // 4, so the 50 to 99 band comes first.
    if (u->HP < 50) s -= 1;
    if (u->Level > 4) s += 1;
    if (u->Level > 5) s += 1;
    if (s > best) {
      best = s;
      unit = n;
    }
  }
}

// Unlike the other scorers this one does not write -1 first, so the caller must initialise cell,
// as RunePlanTarget does.
void AIPickAreaCenter(int32_t& cell) {
  // The cell is set only when a block scores above -10.
  if (!BattleMap) return;
  int32_t best = -10;
  // Centres 2 to 8 keep the whole block within cells 1 to 9.
  for (int32_t x = 2; x <= 8; ++x)
    for (int32_t y = 2; y <= 8; ++y) {
      const int32_t sum = BlockSum(x, y, [](const TBattleUnit& u, bool) {
        if (IsHero(u)) return 3 + (u.Chanting ? 2 : 0) + (u.HP < 100 ? 1 : 0);
        return -2 - (u.Chanting ? 3 : 0) - (u.HP < 100 ? 4 : 0);
      });
      if (sum > best) {
        best = sum;
        // Column and row packed in one number: centre (3, 7) becomes 307, the form RunePlanTarget
        // also uses for its other cell targets.
        cell = 100 * x + y;
      }
    }
}

void AIPickAreaCenter2(int32_t& cell) {
  cell = -1;
  const TBattleUnit* caster = Actor();
  if (!BattleMap || !caster) return;
  int32_t best = 0;
  for (int32_t x = 2; x <= 8; ++x)
    for (int32_t y = 2; y <= 8; ++y) {
      const int32_t sum = BlockSum(x, y, [caster](const TBattleUnit& u, bool centre) {
        int32_t s = 0;
        if (IsHero(u)) {
          if (u.RuneLevel > 0) s += caster->RuneLevel;
          if (u.Chanting) s -= caster->RuneCount;
          if (centre) s += 4;
        } else {
          if (u.RuneLevel > 0) s -= caster->RuneLevel;
          if (u.Chanting) s -= 5;
        }
        return s;
      });
      // A block needs at least 3 points: a hero without runes or chant gives 4 at the centre but 0
      // beside it.
      if (sum > best && sum > 2) {
        best = sum;
        cell = 100 * x + y;
      }
    }
}

}  // namespace ost
