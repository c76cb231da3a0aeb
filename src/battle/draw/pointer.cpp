// The pointer's gate and the right button's look (see battle/draw/pointer.h).
#include "battle/draw/pointer.h"

#include "platform/input.h"
#include "shell/mouse.h"

namespace ost {

TPointerGate BattlePointer;
TViewPointerGate BattleViewPointer;

bool TViewPointerGate::Shows(int32_t view_x, int32_t view_y, int32_t x, int32_t y) {
  if (Known_ && (view_x != ViewX_ || view_y != ViewY_)) {
    Gated_ = true;
    RestX_ = x;
    RestY_ = y;
  } else if (Gated_ && (x != RestX_ || y != RestY_)) {
    Gated_ = false;
  }
  Known_ = true;
  ViewX_ = view_x;
  ViewY_ = view_y;
  // A pointer the game has put (for the battle's start) shows nothing either.
  return !Gated_ && !plat::CursorPutByGame();
}

void TPointerGate::Rest() {
  Moved_ = false;
  Known_ = MouseGetPos(Mouse, X_, Y_);
}

bool TPointerGate::Chooses() {
  int16_t x = 0, y = 0;
  if (!MouseGetPos(Mouse, x, y)) return false;
  if (!Known_) {
    // No mouse when the chooser opened: where it first shows up is its rest.
    Known_ = true;
    X_ = x;
    Y_ = y;
  }
  if (x != X_ || y != Y_) Moved_ = true;
  return Moved_;
}

bool RightButtonPressed() {
  plat::PollInput();
  return (plat::AsyncKeyState(2) & 0xFF) != 0;
}

}  // namespace ost
