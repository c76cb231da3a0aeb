// Keyboard and mouse state per virtual key, fed by every event taken from
// SDL; polling without dispatch; the cursor in logical screen coordinates.
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/input.h"
#include "platform/pointer_track.h"
#include "platform/sdl_backend.h"
#include "sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

bool g_down[kKeyCount] = {};
uint8_t g_latch[kKeyCount] = {};  // presses since the previous query
bool g_focus = true;           // until the window says otherwise
std::deque<SDL_Event> g_deferred;
bool g_clip_on = false;
Rect g_clip;  // logical, corners inclusive
PointerTrack g_pointer;

// Keys and clicks may pile up while a long loop polls; window events and
// our notices are always kept.
constexpr size_t kMaxDeferredInput = 512;

// Left/right variants of the modifiers, so the generic code is down while
// either one is.
struct SidePair {
  SDL_Scancode left, right;
  int generic, left_vk, right_vk;
};
constexpr SidePair kSides[] = {
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, 16, 160, 161},
    {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 17, 162, 163},
    {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, 18, 164, 165},
};

void Press(int vk) {
  if (vk <= 0 || vk >= kKeyCount) return;
  // Autorepeat does not latch again.
  if (!g_down[vk] && g_latch[vk] < kMaxPendingPresses) ++g_latch[vk];
  g_down[vk] = true;
}

void Release(int vk) {
  if (vk > 0 && vk < kKeyCount) g_down[vk] = false;
}

void NoteKey(const SDL_Keysym& key, bool down) {
  const SDL_Scancode sc = key.scancode;
  for (const SidePair& p : kSides) {
    if (sc != p.left && sc != p.right) continue;
    const int side = sc == p.left ? p.left_vk : p.right_vk;
    if (down) {
      Press(side);
      Press(p.generic);
    } else {
      Release(side);
      if (!g_down[p.left_vk] && !g_down[p.right_vk]) Release(p.generic);
    }
    return;
  }
  const int vk = VirtualKeyOf(key);
  down ? Press(vk) : Release(vk);
}

int ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 5;
    case SDL_BUTTON_X2: return 6;
    default: return 0;
  }
}

bool IsInputOnly(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN;
}

void ClampToClip(int* x, int* y) {
  if (!g_clip_on) return;
  *x = std::clamp(*x, g_clip.left, std::max(g_clip.left, g_clip.right));
  *y = std::clamp(*y, g_clip.top, std::max(g_clip.top, g_clip.bottom));
}

// The cursor position in logical coordinates, before any clamping: where
// the game put it or the player moved it. SDL's own mouse state reaches a
// warp only when the warp's motion event arrives, so it serves only until
// the first placement or motion.
void RawCursor(int* x, int* y) {
  if (g_pointer.Known()) {
    *x = g_pointer.Where().x;
    *y = g_pointer.Where().y;
    return;
  }
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  WindowToLogical(wx, wy, x, y);
}

void ApplyWindowMouseRect();

void WarpLogical(int x, int y) {
  SDL_Window* w = Window();
  if (w == nullptr) return;
  int wx = 0, wy = 0;
  LogicalToWindow(x, y, &wx, &wy);
  // On X11 a warp does not move a pointer that a window mouse rect confines:
  // lift the rect for the warp (the target lies inside it) and put it back.
  const bool confined = SDL_GetWindowMouseRect(w) != nullptr;
  if (confined) SDL_SetWindowMouseRect(w, nullptr);
  // Its report comes in the game's pixels: the middle of the window pixels
  // of (x, y) scales back onto (x, y).
  g_pointer.Put({x, y}, {x, y});
  SDL_WarpMouseInWindow(w, wx, wy);
  if (confined) ApplyWindowMouseRect();
}

void ApplyWindowMouseRect() {
  SDL_Window* w = Window();
  if (w == nullptr) return;
  if (!g_clip_on) {
    SDL_SetWindowMouseRect(w, nullptr);
    return;
  }
  int x1, y1, x2, y2;
  LogicalToWindow(g_clip.left, g_clip.top, &x1, &y1, /*edge=*/true);
  LogicalToWindow(g_clip.right + 1, g_clip.bottom + 1, &x2, &y2, /*edge=*/true);
  const SDL_Rect r{x1, y1, std::max(1, x2 - x1), std::max(1, y2 - y1)};
  SDL_SetWindowMouseRect(w, &r);
}

}  // namespace

void EventPlaceToLogical(Uint32 window_id, int ex, int ey, int* lx, int* ly) {
  // The renderer turns the places of its own window's mouse events into the
  // game's pixels (its logical size); any other event (a warp reported before
  // the window has the mouse's focus), and every event of a window drawn
  // through its surface, comes in window pixels.
  SDL_Window* w = Window();
  if (w != nullptr && window_id == SDL_GetWindowID(w) && EventsInLogicalPixels()) {
    *lx = ex;
    *ly = ey;
  } else {
    WindowToLogical(ex, ey, lx, ly);
  }
}

void NoteInputEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      NoteKey(e.key.keysym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
      Press(ButtonKey(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      Release(ButtonKey(e.button.button));
      break;
    case SDL_MOUSEMOTION: {
      PointerPlace at;
      EventPlaceToLogical(e.motion.windowID, e.motion.x, e.motion.y, &at.x, &at.y);
      if (g_pointer.Motion(at, at)) EnforceCursorClip();
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        g_focus = true;
        ApplyWindowMouseRect();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        g_focus = false;
        std::fill(std::begin(g_down), std::end(g_down), false);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        RedrawLastFrame();
      }
      break;
    default:
      break;
  }
}

bool NeedsDispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_CLOSE:
          return true;
        default:
          return false;
      }
    default:
      return IsMusicEvent(e);
  }
}

