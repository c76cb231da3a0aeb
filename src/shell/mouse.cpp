// The mouse routines over the platform's cursor and button state.
#include "shell/mouse.h"

#include "platform/input.h"

namespace ost {

TMouse Mouse;
uint8_t MousePresent = 0;

bool MouseInit(TMouse& /*mouse*/) {
  MousePresent = 1;
  return true;
}

uint8_t MouseButtons(TMouse& /*mouse*/) {
  plat::PollInput();
  // Both latches are read (and consumed) on every call.
  const bool left = (plat::AsyncKeyState(1) & 0xFF) != 0;
  const bool right = (plat::AsyncKeyState(2) & 0xFF) != 0;
  return uint8_t((left ? 1 : 0) | (right ? 2 : 0));
}

bool MouseGetPos(TMouse& /*mouse*/, int16_t& x, int16_t& y) {
  if (!MousePresent) return false;
  plat::PollInput();
  int cx = 0, cy = 0;
  plat::GetCursorPos(&cx, &cy);
  x = int16_t(cx);
  y = int16_t(cy);
  return true;
}

void MouseSetPos(TMouse& /*mouse*/, int x, int y) {
  if (!MousePresent) return;
  plat::SetCursorPos(x, y);
}

void MouseClip(TMouse& /*mouse*/, int x1, int y1, int x2, int y2) {
  if (!MousePresent) return;
  const plat::Rect r{x1, y1, x2, y2};
  plat::ClipCursor(&r);
}

}  // namespace ost
