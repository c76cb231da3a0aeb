// Test controls of the headless backend: scripted input, a virtual clock,
// the presented frame as pixels, recorded message boxes, beeps and sound.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// Back to a fresh state: no window, empty queues and records, time 0,
// RGB565, focus on, all display steps succeed, default time step.
void Reset();

// Virtual time advances by step_ms on every input poll, pump, vertical-blank
// wait and present (default 1 ms), and by the asked amount on SleepMs.
void SetTimeStep(uint32_t step_ms);
void AdvanceTime(uint64_t ms);
uint64_t Now();

// The screen's layout for the next window (RGB555 tests the 15-bit path) and
// a red mask to report instead of the layout's own (0: the layout's).
void SetScreenLayout(PixelLayout layout);
void SetReportedRedMask(uint16_t mask);
// Makes one display set-up step fail.
void FailDisplayStep(DisplayStep step);

// Scripted events. Each pump (ProcessMessages, the loop's dispatch) or input
// poll takes the events that are due: an event with at_poll N is delivered at
// the Nth poll or pump from now on (0: the next one).
struct Event {
  enum class Kind { KeyDown, KeyUp, KeyPress /* down and up */, MouseDown, MouseUp, Click,
                    MouseMove, Activate, Deactivate, Minimize, Restore, Close, MusicNotify };
  Kind kind = Kind::KeyPress;
  int code = 0;      // virtual key; button (1 left, 2 right); notify code
  int x = 0, y = 0;  // mouse position; for MusicNotify x is the device id
};
void Push(const Event& event);
void PushKey(int vk);
void PushClick(int x, int y, int button = 1);
void PushMouseMove(int x, int y);
size_t PendingEvents();
// Called before every pump and poll, with the number of pumps and polls so
// far; lets a test inject events at a given moment.
void SetPumpHook(std::function<void(uint64_t count)> hook);
// Count of presents so far; a hook run after each present (frame number).
uint64_t PresentCount();
void SetPresentHook(std::function<void(uint64_t frame)> hook);

// Focus (input answers only while focused).
void SetFocus(bool focused);

// The last presented frame, in the screen's layout, width x height.
const std::vector<uint16_t>& PresentedFrame();
int PresentedWidth();
int PresentedHeight();
// Saves the last presented frame as a 24-bit BMP.
bool SaveFrame(const std::string& path);

// Surfaces made so far that are still alive.
std::vector<std::shared_ptr<Surface>> LiveSurfaces();

// Message boxes and beeps shown so far.
struct Dialog {
  std::string title, text;
};
const std::vector<Dialog>& Dialogs();
const std::vector<int>& Beeps();
// Cursor clip rectangle currently in force (null when released).
const Rect* CursorClip();
bool CursorShown();

// Recorded audio calls, in order: "open sequencer Titl01.Mid -> 1", "play 1 notify",
// "seek 1 0", "stop 1", "close 1", "status 1", "sound hit1.WAV".
const std::vector<std::string>& AudioLog();
void ClearAudioLog();
// Makes opens of missing files fail (default); with true any open succeeds.
void SetAudioOpensAnything(bool any);
void FailAudioStatus(bool fail);
// Ends the piece playing on device (or the last played sequencer when 0):
// posts the completion notice with kNotifySuccessful or kNotifyAborted.
void EndMusic(bool successful, uint16_t device = 0);

}  // namespace plat::headless