bool IsCloseRequest(const SDL_Event& e) {
  return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

void DeferEvent(const SDL_Event& e) {
  if (IsInputOnly(e)) {
    const auto inputs = std::count_if(g_deferred.begin(), g_deferred.end(), IsInputOnly);
    if (static_cast<size_t>(inputs) >= kMaxDeferredInput) return;
  }
  g_deferred.push_back(e);
}

bool TakeDeferred(SDL_Event* e) {
  if (g_deferred.empty()) return false;
  if (e == nullptr) return true;  // only asking
  *e = g_deferred.front();
  g_deferred.pop_front();
  return true;
}

void ClearDeferred() { g_deferred.clear(); }

void EnforceCursorClip() {
  if (!g_clip_on || Window() == nullptr) return;
  int x, y;
  RawCursor(&x, &y);
  int cx = x, cy = y;
  ClampToClip(&cx, &cy);
  if (cx != x || cy != y) WarpLogical(cx, cy);
}

void ResetInputForWindow() {
  std::fill(std::begin(g_down), std::end(g_down), false);
  std::fill(std::begin(g_latch), std::end(g_latch), uint8_t{0});
  g_focus = true;
  g_clip_on = false;
  g_pointer.Reset();
}

void InjectKey(int scancode, bool down, bool repeat, bool num_lock) {
  if (!EnsureEvents()) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  e.key.keysym.mod = num_lock ? KMOD_NUM : KMOD_NONE;
  SDL_PushEvent(&e);
}

void InjectMouseButton(int button, bool down, int x, int y) {
  if (!EnsureEvents()) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.button = button == 1 ? SDL_BUTTON_LEFT : button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void InjectMouseMotion(int x, int y) {
  if (!EnsureEvents()) return;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  SDL_Window* w = Window();
  e.motion.windowID = w != nullptr ? SDL_GetWindowID(w) : 0;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void InjectWindowEvent(WindowEventKind kind) {
  if (!EnsureEvents()) return;
  SDL_Event e{};
  if (kind == WindowEventKind::Quit) {
    e.type = SDL_QUIT;
  } else {
    e.type = SDL_WINDOWEVENT;
    SDL_Window* w = Window();
    e.window.windowID = w != nullptr ? SDL_GetWindowID(w) : 0;
    switch (kind) {
      case WindowEventKind::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
      case WindowEventKind::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
      case WindowEventKind::Minimized: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
      case WindowEventKind::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
      default: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
    }
  }
  SDL_PushEvent(&e);
}

}  // namespace sdl

uint16_t AsyncKeyState(int vk) {
  if (vk <= 0 || vk >= kKeyCount || !sdl::g_focus) return 0;
  uint16_t state = sdl::g_down[vk] ? 0x8000 : 0;
  if (sdl::g_latch[vk] > 0) {
    state |= 0x0001;
    --sdl::g_latch[vk];
  }
  return state;
}

bool KeyDownNow(int vk) {
  return vk > 0 && vk < kKeyCount && sdl::g_focus && sdl::g_down[vk];
}

void ResetKeyboardState() {
  for (int vk = 0; vk < kKeyCount; ++vk) {
    if (vk == 20 || vk == 144 || vk == 145) continue;
    sdl::g_down[vk] = false;
    sdl::g_latch[vk] = 0;
  }
}

void PollInput() {
  if (!sdl::EnsureEvents()) return;
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    sdl::NoteInputEvent(e);
    sdl::KeyDownAtPoll(e);
    if (sdl::IsCloseRequest(e))
      sdl::RequestCloseNow();
    else if (sdl::IsMusicEvent(e))
      sdl::DispatchMusicEvent(e);  // the piece restarts whatever loop polls
    else if (sdl::NeedsDispatch(e))
      sdl::DeferEvent(e);
  }
}

bool WindowHasFocus() { return sdl::g_focus; }

void GetCursorPos(int* x, int* y) {
  int lx = 0, ly = 0;
  sdl::RawCursor(&lx, &ly);
  lx = std::clamp(lx, 0, sdl::LogicalWidth() - 1);
  ly = std::clamp(ly, 0, sdl::LogicalHeight() - 1);
  sdl::ClampToClip(&lx, &ly);
  if (x != nullptr) *x = lx;
  if (y != nullptr) *y = ly;
}

void SetCursorPos(int x, int y) {
  x = std::clamp(x, 0, sdl::LogicalWidth() - 1);
  y = std::clamp(y, 0, sdl::LogicalHeight() - 1);
  sdl::ClampToClip(&x, &y);
  if (!sdl::g_pointer.At({x, y})) sdl::WarpLogical(x, y);
}

bool CursorPutByGame() { return sdl::g_pointer.PutByGame(); }

void ClipCursor(const Rect* rect) {
  sdl::g_clip_on = rect != nullptr;
  if (rect != nullptr) sdl::g_clip = *rect;
  sdl::ApplyWindowMouseRect();
  sdl::EnforceCursorClip();
}

}  // namespace plat
