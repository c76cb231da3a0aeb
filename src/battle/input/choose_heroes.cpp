// Choosing the heroes before the first turn: a portrait ring on each hero's
// start cell offers the kinds the battle allows, and a unit that stands on a
// hero's start cell makes room.
#include <algorithm>
#include <vector>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/rules/units.h"
#include "platform/files.h"

namespace ost {

bool HeroKindLoadable(int32_t kind) {
  if (kind < 0 || kind > 7 || !KindHasBank(kind)) return false;
  const TUnitKind& k = UnitKinds[kind];
  return !ImageBankRead(k.FirstImage) && plat::FileExists(plat::Root::Data, k.Bank);
}

bool TakeHeroKind(int32_t kind) {
  if (kind < 0 || kind > 7) return false;
  // A bank file that is missing or lacks the base picture loads "true" but
  // leaves the kind without the pictures it needs to fight.
  return LoadKindImages(uint8_t(kind)) && BattleSpriteOf(UnitKinds[kind].BaseImage) != nullptr;
}

int32_t ChooseHeroKind(int32_t x, int32_t y, const std::vector<int>& offered) {
  std::vector<int> kinds;
  for (int k : offered)
    if (k >= 0 && k <= 7 && kinds.size() < size_t(kRingMaxEntries)) kinds.push_back(k);
  // A ring that could only refuse is not shown (nor one of 0 entries): the
  // player could never place the hero.
  auto any_loadable = [&kinds] {
    return std::any_of(kinds.begin(), kinds.end(), [](int k) { return HeroKindLoadable(k); });
  };
  if (!any_loadable()) return -1;
  if (kinds.size() == 1) return TakeHeroKind(kinds[0]) ? kinds[0] : -1;
  TRingMenu ring;
  ring.Style = 1;
  ring.CenterX = CellScreenX(x, y);
  ring.CenterY = CellScreenY(x, y);
  ring.Count = int32_t(kinds.size());
  ring.Stride = 0;
  for (size_t s = 0; s < kinds.size(); ++s) ring.Images[s] = uint16_t(1207 + kinds[s]);
  ring.RadiusX = ring.RadiusY = 100;
  ring.Start = 0;
  for (;;) {
    if (InputClosing()) return -1;
    const int32_t c = RunRingMenu(ring);
    if (c < 0) continue;  // end turn and cancel just ask again
    const int32_t kind = ring.Images[size_t(RingEntryOnTop(c, ring.Count))] - 1207;
    if (TakeHeroKind(kind)) return kind;
    if (!any_loadable()) return -1;
    ring.Start = c;  // refused: the same portrait stays on top
  }
}

bool ClearHeroStartCell(int32_t x, int32_t y, int32_t hero) {
  if (!BattleMap || !TBattleMap::OnGrid(x, y)) return false;
  const int32_t who = BattleMap->GetCell(kBattleLayerOccupancy, x, y);
  if (who == 0 || who == hero || who < 1 || who > kMaxBattleUnits || !BattleUnits[who]) return true;
  // The nearest free cell (by squared distance, then row, then column) that
  // is no hero's start cell.
  int32_t best = -1, bx = 0, by = 0;
  for (int32_t cy = 1; cy <= kBattleGridSize; ++cy)
    for (int32_t cx = 1; cx <= kBattleGridSize; ++cx) {
      if (!BattleMap->IsFree(cx, cy) || IsHeroStartCell(cx, cy)) continue;
      const int32_t d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
      if (best < 0 || d < best) {
        best = d;
        bx = cx;
        by = cy;
      }
    }
  if (best < 0) return false;
  TBattleUnit& u = *BattleUnits[who];
  BattleMap->SetCell(kBattleLayerOccupancy, x, y, 0);
  u.X = bx;
  u.Y = by;
  BattleMap->SetCell(kBattleLayerOccupancy, bx, by, uint8_t(who));
  return true;
}

bool IsHeroStartCell(int32_t x, int32_t y) {
  for (int i = 1; i <= kMaxHeroes; ++i)
    if (kHeroStartCells[i][0] == x && kHeroStartCells[i][1] == y) return true;
  return false;
}

}  // namespace ost
