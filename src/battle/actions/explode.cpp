// The death blast: a dying unit that carries it strikes every unit on the
// 3 x 3 block around its cell, both sides alike, with magic.
#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/magic.h"
#include "battle/rules/units.h"
#include "actions/spell_parts.h"
#include "platform/random.h"

namespace ost {

void TBattleUnit::Explode(int32_t x, int32_t y, int32_t amount) {
  for (int32_t cy = y - 1; cy <= y + 1; ++cy)
    for (int32_t cx = x - 1; cx <= x + 1; ++cx)
      if (TBattleMap::OnGrid(cx, cy))
        SpawnEffect(CellScreenX(cx, cy) - 20, CellScreenY(cx, cy) - 30, 1091, 100, 12, 0,
                    -10 - plat::Random(20), 5 + plat::Random(5), 3, kEffectAddTrail);
  PlayMagicSound(TMagicSound::Firework);
  // The dying unit has left its cell already: the blast does not strike it.
  ShakeBlock(x, y, [amount](TBattleUnit& u) { DealMagic(u, MagicDamage(u, plat::Random(30) + amount)); });
}

}  // namespace ost
