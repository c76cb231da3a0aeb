// What every chooser of the battle shares: they end when the game closes,
// they wait for input through the scene's loop (so a headless run's clock
// moves), and they read the mouse without stealing a press meant for another
// reader.
#include "battle/input/loops.h"

#include "battle/rules/flow.h"
#include "battle/rules/turn.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

TBattleTask<uint16_t> BattleReadKey(uint16_t mouse_code) {
  for (;;) {
    if (BattleClosing()) co_return uint16_t(0);
    if (const uint16_t code = KeyRing.ReadKey()) co_return code;
    if (mouse_code != 0 && MouseButtons(Mouse) != 0) co_return mouse_code;
    co_await WaitForInput();
  }
}

}  // namespace ost
