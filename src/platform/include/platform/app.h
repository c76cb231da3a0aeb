// The application loop: events on the main thread, an idle callback, and the
// exception hook that wraps every handler and idle call.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>

namespace plat {

enum class MouseButton : uint8_t { Left = 1, Right = 2, Middle = 3 };

// Completion codes of the music notice.
constexpr uint32_t kNotifySuccessful = 1;
constexpr uint32_t kNotifySuperseded = 2;
constexpr uint32_t kNotifyAborted = 4;
constexpr uint32_t kNotifyFailure = 8;

struct AppHandlers {
  std::function<void(int vk)> key_down;  // Windows virtual-key codes, autorepeat included
  // A key press taken by an input poll (PollInput, WaitForEvent), at once,
  // while its key_down still waits for the next pump: for a key that must act
  // whatever loop is polling (F12 closes the game). Autorepeat not included.
  std::function<void(int vk)> key_down_at_poll;
  std::function<void(MouseButton button, int x, int y)> mouse_down;
  std::function<void(bool active)> activate;
  std::function<void()> minimize;
  std::function<void()> restore;
  std::function<void()> close_request;  // the window's close button
  std::function<void(uint32_t code, uint32_t device)> music_notify;
  // Called with the exception that escaped a handler or the idle callback.
  std::function<void(const std::exception& e)> exception;
};

void SetHandlers(AppHandlers handlers);
AppHandlers& Handlers();

// Idle callback: run whenever no event is pending; returning true asks to be
// called again at once, false to be called again once the next event has been
// dispatched (the loop sleeps until then). An empty function removes it.
void SetIdle(std::function<bool()> idle);
bool HasIdle();

// No deadline: a wait lasts until the next event.
constexpr uint64_t kNoDeadline = UINT64_MAX;

// For a loop that waits for input between its polls or pumps: sleeps until an
// event arrives (left queued for PollInput or the next pump) or the system
// tick reaches deadline_ms. Only events that arrive after the last poll or
// pump count: window events already put aside for the next pump do not end
// the wait. (Headless: scripted input comes by polls, not by time, so a wait
// without a deadline lets 1 ms of virtual time pass, the shortest sleep; with
// one, the clock moves on to the deadline unless a scripted event is due at
// the next poll.)
void WaitForEvent(uint64_t deadline_ms = kNoDeadline);

// Runs the loop until Terminate: dispatches the pending events, then calls
// the idle callback, again and again while it returns true and no event is
// pending. (The headless backend also returns when nothing could happen any
// more: see platform/headless.h.)
void Run();
// Dispatches pending events without running the idle callback.
void ProcessMessages();
// Ends Run after the current dispatch; Terminated stays true afterwards.
void Terminate();
bool Terminated();

// Runs fn inside the exception hook (used by the loop for every dispatch):
// a std::exception goes to Handlers().exception, anything else as
// "Unknown exception"; without a hook the message goes to standard error.
// The exception does not leave Guarded.
void Guarded(const std::function<void()>& fn);

// Posts the music completion notice from any thread; it is dispatched on the
// main thread by the next pump or input poll (input.h).
void PostMusicNotify(uint32_t code, uint32_t device);

}  // namespace plat
