// What every modal loop of the battle shares: they end when the game closes,
// they wait through the platform (so a headless run's clock moves), and they
// read the mouse without stealing a press meant for another reader.
#include "battle/input/loops.h"

#include "battle/rules/turn.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/time.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

uint16_t BattleReadKey(uint16_t mouse_code) {
  for (;;) {
    if (BattleClosing()) return 0;
    if (const uint16_t code = KeyRing.ReadKey()) return code;
    if (mouse_code != 0 && MouseButtons(Mouse) != 0) return mouse_code;
    plat::WaitForEvent();
  }
}

}  // namespace ost
