// State shared by the parts of the SDL backend (loop, input, display, audio).
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace plat::sdl {

// Initialises SDL's event subsystem and registers our two user events.
// Main thread only; false when SDL cannot start at all.
bool EnsureEvents();
// The music completion notice: code = notify code, data1 = device id.
uint32_t MusicNotifyEventType();
// The raw end of a piece, pushed from the mixer's thread: code = generation.
uint32_t MusicEndedEventType();

// The virtual key of a key event (key_map.cpp).
int VirtualKeyOf(const SDL_Keysym& key);

// Input state (input.cpp): every event taken from SDL passes through here.
void NoteInputEvent(const SDL_Event& e);
// Events that carry something the loop dispatches (keys, clicks, window
// events, our user events); the rest only change the input state.
bool NeedsDispatch(const SDL_Event& e);
// A close request (quit or the window's close button).
bool IsCloseRequest(const SDL_Event& e);
// Hands a close request to its handler now (app_loop.cpp).
void RequestCloseNow();
// Hands a key press taken by an input poll to key_down_at_poll (app_loop.cpp).
void KeyDownAtPoll(const SDL_Event& e);
// The music's events (a notice, the raw end of a piece) and their dispatch
// to the music handler (app_loop.cpp); input polls dispatch them at once, so
// music loops whatever loop is running.
bool IsMusicEvent(const SDL_Event& e);
void DispatchMusicEvent(const SDL_Event& e);
// Events taken by PollInput wait here for the next pump.
void DeferEvent(const SDL_Event& e);
bool TakeDeferred(SDL_Event* e);
void ClearDeferred();
// Keeps the cursor inside the clip rectangle after a motion.
void EnforceCursorClip();
void ResetInputForWindow();

// Display (display.cpp).
SDL_Window* Window();
SDL_Renderer* Renderer();
// Window pixel to logical screen pixel and back (identity without renderer).
void WindowToLogical(int wx, int wy, int* lx, int* ly);
// The place of a mouse event of the given window in the game's pixels (input.cpp).
void EventPlaceToLogical(Uint32 window_id, int ex, int ey, int* lx, int* ly);
// Without edge the middle of the logical pixel, with edge its corner.
void LogicalToWindow(int lx, int ly, int* wx, int* wy, bool edge = false);
void RedrawLastFrame();
// Whether the places of the window's own mouse events come in the game's
// pixels already (SDL's renderer scales them) or in the window's.
bool EventsInLogicalPixels();
int LogicalWidth();
int LogicalHeight();

// Audio (audio.cpp): turns a raw end into the notice, on the main thread.
struct MusicNotice {
  uint32_t code;
  uint16_t device;
};
std::optional<MusicNotice> TranslateMusicEnded(const SDL_Event& e);

}  // namespace plat::sdl
