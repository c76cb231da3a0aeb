// The exchange of two units step by step, a unit's own animation, the frame
// helpers that fill an exchange, the sparks and the arrow, the cells ahead of
// a facing.
#include <algorithm>

#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

constexpr uint16_t kSparkImage = 1141;

TBattleEffect* Spark(int32_t x, int32_t y, uint8_t kind, int32_t amount, int32_t decay, int32_t dx,
                     int32_t dy, int32_t life) {
  TBattleEffect* e = SpawnEffect(x, y, kSparkImage, amount, decay, dx, dy, life, 4, kind);
  // SpawnEffect may give back null, so the delay is set only on an effect that exists.
  if (e) e->Delay = 2;
  return e;
}

// Shows image n on u and holds it there whatever its mode.
void HoldImage(TBattleUnit& u, uint16_t n) {
  // Image 0 means no change: a step whose frame has none keeps the picture of the step before,
  // because nothing is reset between steps.
  if (n == 0) return;
  u.ImageHeld = true;
  u.ShowAnimation(0, 0, 0);  // a held image stops what it plays
  u.ImageNo = n;
  u.SetImage(n);
}

bool SoundEntry(int entry) { return entry >= 0 && entry < kBattleSoundCount; }

// An entry whose wave did not open is not played at all: the wave playing
// goes on.
void StartSound(int32_t entry) {
  // The range test comes first because it guards the index into BattleSounds.
  if (SoundEntry(entry) && BattleSounds[entry] > 0) BattleShown().Sound(entry);
}

}  // namespace

void ScreenDiagonal(int32_t facing, int32_t& sx, int32_t& sy) {
  switch (facing) {
    case kFacingPlusX: sx = 1; sy = 1; break;
    case kFacingMinusY: sx = 1; sy = -1; break;
    case kFacingMinusX: sx = -1; sy = -1; break;
    default: sx = -1; sy = 1; break;
  }
}

// The number of the unit k cells along u's facing, fit for UnitAt; 0 also when there is no map.
int32_t AheadOccupant(const TBattleUnit& u, int32_t k) {
  if (!BattleMap) return 0;
  int32_t dx, dy;
  FacingStep(u.Facing, dx, dy);
  return BattleMap->GetCell(kBattleLayerOccupancy, u.X + dx * k, u.Y + dy * k);
}

// The grid is tested before the map, so a cell off the grid gives kNoGround even when no map is
// loaded.
uint8_t AheadHeight(const TBattleUnit& u, int32_t k) {
  int32_t dx, dy;
  FacingStep(u.Facing, dx, dy);
  const int32_t x = u.X + dx * k, y = u.Y + dy * k;
  if (!TBattleMap::OnGrid(x, y)) return kNoGround;
  return BattleMap ? BattleMap->GetHeight(x, y) : 0;
}

bool FaceEachOther(const TBattleUnit& a, const TBattleUnit& b) {
  // Facings are multiples of 4 below 16, so a difference of 8 (0 and 8, 4 and 12) means opposite
  // ways. Where the two stand is not checked.
  return std::abs(a.Facing - b.Facing) == 8;
}

int32_t DuelSound(int entry) { return SoundEntry(entry) ? entry : kNoDuelSound; }

void PlayBattleWave(int entry) { StartSound(entry); }

TBattleTask<> PlayAnimation(TBattleUnit& u, uint16_t image, int32_t frames, int32_t ticks) {
  // The view plays it over the unit's own image, which stays; the frames it
  // lasts are waited here.
  u.ImageHeld = false;
  u.ShowAnimation(image, frames, ticks);
  co_await WaitFrames(&u, frames * ticks, false);
  // A unit that was not drawn (or a closing game) leaves the animation
  // unfinished: it ends here.
  u.ShowAnimation(0, 0, 0);
}

