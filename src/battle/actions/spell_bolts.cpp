// The bolts: the fire fang flies a bending trail of sparks to its target,
// the lightning spells lay fifteen flickering strokes; both strike with
// magic and push the target a cell along the caster's facing.
#include <algorithm>
#include <cmath>

#include "battle/actions/spell_parts.h"
#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/rules/shown.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

// Each spell plots a path from caster to target with BoltFlight, strews effects along it while
// frames run, then plays a shared ten-frame exchange, deals magic damage and pushes the target.
// FireFang walks one path, a step per frame, while Lightning draws a whole two-part stroke in each
// frame. The caster's mode and screen offset are changed for the flight and put back at the end,
// the mode from the value kept in the cast. Closing the battle cuts the flight loops short, but
// the steps after them still run.
constexpr uint16_t kSpark = 1091, kGlow = 1123;

// The exchange after a bolt: the caster holds its image, the target is
// knocked back (the fire fang) or tumbles through its hit poses (the
// lightning), on the spot when the cell behind it is taken.
TBattleTask<> BoltExchange(TCast& c, bool heavy, bool no_move) {
  TDuelFrames caster{}, target{};
  const int32_t side = DefenderDirection(c.Caster.Facing);
  for (int32_t s = 1; s <= 10; ++s) {
    caster[size_t(s)].Renders = 1;
    if (heavy)
      SetRecoilFrameHeavy(*c.Target, target[size_t(s)], s, no_move, side);
    else
      SetKnockbackFrame(*c.Target, target[size_t(s)], s, no_move, side);
  }
  // Lightning plays Pang itself before its exchange, so only the fire fang carries the sound on
  // the first frame.
  if (!heavy) target[1].Sound = DuelSound(int(TMagicSound::Pang));
  co_await PlayDuelFrames(c.Caster, 10, c.Target, caster, target);
}

bool CellBeyondFree(const TCast& c) {
  int32_t dx, dy;
  FacingStep(c.Caster.Facing, dx, dy);
  // Without a map the cell counts as taken, so the exchange plays on the spot.
  return BattleMap && BattleMap->IsFree(c.Target->X + dx, c.Target->Y + dy);
}

TBattleTask<> Push(TCast& c) {
  int32_t dx, dy;
  FacingStep(c.Caster.Facing, dx, dy);
  co_await Displace(*c.Target, dx, dy);
}

// The bend of a bolt at step i of L, its signs by the flight's direction and
// the stroke's coin.
void Signs(int32_t& bx, int32_t& by, const TFlight& f, bool flip) {
  if (f.VX < 0) bx = -bx;
  if (f.VY < 0) by = -by;
  if (flip) {
    bx = -bx;
    by = -by;
  }
}

// One half of a lightning stroke from (x0, y0) to (x1, y1).
void StrokeHalf(TCast& c, bool dark, bool first_half, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                bool flip) {
  const TFlight f = BoltFlight(x1 - x0, y1 - y0, 10 + plat::Random(10), true);
  const uint8_t kind = dark ? kEffectDarkTrail : kEffectAddTrail;
  const bool steep = std::abs(f.VX) < std::abs(f.VY);
  // Both strands start at (x0, y0) with no bend, so the first pass draws its lines from the
  // stroke's origin.
  int32_t px = x0, py = y0, qx = x0, qy = y0, pbx = 0, pby = 0;
  for (int32_t i = 1; i <= f.L; ++i) {
    const int32_t near = std::min(i, f.L - i);
    // Both bends are zero at i = L, which brings the two strands together at the end of the half.
    // The axis across the flight gets the wide parabola, the other a shallow tent: with L = 10 and
    // i = 5 a steep flight bends by (50, -10), a flat one by (10, -25).
    int32_t bx = steep ? 2 * i * (f.L - i) : 2 * near;
    int32_t by = steep ? -2 * near : -i * (f.L - i);
    Signs(bx, by, f, flip);
    if (dark) {
      bx *= 2;
      by *= 2;
    }
    const int32_t mx = (bx - pbx) / 5, my = (pby - by) / 5;
    pbx = bx;
    pby = by;
    const int32_t sx = x0 + i * f.VX, sy = y0 + i * f.VY;
    const int32_t nx = sx + bx, ny = sy + by;
    // The second strand mirrors the first at two thirds of its bend.
    const int32_t ox = sx - bx * 2 / 3, oy = sy - by * 2 / 3;
    // The first half brightens every odd step, the second only steps 1, 5, 9 and so on.
    const bool bright = i % 4 == 1 || (first_half && i % 4 == 3);
    const uint16_t image = dark ? (bright ? 1116 : 1115) : (bright ? 1112 : 1111);
    if (dark) {
      EffectLineB(px, py, nx, ny, image);
      EffectLineB(qx, qy, ox, oy, 1115);
    } else {
      EffectLineA(px, py, nx, ny, image);
      EffectLineA(qx, qy, ox, oy, 1115);
    }
    SpawnEffect(nx, ny, image, 10, 62, mx, my, 1, 4, kind);
    SpawnEffect(ox, oy, 1115, 10, 62, -mx, -my, 1, 4, kind);
    px = nx;
    py = ny;
    qx = ox;
    qy = oy;
  }
  (void)c;
}

}  // namespace

