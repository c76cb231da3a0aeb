// Changing cell: the walking step, the running step and the instant move,
// with their cost in action points, the floor marks that act on them (mud,
// traps) and the Check reactions of the other side.
#include <algorithm>

#include "battle/actions/unit_actions.h"
#include "battle/rules/damage.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

enum : uint8_t { kMarkMud = 8, kMarkTrap = 9 };
constexpr int kSoundFirework = 8, kSoundWalk = 11;

// Running images: first image and images per facing of each kind.
constexpr int16_t kRunFirst[kUnitKinds] = {188, 278, 238, 406, 515, 558, 679, 0, 0,
                                            750, 810, 870, 950, 1002, 1070};
constexpr int8_t kRunCount[kUnitKinds] = {4, 3, 3, 4, 4, 6, 3, 0, 0, 3, 4, 4, 3, 3, 3};

void PlaySound(int entry) {
  if (entry >= 0 && entry < kBattleSoundCount) BattleShown().Sound(entry);
}

int32_t FacingOf(int32_t dx, int32_t dy, bool backwards) {
  int32_t f;
  if (dx > 0)
    f = kFacingPlusX;
  else if (dx < 0)
    f = kFacingMinusX;
  else if (dy > 0)
    f = kFacingPlusY;
  else
    f = kFacingMinusY;
  return backwards ? (f + 8) % 16 : f;
}

bool IsOtherSide(const TBattleUnit& a, const TBattleUnit& b) {
  return (a.Id <= kMaxHeroes) != (b.Id <= kMaxHeroes);
}

bool HoldsCheck(const TBattleUnit& u) { return u.ActiveStance() == kStanceCheck; }

void MoveOnGrid(TBattleUnit& u, int32_t x, int32_t y) {
  if (BattleMap->GetCell(kBattleLayerOccupancy, u.X, u.Y) == u.Id)
    BattleMap->SetCell(kBattleLayerOccupancy, u.X, u.Y, 0);
  u.X = x;
  u.Y = y;
  BattleMap->SetCell(kBattleLayerOccupancy, x, y, uint8_t(u.Id));
}

// Pays a step of cost AP (9 leaving mud, which also stops the walk); AP
// overspent becomes fatigue.
void PayStep(TBattleUnit& u, int32_t cost) {
  if (BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) == kMarkMud) {
    cost = 9;
    u.StopWalking = 1;
  }
  u.AP -= cost;
  if (u.MovementLeft > 0) --u.MovementLeft;
  if (u.AP < 0) {
    u.Fatigue += -u.AP;
    u.AP = 0;
  }
}

// The trap under the unit: debris, the sound and 100 - Resistance damage
// (never negative), shown at once.
TBattleTask<> TrapCheck(TBattleUnit& u) {
  if (BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) != kMarkTrap) co_return;
  u.StopWalking = 1;
  SpawnEffect(CellScreenX(u.X, u.Y) + plat::Random(20) - 10, CellScreenY(u.X, u.Y) - 10, 1091, 100,
              12, 0, -12, 8, 4, kEffectAddTrail);
  PlaySound(kSoundFirework);
  const int32_t d = std::max<int32_t>(0, 100 - u.Resistance);
  u.Pending += d;
  u.HP -= d;
  co_await TakePendingDamage(u);
}

TBattleTask<> CheckReactionsOf(TBattleUnit& mover) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* o = UnitAt(n);
    if (o && o != &mover && IsOtherSide(*o, mover) && o->IsAlive() && HoldsCheck(*o))
      co_await CheckReaction(*o, mover);
  }
}

// The offsets of slide frame k (1..3) from the cell the unit is drawn at
// toward the other cell (dx, dy) away.
void SlideOffset(TBattleUnit& u, int32_t dx, int32_t dy, int32_t k) {
  BattleOffset(u.Id) = TShownOffset{(dx - dy) * 8 * k, (dx + dy) * 3 * k};
}