// Steps count from 1, so entry 0 of both tables is never played. Frame images are derived from
// ImageNo, which playing overwrites: fill the tables before calling this.
TBattleTask<> PlayDuelFrames(TBattleUnit& a, int32_t steps, TBattleUnit* d, const TDuelFrames& a_frames,
                             const TDuelFrames& d_frames) {
  const uint16_t a_image = a.ImageNo, d_image = d ? d->ImageNo : 0;
  steps = std::clamp(steps, int32_t(0), int32_t(kDuelFrameCount));
  for (int32_t s = 1; s <= steps && !BattleClosing(); ++s) {
    const TDuelFrame& fa = a_frames[size_t(s)];
    StartSound(fa.Sound);
    HoldImage(a, fa.Image);
    if (d) {
      BattleOffset(a.Id) = TShownOffset{fa.DX, fa.DY};
      const TDuelFrame& fd = d_frames[size_t(s)];
      StartSound(fd.Sound);
      HoldImage(*d, fd.Image);
      BattleOffset(d->Id) = TShownOffset{fd.DX, fd.DY};
    }
    // The striker's Renders alone sets the pace; the defender's is not read. With 0, the step's
    // sound and image are applied but no frame passes.
    for (uint32_t r = 0; r < fa.Renders && !BattleClosing(); ++r) co_await NextFrame(1, 1, 1);
  }
  // This runs after a closing game has cut the loop short too, so neither unit stays held or
  // shifted.
  for (TBattleUnit* u : {&a, d}) {
    if (!u) continue;
    BattleOffset(u->Id) = TShownOffset{};
    u->ImageHeld = false;
    u->ShowAnimation(0, 0, 0);
  }
  a.ImageNo = a_image;
  a.SetImage(a_image);
  if (d) {
    d->ImageNo = d_image;
    d->SetImage(d_image);
  }
}

void SetClashFrameA(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir) {
  f.Image = uint16_t(u.ImageNo + 20 + dir);
  f.Renders = 1;
  f.DX = s % 2 ? -1 : 1;
}

// The mirror of SetClashFrameA: on odd steps a shifts by -1 and the other by 1, on even steps the
// reverse, so the two shake against each other.
void SetClashFrameB(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir) {
  f.Image = uint16_t(u.ImageNo + 20 + dir);
  f.Renders = 1;
  f.DX = s % 2 ? 1 : -1;
}

void SetRecoilFrame(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir) {
  // A defending unit's frame stays as the caller filled it and only a spark starts. To show a
  // recoil, clear the stance before filling.
  if (u.ActiveStance() == kStanceDefend) {
    StartBlockSpark(u, false);
    return;
  }
  f.Image = uint16_t(u.ImageNo + 16 + dir);
  f.DX = s % 2 ? -4 : 4;
  f.DY = 0;
  f.Renders = 1;
  // One step is singled out so that a loop over the steps starts a single spark. It starts while
  // the table is filled, not when step 4 is played.
  if (s == 4) StartFlyingSpark(u, dir, false);
}

namespace {
// The slide away from a striker that the unit faces.
int32_t SlideX(int32_t s, int32_t dir) {
  // The division is whole: step 4 gives 20, step 5 also 20, step 9 gives 36 and step 10 gives 30,
  // so the slide slows and ends by drawing back a little.
  const int32_t v = (5 - s / 5) * s;
  return dir == 0 || dir == 3 ? v : -v;
}
int32_t SlideSign(int32_t dir) { return dir == 0 || dir == 2 ? -1 : 1; }
}  // namespace

void SetKnockbackFrame(const TBattleUnit& u, TDuelFrame& f, int32_t s, bool no_move, int32_t dir) {
  f.Image = uint16_t(u.ImageNo + 16 + dir);
  if (!no_move) {
    f.DX = SlideX(s, dir);
    f.DY = SlideSign(dir) * s;
  }
  f.Renders = 1;
}

