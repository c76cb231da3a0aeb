// The cheer: a hero calls out to another unit, which answers; the listener's
// next turn comes sooner and its fatigue eases, by the strength of the cheer
// table's entry and the speaker's action points.
#include <algorithm>
#include <utility>

#include "battle/actions/flush.h"
#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/decision.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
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

TBattleTask<> Encourage(TBattleUnit& u, int32_t, int32_t, int32_t target) {
  // The kinds without lines in the cheer table ask nobody.
  if (target == 0 && u.Kind < kCheerKinds) {
    target = (co_await Ask(Question(TDecisionKind::Listener, u.Id, kCheerRange))).Value;
  }
  const int32_t n = target;
  if (u.Kind >= kCheerKinds || !CanHearCheer(u, n)) {
    SetSkillWithdrawn(true);
    co_return;
  }
  TBattleUnit& listener = *UnitAt(n);
  const TCheerData& e = CheerTable[u.Kind][listener.Kind];
  const std::string line = Cp949FromUtf8(e.Line), reply = Cp949FromUtf8(e.Reply);
  co_await Say(u, line, kLineTicks);
  co_await FlushDamageAndPan(u.X, u.Y, listener.X, listener.Y);
  CurrentActor = n;
  listener.Glowing = 1;
  co_await Say(listener, reply, kLineTicks);
  co_await PanView(MakePoint(listener.X, listener.Y), MakePoint(u.X, u.Y));
  CurrentActor = u.Id;
  const int32_t strength = CheerStrength(e.Bonus, u.AP);
  listener.Glowing = 0;
  ApplyCheer(listener, strength);
}

}  // namespace ost