// Slide frame k of a step. The dash first lays a half-bright copy of the
// running picture onto the frame drawn last, shifted by that frame's offsets
// once more (a fading trail), and presents it; then, with the offsets of
// this frame, the frame: the walk's presented (its sound at the second), the
// dash's presented by the next one.
TBattleTask<> SlideFrame(TBattleUnit& u, int32_t dx, int32_t dy, int32_t k, int32_t offset_k, bool dash) {
  if (dash) {
    if (k > 1)
      BattleShown().Image(u.ScreenLeft() + BattleOffset(u.Id).X, u.ScreenTop() + BattleOffset(u.Id).Y, u.ImageNo,
                          50, TShownHow::Add);
    co_await PresentFrame();
  }
  SlideOffset(u, dx, dy, offset_k);
  if (dash) {
    co_await NextFrame(1, 0, 0);
  } else {
    if (k == 2) PlaySound(kSoundWalk);
    co_await NextFrame(1, 0, 1);
  }
  BattleShown().WalkSteps.push_back(u.Id);  // the walk's next picture
}

// One step's common part: slides the unit to (X + dx, Y + dy) when that cell
// is free, over three slide frames. False when it stays.
TBattleTask<bool> Slide(TBattleUnit& u, int32_t dx, int32_t dy, bool dash) {
  const int32_t tx = u.X + dx, ty = u.Y + dy;
  if (!TBattleMap::OnGrid(tx, ty) || !BattleMap->IsFree(tx, ty)) co_return false;
  if (dy > 0) {
    // Toward the bottom of the screen: slide, then change cell (drawn
    // late so the unit stays in front of the row it leaves).
    for (int32_t k = 1; k <= 3; ++k) co_await SlideFrame(u, dx, dy, k, k, dash);
    MoveOnGrid(u, tx, ty);
  } else {
    MoveOnGrid(u, tx, ty);
    for (int32_t k = 3; k >= 1; --k) co_await SlideFrame(u, -dx, -dy, 4 - k, k, dash);
  }
  BattleOffset(u.Id) = TShownOffset{};
  co_return true;
}

}  // namespace

TBattleTask<> WalkStep(TBattleUnit& u, int32_t dx, int32_t dy, bool backwards) {
  if (!u.IsAlive() || !BattleMap) co_return;
  u.Chanting = 0;
  u.RuneCount = 0;
  if (!backwards) PayStep(u, 3);
  u.Facing = FacingOf(dx, dy, backwards);
  (void)co_await Slide(u, dx, dy, false);
  co_await TrapCheck(u);
  co_await CheckReactionsOf(u);
  co_await CheckDeaths();
}

TBattleTask<> DashStep(TBattleUnit& u, int32_t dx, int32_t dy, bool backwards) {
  if (!u.IsAlive() || !BattleMap) co_return;
  if (!backwards) PayStep(u, 5);
  u.Facing = FacingOf(dx, dy, backwards);
  const uint16_t before = u.ImageNo;
  if (u.Kind < kUnitKinds && kRunCount[u.Kind] > 0) {
    static constexpr int kTurn[4] = {0, 2, 1, 3};
    const int t = kTurn[std::clamp(u.Facing / 4, int32_t(0), int32_t(3))];
    u.ImageNo = uint16_t(kRunFirst[u.Kind] + kRunCount[u.Kind] * t);
    u.Mode = kModeFixedImage;
  }
  const bool slid = co_await Slide(u, dx, dy, true);
  // Each slide frame is presented by the next one; the last would be drawn
  // over by whatever comes next, its pacing slot passing without a picture.
  if (slid) co_await PresentFrame();
  co_await TrapCheck(u);
  u.ImageNo = before;
  u.Mode = kModeMoving;
  int32_t ax = u.X, ay = u.Y;
  switch (u.Facing) {
    case kFacingPlusY: ++ay; break;
    case kFacingPlusX: ++ax; break;
    case kFacingMinusY: --ay; break;
    default: --ax; break;
  }
  if (TBattleUnit* o = UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, ax, ay));
      o && o != &u && IsOtherSide(*o, u) && o->IsAlive() && HoldsCheck(*o))
    co_await CheckReaction(*o, u);
  co_await CheckDeaths();
}

TBattleTask<> Displace(TBattleUnit& u, int32_t dx, int32_t dy) {
  if (!u.IsAlive() || !BattleMap) co_return;
  const int32_t tx = std::clamp(u.X + dx, int32_t(1), int32_t(kBattleGridSize));
  const int32_t ty = std::clamp(u.Y + dy, int32_t(1), int32_t(kBattleGridSize));
  if ((tx != u.X || ty != u.Y) && BattleMap->IsFree(tx, ty)) MoveOnGrid(u, tx, ty);
  co_await TrapCheck(u);
  co_await CheckReactionsOf(u);
  co_await CheckDeaths();
}

}  // namespace ost
