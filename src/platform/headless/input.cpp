// Headless input: key state with the pressed-since-last-query latch, cursor.
#include <algorithm>

#include "state.h"

namespace plat {

using headless::detail::S;

uint16_t AsyncKeyState(int vk) {
  auto& s = S();
  if (vk < 0 || vk >= kKeyCount || !s.focused) return 0;
  uint16_t state = uint16_t((s.down[vk] ? 0x8000 : 0) | (s.latch[vk] ? 0x0001 : 0));
  s.latch[vk] = false;
  return state;
}

bool KeyDownNow(int vk) {
  auto& s = S();
  return vk >= 0 && vk < kKeyCount && s.focused && s.down[vk];
}

void ResetKeyboardState() {
  auto& s = S();
  for (int vk = 0; vk < kKeyCount; ++vk) {
    if (vk == 20 || vk == 144 || vk == 145) continue;
    s.down[vk] = s.latch[vk] = false;
  }
}

void PollInput() {
  struct Polling {
    Polling() { S().polling = true; }
    ~Polling() { S().polling = false; }
  } polling;
  headless::detail::BeginPumpOrPoll();
}

bool WindowHasFocus() { return S().focused; }

void GetCursorPos(int* x, int* y) {
  if (x) *x = S().cursor_x;
  if (y) *y = S().cursor_y;
}

void SetCursorPos(int x, int y) { headless::detail::MoveCursor(x, y); }

void ClipCursor(const Rect* rect) {
  auto& s = S();
  s.clip_on = rect != nullptr;
  if (rect) s.clip = *rect;
  headless::detail::MoveCursor(s.cursor_x, s.cursor_y);
}

namespace headless {

namespace detail {

void MoveCursor(int x, int y) {
  auto& s = S();
  x = std::clamp(x, 0, std::max(0, s.config.width - 1));
  y = std::clamp(y, 0, std::max(0, s.config.height - 1));
  if (s.clip_on) {  // inclusive corners
    x = std::max(s.clip.left, std::min(x, s.clip.right));
    y = std::max(s.clip.top, std::min(y, s.clip.bottom));
  }
  s.cursor_x = x;
  s.cursor_y = y;
}

}  // namespace detail

const Rect* CursorClip() { return S().clip_on ? &S().clip : nullptr; }
bool CursorShown() { return S().cursor_shown; }

}  // namespace headless
}  // namespace plat
