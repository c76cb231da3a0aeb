// The right-click statistics view: a step of the view that the scene's frame
// runs between two asks of the battle's step.
#include "battle/input/stats_view.h"

#include "battle/draw/render.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/showing.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

TBattleTask<> ShowStatsUntilInput(int32_t unit, uint32_t max_ticks) {
  const uint32_t t0 = BattleTick();
  while (!BattleClosing() && (max_ticks == 0 || BattleTick() - t0 < max_ticks)) {
    co_await NextFrame(1, 0, 0);
    BattleShown().StatsOf = unit;
    co_await PresentFrame();
    if (KeyPressed() || MouseButtons(Mouse) != 0) break;
  }
  BattleShown().StatsOf = 0;
  FlushKeys();
}

TBattleTask<> ShowStatsView(int32_t n) {
  const int32_t actor = CurrentActor;
  // The actor comes back and the tooltip opens again however the view ends.
  struct TRestore {
    int32_t Actor;
    ~TRestore() {
      CurrentActor = Actor;
      StatsViewOf = 0;
      BattleShown().StatsOf = 0;
    }
  } restore{actor};
  StatsViewOf = n;
  TBattleUnit* a = UnitAt(actor);
  TBattleUnit* u = UnitAt(n);
  if (!u) co_return;
  const bool pan = a && !a->Dead && !u->Dead;
  if (pan) co_await PanView(MakePoint(a->X, a->Y), MakePoint(u->X, u->Y));
  CurrentActor = n;
  // Wait for the press to be let go.
  while (!BattleClosing() && (KeyPressed() || MouseButtons(Mouse) != 0)) {
    FlushKeys();
    co_await WaitForInput();  // the release
  }
  co_await ShowStatsUntilInput(n, 1000);
  CurrentActor = actor;
  if (pan) co_await PanView(MakePoint(u->X, u->Y), MakePoint(a->X, a->Y));
}

}  // namespace ost
