// The heavy strike: each kind's strong blow with its prelude (wind-up, spin,
// charge, shiver, glow) and reach (lunge, thrown weapon, magic blast, bow).
// A Counter can only be beaten or clashed with, ranged blows cannot be
// countered, every blow that lands pushes the defender a cell back.
#include <algorithm>

#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/heavy_strike_table.h"

namespace ost {

namespace {

bool Refused(const TBattleUnit& a) {
  return a.Mode == kModeActionMenu &&
         (a.AttackActions > a.Level || a.Id < 1 || a.Id > kMaxBattleUnits ||
          BattleUnits[a.Id].get() != &a || a.HP < 0);
}

// Renders and presents n frames with the unit showing image (Mode 7).
TBattleTask<> ShowFixed(TBattleUnit& u, uint16_t image, int32_t n) {
  u.ImageNo = image;
  for (int32_t i = 0; i < n && !BattleClosing(); ++i) co_await NextFrame(1, 1, 1);
}

void Projectile(const TBattleUnit& u, int32_t life) {
  int32_t sx, sy;
  ScreenDiagonal(u.Facing, sx, sy);
  SpawnEffect(u.ScreenLeft() + 17 * sx, u.ScreenTop() + 6 * sy, 1091, 64, 32, 34 * sx, 12 * sy, life, 3,
              kEffectAddTrail);
}

// Four frames with images first..first + 3 added over the unit at (dx, 0).
TBattleTask<> AddedFrames(TBattleUnit& u, uint16_t first, int32_t amount, int32_t dx) {
  for (int32_t i = 0; i < 4 && !BattleClosing(); ++i) {
    co_await NextFrame(1, 1, 0);
    BattleShown().Image(u.ScreenLeft() + dx, u.ScreenTop(), first + i, amount, TShownHow::Add);
    co_await PresentFrame();
  }
}

// The prelude before the miss test; returns the mode to leave the striker in
// on a miss (the shiver gives the old one back).
TBattleTask<> PlayPrelude(TBattleUnit& a, const THeavyRow& r, int32_t dir, uint8_t& miss_mode) {
  const uint16_t old = a.ImageNo;
  const uint8_t mode = a.Mode;
  miss_mode = kModeActionMenu;
  switch (r.Prelude) {
    case THeavyRow::kWindUp:
      a.Mode = kModeFixedImage;
      co_await ShowFixed(a, uint16_t(154 + 4 * dir), 3);
      a.ImageNo = old;
      a.Mode = mode;
      miss_mode = mode;
      co_return;
    case THeavyRow::kSpin:
      a.Mode = kModeFixedImage;
      for (int32_t turn = 1; turn <= 10 && !BattleClosing(); ++turn) {
        a.Facing = (a.Facing + 4) % 16;
        const int32_t d = ImageDirection(a.Facing);
        a.ImageNo = uint16_t(turn % 2 ? 278 + 3 * d : 290 + 3 * d);
        // The pose is taken here, as the turn shows it, whether the frame
        // is drawn or not; the unit is drawn over the frame as it stands.
        a.TakePose();
        BattleShown().Units.push_back(TShownUnit{a.Id, 1, 0, 0, false});
        co_await PresentFrame();
      }
      a.ImageNo = old;
      a.Mode = kModeActionMenu;
      co_return;
    case THeavyRow::kThrown: PlayBattleWave(kSoundSpell); co_return;
    case THeavyRow::kLongbow:
      a.Mode = kModeFixedImage;
      co_await ShowFixed(a, uint16_t(442 + 5 * dir), 1);
      co_await ShowFixed(a, uint16_t(443 + 5 * dir), 1);
      a.ImageNo = old;
      a.Mode = kModeActionMenu;
      co_return;
    case THeavyRow::kCharge:
      a.Mode = kModeFixedImage;
      a.ImageNo = uint16_t(634 + 4 * dir);
      co_await AddedFrames(a, 1103, 50, 10);
      a.ImageNo = uint16_t(635 + 4 * dir);
      PlayBattleWave(kSoundSpell);
      co_await AddedFrames(a, 1091, 80, dir == 0 || dir == 3 ? 30 : 0);
      a.Mode = kModeActionMenu;
      a.ImageNo = old;
      co_return;
    case THeavyRow::kShiver:
      a.Mode = kModeFixedImage;
      a.ImageNo = uint16_t(690 + 6 * dir);
      for (int32_t i = 1; i <= 4 && !BattleClosing(); ++i) {
        BattleOffset(a.Id).X = i % 2 ? -1 : 0;
        co_await NextFrame(1, 1, 1);
      }
      BattleOffset(a.Id).X = 0;
      a.ImageNo = old;
      miss_mode = mode;
      a.Mode = kModeActionMenu;
      co_return;
    case THeavyRow::kGlow:
      if (TBattleEffect* e = SpawnEffect(a.ScreenLeft() - 30, a.ScreenTop() - 30, 1107, 55, 20, 0, 0, 0, 3,
                                         kEffectAddTrail))
        e->Delay = 2;
      co_return;
    case THeavyRow::kBow: co_await BowPrelude(a); co_return;
    default: co_return;
  }
}

}  // namespace

TBattleTask<> HeavyStrike(TBattleUnit& a, int32_t, int32_t, int32_t variant) {
  if (!BattleMap) co_return;
  if (a.Mode == kModeActionMenu) BattleState.MarkedStriker = a.Id;
  if (Refused(a)) co_return;
  ++a.AttackActions;
  if (Refused(a)) co_return;
  int32_t dx, dy;
  FacingStep(a.Facing, dx, dy);

  // The adjacent unit cannot use its stance from behind or when unready.
  TBattleUnit* d = UnitAt(AheadOccupant(a, 1));
  if (d) {
    if (d->Facing == a.Facing) d->SetActiveStance(0);
    if (Readiness(*d) < 0 || d->Exhausted) d->SetActiveStance(0);
  }

  if (a.Kind == 0 && variant == 0) variant = AheadOccupant(a, 1) ? 1 : 2;
  const int32_t dir = ImageDirection(a.Facing);
  THeavyRow r;
  if (!LookUpHeavy(a.Kind, variant, dir, r)) co_return;
  uint8_t miss_mode = kModeActionMenu;
  co_await PlayPrelude(a, r, dir, miss_mode);
  // The spin may have turned the striker: the rest follows its facing now.
  FacingStep(a.Facing, dx, dy);
  const int32_t dd = DefenderDirection(a.Facing);

  // Reach and miss.
  int32_t distance = 0;
  if (r.Prelude != THeavyRow::kSpin) {
    const int32_t reach = r.SpearReach ? 2 : r.Reach;
    for (int32_t k = 1; k <= reach && distance == 0; ++k)
      if (AheadOccupant(a, k)) distance = k;
  }
  const bool miss = distance == 0;
  if (r.Ranged) {
    r.Hit = distance + r.HitAfter;
    const int32_t life = miss ? (r.Prelude == THeavyRow::kThrown || r.Prelude == THeavyRow::kCharge ? 3 : 4)
                              : distance;
    bool started = false;
    if (r.Prelude == THeavyRow::kThrown || r.Prelude == THeavyRow::kCharge) {
      int32_t slot = 0;
      started = FindFreeEffectSlot(slot);
      Projectile(a, life);
    } else {
      int32_t slot = 0;
      started = FindFreeEffectSlot(slot);
      StartArrow(a, r.Prelude == THeavyRow::kBow ? 20 : 0, life);
    }
    if (miss && started && (r.Prelude == THeavyRow::kThrown || r.Prelude == THeavyRow::kLongbow))
      co_await WaitFrames(&a, 7, true);
  }
  TDuelFrames af{}, df{};
  bool counter = false, defend = false, push = false;
  if (miss) {
    if (r.Prelude != THeavyRow::kSpin) {
      if (r.MissSound) PlayBattleWave(kSoundMove);
      co_await PlayAnimation(a, r.MissFirst, r.MissFrames, r.MissTicks);
      if (r.Prelude == THeavyRow::kShiver) a.Mode = miss_mode;
    }
  } else {
    d = UnitAt(AheadOccupant(a, distance));
    const int32_t steps = r.Count + (r.Count == 1 ? 10 : 5);
    for (int32_t i = 1; i <= steps && i <= kDuelFrameCount; ++i) {
      TDuelFrame& f = af[size_t(i)];
      f.Image = uint16_t(r.First + (i < r.Count ? i : r.Count - 1));
      f.Renders = 1;
      TDuelFrame& g = df[size_t(i)];
      if (d->ActiveStance() == kStanceCounter && !r.Ranged && d->Facing != a.Facing) {
        counter = true;
        g.Image = CounterAnimImage(*d, dd, i, r.Hit);
      } else if (i > r.Hit) {
        push = true;
        if (r.Tumble)
          SetRecoilFrameHeavy(*d, g, i, false, dd);
        else
          SetKnockbackFrame(*d, g, i, false, dd);
      }
      if (d->ActiveStance() == kStanceDefend && d->Facing != a.Facing) {
        g.Image = uint16_t(d->ImageNo + 20 + dd);
        defend = true;
      }
    }
  }
  if (!d) co_return;
  if (r.Prelude == THeavyRow::kSpin) PlayBattleWave(kSoundPang);

  // Defend: the guard holds or breaks.
  if (defend && !counter) {
    BattleRandomize();
    if (StrikeRandom(10) < (FaceEachOther(a, *d) ? 1 : 4)) {
      defend = false;
      d->SetActiveStance(0);
      for (int32_t i = 3; i <= 10; ++i) SetRecoilFrameHeavy(*d, df[size_t(i)], i, false, dd);
      d->UseStance();
      d->Fatigue += 5;
    }
  }
  BattleRandomize();

  // Resolution: the Counter is beaten or clashes; the defender never hits back.
  bool clash = false;
  if (counter) {
    const int32_t penalty = FaceEachOther(a, *d) ? 30 : 0;
    if (StrikeRandom(100) < a.WeaponSkill + r.Bonus + 30 - penalty - (d->Reflexes + d->Defence) / 2 ||
        distance >= 2) {
      d->UseStance();
      d->Fatigue += 10;
      for (int32_t i = r.Hit + 1; i <= 10; ++i) SetRecoilFrame(*d, df[size_t(i)], i, dd);
      DealBlow(a, *d, r.Base);
    } else {
      clash = true;
      d->UseStance();
      d->Fatigue += 7;
      a.AP -= 2;
      FillClashFrames(a, *d, af, df, r.Hit);
      defend = true;
    }
  } else if (!defend && !miss) {
    DealBlow(a, *d, r.Base / 3 * 2);
  }
  const size_t hit = size_t(std::clamp(r.Hit, int32_t(1), int32_t(kDuelFrameCount)));
  if (!defend) {
    if (!miss) df[hit].Sound = DuelSound(kSoundPang);
  } else {
    if (!counter) {
      d->UseStance();
      d->Fatigue += 2;
    }
    df[hit].Sound = DuelSound(kSoundKang);
    if (clash && hit + 1 <= kDuelFrameCount) df[hit + 1].Sound = DuelSound(kSoundChick);
  }
  co_await PlayDuelFrames(a, 10, d, af, df);

  // Aftermath.
  d->Facing = (a.Facing + 8) % 16;
  if (!defend)
    BattleRandomize();
  else
    a.AP -= 1;
  if (push) co_await Displace(*d, dx, dy);
  d->Fatigue += 5;
}

}  // namespace ost
