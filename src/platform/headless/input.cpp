// Headless input: key state with the presses since the last query, cursor.
#include <algorithm>

#include "state.h"

namespace plat {

using headless::detail::S;

uint16_t AsyncKeyState(int vk) {
  auto& s = S();
  if (vk < 0 || vk >= kKeyCount || !s.focused) return 0;
  // Bit 15 says the key is down now, bit 0 that a press is still unreported. Each query uses up
  // one press: with two latched and the key up, three queries give 1, 1, 0. Without focus the
  // function returns earlier and the latch stays.
  uint16_t state = uint16_t((s.down[vk] ? 0x8000 : 0) | (s.latch[vk] > 0 ? 0x0001 : 0));
  if (s.latch[vk] > 0) --s.latch[vk];
  return state;
}

bool KeyDownNow(int vk) {
  auto& s = S();
  // Unlike AsyncKeyState this leaves the latch alone, so asking here loses no press.
  return vk >= 0 && vk < kKeyCount && s.focused && s.down[vk];
}

void ResetKeyboardState() {
  auto& s = S();
  for (int vk = 0; vk < kKeyCount; ++vk) {
    // These three codes keep both their down state and their latch through a reset.
    if (vk == 20 || vk == 144 || vk == 145) continue;
    s.down[vk] = false;
    s.latch[vk] = 0;
  }
}

void PollInput() {
  struct Polling {
    Polling() { S().polling = true; }
    // Clearing the flag in a destructor covers the case where BeginPumpOrPoll throws; a flag left
    // set would make later pumps look like polls.
    ~Polling() { S().polling = false; }
  } polling;
  headless::detail::BeginPumpOrPoll();
}

bool WindowHasFocus() { return S().focused; }

void GetCursorPos(int* x, int* y) {
  auto& s = S();
  // The tracker's place wins once it is known, so a placement by the game reads back at once even
  // while its report is still under way.
  const PointerPlace p = s.pointer.Known() ? s.pointer.Where() : PointerPlace{s.cursor_x, s.cursor_y};
  if (x) *x = p.x;
  if (y) *y = p.y;
}

void SetCursorPos(int x, int y) { headless::detail::PlaceCursor(x, y); }

bool CursorPutByGame() { return S().pointer.PutByGame(); }

void ClipCursor(const Rect* rect) {
  auto& s = S();
  s.clip_on = rect != nullptr;
  if (rect) s.clip = *rect;
  int x = 0, y = 0;
  GetCursorPos(&x, &y);
  const PointerPlace inside = headless::detail::OnScreen(x, y);
  if (inside.x != x || inside.y != y) headless::detail::PlaceCursor(x, y);
}

namespace headless {

namespace detail {

PointerPlace OnScreen(int x, int y) {
  auto& s = S();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. At
  // width 640, x 700 becomes 639.
  x = std::clamp(x, 0, std::max(0, s.config.width - 1));
  y = std::clamp(y, 0, std::max(0, s.config.height - 1));
  if (s.clip_on) {  // inclusive corners
    x = std::max(s.clip.left, std::min(x, s.clip.right));
    y = std::max(s.clip.top, std::min(y, s.clip.bottom));
  }
  return {x, y};
}

PointerPlace MoveCursor(int x, int y) {
  auto& s = S();
  const PointerPlace p = OnScreen(x, y);
  // The move takes the due count of the last waiting motion, so it cannot overtake it: behind a
  // placement due at 13 it is due at 13 too. With nothing waiting it is delivered at once.
  s.motions.push_back({p, s.motions.empty() ? s.pumps : s.motions.back().due});
  ReportWarps();
  return p;
}

void PlaceCursor(int x, int y) {
  auto& s = S();
  const PointerPlace p = OnScreen(x, y);
  if (s.pointer.At(p)) return;  // no warp: see PointerTrack::At
  s.pointer.Put(p, p);
  s.motions.push_back({p, s.pumps + s.warp_lag});
  ReportWarps();
}

void ReportWarps() {
  auto& s = S();
  // Stops at the first motion not yet due, which keeps the order of arrival.
  while (!s.motions.empty() && s.motions.front().due <= s.pumps) {
    const PointerPlace p = s.motions.front().at;
    s.motions.pop_front();
    s.cursor_x = p.x;
    s.cursor_y = p.y;
    s.pointer.Motion(p, p);  // the player's, unless it reports a placement
  }
}

}  // namespace detail

void SetWarpReportLag(uint64_t polls) { S().warp_lag = polls; }

const Rect* CursorClip() { return S().clip_on ? &S().clip : nullptr; }
bool CursorShown() { return S().cursor_shown; }

}  // namespace headless
}  // namespace plat
