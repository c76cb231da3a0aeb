// Mouse buttons, position, placing and clipping of the cursor.
#pragma once
#include <cstdint>

namespace ost {

// The mouse record the routines take; it holds nothing they read.
struct TMouse {
  uint8_t Unused = 0;
};
extern TMouse Mouse;

bool MouseInit(TMouse& mouse);
uint8_t MouseButtons(TMouse& mouse);  // 0 none, 1 left, 2 right, 3 both
bool MouseGetPos(TMouse& mouse, int16_t& x, int16_t& y);
void MouseSetPos(TMouse& mouse, int x, int y);
void MouseClip(TMouse& mouse, int x1, int y1, int x2, int y2);

}  // namespace ost
