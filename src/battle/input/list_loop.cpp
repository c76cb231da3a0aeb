// The list menu's loop over the battle: the battle stays drawn behind the
// box, Up and Down move the selection, Enter or a left click chooses, Esc or
// a right click backs out.
#include <algorithm>

#include "battle/draw/list_shown.h"
#include "battle/draw/look.h"
#include "battle/input/input.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "shell/graphic_box.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "platform/view.h"

namespace ost {

TBattleTask<int32_t> RunGraphicBox(TGraphicBox& box, int32_t start) {
  if (box.Count < 1) co_return 0;  // nothing to choose
  box.Selected = std::clamp(start, int32_t(1), box.Count);
  const TBattleWaitScope waiting(TBattleWait::List);
  // The box stands over the frames for as long as the loop runs.
  struct TShownBox {
    TGraphicBox* Saved = BattleListShown;
    ~TShownBox() { BattleListShown = Saved; }
  } shown;
  BattleListShown = &box;
  ForgetPresses();  // a key or click made before the list opened chooses nothing
  BattlePointer.Rest();
  uint16_t last = 0;
  while (last != 13 && last != 27) {
    if (InputClosing()) co_return 0;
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
    co_await NextFrame(0, 0, 0);
    BattleLook.CursorBlink = BattleLook.CursorBlink ? 0 : 1;
    // The pointer over the box.
    int16_t mx = 0, my = 0;
    if (MouseGetPos(Mouse, mx, my))
      BattleShown().Top.push_back(
          TShownImage{ViewX + mx, ViewY + my, 1082 + BattleLook.CursorBlink, 0, TShownHow::Put});
    co_await PresentFrame();
  }
  co_return last == 13 ? box.Selected : 0;
}

TBattleTask<> WaitForQuietInput() {
  while (!InputClosing()) {
    const bool keys = KeyRing.KeyPressed();
    FlushKeys();
    if (!keys && MouseButtons(Mouse) == 0) co_return;
    co_await WaitForInput();  // a key or a button let go
  }
}

}  // namespace ost
