// Damage and healing a unit takes: what was added to its HP and Pending is
// settled by the rules (deaths, the drain link's heal of its source, the chant
// kept or broken, healing capped), then shown by its pop-ups (rules/showing.h).
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// What settling a unit's damage decided, for its pop-up.
struct TDamageSettled {
  int32_t Amount = 0;      // the damage taken (the Pending settled)
  int32_t Hits = 0;        // the combo counter shown, 0..99
  bool KeepChant = false;  // a drain link or poison kept the chant (no bounce)
  int32_t HP = 0;          // the unit's HP after it
};

// What settling a unit's healing decided, for its pop-up.
struct THealSettled {
  int32_t Amount = 0;   // the healing (minus the Pending settled)
  int32_t HP = 0;       // the unit's HP after it, capped at MaxHP
  bool Shown = false;   // false for a dead unit, which gives the healing back
};

// The damage in u.Pending (already taken off HP): each drain link on u whose source lives and whose Pending is below twice its
// magnitude heals the source by Pending * amount / 100 (added to the source's
// HP, taken off its Pending); without a drain link or poison the chant breaks.
// Pending and ComboHits end at 0. Draws nothing.
TDamageSettled SettleDamage(TBattleUnit& u);
// The healing in u.Pending (negative, already added to HP): a dead unit gives
// it back, a living one is capped at MaxHP. Pending ends at 0. Draws nothing.
THealSettled SettleHeal(TBattleUnit& u);

// Checks deaths (CheckDeaths), settles u's damage and shows it, then settles and shows the heal of each
// living drain link source left with healing pending.
TBattleTask<> TakePendingDamage(TBattleUnit& u);
// Settles u's healing and shows it (nothing shown for the dead).
TBattleTask<> TakePendingHeal(TBattleUnit& u);

}  // namespace ost
