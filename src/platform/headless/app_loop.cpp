// Headless loop: scripted events, window-event queue, Run and the exception
// hook, virtual time, dialogs.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "platform/files.h"
#include "platform/quit_signals.h"
#include "state.h"

namespace plat {

using headless::Event;
using headless::detail::S;

namespace {

// Randomize reads the virtual clock from the start, so test runs repeat.
[[maybe_unused]] const bool virtual_randomize = (SetRandomizeClock(&SystemTickMs), true);

// What a headless game writes for itself goes to the folder it was started
// in (a test's or the runner's own), never into the user's data folder.
[[maybe_unused]] const bool own_user_dir = (SetUserDir("."), true);

// Music notices may come from other threads; they join the queue at a pump.
std::mutex posted_mutex;
std::vector<std::pair<uint32_t, uint32_t>> posted;

void Report(const std::exception& e) {
  auto hook = S().handlers.exception;
  if (!hook) {
    std::fprintf(stderr, "unhandled exception: %s\n", e.what());
    return;
  }
  try {
    hook(e);
  } catch (const std::exception& inner) {
    std::fprintf(stderr, "exception in the exception hook: %s\n", inner.what());
  } catch (...) {
    std::fprintf(stderr, "unknown exception in the exception hook\n");
  }
}

int ButtonKey(int button) { return button == 3 ? 4 : button; }

void Press(int vk) {
  auto& s = S();
  s.down[vk] = true;
  if (s.latch[vk] < kMaxPendingPresses) ++s.latch[vk];
}

void Apply(const Event& e) {
  auto& s = S();
  using K = Event::Kind;
  bool key_ok = e.code >= 0 && e.code < kKeyCount;
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyPress:
      if (key_ok && s.focused) {
        Press(e.code);
        int vk = e.code;
        // A poll hands the press over at once too (a pump dispatches it in order).
        if (s.polling && s.handlers.key_down_at_poll) Guarded([vk] { S().handlers.key_down_at_poll(vk); });
        headless::detail::Queue([vk] {
          if (auto h = S().handlers.key_down) h(vk);
        });
      }
      if (key_ok && e.kind == K::KeyPress) s.down[e.code] = false;
      break;
    case K::KeyUp:
      if (key_ok) s.down[e.code] = false;
      break;
    case K::MouseDown:
    case K::Click: {
      const PointerPlace at = headless::detail::MoveCursor(e.x, e.y);
      if (e.code < 1 || e.code > 3) break;
      int vk = ButtonKey(e.code);
      if (s.focused) {
        Press(vk);
        auto button = MouseButton(e.code);
        int x = at.x, y = at.y;
        headless::detail::Queue([button, x, y] {
          if (auto h = S().handlers.mouse_down) h(button, x, y);
        });
      }
      if (e.kind == K::Click) s.down[vk] = false;
      break;
    }
    case K::MouseUp:
      if (e.code >= 1 && e.code <= 3) s.down[ButtonKey(e.code)] = false;
      break;
    case K::MouseMove:
      headless::detail::MoveCursor(e.x, e.y);
      break;
    case K::Activate:
    case K::Deactivate: {
      bool active = e.kind == K::Activate;
      s.focused = active;
      if (!active)
        for (int i = 0; i < kKeyCount; ++i) {
          s.down[i] = false;
          s.latch[i] = 0;
        }
      headless::detail::Queue([active] {
        if (auto h = S().handlers.activate) h(active);
      });
      break;
    }
    case K::Minimize:
      headless::detail::Queue([] {
        if (auto h = S().handlers.minimize) h();
      });
      break;
    case K::Restore:
      headless::detail::Queue([] {
        if (auto h = S().handlers.restore) h();
      });
      break;
    case K::Close: {
      auto close = [] {
        if (auto h = S().handlers.close_request)
          h();
        else
          Terminate();
      };
      // A loop polling for input sees the close at once; a pump runs it in order.
      if (s.polling)
        Guarded(close);
      else
        headless::detail::Queue(close);
      break;
    }
    case K::MusicNotify:
      headless::detail::Notice(uint32_t(e.code), uint32_t(e.x));
      break;
  }
}

// One pump: the due events taken, then every queued window event dispatched.
size_t Pump() {
  headless::detail::BeginPumpOrPoll();
  auto batch = std::move(S().queue);
  S().queue.clear();
  for (auto& event : batch) Guarded(event);
  return batch.size();
}

}  // namespace

