// Choosing the heroes before the first turn: the camera pans to each hero's
// start cell, a portrait ring there offers the kinds the battle allows (or
// the automatic chooser picks one), the line-up places the hero and its
// statistics stand until a key.
#include <algorithm>
#include <functional>
#include <vector>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/popups.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/rules/units.h"
#include "battle/rules/lineup.h"
#include "battle/rules/screen.h"
#include "battle/rules/turn.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

std::function<int(int hero, const std::vector<int>& offered)> HeroChooser;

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

void ChooseHeroes(int32_t count, int32_t mask) {
  if (!BattleMap) return;
  const int heroes = std::clamp(count, 0, kMaxHeroes);
  MarkHeroStartCells(heroes);
  std::vector<bool> taken(8, false);
  for (int i = 1; i <= heroes; ++i) {
    const int32_t x = kHeroStartCells[i][0], y = kHeroStartCells[i][1];
    if (i >= 2)
      BattleScreen().Pan(MakePoint(kHeroStartCells[i - 1][0], kHeroStartCells[i - 1][1]), MakePoint(x, y));
    BattleState.CursorX = x;
    BattleState.CursorY = y;
    const std::vector<int> offered = OfferedHeroKinds(mask, taken);
    // Chosen by the caller (tests, automatic runs); a refused pick (kind 7
    // has no bank, a kind on the enemy side is already in memory) takes the
    // next kind of the ring that is taken.
    const int chosen = HeroChooser ? TakeHeroKindOrNext(HeroChooser(i, offered), offered) : ChooseHeroKind(x, y, offered);
    if (chosen < 0) break;  // nothing acceptable is left to offer
    taken[size_t(chosen)] = true;
    TBattleUnit* hero = PlaceHero(i, chosen);
    if (hero && !HeroChooser) {
      // The new hero's statistics until a key or a mouse button.
      FlushKeys();
      MouseButtons(Mouse);
      while (!BattleClosing()) {
        BattleScreen().Frame(1, 0, 0);
        DrawStatsWindow(*hero);
        BattleScreen().Present();
        if (KeyPressed() || MouseButtons(Mouse) != 0) break;
      }
      FlushKeys();
    }
  }
  BattleMap->ClearRange();
}

}  // namespace ost