void SetRecoilFrameHeavy(const TBattleUnit& u, TDuelFrame& f, int32_t s, bool no_move, int32_t dir) {
  // The offset is set before the stance is looked at, so a defending unit slides as well, in the
  // image its caller chose.
  if (!no_move) {
    f.DX = SlideX(s, dir);
    f.DY = SlideSign(dir) * 2 * s;
  }
  if (u.ActiveStance() == kStanceDefend) {
    StartBlockSpark(u, true);
    return;
  }
  static constexpr int32_t kTumble[4] = {2, 0, 3, 1};
  // Steps 1, 2, 3, 4 show directions 0, 3, 1, 2, then repeat; adding 4 keeps the index in range
  // for a negative step.
  f.Image = uint16_t(u.ImageNo + 16 + kTumble[(s % 4 + 4) % 4]);
  f.Renders = 1;
  if (s == 5) StartFlyingSpark(u, dir, true);
}

uint16_t CounterAnimImage(const TBattleUnit& d, int32_t dir, int32_t s, int32_t hit) {
  const int32_t first = d.ActiveStanceImage() + dir * d.ActiveStanceFrames();
  // With hit 3, steps 1 to 3 show the stance's first three images, and later steps hold the third.
  return uint16_t(first + (s <= hit ? s - 1 : 2));
}

void FillClashFrames(const TBattleUnit& a, const TBattleUnit& d, TDuelFrames& a_frames,
                     TDuelFrames& d_frames, int32_t from) {
  // The defender's direction comes from the striker's facing, not from its own. Entries before
  // from keep what they held, and sounds are left alone.
  const int32_t dir_a = ImageDirection(a.Facing), dir_d = DefenderDirection(a.Facing);
  for (int32_t i = std::max(from, int32_t(1)); i <= 10; ++i) {
    SetClashFrameA(a, a_frames[size_t(i)], i, dir_a);
    SetClashFrameB(d, d_frames[size_t(i)], i, dir_d);
  }
  StartClashSpark(a, d, dir_a, dir_d);
}

void StartBlockSpark(const TBattleUnit& u, bool strong) {
  Spark(u.ScreenLeft(), u.ScreenTop() + 17, kEffectBlueTrail, strong ? 2 : 1, 10, 0, 0, 1);
}

void StartFlyingSpark(const TBattleUnit& u, int32_t dir, bool big) {
  // The signs match SlideX and SlideSign, so the spark flies the way the unit is thrown: direction
  // 0 gives (10, -5), doubled to (20, -10) when big.
  const int32_t vx = dir == 0 || dir == 3 ? 10 : -10, vy = dir == 0 || dir == 2 ? -5 : 5;
  const int32_t k = big ? 2 : 1;
  Spark(u.ScreenLeft(), u.ScreenTop() + 17, kEffectAddTrail, 55, big ? 70 : 20, vx * k, vy * k,
        big ? 3 : 2);
}

void StartClashSpark(const TBattleUnit& a, const TBattleUnit& d, int32_t dir_a, int32_t dir_d) {
  // The spark starts near the midpoint between the two units.
  Spark((a.ScreenLeft() + d.ScreenLeft()) / 2 - 5, (a.ScreenTop() + d.ScreenTop()) / 2 + 5,
        kEffectBlueTrail, 1, 10, dir_a, dir_d, 4);
}

// A larger lift starts the arrow lower on the screen. HeavyStrike passes the distance to the
// target in cells as life, or 4 on a miss.
void StartArrow(const TBattleUnit& u, int32_t lift, int32_t life) {
  static constexpr uint16_t kArrow[4] = {1185, 1179, 1177, 1187};
  int32_t sx, sy;
  ScreenDiagonal(u.Facing, sx, sy);
  SpawnEffect(u.ScreenLeft() + 17 * sx, u.ScreenTop() + 6 * sy + lift, kArrow[FacingIndex(u.Facing)], 64,
              32, 34 * sx, 12 * sy, life, 1, kEffectMoving);
}

}  // namespace ost