TFlight BoltFlight(int32_t dx, int32_t dy, int32_t n, bool zero_ok) {
  TFlight f;
  n = std::max<int32_t>(n, 1);
  f.VX = dx / n;
  f.VY = dy / n;
  f.L = int32_t(std::lround(std::sqrt(double(f.VX) * f.VX + double(f.VY) * f.VY)));
  // L rounds to zero only when both quotients were cut to zero, as for (9, 9) with n = 10.
  // FireFang then gets a single step on the spot, which also keeps the divisions below valid.
  if (f.L < 1) {
    if (zero_ok) return TFlight{};
    f.L = 1;
  }
  // Rescaling makes L steps cover about the whole distance. For (200, 100) and n = 20 the
  // quotients are (10, 5), L is 11 and the step becomes (18, 9), ending at (198, 99); the
  // remainder is lost to integer division.
  f.VX = f.VX * n / f.L;
  f.VY = f.VY * n / f.L;
  return f;
}

TBattleTask<> FireFang(TCast& c) {
  TBattleUnit& u = c.Caster;
  TBattleUnit& t = *c.Target;
  const TFlight f = BoltFlight(t.ScreenLeft() - u.ScreenLeft(), t.ScreenTop() - u.ScreenTop(),
                           10 + plat::Random(20), false);
  u.Mode = kModeWaiting;
  // The caster turns before the exchange because BoltExchange, CellBeyondFree and Push all read
  // its facing.
  u.Facing = FacingToward(f.VX, f.VY);
  BattleOffset(u.Id).X = -10;
  PlayMagicSound(TMagicSound::Spell);
  const bool flip = plat::Random(10) < 5;
  const int32_t x0 = u.ScreenLeft() + 17 * c.SX + 20, y0 = u.ScreenTop() + 6 * c.SY + 12;
  int32_t pbx = 0, pby = 0;
  for (int32_t i = 0; i <= f.L && !BattleClosing(); ++i) {
    const int32_t px = x0 + i * f.VX, py = y0 + i * f.VY;
    int32_t bx = 5 * i * (f.L - i);
    // The vertical bend rises to the middle and falls back: with L = 10 it is -20 at step 4, -25
    // at step 5 and 0 at step 10.
    int32_t by = i < f.L / 2 ? -5 * i : -5 * (f.L - i);
    Signs(bx, by, f, flip);
    int32_t mx = (bx - pbx) / 5, my = (pby - by) / 5;
    pbx = bx;
    pby = by;
    // Signs has already turned the bend by the flight's direction; negating again takes that out
    // of the drift, leaving only the coin's sign.
    if (f.VX < 0) mx = -mx;
    if (f.VY < 0) my = -my;
    SpawnEffect(px + bx, py + by, kSpark, 80, 32, mx, my, 3, 3, kEffectAddTrail);
    SpawnEffect(px - bx, py - by, kSpark, 80, 32, -mx, -my, 3, 3, kEffectAddTrail);
    SpawnEffect(px + bx / 2, py + by / 2, kSpark, 80, 32, mx / 2, my / 2, 3, 3, kEffectAddTrail);
    SpawnEffect(px - bx / 2, py - by / 2, kSpark, 80, 32, -mx / 2, -my / 2, 3, 3, kEffectAddTrail);
    co_await NextFrame(1, 0, 1);
  }
  int32_t d = plat::Random(50) + 12 * c.K;
  co_await BoltExchange(c, false, !CellBeyondFree(c));
  if (d > 0) {
    d += plat::Random(50);
    DealMagic(t, MagicDamage(t, d));
  }
  co_await Push(c);
  BattleOffset(u.Id).X = 0;
  u.Mode = c.Mode;
}

