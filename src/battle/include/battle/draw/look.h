// What the view keeps from one battle frame to the next: the frame's pace,
// the frames drawn and the animation phase, the pointer's blink, the wind
// blowing, and what the hero's input's chooser shows on the grid while it
// asks (the 3 x 3 block around a cell, the cells within a range with the
// cursor among them, the units picked from). The rules' records hold none
// of it.
#pragma once
#include <cstdint>

namespace ost {

struct TBattleLook {
  uint32_t LastFrameTick = 0;  // the tick the last frame was drawn at
  int32_t Frames = 0;          // battle frames drawn
  uint8_t AnimPhase = 0;       // 0, 1, 2, 1, ... with the frames
  uint8_t CursorBlink = 0;     // the pointer's picture, 0 or 1
  int32_t WindFrames = 0;      // frames the wind still blows
  uint8_t WindDirection = 0;
  // The chooser's highlight: 1 the block around (SelectX, SelectY), 2 the
  // cells within CursorRange of the actor with the cursor on (CursorX,
  // CursorY); 0 none.
  uint8_t HighlightMode = 0;
  int32_t SelectX = 0, SelectY = 0;
  int32_t CursorRange = 0;
  int32_t CursorX = 0, CursorY = 0;
  bool PickingTarget = false;  // the target chooser runs: the others are shaded deeper
};

extern TBattleLook BattleLook;

}  // namespace ost
