// Turn order and the turn's start and end: who acts next by the wait, the
// statuses that act when a turn begins, the restart of a hero's turn, deaths
// and the battle step that ties them together each frame.
#include <algorithm>

#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/flow.h"
#include "battle/rules/magic.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "platform/app.h"
#include "platform/random.h"

namespace ost {

TBattleUnit* UnitAt(int32_t n) {
  if (n < 1 || n > kMaxBattleUnits) return nullptr;
  return BattleUnits[n].get();
}

TBattleUnit* Actor() { return UnitAt(CurrentActor); }

namespace {
bool SideAlive(int32_t first, int32_t last) {
  for (int32_t n = first; n <= last; ++n)
    if (const TBattleUnit* u = UnitAt(n); u && u->IsAlive()) return true;
  return false;
}
}  // namespace

bool HeroesAlive() { return SideAlive(1, kMaxHeroes); }
bool EnemiesAlive() { return SideAlive(kMaxHeroes + 1, kMaxBattleUnits); }

int32_t PickNextUnit() {
  int32_t best = 0;
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    const TBattleUnit* u = UnitAt(n);
    if (!u || !u->IsAlive()) continue;
    if (best == 0 || u->Wait < BattleUnits[best]->Wait) best = n;
  }
  if (best == 0) return 0;
  const int32_t w = BattleUnits[best]->Wait;
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n)
    if (TBattleUnit* u = UnitAt(n); u && u->IsAlive()) u->Wait -= w;
  return best;
}

TBattleTask<> CheckDeaths() {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u || u->Dead || u->HP >= 0) continue;
    u->Dead = 1;
    if (BattleMap && BattleMap->GetCell(kBattleLayerOccupancy, u->X, u->Y) == n)
      BattleMap->SetCell(kBattleLayerOccupancy, u->X, u->Y, 0);
    u->AP = 0;
    u->Mode = kModeIdle;
    BattleShown().Text(u->ScreenLeft() + u->LastColumn / 2 - 20, u->ScreenTop() + 10, "Dead!", 1, 0xFFFF);
    co_await PresentFrame();
    for (int32_t i = 1; i <= std::min(u->StatusCount, int32_t(kMaxStatuses)); ++i)
      if (u->StatusKind[size_t(i)] == kStatusDeathBlast) co_await Explode(u->X, u->Y, u->StatusAmount[size_t(i)]);
  }
}

TBattleTask<> WaitFrames(TBattleUnit* unit, int32_t count, bool show_waiting) {
  const uint8_t mode = unit ? unit->Mode : 0;
  if (unit && show_waiting) unit->Mode = kModeWaiting;
  for (int32_t i = 0; i < count && !BattleClosing(); ++i) co_await NextFrame(1, 0, 1);
  if (unit && show_waiting) unit->Mode = mode;
}

TBattleTask<> FlushPending(bool living_only) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u || (living_only && u->Dead)) continue;
    if (u->Pending > 0)
      co_await TakePendingDamage(*u);
    else if (u->Pending < 0)
      co_await TakePendingHeal(*u);
    u->Pending = 0;
  }
}

TBattleTask<> TBattleUnit::BeginTurn() {
  co_await DropKeys();
  BattleState.EndTurn = 0;
  BattleState.TurnBegun = 1;
  AP = int32_t(ActionPower) - Fatigue;
  if (AP < 0) {
    Fatigue = -AP;  // the debt carries on and the turn is lost
    BattleState.EndTurn = 1;
  } else {
    Fatigue = 0;
  }
  const bool enemy = Id > kMaxHeroes;
  Mode = enemy ? kModeEnemyTurn : (Chanting ? kModeActionMenu : kModeChoosingMove);
  TurnStartX = X;
  TurnStartY = Y;
  TurnStartFacing = Facing;
  MovementLeft = Movement;
  Pending = 0;
  StanceCount = 0;
  TargetDX = TargetDY = 0;
  BattleShown().WalkTargetsCleared.push_back(Id);
  AttackActions = 0;
  Exhausted = 0;
  Planning = 0;
  BattleState.MarkedStriker = 0;
  // Statuses act on the actor's whole side.
  const int32_t first = enemy ? kMaxHeroes + 1 : 1, last = enemy ? kMaxBattleUnits : kMaxHeroes;
  for (int32_t n = first; n <= last; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u || !u->IsAlive()) continue;
    u->ComboHits = 0;
    const bool actor = u == this;
    for (int32_t i = 1; i <= std::min(u->StatusCount, int32_t(kMaxStatuses)); ++i) {
      const int32_t amount = u->StatusAmount[size_t(i)];
      switch (u->StatusKind[size_t(i)]) {
        case kStatusPoison: u->Pending += amount; break;
        case kStatusAPDrain:
          if (actor) AP -= amount;
          break;
        case kStatusParalysis:
          if (plat::Random(100) < amount && actor) {
            SpawnEffect(ScreenLeft() - 40, ScreenTop() - 10, 1123, 5, 6, 0, 0, 4, 4, kEffectAddTrail);
            BattleState.EndTurn = 1;
            AP = 0;
          }
          break;
        case kStatusStun:
          if (actor) {
            BattleState.EndTurn = 1;
            AP = 0;
          }
          break;
        default: break;
      }
    }
    if (u->Pending > 0) {
      u->HP -= u->Pending;
      co_await TakePendingDamage(*u);
    }
  }
  UpdateMoveAllowance(*this);
}

