// The magic's sound, the shaking of a block struck by magic and the death
// blast, which the deaths set off.
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

#include <vector>

namespace ost {

void PlayMagicSound(TMagicSound sound) {
  const int entry = int(sound);
  if (entry >= 0 && entry < kBattleSoundCount) BattleShown().Sound(entry);
}

TBattleTask<> ShakeBlock(int32_t cx, int32_t cy, std::function<void(TBattleUnit&)> strike) {
  std::vector<TBattleUnit*> hit;
  if (BattleMap)
    for (int32_t y = cy - 1; y <= cy + 1; ++y)
      for (int32_t x = cx - 1; x <= cx + 1; ++x)
        if (TBattleUnit* u = UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, x, y))) hit.push_back(u);
  for (TBattleUnit* u : hit) {
    u->Mode = kModeFixedImage;
    u->ImageNo = uint16_t(u->ImageNo + 16);
  }
  for (int32_t f = 1; f <= 16 && !BattleClosing(); ++f) {
    for (TBattleUnit* u : hit) BattleOffset(u->Id).X = (u->Id + f) % 2 ? 4 : -4;
    co_await NextFrame(1, 0, 1);
  }
  for (TBattleUnit* u : hit) {
    BattleOffset(u->Id).X = 0;
    u->ImageNo = uint16_t(u->ImageNo - 16);
    u->Mode = u->Id == CurrentActor ? kModeActionMenu : kModeIdle;
    strike(*u);
  }
}

TBattleTask<> Explode(int32_t x, int32_t y, int32_t amount) {
  for (int32_t cy = y - 1; cy <= y + 1; ++cy)
    for (int32_t cx = x - 1; cx <= x + 1; ++cx)
      if (TBattleMap::OnGrid(cx, cy))
        SpawnEffect(CellScreenX(cx, cy) - 20, CellScreenY(cx, cy) - 30, 1091, 100, 12, 0,
                    -10 - plat::Random(20), 5 + plat::Random(5), 3, kEffectAddTrail);
  PlayMagicSound(TMagicSound::Firework);
  // The dying unit has left its cell already: the blast does not strike it.
  co_await ShakeBlock(x, y, [amount](TBattleUnit& u) { DealMagic(u, MagicDamage(u, plat::Random(30) + amount)); });
}

}  // namespace ost
