// The application loop over SDL's event queue: events are dispatched on the
// main thread, the idle callback runs whenever the queue is empty, and every
// handler and idle call runs inside the exception hook.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/app.h"
#include "platform/quit_signals.h"
#include "platform/sdl_backend.h"
#include "platform/time.h"
#include "sdl_internal.h"

namespace plat {
namespace {

AppHandlers g_handlers;
std::function<bool()> g_idle;
bool g_terminated = false;
bool g_minimized = false;

// Without SDL's event queue there is nothing to wait on: the waits sleep
// this long and look again.
constexpr int kWaitTimeoutMs = 100;
// How long a wait sleeps at most before it looks for a quit signal.
constexpr int kSignalLookMs = 50;
// Bound of one ProcessMessages call (a flood of events cannot trap it).
constexpr int kMaxEventsPerPump = 4096;

void RequestClose() {
  if (g_handlers.close_request) {
    Guarded([] {
      auto fn = g_handlers.close_request;
      fn();
    });
  } else {
    Terminate();
  }
}

void Dispatch(const SDL_Event& e) {
  using namespace plat::sdl;
  switch (e.type) {
    case SDL_KEYDOWN: {
      const int vk = VirtualKeyOf(e.key.keysym);
      if (vk != 0 && g_handlers.key_down) {
        Guarded([vk] {
          auto fn = g_handlers.key_down;
          fn(vk);
        });
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN: {
      MouseButton button;
      if (e.button.button == SDL_BUTTON_LEFT) {
        button = MouseButton::Left;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        button = MouseButton::Right;
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        button = MouseButton::Middle;
      } else {
        return;
      }
      if (g_handlers.mouse_down) {
        int x = 0, y = 0;
        EventPlaceToLogical(e.button.windowID, e.button.x, e.button.y, &x, &y);
        Guarded([button, x, y] {
          auto fn = g_handlers.mouse_down;
          fn(button, x, y);
        });
      }
      return;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (g_handlers.activate) {
            const bool active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            Guarded([active] {
              auto fn = g_handlers.activate;
              fn(active);
            });
          }
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          g_minimized = true;
          if (g_handlers.minimize) {
            Guarded([] {
              auto fn = g_handlers.minimize;
              fn();
            });
          }
          return;
        case SDL_WINDOWEVENT_RESTORED:
          // Also sent after a maximise; only a minimised window is restored.
          if (!g_minimized) return;
          g_minimized = false;
          if (g_handlers.restore) {
            Guarded([] {
              auto fn = g_handlers.restore;
              fn();
            });
          }
          return;
        case SDL_WINDOWEVENT_CLOSE:
          RequestClose();
          return;
        default:
          return;
      }
    case SDL_QUIT:
      RequestClose();
      return;
    default:
      break;
  }
  DispatchMusicEvent(e);
}

// The next event: first those that PollInput put aside, then SDL's queue.
bool NextEvent(SDL_Event* e) {
  if (sdl::TakeDeferred(e)) return true;
  if (!sdl::EnsureEvents()) return false;
  while (SDL_PollEvent(e)) {
    sdl::NoteInputEvent(*e);
    if (sdl::NeedsDispatch(*e)) return true;
  }
  return false;
}

// The loop's wait while the idle callback has nothing to do (or there is
// none): sleeps in SDL until an event comes and dispatches it. The idle
// callback is only ever set or cleared by a handler or by itself, both of
// which run inside this loop, so nothing else can end the wait.
void WaitAndDispatch() {
  if (!sdl::EnsureEvents()) {
    SDL_Delay(kWaitTimeoutMs);
    return;
  }
  if (sdl::TakeDeferred(nullptr)) return;  // something is already waiting
  SDL_Event e;
  // A quit signal wakes no wait of SDL's: the wait looks for one now and then.
  while (!QuitSignalled()) {
    if (SDL_WaitEventTimeout(&e, kSignalLookMs)) {
      sdl::NoteInputEvent(e);
      if (sdl::NeedsDispatch(e)) Dispatch(e);
      return;
    }
  }
}

}  // namespace

void SetHandlers(AppHandlers handlers) { g_handlers = std::move(handlers); }
AppHandlers& Handlers() { return g_handlers; }

void SetIdle(std::function<bool()> idle) { g_idle = std::move(idle); }
bool HasIdle() { return static_cast<bool>(g_idle); }

void Run() {
  sdl::EnsureEvents();
  while (!Terminated()) {
    SDL_Event e;
    if (NextEvent(&e)) {
      Dispatch(e);
      continue;
    }
    if (g_idle) {
      // An exception counts as asking again: the next frame runs after it.
      bool again = true;
      auto idle = g_idle;  // the callback may replace or clear itself
      Guarded([&] { again = idle(); });
      if (!again && !Terminated()) WaitAndDispatch();
    } else {
      WaitAndDispatch();
    }
  }
}

void WaitForEvent(uint64_t deadline_ms) {
  int timeout = -1;  // SDL: no timeout
  if (deadline_ms != kNoDeadline) {
    const uint64_t now = SystemTickMs();
    if (now >= deadline_ms) return;
    timeout = int(std::min<uint64_t>(deadline_ms - now, INT32_MAX));
  }
  if (!sdl::EnsureEvents()) {
    SDL_Delay(Uint32(timeout < 0 ? kWaitTimeoutMs : std::min(timeout, kWaitTimeoutMs)));
    return;
  }
  // The event that ends the wait is taken as PollInput takes it: its input
  // state noted, a close request handled, the rest put aside for the pump.
  SDL_Event e;
  bool got = false;
  // A quit signal wakes no wait of SDL's: the wait looks for one now and then.
  for (;;) {
    if (QuitSignalled()) return;
    const int slice = timeout < 0 ? kSignalLookMs : std::min(timeout, kSignalLookMs);
    got = SDL_WaitEventTimeout(&e, slice) != 0;
    if (got) break;
    if (timeout >= 0) {
      timeout -= slice;
      if (timeout <= 0) return;
    }
  }
  sdl::NoteInputEvent(e);
  sdl::KeyDownAtPoll(e);
  if (sdl::IsCloseRequest(e))
    sdl::RequestCloseNow();
  else if (sdl::NeedsDispatch(e))
    sdl::DeferEvent(e);
}

void ProcessMessages() {
  SDL_Event e;
  for (int i = 0; i < kMaxEventsPerPump && NextEvent(&e); ++i) Dispatch(e);
}

namespace sdl {
void RequestCloseNow() { RequestClose(); }

void KeyDownAtPoll(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat || !g_handlers.key_down_at_poll) return;
  const int vk = VirtualKeyOf(e.key.keysym);
  if (vk == 0) return;
  Guarded([vk] {
    auto fn = g_handlers.key_down_at_poll;
    fn(vk);
  });
}

bool IsMusicEvent(const SDL_Event& e) {
  return e.type != 0 && (e.type == MusicNotifyEventType() || e.type == MusicEndedEventType());
}

void DispatchMusicEvent(const SDL_Event& e) {
  std::optional<MusicNotice> notice;
  if (e.type == MusicNotifyEventType()) {
    notice = MusicNotice{static_cast<uint32_t>(e.user.code),
                         static_cast<uint16_t>(reinterpret_cast<uintptr_t>(e.user.data1))};
  } else if (e.type == MusicEndedEventType()) {
    notice = TranslateMusicEnded(e);
  }
  if (notice && g_handlers.music_notify) {
    Guarded([n = *notice] {
      auto fn = g_handlers.music_notify;
      fn(n.code, n.device);
    });
  }
}
}  // namespace sdl

void Terminate() { g_terminated = true; }
bool Terminated() { return g_terminated || QuitSignalled(); }

void Guarded(const std::function<void()>& fn) {
  auto report = [](const std::exception& ex) {
    if (g_handlers.exception) {
      try {
        auto hook = g_handlers.exception;
        hook(ex);
      } catch (const std::exception& again) {
        std::fprintf(stderr, "exception in the exception hook: %s\n", again.what());
      } catch (...) {
        std::fprintf(stderr, "unknown exception in the exception hook\n");
      }
    } else {
      std::fprintf(stderr, "%s\n", ex.what());
    }
  };
  try {
    fn();
  } catch (const std::exception& ex) {
    report(ex);
  } catch (...) {
    report(std::runtime_error("Unknown exception"));
  }
}

void PostMusicNotify(uint32_t code, uint32_t device) {
  // SDL_PushEvent is thread-safe; the event types exist once audio is open,
  // and audio opens on the main thread.
  const uint32_t type = sdl::MusicNotifyEventType();
  if (type == 0) return;
  SDL_Event e{};
  e.type = type;
  e.user.code = static_cast<Sint32>(code);
  e.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(device));
  SDL_PushEvent(&e);
}

}  // namespace plat
