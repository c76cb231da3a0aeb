// The list menu's modal loop over the battle: the battle stays drawn behind
// the box, Up and Down move the selection, Enter or a left click chooses,
// Esc or a right click backs out.
#include <algorithm>

#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "shell/graphic_box.h"

namespace ost {

int32_t RunGraphicBox(TGraphicBox& box, int32_t start) {
  if (box.Count < 1) return 0;  // nothing to choose
  box.Selected = std::clamp(start, int32_t(1), box.Count);
  const TBattleWaitScope waiting(TBattleWait::List);
  BattlePointer.Rest();
  uint16_t last = 0;
  while (last != 13 && last != 27) {
    if (InputClosing()) return 0;
    // Up to three keys a pass, each becoming the last key: the box ends
    // when the last key of the pass is Enter or Esc.
    for (int i = 0; i < 3 && KeyRing.KeyPressed(); ++i) {
      last = KeyRing.ReadKey();
      BattlePointer.Rest();
      if (last == 38) --box.Selected;
      if (last == 40) ++box.Selected;
      box.Selected = std::clamp(box.Selected, int32_t(1), box.Count);
    }
    const int item = box.ItemAtMouse();
    const bool on_item = item >= 1 && item <= box.Count;
    if (on_item && BattlePointer.Chooses()) box.Selected = item;
    const uint8_t buttons = MouseButtons(Mouse);
    if (buttons == 1) {
      last = 13;
      if (on_item) box.Selected = item;
    }
    if (buttons == 2) last = 27;
    BattleListSelected = box.Selected;
    RenderFrame(0, 0, 0);
    box.Draw();
    BattleState.CursorBlink = BattleState.CursorBlink ? 0 : 1;
    int16_t mx = 0, my = 0;
    if (MouseGetPos(Mouse, mx, my)) {
      if (const TSprite* pointer = BattleSpriteOf(1082 + BattleState.CursorBlink))
        PutSprite(ViewX + mx, ViewY + my, pointer);
    }
    FlipScreen();
  }
  return last == 13 ? box.Selected : 0;
}

}  // namespace ost
