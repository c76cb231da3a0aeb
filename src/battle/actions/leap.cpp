// Leaps and shadow steps of the skill chains: the unit jumps to a cell,
// leaving a trail of afterimages, and the camera follows. Also the flush of
// pending damage with a camera pan between the steps of spells and skills.
#include "battle/actions/duel.h"
#include "battle/actions/flush.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

TBattleTask<> Jump(TBattleUnit& u, int32_t x, int32_t y, int32_t steps, int32_t mult, int32_t base,
                   bool shadow) {
  if (!TBattleMap::OnGrid(x, y)) co_return;
  const uint8_t mode = u.Mode;
  const uint16_t image = u.ImageNo;
  u.Mode = kModeFixedImage;
  u.ImageNo = uint16_t(base + mult * ImageDirection(u.Facing));
  u.SetImage(u.ImageNo);
  const int32_t ox = CellScreenX(x, y) - CellScreenX(u.X, u.Y);
  const int32_t oy = CellScreenY(x, y) - CellScreenY(u.X, u.Y);
  const int32_t x0 = u.ScreenLeft(), y0 = u.ScreenTop();
  // No afterimage at all for 0 steps (nor a division by them).
  for (int32_t i = 1; i <= steps && !BattleClosing(); ++i) {
    if (shadow)
      SpawnEffect(x0 + ox / steps * i, y0 + oy / steps * i, u.ImageNo, 25, 27, ox / (2 * steps),
                  oy / (2 * steps), 4, 1, kEffectDarkTrail);
    else
      SpawnEffect(x0 + ox / steps * i, y0 + oy / steps * i, u.ImageNo, 5, 7, ox / (2 * steps),
                  oy / (2 * steps), 4, 1, kEffectAddTrail);
    co_await NextFrame(1, 1, 1);
  }
  co_await PanView(MakePoint(u.X, u.Y), MakePoint(x, y));
  co_await Displace(u, x - u.X, y - u.Y);
  u.Mode = mode;
  u.ImageNo = image;
  u.SetImage(image);
}

}  // namespace

TBattleTask<> LeapTo(TBattleUnit& u, int32_t x, int32_t y, int32_t steps, int32_t mult, int32_t base) {
  co_await Jump(u, x, y, steps, mult, base, false);
}

TBattleTask<> ShadowTo(TBattleUnit& u, int32_t x, int32_t y, int32_t steps, int32_t mult, int32_t base) {
  co_await Jump(u, x, y, steps, mult, base, true);
}

TBattleTask<> FlushDamageAndPan(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  co_await FlushPending(false);
  co_await PanView(MakePoint(x1, y1), MakePoint(x2, y2));
}

}  // namespace ost
