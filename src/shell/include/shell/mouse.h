// Mouse buttons, position, placing and clipping of the cursor, in the logical
// screen's coordinates (0..ScreenWidth-1, 0..ScreenHeight-1). The platform
// reports and takes the cursor in client coordinates of the logical screen in
// both modes, so the windowed frame offset and the window's origin are
// already accounted for there: the full-screen "raw screen position" and the
// windowed "client position" are the same numbers.
#pragma once
#include <cstdint>

namespace ost {

// The mouse record the routines take; it holds nothing they read.
struct TMouse {
  uint8_t Unused = 0;
};
extern TMouse Mouse;  // the pixel layer's record

// Set by MouseInit (at start, by the pixel layer's initialisation, and again
// by the battle's image loading); the position routines do nothing without it.
extern uint8_t MousePresent;

bool MouseInit(TMouse& mouse);
// Buttons pressed since their previous query: 0 none, 1 left, 2 right, 3 both.
uint8_t MouseButtons(TMouse& mouse);
bool MouseGetPos(TMouse& mouse, int16_t& x, int16_t& y);
void MouseSetPos(TMouse& mouse, int x, int y);
// Confines the cursor to the rectangle (x1, y1)-(x2, y2), corners included.
void MouseClip(TMouse& mouse, int x1, int y1, int x2, int y2);

}  // namespace ost
