// Extras of the SDL backend that the portable interface does not have:
// the way frames reach the window, shutting the audio down, the key map, and
// synthetic system events for the backend's own integration tests. No SDL types appear here.
#pragma once
#include <cstdint>
#include <string>

namespace plat::sdl {

// How frames reach the window, chosen when it opened: "window surface", or
// "renderer " and SDL's name of its driver; empty without a window.
std::string PresentPath();
// Presents that changed what the window shows (the same picture again is
// not sent).
uint64_t ShownFrames();
// The window's pixel at (x, y) as 0xRRGGBB, as its frames left it.
uint32_t WindowPixel(int x, int y);
// The window made w x h, as the window system would (the tests' way of
// giving it another shape).
void ResizeWindowForTest(int w, int h);

// Stops and frees every audio device, closes the mixer and the audio
// subsystem. The next audio call opens them again.
void ShutdownAudio();

// Windows virtual-key code of an SDL scancode (0 when the key has none);
// without NumLock the keypad digits are the cursor keys.
int VirtualKeyFromScancode(int scancode, bool num_lock = true);

// Synthetic system events, queued exactly as SDL would deliver them.
void InjectKey(int scancode, bool down, bool repeat = false, bool num_lock = true);
// button: 1 left, 2 right, 4 middle; x, y in logical screen coordinates.
void InjectMouseButton(int button, bool down, int x, int y);
// The system's pointer moved to x, y (window coordinates), as the player's
// mouse or the late report of a warp would make it.
void InjectMouseMotion(int x, int y);
enum class WindowEventKind { FocusGained, FocusLost, Minimized, Restored, Close, Quit };
void InjectWindowEvent(WindowEventKind kind);

}  // namespace plat::sdl
