// The cheer: a hero calls out to another unit, which answers; the listener's
// next turn comes sooner and its fatigue eases, by the strength of the cheer
// table's entry and the speaker's action points.
#include <algorithm>

#include "battle/rules/grid.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/actions/flush.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/screen.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr int32_t kCheerRange = 8;
constexpr uint32_t kLineTicks = 150;

int32_t DistanceSquared(const TBattleUnit& a, const TBattleUnit& b) {
  return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
}

bool InCheerRange(const TBattleUnit& speaker, const TBattleUnit& u) {
  return DistanceSquared(speaker, u) <= kCheerRange * kCheerRange;
}

bool AnyListenerInRange(const TBattleUnit& speaker) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n)
    if (CanHearCheer(speaker, n) && InCheerRange(speaker, *UnitAt(n))) return true;
  return false;
}

// The hero picks the listener on the grid, asked again while the cell holds
// nobody who can hear it; 0 when nobody can or the hero backs out.
int32_t AskListener(TBattleUnit& speaker) {
  if (!AnyListenerInRange(speaker)) return 0;
  for (;;) {
    int32_t x = speaker.X, y = speaker.Y;
    if (speaker.ChooseCellInRange(x, y, kCheerRange) != 13 || BattleClosing()) return 0;
    const int32_t n = BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0;
    if (CanHearCheer(speaker, n)) return n;
  }
}

// An enemy never asks the player: it calls to the nearest fellow within
// range that can hear it (the lower number on a tie); 0 when there is none.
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

}  // namespace

void TBattleUnit::Encourage(int32_t, int32_t, int32_t target) {
  int32_t n = target;
  if (n == 0 && Kind < kCheerKinds) n = Id <= kMaxHeroes ? AskListener(*this) : NearestFellow(*this);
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
