// Keyboard and mouse state, per Windows virtual-key code (1 left button,
// 2 right button, 4 middle button).
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace plat {

constexpr int kKeyCount = 256;

// Asynchronous key state: bit 0x8000 when the key is down now, bit 0x0001 when
// it was pressed since the previous query of this key (the latch is consumed).
// Answers 0 while the window does not have the focus.
// The system hands over its input in batches, so several presses of one key
// may arrive between two queries where a player's taps would have been seen
// one by one: each press is kept (up to kMaxPendingPresses) and each query
// takes one, so that the next query sees the next press.
constexpr int kMaxPendingPresses = 8;
uint16_t AsyncKeyState(int vk);
bool KeyDownNow(int vk);

// Clears the down bits and latches of every key except CapsLock (20),
// NumLock (144) and ScrollLock (145).
void ResetKeyboardState();

// Refreshes key and button state from the system without dispatching window
// messages; window events that arrive meanwhile are queued for the next pump,
// except a close request (the window's close button, a quit signal), which
// goes to its handler at once so that a loop waiting for input can see
// Terminated() and end, and the music's completion notice, which goes to its
// handler at once so that the music loops whatever loop is running. A key
// press also goes to key_down_at_poll at once (app.h).
// A loop that waits for input calls it on every turn (on the headless backend
// it is what delivers scripted input and moves the clock on).
void PollInput();

bool WindowHasFocus();

// Cursor in client coordinates of the logical screen.
void GetCursorPos(int* x, int* y);
void SetCursorPos(int x, int y);
// Whether the cursor lies where the game last put it (SetCursorPos), the
// player not having moved the mouse since: such a pointer shows nothing
// until it moves.
bool CursorPutByGame();
// Confines the cursor to rect (inclusive corners as given); null releases.
void ClipCursor(const Rect* rect);

}  // namespace plat
