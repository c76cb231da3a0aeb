// Pans and spoken lines take their ticks whether the renderer shows them or
// a screen that shows nothing stands in.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/draw/render.h"
#include "battle/rules/damage.h"
#include "battle/rules/turn.h"
#include "battle/rules/screen.h"
#include "battle/rules/grid.h"
#include "shell/keyboard.h"
#include "battle/draw/camera.h"
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "rules/turn_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost::battle_test {
namespace {

// A pan and a spoken line take their ticks under the drawing layer's screen
// and under none alike (loops timed in ticks see the same clock); the pan
// clears the acting unit's move range either way, and only the drawing
// layer's screen draws the texts (over its frames' own).
TEST_F(TurnTest, PansAndSpokenLinesTakeTheirTicksShownOrNot) {
  TBattleScreen* const renderer = RendererScreen();
  TBattleUnit* a = Make(1, 0, 1, 1);
  CurrentActor = 1;
  struct TCase {
    const char* name;
    std::function<void()> show;
    uint32_t ticks;
    std::vector<std::string> texts;
  };
  const TCase cases[] = {
      {"a pan", [] { BattleScreen().Pan(MakePoint(1, 1), MakePoint(3, 3)); }, 50, {}},
      {"no pan to the same cell", [] { BattleScreen().Pan(MakePoint(3, 3), MakePoint(3, 3)); }, 0, {}},
      {"a spoken line", [a] { BattleScreen().Say(*a, "ah", 150); }, 150, {"ah"}},
      {"a line under its name", [a] { BattleScreen().Speak(*a, "ah", "name", 70); }, 70, {"ah", "name"}},
      {"a text", [] { BattleScreen().Text(10, 10, "text", 1, 0xFFFF); }, 0, {"text"}},
  };
  for (bool shown : {true, false})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? "" : ", no screen"));
      SetBattleScreen(shown ? renderer : nullptr);
      BattleMap->SetCell(kBattleLayerMoveRange, 2, 2, 1);
      std::vector<TBattleTextDrawn> log;
      BattleTextLog = &log;
      const uint32_t t0 = GetTick();
      c.show();
      const uint32_t e = GetTick() - t0;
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