namespace headless::detail {

bool NothingPending() {
  std::lock_guard<std::mutex> lock(posted_mutex);
  return S().script.empty() && S().queue.empty() && posted.empty();
}

bool Rest() {
  if (!S().rest_hook || !NothingPending()) return false;
  auto hook = S().rest_hook;  // the hook may replace itself
  bool gave = false;
  Guarded([&] { gave = hook(); });
  return gave;
}

State& S() {
  static State state;
  return state;
}

void Queue(std::function<void()> event) { S().queue.push_back(std::move(event)); }

void BeginPumpOrPoll() {
  auto& s = S();
  uint64_t count = s.pumps;
  if (s.pump_hook) {
    auto hook = s.pump_hook;  // the hook may replace itself
    hook(count);
  }
  s.now += s.step;
  headless::detail::ReportWarps();  // the pointer motion that is due, before the new events
  // Take the due events in the order pushed; the rest keep their order.
  std::deque<Scripted> later;
  std::vector<Event> due;
  for (auto& item : s.script) {
    if (item.due <= count)
      due.push_back(item.event);
    else
      later.push_back(item);
  }
  s.script = std::move(later);
  for (auto& e : due) Apply(e);
  EndFinishedMusic();
  std::vector<std::pair<uint32_t, uint32_t>> notices;
  {
    std::lock_guard<std::mutex> lock(posted_mutex);
    notices.swap(posted);
  }
  for (auto notice : notices) Notice(notice.first, notice.second);
  ++s.pumps;
}

void Notice(uint32_t code, uint32_t device) {
  auto notify = [code, device] {
    if (auto h = S().handlers.music_notify) h(code, device);
  };
  // A loop polling for input hears the music end at once (it restarts the
  // piece); a pump runs it in order.
  if (S().polling)
    Guarded(notify);
  else
    Queue(notify);
}

}  // namespace headless::detail

void SetHandlers(AppHandlers handlers) { S().handlers = std::move(handlers); }
AppHandlers& Handlers() { return S().handlers; }
void SetIdle(std::function<bool()> idle) { S().idle = std::move(idle); }
bool HasIdle() { return bool(S().idle); }

void Run() {
  bool call_idle = true;
  while (!Terminated()) {
    if (Pump() > 0) call_idle = true;
    if (Terminated()) break;
    if (S().idle && call_idle) {
      auto idle = S().idle;
      bool more = true;  // an exception asks for the next frame
      Guarded([&] { more = idle(); });
      call_idle = more;
      continue;
    }
    // A real loop would sleep here until the player's next input: the rest
    // hook may bring it; without it nothing could happen any more.
    if (headless::detail::NothingPending() && !headless::detail::Rest()) break;
  }
}

void ProcessMessages() { Pump(); }

void WaitForEvent(uint64_t deadline_ms) {
  auto& s = S();
  ++s.sleeps;
  if (deadline_ms == kNoDeadline) {
    headless::detail::Rest();
    s.now += 1;
    return;
  }
  for (const auto& item : s.script)
    if (item.due <= s.pumps) return;  // taken by the next poll
  s.now = std::max(s.now, deadline_ms);
}
void Terminate() { S().terminated = true; }
bool Terminated() { return S().terminated || QuitSignalled(); }

void Guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Report(e);
  } catch (...) {
    Report(std::runtime_error("Unknown exception"));
  }
}

void PostMusicNotify(uint32_t code, uint32_t device) {
  std::lock_guard<std::mutex> lock(posted_mutex);
  posted.emplace_back(code, device);
}

uint64_t SystemTickMs() { return S().now; }
uint64_t MultimediaTimeMs() { return S().now; }
void SleepMs(uint32_t ms) {
  S().now += ms;
  ++S().sleeps;
}

ErrorBoxPlace ShowErrorBox(const std::string& title, const std::string& text_cp949) {
  S().dialogs.push_back({title, text_cp949});
  if (S().echo_dialogs) std::fprintf(stderr, "[%s] %s\n", title.c_str(), text_cp949.c_str());
  return ErrorBoxPlace::Shown;
}

void MessageBeep(int type) { S().beeps.push_back(type); }

namespace headless {

void Reset() {
  detail::S() = detail::State{};
  ClearQuitSignal();
  SetRandomizeClock(&SystemTickMs);
  std::lock_guard<std::mutex> lock(posted_mutex);
  posted.clear();
}

void SetTimeStep(uint32_t step_ms) { detail::S().step = step_ms; }
void AdvanceTime(uint64_t ms) { detail::S().now += ms; }
uint64_t Now() { return detail::S().now; }
uint64_t SleepCount() { return detail::S().sleeps; }

void Push(const Event& event) {
  auto& s = detail::S();
  s.script.push_back({event, s.pumps + event.at_poll});
}

void PushKey(int vk, uint64_t at_poll) {
  Push(Event{Event::Kind::KeyPress, vk, 0, 0, at_poll});
}

void PushClick(int x, int y, int button, uint64_t at_poll) {
  Push(Event{Event::Kind::Click, button, x, y, at_poll});
}

void PushMouseMove(int x, int y, uint64_t at_poll) {
  Push(Event{Event::Kind::MouseMove, 0, x, y, at_poll});
}

size_t PendingEvents() {
  std::lock_guard<std::mutex> lock(posted_mutex);
  return detail::S().script.size() + detail::S().queue.size() + posted.size();
}

uint64_t PumpCount() { return detail::S().pumps; }
void SetPumpHook(std::function<void(uint64_t count)> hook) { detail::S().pump_hook = std::move(hook); }
void SetRestHook(std::function<bool()> hook) { detail::S().rest_hook = std::move(hook); }
void SetFocus(bool focused) { detail::S().focused = focused; }

const std::vector<Dialog>& Dialogs() { return detail::S().dialogs; }
const std::vector<int>& Beeps() { return detail::S().beeps; }
void SetEchoDialogs(bool echo) { detail::S().echo_dialogs = echo; }

}  // namespace headless
}  // namespace plat