TBattleTask<> Lightning(TCast& c, bool dark) {
  TBattleUnit& u = c.Caster;
  TBattleUnit& t = *c.Target;
  PlayMagicSound(TMagicSound::Spell);
  const uint8_t kind = dark ? kEffectDarkTrail : kEffectAddTrail;
  SpawnEffect(t.ScreenLeft() + 17 * c.SX - 50, t.ScreenTop() + 6 * c.SY - 10, kGlow, 10, 10, 0, 0, 10, 4,
              kind);
  SpawnEffect(u.ScreenLeft() + 17 * c.SX - 50, u.ScreenTop() + 6 * c.SY - 10, kGlow, 10, 10,
              (t.ScreenLeft() - u.ScreenLeft()) / 15, (t.ScreenTop() - u.ScreenTop()) / 15, 8, 4, kind);
  t.Mode = kModeFixedImage;
  // The shift by 16 must be matched by the subtraction after the loop, which is reached even when
  // the loop stops early.
  t.ImageNo = uint16_t(t.ImageNo + 16);
  for (int32_t s = 1; s <= 15 && !BattleClosing(); ++s) {
    if (s % 4 == 1) PlayMagicSound(TMagicSound::Zee);
    const int32_t f = BattleClock().Frame;
    const int32_t x0 = u.ScreenLeft() + 17 * c.SX + 15, y0 = u.ScreenTop() + 6 * c.SY + 12;
    const int32_t x1 = t.ScreenLeft() + 20, y1 = t.ScreenTop() + 12;
    // The joint of the two halves wanders around the midpoint with the frame clock, from -25 to
    // +20 on each axis. The y phase runs five frames ahead, so frame 7 gives (+10, -15).
    const int32_t mx = x0 + (x1 - x0) / 2 + 5 * (f % 10) - 25;
    const int32_t my = y0 + (y1 - y0) / 2 + 5 * ((f + 5) % 10) - 25;
    const bool flip = plat::Random(10) < 5;
    u.Mode = kModeWaiting;
    BattleOffset(u.Id).X = -10;
    StrokeHalf(c, dark, true, x0, y0, mx, my, flip);
    StrokeHalf(c, dark, false, mx, my, x1, y1, flip);
    co_await NextFrame(1, 0, 1);
    BattleOffset(u.Id).X = 4;
  }
  t.Mode = kModeIdle;
  t.ImageNo = uint16_t(t.ImageNo - 16);
  BattleOffset(t.Id).X = 0;
  PlayMagicSound(TMagicSound::Pang);
  int32_t d = LightningBoost(plat::Random(150) + (dark ? 20 : 10) * c.K);
  // These costs fall on the target whatever the damage turns out to be.
  t.Fatigue += 10;
  t.StanceCount = 0;  // every planned reaction is lost
  t.Wait += u.Pending / 5;
  co_await BoltExchange(c, true, !CellBeyondFree(c));
  if (d > 0) {
    if (dark) d += plat::Random(50);
    d = MagicDamage(t, d);
    if (!dark && d < 0) d = 1000;  // the storm eye turns the judgment back on its holder
    DealMagic(t, d);
  }
  co_await Push(c);
  BattleOffset(u.Id).X = 0;
  u.Mode = c.Mode;
}

}  // namespace ost
