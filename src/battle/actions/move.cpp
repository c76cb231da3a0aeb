// Changing cell: the walking step, the running step and the instant move,
// with their cost in action points, the floor marks that act on them (mud,
// traps) and the Check reactions of the other side.
#include <algorithm>

#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/screen.h"
#include "platform/random.h"
#include "shell/voice.h"

namespace ost {

namespace {

enum : uint8_t { kMarkMud = 8, kMarkTrap = 9 };
constexpr int kSoundFirework = 8, kSoundWalk = 11;

// Running images: first image and images per facing of each kind.
constexpr int16_t kRunFirst[kUnitKinds] = {188, 278, 238, 406, 515, 558, 679, 0, 0,
                                            750, 810, 870, 950, 1002, 1070};
constexpr int8_t kRunCount[kUnitKinds] = {4, 3, 3, 4, 4, 6, 3, 0, 0, 3, 4, 4, 3, 3, 3};

void PlaySound(int entry) {
  if (SharedVoice && entry >= 0 && entry < kBattleSoundCount) SharedVoice->PlayWave(BattleSounds[entry]);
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
void TrapCheck(TBattleUnit& u) {
  if (BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) != kMarkTrap) return;
  u.StopWalking = 1;
  SpawnEffect(CellScreenX(u.X, u.Y) + plat::Random(20) - 10, CellScreenY(u.X, u.Y) - 10, 1091, 100,
              12, 0, -12, 8, 4, kEffectAddTrail);
  PlaySound(kSoundFirework);
  const int32_t d = std::max<int32_t>(0, 100 - u.Resistance);
  u.Pending += d;
  u.HP -= d;
  TakePendingDamage(u);
}

void CheckReactionsOf(TBattleUnit& mover) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* o = UnitAt(n);
    if (o && o != &mover && IsOtherSide(*o, mover) && o->IsAlive() && HoldsCheck(*o))
      o->CheckReaction(mover);
  }
}

// The offsets of slide frame k (1..3) from the cell the unit is drawn at
// toward the other cell (dx, dy) away.
void SlideOffset(TBattleUnit& u, int32_t dx, int32_t dy, int32_t k) {
  u.OffsetX = (dx - dy) * 8 * k;
  u.OffsetY = (dx + dy) * 3 * k;
}

// One step's common part: slides the unit to (X + dx, Y + dy) when that cell
// is free. Each slide frame i (1..3): before(i) while the offsets are still
// those of the frame drawn last, then the offsets of this frame, then
// frame(i). False when it stays.
template <typename Before, typename Frame>
bool Slide(TBattleUnit& u, int32_t dx, int32_t dy, Before before, Frame frame) {
  const int32_t tx = u.X + dx, ty = u.Y + dy;
  if (!TBattleMap::OnGrid(tx, ty) || !BattleMap->IsFree(tx, ty)) return false;
  if (dy > 0) {
    // Toward the bottom of the screen: slide, then change cell (drawn
    // late so the unit stays in front of the row it leaves).
    for (int32_t k = 1; k <= 3; ++k) {
      before(k);
      SlideOffset(u, dx, dy, k);
      frame(k);
    }
    MoveOnGrid(u, tx, ty);
  } else {
    MoveOnGrid(u, tx, ty);
    for (int32_t k = 3; k >= 1; --k) {
      before(4 - k);
      SlideOffset(u, -dx, -dy, k);
      frame(4 - k);
    }
  }
  u.OffsetX = u.OffsetY = 0;
  return true;
}

}  // namespace

void TBattleUnit::WalkStep(int32_t dx, int32_t dy, bool backwards) {
  if (!IsAlive() || !BattleMap) return;
  Chanting = 0;
  RuneCount = 0;
  if (!backwards) PayStep(*this, 3);
  Facing = FacingOf(dx, dy, backwards);
  Slide(*this, dx, dy, [](int32_t) {}, [this](int32_t k) {
    if (k == 2) PlaySound(kSoundWalk);
    BattleScreen().Frame(1, 0, 1);
    WalkFrame = (WalkFrame + 1) % 4;
  });
  TrapCheck(*this);
  CheckReactionsOf(*this);
  CheckDeaths();
}

void TBattleUnit::DashStep(int32_t dx, int32_t dy, bool backwards) {
  if (!IsAlive() || !BattleMap) return;
  if (!backwards) PayStep(*this, 5);
  Facing = FacingOf(dx, dy, backwards);
  const uint16_t before = ImageNo;
  if (Kind < kUnitKinds && kRunCount[Kind] > 0) {
    static constexpr int kTurn[4] = {0, 2, 1, 3};
    const int t = kTurn[std::clamp(Facing / 4, int32_t(0), int32_t(3))];
    ImageNo = uint16_t(kRunFirst[Kind] + kRunCount[Kind] * t);
    Mode = kModeFixedImage;
  }
  const bool slid = Slide(
      *this, dx, dy,
      [this](int32_t k) {
        // A half-bright copy of the running picture onto the frame drawn
        // last, shifted by that frame's offsets once more: a fading trail.
        if (k > 1)
          BattleScreen().AddImage(ScreenLeft() + OffsetX, ScreenTop() + OffsetY, ImageNo, 50);
        BattleScreen().Present();
      },
      [this](int32_t) {
        BattleScreen().Frame(1, 0, 0);
        WalkFrame = (WalkFrame + 1) % 4;
      });
  // Each slide frame is presented by the next one; the last would be drawn
  // over by whatever comes next, its pacing slot passing without a picture.
  if (slid) BattleScreen().Present();
  TrapCheck(*this);
  ImageNo = before;
  Mode = kModeMoving;
  int32_t ax = X, ay = Y;
  switch (Facing) {
    case kFacingPlusY: ++ay; break;
    case kFacingPlusX: ++ax; break;
    case kFacingMinusY: --ay; break;
    default: --ax; break;
  }
  if (TBattleUnit* o = UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, ax, ay));
      o && o != this && IsOtherSide(*o, *this) && o->IsAlive() && HoldsCheck(*o))
    o->CheckReaction(*this);
  CheckDeaths();
}

void TBattleUnit::Displace(int32_t dx, int32_t dy) {
  if (!IsAlive() || !BattleMap) return;
  const int32_t tx = std::clamp(X + dx, int32_t(1), int32_t(kBattleGridSize));
  const int32_t ty = std::clamp(Y + dy, int32_t(1), int32_t(kBattleGridSize));
  if ((tx != X || ty != Y) && BattleMap->IsFree(tx, ty)) MoveOnGrid(*this, tx, ty);
  TrapCheck(*this);
  CheckReactionsOf(*this);
  CheckDeaths();
}

}  // namespace ost
