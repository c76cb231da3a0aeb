// Pans and spoken lines take their ticks whether the scene shows them or
// they run with no screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/draw/camera.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/scene/scene.h"
#include "rules/turn_fixture.h"
#include "shell/clock.h"

namespace ost::battle_test {
namespace {

// A text shown over the frame shown last.
TBattleTask<> ShowText() {
  BattleShown().Text(10, 10, "text", 1, 0xFFFF);
  co_await PresentFrame();
}

// A pan and a spoken line take their ticks run by the scene (the game's
// clock) and with no screen (the battle's clock) alike: loops timed in
// ticks see the same time. The pan clears the acting unit's move range
// either way, and only the scene draws the texts (over its frames' own).
TEST_F(TurnTest, PansAndSpokenLinesTakeTheirTicksShownOrNot) {
  TBattleUnit* a = Make(1, 0, 1, 1);
  CurrentActor = 1;
  struct TCase {
    const char* name;
    std::function<TBattleTask<>()> show;
    uint32_t ticks;
    std::vector<std::string> texts;
  };
  const TCase cases[] = {
      {"a pan", [] { return PanView(MakePoint(1, 1), MakePoint(3, 3)); }, 50, {}},
      {"no pan to the same cell", [] { return PanView(MakePoint(3, 3), MakePoint(3, 3)); }, 0, {}},
      {"a spoken line", [a] { return Say(*a, "ah", 150); }, 150, {"ah"}},
      {"a line under its name", [a] { return Speak(*a, "ah", "name", 70); }, 70, {"ah", "name"}},
      {"a text", [] { return ShowText(); }, 0, {"text"}},
  };
  for (bool shown : {true, false})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? "" : ", no screen"));
      BattleMap->SetCell(kBattleLayerMoveRange, 2, 2, 1);
      std::vector<TBattleTextDrawn> log;
      BattleTextLog = &log;
      uint32_t e = 0;
      if (shown) {
        const uint32_t t0 = GetTick();
        RunShown(c.show());
        e = GetTick() - t0;
      } else {
        WithOwnBattleClock([&] {
          const uint32_t t0 = BattleTick();
          RunUnshown(c.show());
          e = BattleTick() - t0;
        });
      }
      BattleTextLog = nullptr;
      EXPECT_GE(e, c.ticks);
      EXPECT_LE(e, c.ticks + 1);
      EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 2, 2), c.ticks == 50 ? 0 : 1);
      EXPECT_EQ(CurrentActor, 1);
      if (!shown) {
        EXPECT_TRUE(log.empty());
      }
      for (const std::string& text : shown ? c.texts : std::vector<std::string>{})
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const TBattleTextDrawn& t) { return t.Text == text; }))
            << text;
    }
}

}  // namespace
}  // namespace ost::battle_test
