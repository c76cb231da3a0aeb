// The hero's choice of each hero kind before the first turn: a portrait
// ring on the hero's start cell offers the kinds the battle allows (or the
// automatic chooser picks one), and the kind chosen is taken.
#include <algorithm>
#include <functional>
#include <vector>

#include "battle/input/input.h"
#include "battle/rules/grid.h"
#include "battle/rules/lineup.h"
#include "battle/rules/units.h"
#include "text/cp949.h"

namespace ost {

std::function<int(int hero, const std::vector<int>& offered)> HeroChooser;

TBattleTask<int32_t> ChooseHeroKind(int32_t x, int32_t y, std::vector<int> offered) {
  std::vector<int> kinds;
  for (int k : offered)
    if (k >= 0 && k <= 7 && kinds.size() < size_t(kRingMaxEntries)) kinds.push_back(k);
  // A ring that could only refuse is not shown (nor one of 0 entries): the
  // player could never place the hero.
  auto any_loadable = [&kinds] {
    return std::any_of(kinds.begin(), kinds.end(), [](int k) { return HeroKindLoadable(k); });
  };
  if (!any_loadable()) co_return -1;
  if (kinds.size() == 1) co_return TakeHeroKind(kinds[0]) ? kinds[0] : -1;
  TRingMenu ring;
  ring.Style = 1;
  ring.CenterX = CellScreenX(x, y);
  ring.CenterY = CellScreenY(x, y);
  ring.Count = int32_t(kinds.size());
  ring.Stride = 0;
  for (size_t s = 0; s < kinds.size(); ++s) {
    ring.Images[s] = uint16_t(1207 + kinds[s]);
    ring.Names[s] = Cp949FromUtf8(UnitKinds[size_t(kinds[s])].Name);
  }
  ring.RadiusX = ring.RadiusY = 100;
  ring.Start = 0;
  for (;;) {
    if (InputClosing()) co_return -1;
    const int32_t c = co_await RunRingMenu(ring);
    if (c < 0) continue;  // end turn and cancel just ask again
    const int32_t kind = ring.Images[size_t(RingEntryOnTop(c, ring.Count))] - 1207;
    if (TakeHeroKind(kind)) co_return kind;
    if (!any_loadable()) co_return -1;
    ring.Start = c;  // refused: the same portrait stays on top
  }
}

}  // namespace ost
