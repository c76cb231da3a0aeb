// The pointer's state that the battle frame reads and the hero's input sets:
// whether the pointer chooses (the gate), and the right button's look.
#pragma once
#include <cstdint>

namespace ost {

// Whether the pointer's place chooses in a chooser: only once the pointer
// has moved since the chooser opened or since its last key, so that a
// pointer left lying does not undo what the keys chose; moving it takes
// over again. Screen coordinates: a camera pan is no move. A click is the
// pointer's own act and takes what lies under it either way.
class TPointerGate {
 public:
  // The pointer where it is now stops choosing (a chooser opens, a key).
  void Rest();
  // True while the mouse is there and has moved since the last Rest.
  bool Chooses();

 private:
  bool Known_ = false, Moved_ = false;
  int16_t X_ = 0, Y_ = 0;
};
// The one gate of the hero's choosers and of the walk target (the battle
// frame sets the walk target from the pointer only while it chooses).
extern TPointerGate BattlePointer;

// The pointer's gate against the view: once the view moves (a pan, the
// camera following the actor), another unit stands under a pointer left
// lying, so it shows no tooltip until it moves.
class TViewPointerGate {
 public:
  // Whether the pointer, at (x, y) on the screen, may show what it is over,
  // the view at (view_x, view_y). It reads no input itself.
  bool Shows(int32_t view_x, int32_t view_y, int32_t x, int32_t y);

 private:
  bool Known_ = false, Gated_ = false;
  int32_t ViewX_ = 0, ViewY_ = 0, RestX_ = 0, RestY_ = 0;
};
extern TViewPointerGate BattleViewPointer;

// The right button pressed since its previous look (the left one is left for
// its own reader).
bool RightButtonPressed();

}  // namespace ost
