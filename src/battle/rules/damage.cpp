// Settling the damage and healing a unit takes, and showing it through the
// pop-ups in order: the target's figures, then its drain sources' heals.
#include "battle/rules/damage.h"

#include <algorithm>
#include <cstdlib>

#include "battle/rules/showing.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

enum : uint8_t { kStatusPoison = 1, kStatusDrainLink = 12 };

int32_t StatusesOf(const TBattleUnit& u) {
  return std::clamp(u.StatusCount, int32_t(0), int32_t(kMaxStatuses));
}

}  // namespace

TDamageSettled SettleDamage(TBattleUnit& u) {
  TDamageSettled d;
  const int32_t statuses = StatusesOf(u);
  for (int32_t i = 1; i <= statuses; ++i) {
    const uint8_t kind = u.StatusKind[size_t(i)];
    if (kind == kStatusDrainLink) {
      TBattleUnit* src = UnitAt(u.StatusSource[size_t(i)]);
      const int32_t m = u.StatusAmount[size_t(i)];
      if (src && u.Pending < 2 * std::abs(m)) {
        const int32_t h = u.Pending * m / 100;
        if (src->IsAlive()) {  // the dead are never healed
          src->HP += h;
          src->Pending -= h;
        }
        d.KeepChant = true;
      }
    } else if (kind == kStatusPoison) {
      d.KeepChant = true;
    }
  }
  if (!d.KeepChant) {
    if (u.Chanting) {
      u.Chanting = 0;
      u.RuneCount = 0;
    }
    u.Glowing = 0;
  }
  d.Amount = u.Pending;
  d.Hits = std::clamp(u.ComboHits, int32_t(0), int32_t(99));  // more than 99 shows 99
  d.HP = u.HP;
  u.Pending = 0;
  u.ComboHits = 0;
  return d;
}

THealSettled SettleHeal(TBattleUnit& u) {
  THealSettled h;
  h.Amount = -u.Pending;
  if (!u.IsAlive()) {
    // A dead unit is never healed: what was added goes again.
    u.HP += u.Pending;
  } else {
    u.HP = std::min(u.HP, u.MaxHP);
    h.Shown = true;
  }
  h.HP = u.HP;
  u.Pending = 0;
  return h;
}

TBattleTask<> TakePendingDamage(TBattleUnit& u) {
  co_await CheckDeaths();
  co_await ShowDamage(u, SettleDamage(u));
  const int32_t statuses = StatusesOf(u);
  for (int32_t i = 1; i <= statuses; ++i)
    if (u.StatusKind[size_t(i)] == kStatusDrainLink)
      if (TBattleUnit* src = UnitAt(u.StatusSource[size_t(i)]); src && src->IsAlive() && src->Pending < 0)
        co_await TakePendingHeal(*src);
}

TBattleTask<> TakePendingHeal(TBattleUnit& u) {
  const THealSettled h = SettleHeal(u);
  if (h.Shown) co_await ShowHeal(u, h);
}

}  // namespace ost
