// The cheer: a hero calls out to another unit, which answers; the listener's
// next turn comes sooner and its fatigue eases, by the strength of the cheer
// table's entry and the speaker's action points.
#include <algorithm>

#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/actions/flush.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/screen.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kLineTicks = 150;

int32_t DistanceSquared(const TBattleUnit& a, const TBattleUnit& b) {
  return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
}

bool InCheerRange(const TBattleUnit& speaker, const TBattleUnit& u) {
  return DistanceSquared(speaker, u) <= kCheerRange * kCheerRange;
}

}  // namespace

bool AnyListenerInRange(const TBattleUnit& speaker) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n)
    if (CanHearCheer(speaker, n) && InCheerRange(speaker, *UnitAt(n))) return true;
  return false;
}

int32_t NearestFellow(const TBattleUnit& speaker) {
  int32_t best = 0, best_d = 0;
  for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
    if (!CanHearCheer(speaker, n) || !InCheerRange(speaker, *UnitAt(n))) continue;
    const int32_t d = DistanceSquared(speaker, *UnitAt(n));
    if (best == 0 || d < best_d) {
      best = n;
      best_d = d;
    }
  }
  return best;
}

void TBattleUnit::Encourage(int32_t, int32_t, int32_t target) {
  const int32_t n = target;
  if (Kind >= kCheerKinds || !CanHearCheer(*this, n)) {
    SetSkillWithdrawn(true);
    return;
  }
  TBattleUnit& listener = *UnitAt(n);
  const TCheerData& e = CheerTable[Kind][listener.Kind];
  const std::string line = Cp949FromUtf8(e.Line), reply = Cp949FromUtf8(e.Reply);
  BattleScreen().Say(*this, line, kLineTicks);
  FlushDamageAndPan(X, Y, listener.X, listener.Y);
  CurrentActor = n;
  listener.Glowing = 1;
  BattleScreen().Say(listener, reply, kLineTicks);
  BattleScreen().Pan(MakePoint(listener.X, listener.Y), MakePoint(X, Y));
  CurrentActor = Id;
  const int32_t strength = CheerStrength(e.Bonus, AP);
  listener.Glowing = 0;
  ApplyCheer(listener, strength);
}

}  // namespace ost
