// Shared state of the headless backend's parts (private to the backend).
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/pointer_track.h"

namespace plat::headless::detail {

struct Scripted {
  Event event;
  uint64_t due;  // pump/poll count at which it is taken
};

struct AudioDevice {
  std::string type, file;
  bool playing = false, notify = false;
  uint64_t ends_at = 0;  // virtual time a sequencer's play ends by itself; 0 never
};

struct State {
  // Loop.
  AppHandlers handlers;
  std::function<bool()> idle;
  bool terminated = false;
  std::deque<Scripted> script;
  std::deque<std::function<void()>> queue;  // window events waiting for a pump
  uint64_t pumps = 0;
  std::function<void(uint64_t)> pump_hook;
  std::function<bool()> rest_hook;

  // Time.
  uint64_t now = 0;
  uint32_t step = 1;
  uint64_t sleeps = 0;

  // Input.
  bool focused = true;
  bool polling = false;  // inside PollInput: a close request is handled at once
  bool down[kKeyCount] = {};
  uint8_t latch[kKeyCount] = {};  // presses since the previous query
  int cursor_x = 0, cursor_y = 0;  // the system's pointer
  PointerTrack pointer;            // what the game reads
  uint64_t warp_lag = 0;
  // The system's motion still on its way, in order: reports of the game's
  // placements, and the player's moves made after them.
  struct Motion {
    PointerPlace at;
    uint64_t due;
  };
  std::deque<Motion> motions;
  bool clip_on = false;
  Rect clip;
  bool cursor_shown = true;

  // Display.
  bool window_open = false;
  bool fail_open = false, fail_create = false;
  DisplayConfig config;
  PixelLayout layout = PixelLayout::Rgb565;
  uint16_t red_mask = 0;
  std::set<DisplayStep> failing_steps;
  std::vector<DisplayStep> steps;
  int origin_x = 0, origin_y = 0;
  std::vector<std::weak_ptr<Surface>> surfaces;
  std::vector<uint16_t> frame;
  int frame_width = 0, frame_height = 0;
  PixelLayout frame_layout = PixelLayout::Rgb565;
  uint64_t presents = 0, vblanks = 0;
  DisplayResult present_failure = kDisplayOk;
  int present_failures = 0;
  std::function<void(uint64_t)> present_hook;

  // Dialogs.
  std::vector<Dialog> dialogs;
  std::vector<int> beeps;
  bool echo_dialogs = false;

  // Audio.
  std::map<uint16_t, AudioDevice> devices;
  uint16_t next_device = 1;
  uint16_t last_sequencer = 0;
  bool audio_anything = false, fail_status = false;
  uint64_t music_length = 0;  // of every sequencer play; 0: only EndMusic ends one
  std::vector<std::string> audio_log;
};

State& S();
// Start of a pump or poll: hook, clock step, the due scripted events taken.
void BeginPumpOrPoll();
// Nothing scripted, queued or posted is waiting.
bool NothingPending();
// The game waits for input that nothing pending brings: the rest hook's turn
// (true when it gave the game something).
bool Rest();
// Queues a window event for the next pump.
void Queue(std::function<void()> event);
// A music completion notice: to its handler now inside a poll, else queued.
void Notice(uint32_t code, uint32_t device);
// Ends the sequencer plays whose length has run out (audio.cpp).
void EndFinishedMusic();
// The player moves the cursor (kept on the screen and inside the clip
// rectangle); the move reaches the game after the reports of the game's
// earlier placements. Returns the place.
PointerPlace MoveCursor(int x, int y);
// The game puts the cursor there; the system's pointer follows when the
// placement is reported (SetWarpReportLag).
void PlaceCursor(int x, int y);
// A point kept on the screen and inside the clip rectangle.
PointerPlace OnScreen(int x, int y);
// Delivers the system's motion that is due.
void ReportWarps();

}  // namespace plat::headless::detail
