// The two bows: the hero archer's longbow, aimed by the player, and the enemy
// archer's short bow, aimed by its scorer. One shot: the archer draws and
// aims, the outcome against the target's guard is rolled, the arrow flies,
// then the exchange of ten steps shows the hit or the block.
#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/actions/duel.h"
#include "battle/actions/flush.h"
#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/decision.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

constexpr int kSoundWhoosh = 7;

// What differs between the two bows.
struct TBow {
  uint16_t Ready;     // the drawn bow facing 0; + 5 per image direction
  bool MissFromBehind;  // a target with its back to the archer may still dodge
  bool GuardOneInFive;  // a guard that holds is lost four times in five
  int32_t StartX;     // the arrow's start right of the hand
  // Added to the start for a flight to the left, straight up or down, to the right.
  int32_t ShiftLeft, ShiftStraight, ShiftRight;
  int32_t Shift(int32_t vx) const { return vx < 0 ? ShiftLeft : vx == 0 ? ShiftStraight : ShiftRight; }
};
constexpr TBow kLongbow{442, true, true, 32, -10, 20, 20};
constexpr TBow kShortBow{1014, false, false, 12, 0, 0, 20};

}  // namespace


namespace {

void SetImageNo(TBattleUnit& u, uint16_t image) {
  u.ImageNo = image;
  u.SetImage(image);
}

// The direction and the aiming picture (ready + 1 or + 3) of the flight.
void TakeAim(TBattleUnit& a, uint16_t ready_facing0, int32_t vx, int32_t vy) {
  bool first;
  if (vx > 0 && vy > 0) {
    a.Facing = kFacingPlusX;
    first = vx > vy;
  } else if (vx > 0) {
    a.Facing = kFacingMinusY;
    first = -vy < vx;
  } else if (vy > 0) {
    a.Facing = kFacingPlusY;
    first = -vx > vy;
  } else {
    a.Facing = kFacingMinusX;
    first = -vx > -vy;
  }
  SetImageNo(a, uint16_t(ready_facing0 + 5 * ImageDirection(a.Facing) + (first ? 1 : 3)));
}

TBattleTask<> Shoot(TBattleUnit& a, int32_t sx, int32_t sy, int32_t target, const TBow& bow) {
  const int32_t marked = BattleState.MarkedStriker;
  BattleState.MarkedStriker = a.Id;
  const uint16_t image = a.ImageNo;
  const uint8_t mode = a.Mode;
  BattleRandomize();
  a.Mode = kModeFixedImage;
  SetImageNo(a, uint16_t(bow.Ready + 5 * ImageDirection(a.Facing)));
  // The target is asked with the bow drawn.
  if (target == 0) {
    target = (co_await Ask(Question(TDecisionKind::BowTarget, a.Id, kBowRange))).Value;
  }
  if (!BowCanShoot(a, target)) {
    SetImageNo(a, image);
    a.Mode = mode;
    BattleState.MarkedStriker = marked;
    SetSkillWithdrawn(true);
    co_return;
  }
  TBattleUnit& t = *UnitAt(target);

  // Aim.
  int32_t vx, vy, length;
  AimArrow(a.ScreenLeft(), a.ScreenTop(), t.ScreenLeft(), t.ScreenTop(), 20 + StrikeRandom(15), vx, vy, length);
  TakeAim(a, bow.Ready, vx, vy);
  BattleOffset(a.Id).X = -10;
  co_await NextFrame(1, 0, 1);
  BattleShown().Sound(kSoundWhoosh);

  // The outcome against the target's guard.
  bool blocked = false, missed = false;
  if (t.ActiveStance() == kStanceDefend) {
    t.Fatigue += 5;
    if (t.Facing != a.Facing)
      blocked = true;
    else if (bow.MissFromBehind)
      missed = StrikeRandom(100) <= t.Defence + 10;
  } else {
    missed = StrikeRandom(100) <= t.Defence + 20;
  }
  const int32_t flight = missed ? length + 3 : length;
  if (blocked) {
    const TArrowGuard g = GuardAgainstArrow(t.Facing, vx, vy);
    if (g == TArrowGuard::Breaks || (g == TArrowGuard::HalfBreaks && StrikeRandom(10) < 5)) {
      blocked = false;
      t.SetActiveStance(0);
    } else if (bow.GuardOneInFive && StrikeRandom(10) < 8) {
      blocked = false;
    }
  }

  // The flight, the camera on the target.
  co_await FlushDamageAndPan(a.X, a.Y, t.X, t.Y);
  CurrentActor = t.Id;
  const uint16_t arrow = ArrowImage(vx, vy);
  for (int32_t i = 0; i <= flight && !BattleClosing(); ++i) {
    if (i == 1) SetImageNo(a, uint16_t(a.ImageNo + 1));  // the release
    if (i >= 1)
      SpawnEffect(a.ScreenLeft() + 17 * sx + bow.StartX + bow.Shift(vx) + i * vx, a.ScreenTop() + 6 * sy + 2 + i * vy,
                  arrow, 80, 32, vx, vy, 1, 1, kEffectMoving);
    co_await NextFrame(1, 0, 1);
  }

  // The blow.
  BattleRandomize();
  if (!missed && !blocked) t.Pending = a.Strength;
  TDuelFrames af{}, df{};
  const int32_t dir = ImageDirection(t.Facing);
  for (int32_t i = 1; i <= 10; ++i) {
    af[size_t(i)].Renders = 1;
    TDuelFrame& f = df[size_t(i)];
    if (blocked || t.ActiveStance() == kStanceDefend) f.Image = uint16_t(t.ImageNo + 20 + dir);
    if (i < 3) continue;
    if (t.Pending > 0) t.SetActiveStance(0);
    if (t.Pending > 0 || blocked) SetRecoilFrame(t, f, i, dir);
  }
  if (t.Pending > 0)
    df[3].Sound = DuelSound(kSoundHit);
  else if (blocked)
    df[3].Sound = DuelSound(kSoundKang);
  t.SetActiveStance(0);
  if (!missed && t.StanceCount > 0) t.StanceCount -= 1;
  co_await PlayDuelFrames(a, 10, &t, af, df);
  SetImageNo(a, image);
  a.Mode = mode;
  BattleOffset(a.Id).X = 0;
  if (t.Pending > 0) {
    BattleRandomize();
    t.Pending += StrikeRandom(30);
    t.HP -= t.Pending;
  }
  co_await PanView(MakePoint(t.X, t.Y), MakePoint(a.X, a.Y));
  CurrentActor = a.Id;
}

}  // namespace

TBattleTask<> ShootLongbow(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target) {
  co_await Shoot(u, sx, sy, target, kLongbow);
}

TBattleTask<> ShootArrow(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target) {
  if (target <= 0 || target == u.Id) co_return;
  co_await Shoot(u, sx, sy, target, kShortBow);
}

}  // namespace ost
