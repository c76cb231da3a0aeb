// The ordinary strike on the unit straight ahead: reach and step in, the
// defender's dodge, the strike meeting the defender's stance (Counter,
// Defend), the exchange of images, the damage left pending and the
// aftermath (stance used up, facing, knock-back, the dodge's step back).
#include <algorithm>

#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/strike_table.h"
#include "text/cp949.h"

namespace ost {

namespace {

// A strike finds the unit ahead, settles whether it can dodge or use its stance, looks up a table
// row for the weapon and variant, and fills two frame lists that are played together as one
// exchange. Damage and costs are decided before the exchange plays, while turning, knock-back and
// the step back come after it. The flags for miss, counter, defend and push carry the outcome from
// one stage to the next, so the order of the stages matters. Variant 0 leaves early as a feint
// that deals no blow.
enum : uint8_t { kStatusNoCounter = 8, kStatusBlind = 9 };

// The slot must still hold this very object, not merely a unit with the same number. HP of exactly
// 0 does not count as gone.
bool Gone(const TBattleUnit& u) {
  return u.Id < 1 || u.Id > kMaxBattleUnits || BattleUnits[u.Id].get() != &u || u.HP < 0;
}

// A status that takes the active stance away for this strike: the defender
// says so for a moment, then the stance is off.
TBattleTask<> LoseStanceTo(TBattleUnit& d, uint8_t stance, uint8_t status, const char* utf8) {
  const int32_t n = std::clamp(d.StatusCount, int32_t(0), int32_t(kMaxStatuses));
  for (int32_t i = 1; i <= n; ++i) {
    // The stance is tested again for each status, so once it has been cleared a second matching
    // entry does not speak again.
    if (d.ActiveStance() != stance || d.StatusKind[size_t(i)] != status) continue;
    const std::string line = Cp949FromUtf8(utf8);
    co_await Speak(d, line, std::string(), 150);
    d.SetActiveStance(0);
  }
}

// The feint: the striker shows its guard; only an engaged Counter answers.
TBattleTask<> Feint(TBattleUnit& a, TBattleUnit* d, int32_t dir) {
  const uint16_t guard = uint16_t(a.ImageNo + 20 + dir);
  if (!d) {
    co_await PlayAnimation(a, guard, 1, 3);
    co_return;
  }
  TDuelFrames af{}, df{};
  // A Counter cannot answer a striker behind it, that is, one facing the same way.
  const bool counter = d->ActiveStance() == kStanceCounter && d->Facing != a.Facing;
  const int32_t dd = DefenderDirection(a.Facing);
  for (int32_t i = 1; i <= 8; ++i) {
    af[size_t(i)].Image = guard;
    af[size_t(i)].Renders = 1;
    if (counter) {
      df[size_t(i)].Image = CounterAnimImage(*d, dd, i, 2);
      StartBlockSpark(a, false);
    } else {
      df[size_t(i)].Image = uint16_t(d->ImageNo + d->Facing);
    }
  }
  if (counter) {
    df[3].Sound = DuelSound(kSoundKang);
    d->UseStance();
    d->Fatigue += 7;
  }
  co_await PlayDuelFrames(a, 10, d, af, df);
  // Facings run in steps of 4 around 16, so adding 8 turns the defender towards the striker: 4
  // becomes 12 and 12 becomes 4.
  d->Facing = (a.Facing + 8) % 16;
}

}  // namespace

TBattleTask<> BowPrelude(TBattleUnit& u) {
  const int32_t dir = ImageDirection(u.Facing);
  const uint16_t old = u.ImageNo;
  u.Mode = kModeFixedImage;
  for (uint16_t image : {uint16_t(1014 + 5 * dir), uint16_t(1015 + 5 * dir)}) {
    u.ImageNo = image;
    co_await NextFrame(1, 1, 1);
  }
  // The base image has to come back because later poses are computed as offsets from ImageNo.
  u.ImageNo = old;
  u.Mode = kModeActionMenu;
}

namespace {

TBattleTask<> GlowPrelude(TBattleUnit& u, uint16_t image, int32_t dir) {
  const uint16_t old = u.ImageNo;
  u.Mode = kModeFixedImage;
  u.ImageNo = image;
  for (int32_t i = 0; i < 4 && !BattleClosing(); ++i) {
    co_await NextFrame(1, 1, 0);
    BattleShown().Image(u.ScreenLeft() + (dir == 0 || dir == 3 ? 20 : 70), u.ScreenTop(), 1103 + i, 50,
                        TShownHow::Add);
    co_await PresentFrame();
  }
  u.ImageNo = old;
  u.Mode = kModeActionMenu;
}

}  // namespace

TBattleTask<> Strike(TBattleUnit& a, int32_t, int32_t, int32_t variant) {
  if (!BattleMap) co_return;
  if (a.Mode == kModeActionMenu) BattleState.MarkedStriker = a.Id;
  ++a.AttackActions;
  // The Level limit binds only in the action menu mode; strikes made in another mode are counted
  // but not refused. At Level 2 the third strike stops here.
  if (a.Mode == kModeActionMenu && (a.AttackActions > a.Level || Gone(a))) co_return;
  int32_t dx, dy;
  FacingStep(a.Facing, dx, dy);
  const int32_t dir = ImageDirection(a.Facing), dd = DefenderDirection(a.Facing);

  // Reach: the unit ahead, or two ahead for the spear.
  int32_t t = 0;
  if (AheadOccupant(a, 1))
    t = 1;
  else if (AheadOccupant(a, 2) && a.Kind == 0)
    t = 2;
  // An occupant that yields no unit resets the reach to 0, so t > 0 implies a valid d.
  TBattleUnit* d = t ? UnitAt(AheadOccupant(a, t)) : nullptr;
  if (!d) t = 0;

  // A defender without stance may step back out of reach.
  bool dodge = t > 0 && d->StanceCount == 0 && StrikeRandom(100) < (d->Defence + d->Reflexes) / 2 &&
               AheadOccupant(a, t + 1) == 0 && AheadHeight(a, t + 1) == 0;
  if (variant == 0) dodge = false;

  // Every kind but the spear steps up to an empty cell ahead.
  if (a.Kind != 0 && AheadOccupant(a, 1) == 0 && variant > 0 && !(a.Kind == 13 && variant == 2)) {
    a.Mode = kModeFixedImage;
    if (a.AP > 0) {
      co_await DashStep(a, dx, dy, false);
    } else {
      a.Mode = kModeMoving;
      co_await WalkStep(a, dx, dy, false);
    }
    a.Mode = kModeActionMenu;
    // A Check reaction on the way may have ended the striker.
    if (!a.IsAlive() || Gone(a)) co_return;
    // The step may bring a unit into reach. The dodge was rolled while nothing was in reach, so a
    // defender met this way cannot dodge.
    if (TBattleUnit* u = UnitAt(AheadOccupant(a, 1))) {
      t = 1;
      d = u;
    }
  }

  if (t > 0 && d) {
    if (d->Facing == a.Facing) {  // struck from behind
      d->SetActiveStance(0);
      dodge = false;
    }
    if (Readiness(*d) < 0 || d->Exhausted) {
      d->SetActiveStance(0);
      dodge = false;
    }
  }
  if (d) {
    co_await LoseStanceTo(*d, kStanceCounter, kStatusNoCounter, "으윽.. 이건?");
    co_await LoseStanceTo(*d, kStanceDefend, kStatusBlind, "크윽.. 아무것도 보이지않아?!");
  }
  if (variant == 0) {
    // A feint looks only at the adjacent cell, so a spear's target two cells away is not drawn
    // into it.
    co_await Feint(a, AheadOccupant(a, 1) ? UnitAt(AheadOccupant(a, 1)) : nullptr, dir);
    co_return;
  }

  BattleRandomize();
  TStrikeRow row;
  if (!LookUpStrike(a.Kind, variant, dir, a.Level, row)) co_return;
  if (row.GlowPrelude) co_await GlowPrelude(a, row.First, dir);
  if (row.Reach == TStrikeRow::kBow) co_await BowPrelude(a);

  // The row's reach and miss rule.
  bool miss = false;
  int32_t distance = 0;
  TBattleUnit* target = nullptr;
  switch (row.Reach) {
    case TStrikeRow::kSpear:
      distance = AheadOccupant(a, 1) ? 1 : AheadOccupant(a, 2) ? 2 : 0;
      break;
    case TStrikeRow::kBow:
      // The nearest occupied cell within four stops the arrow.
      for (int32_t k = 1; k <= 4 && distance == 0; ++k)
        if (AheadOccupant(a, k)) distance = k;
      break;
    default: distance = AheadOccupant(a, 1) ? 1 : 0; break;
  }
  if (distance > 0) target = UnitAt(AheadOccupant(a, distance));
  if (!target) distance = 0;
  // A dodge spoils the strike only if the row allows it, and never a bow shot.
  if (distance == 0 || (dodge && row.DodgeMisses && row.Reach != TStrikeRow::kBow)) miss = true;
  if (row.Reach == TStrikeRow::kBow) {
    // The hit frame follows the arrow's flight: a target 3 cells away is hit on frame 5.
    row.Hit = distance + 2;
    StartArrow(a, 20, miss ? 4 : distance);
  }
  if (miss) {
    if (row.Reach != TStrikeRow::kBow) PlayBattleWave(kSoundMove);
    co_await PlayAnimation(a, row.MissFirst, row.Count, row.MissTicks);
  } else {
    d = target;
    t = distance;
  }
  // A miss with nobody ahead ends here. A miss against a unit still goes on, because its turn and
  // step back are settled below.
  if (!d) co_return;
  if (a.Kind == 0 && t == 2) row.Base = row.Base * 2 / 3;

  // The exchange.
  TDuelFrames af{}, df{};
  bool counter = false, defend = false, push = false;
  if (!miss) {
    for (int32_t i = 1; i <= row.Count + 5 && i <= kDuelFrameCount; ++i) {
      TDuelFrame& f = af[size_t(i)];
      // The last image is held for the extra frames: First 200 with Count 4 gives 200 to 203, then
      // 203 again.
      f.Image = uint16_t(row.First + std::min(i, row.Count) - 1);
      f.Renders = 1;
      TDuelFrame& g = df[size_t(i)];
      if (d->ActiveStance() == kStanceCounter && d->Facing != a.Facing) {
        counter = true;
        g.Image = CounterAnimImage(*d, dd, i, row.Hit);
      } else if (row.SecondHit == 0) {
        if (i > row.Hit) {
          if (row.Knock) {
            SetKnockbackFrame(*d, g, i, false, dd);
            push = true;
          } else {
            SetRecoilFrame(*d, g, i, dd);
          }
        }
      } else if (i > row.SecondHit) {
        SetKnockbackFrame(*d, g, i, false, dd);
        push = true;
      }
      if (d->ActiveStance() == kStanceDefend && d->Facing != a.Facing) {
        // Only the image is replaced here; a push chosen above stays set.
        g.Image = uint16_t(d->ImageNo + 20 + dd);
        defend = true;
      }
    }
  }

  // Defend: the guard holds or breaks.
  if (defend && !counter) {
    // The guard breaks on a roll below 1 when the two face each other, below 4 otherwise. Clearing
    // defend then lets the ordinary half blow through.
    if (StrikeRandom(10) < (FaceEachOther(a, *d) ? 1 : 4)) {
      defend = false;
      d->SetActiveStance(0);
      for (int32_t i = 3; i <= 10; ++i) SetRecoilFrame(*d, df[size_t(i)], i, dd);
      d->Fatigue += 5;
    }
  }
  BattleRandomize();

  // Resolution.
  bool clash = false, hit_back = false;
  if (counter) {
    const int32_t penalty = FaceEachOther(a, *d) ? 40 : 0;
    const int32_t roll = StrikeRandom(100);
    // Beyond one cell the Counter is always beaten. Otherwise, with WeaponSkill 80, Bonus 10,
    // penalty 40 and defender values adding up to 120, the threshold is 90 - 40 - 40 = 10, and a
    // lower roll breaks through for the full Base.
    if (roll < a.WeaponSkill + row.Bonus - penalty - (d->Reflexes + d->WeaponSkill + d->Defence) / 3 || t >= 2) {
      d->Fatigue += 10;
      for (int32_t i = row.Hit + 1; i <= 10; ++i) SetRecoilFrame(*d, df[size_t(i)], i, dd);
      DealBlow(a, *d, row.Base);
    } else {
      BattleRandomize();
      if (StrikeRandom(100) < a.Strength + a.Reflexes - d->Reflexes) {
        clash = true;
        d->Fatigue += 7;
        a.AP -= 2;
        FillClashFrames(a, *d, af, df, row.Hit);
        // Marking the clash as defended picks the parry sounds and adds the 1 AP charged below, so
        // a clash costs the striker 3 AP in all.
        defend = true;
      } else {
        // The defender hits back, and the striker's turn is over.
        hit_back = true;
        d->Fatigue += 5;
        a.AP -= 10;
        BattleState.EndTurn = 1;
        a.AttackActions = 0;
        for (int32_t i = row.Hit + 2; i <= 10; ++i) SetRecoilFrame(a, af[size_t(i)], i, dir);
        // The returned blow uses the Base of the striker's own row.
        DealBlow(*d, a, row.Base, false);
      }
    }
  } else if (!defend && !miss) {
    // An unguarded or broken defender takes half: Base 30 deals 15, where a beaten Counter takes
    // 30.
    DealBlow(a, *d, row.Base / 2);
  }
  // Hit is used as an index, so it is kept within the frame list.
  const size_t hit = size_t(std::clamp(row.Hit, int32_t(1), int32_t(kDuelFrameCount)));
  if (!defend && !miss) {
    df[hit].Sound = DuelSound(kSoundHit);
    if (row.SecondHit > 0 && !hit_back) df[size_t(row.SecondHit)].Sound = DuelSound(kSoundPang);
  } else if (defend) {
    if (!counter) d->Fatigue += 2;
    df[hit].Sound = DuelSound(kSoundKang);
    if (clash && hit + 1 <= kDuelFrameCount) df[hit + 1].Sound = DuelSound(kSoundChick);
  }
  co_await PlayDuelFrames(a, 10, d, af, df);

  // Aftermath.
  if (d->StanceCount > 0 && !miss) d->UseStance();
  d->Facing = (a.Facing + 8) % 16;
  if (!defend)
    BattleRandomize();
  else
    a.AP -= 1;
  if (push) co_await Displace(*d, dx, dy);
  // A dodge that did not turn the strike into a miss still steps back, once the exchange has
  // played.
  if (dodge && d->Mode == kModeIdle) {
    d->Mode = kModeMoving;
    co_await WalkStep(*d, dx, dy, true);
    d->Mode = kModeIdle;
  }
}

}  // namespace ost
