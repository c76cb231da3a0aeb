// Starting SDL, our user event types, the clocks, message boxes and beeps.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/sdl_backend.h"
#include "platform/time.h"
#include "sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

std::atomic<uint32_t> g_notify_type{0};
std::atomic<uint32_t> g_ended_type{0};
bool g_events_failed = false;

// The process that started SDL: only it shuts SDL down. A process forked
// from it (a test's child) that ends by exit() runs the same handlers, and
// must leave SDL alone.
pid_t g_owner = 0;

// At exit: the mixer first (its decoder threads), then the window, then SDL;
// once, in the game's own process.
void ShutDown() {
  static bool done = false;
  if (done || getpid() != g_owner) return;
  done = true;
  ShutdownAudio();
  CloseWindow();
  SDL_Quit();
}

}  // namespace

bool EnsureEvents() {
  if (g_notify_type.load() != 0) return true;
  if (g_events_failed) return false;
  // One window: closing it is a close request, not an implicit quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The quit signals are the game's own (platform/quit_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL events: %s\n", SDL_GetError());
    g_events_failed = true;
    return false;
  }
  const Uint32 first = SDL_RegisterEvents(2);
  if (first == static_cast<Uint32>(-1)) {
    g_events_failed = true;
    return false;
  }
  g_ended_type.store(first + 1);
  g_notify_type.store(first);
  g_owner = getpid();
  std::atexit(ShutDown);
  return true;
}

uint32_t MusicNotifyEventType() { return g_notify_type.load(); }
uint32_t MusicEndedEventType() { return g_ended_type.load(); }

}  // namespace sdl

uint64_t SystemTickMs() { return SDL_GetTicks64(); }
uint64_t MultimediaTimeMs() { return SDL_GetTicks64(); }
void SleepMs(uint32_t ms) { SDL_Delay(ms); }

namespace {

// Code page 949 to UTF-8; the bytes unchanged when SDL cannot convert them.
std::string Utf8FromCp949(const std::string& text) {
  char* converted = SDL_iconv_string("UTF-8", "CP949", text.c_str(), text.size() + 1);
  if (converted == nullptr) return text;
  std::string out(converted);
  SDL_free(converted);
  return out;
}

// SDL's drivers without a screen; a message box there would look for one.
bool NoScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver != nullptr && (SDL_strcasecmp(driver, "dummy") == 0 ||
                               SDL_strcasecmp(driver, "offscreen") == 0);
}

}  // namespace

ErrorBoxPlace ShowErrorBox(const std::string& title, const std::string& text_cp949) {
  const std::string title8 = Utf8FromCp949(title);
  const std::string text8 = Utf8FromCp949(text_cp949);
  std::fprintf(stderr, "%s: %s\n", title8.c_str(), text8.c_str());
  // The box is drawn in the game's own window; without one the message
  // stays on standard error. (SDL's system boxes on Linux run in another
  // process, an X11 one forked, a Wayland one a helper program, which F12,
  // the quit signals and the game's end would not reach.)
  return sdl::Window() != nullptr && !NoScreen() ? ErrorBoxPlace::InWindow : ErrorBoxPlace::Shown;
}

// The game beeps before every error box; the box itself is signal enough.
void MessageBeep(int /*type*/) {}

}  // namespace plat