void UpdateMoveAllowance(TBattleUnit& u) {
  u.MoveAllowance = uint8_t(std::clamp<int32_t>(std::min<int32_t>(u.AP / 3, u.MovementLeft), 0, 255));
}

void TBattleUnit::RestartTurn() {
  // The start cell taken by another unit since (one pushed there): the turn
  // stays as it is rather than putting two units on one cell.
  if (BattleMap && (X != TurnStartX || Y != TurnStartY) &&
      BattleMap->GetCell(kBattleLayerOccupancy, TurnStartX, TurnStartY) != 0)
    return;
  BattleShown().DropKeys = true;
  StanceCount = 0;
  Fatigue = 0;
  BattleState.EndTurn = 0;
  AP = ActionPower;
  Mode = Id > kMaxHeroes ? kModeEnemyTurn : kModeChoosingMove;
  if (BattleMap) {
    if (BattleMap->GetCell(kBattleLayerOccupancy, X, Y) == Id)
      BattleMap->SetCell(kBattleLayerOccupancy, X, Y, 0);
    BattleMap->SetCell(kBattleLayerOccupancy, TurnStartX, TurnStartY, uint8_t(Id));
  }
  X = TurnStartX;
  Y = TurnStartY;
  Facing = TurnStartFacing;
  MovementLeft = Movement;
  Pending = 0;
  TargetDX = TargetDY = 0;
  BattleShown().WalkTargetsCleared.push_back(Id);
}

void CloseTurn(TBattleUnit& u) {
  if (u.StanceCount == 0 && !u.Chanting) {
    u.StanceCount = std::clamp(u.SavedStanceCount, int32_t(0), int32_t(kMaxStances));
    u.StanceKinds = u.SavedStanceKinds;
    u.StanceFrames = u.SavedStanceFrames;
    u.StanceImages = u.SavedStanceImages;
    u.StanceVariants = u.SavedStanceVariants;
  }
  u.AP = std::min<int32_t>(u.AP, u.ActionPower / 2);
  if (u.Fatigue >= u.ActionPower) u.Exhausted = 1;
  u.Wait = u.Agility - u.AP;
  u.Mode = kModeIdle;
}

TBattleTask<> BattleStep(const TTurnTaker& take_turn) {
  if (BattleState.TurnBegun == 1) {
    // A turn starts with nothing pressed before its first frame shows: keys
    // and clicks meant for the turn before (pressed while it ended, the
    // camera panned or the frame waited its time) are dropped.
    co_await NextFrame(1, 1, 0);
    co_await DropKeys();
    co_await PresentFrame();
    BattleState.TurnBegun = 2;
  } else {
    co_await NextFrame(1, 1, 1);
  }
  TBattleUnit* a = Actor();
  if (a && a->IsAlive()) {
    // The end of the battle is found before the actor's step: a hero with
    // no enemy left has won and takes no step; an enemy with no hero left
    // has won, and still takes its step.
    const bool hero = a->Id <= kMaxHeroes;
    if (hero ? !EnemiesAlive() : !HeroesAlive()) {
      BattleState.EndCode = 27;
      BattleRequest.Result = hero ? 1 : 2;
    }
    if (!hero || BattleState.EndCode != 27) co_await take_turn(*a);
  } else {
    BattleState.EndTurn = 1;
  }
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u) continue;
    co_await CheckDeaths();
    if (u->Pending > 0)
      co_await TakePendingDamage(*u);
    else if (u->Pending < 0)
      co_await TakePendingHeal(*u);
    u->Pending = 0;
  }
  if (BattleState.EndTurn == 0 || BattleState.EndCode == 27) co_return;
  if (TBattleUnit* actor = Actor()) CloseTurn(*actor);
  const int32_t previous = CurrentActor;
  CurrentActor = PickNextUnit();
  TBattleUnit* next = Actor();
  if (!next) {
    // Both sides gone in one step (or nobody left at all): the battle ends.
    BattleRequest.Result = HeroesAlive() ? 1 : 2;
    BattleState.EndCode = 27;
    co_return;
  }
  if (const TBattleUnit* p = UnitAt(previous); p && p->IsAlive() && previous != CurrentActor)
    co_await PanView(MakePoint(p->X, p->Y), MakePoint(next->X, next->Y));
  co_await next->BeginTurn();
}

bool BattleClosing() { return plat::Terminated(); }

}  // namespace ost
