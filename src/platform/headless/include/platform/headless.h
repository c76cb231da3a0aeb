// Test controls of the headless backend: scripted input, a virtual clock,
// the presented frame as pixels, recorded message boxes, beeps and sound.
//
// The loop (app.h) in this backend: Run pumps (takes the scripted events that
// are due and dispatches every queued window event, each inside Guarded),
// then calls the idle callback once, and repeats. It ends on Terminate, and
// also when nothing could happen any more: no idle callback that asks to run
// and no scripted event or window event pending (a real loop would wait
// forever there; a test must not), unless the rest hook (SetRestHook) brings
// something. An exception from the idle callback counts
// as "asks to run again", like the next frame after an error on a desktop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// Back to a fresh state: no window, no handlers, no idle callback, not
// terminated, empty queues and records, time 0, RGB565, focus on, cursor
// shown at (0, 0) and unclipped, all display steps succeed, default time step,
// no hooks, audio opens of missing files fail. Randomize (random.h) reads the
// virtual clock in this backend, so seeded runs repeat.
void Reset();

// Virtual time advances by step_ms on every input poll, pump, vertical-blank
// wait and present (default 1 ms), and by the asked amount on SleepMs.
// SystemTickMs and MultimediaTimeMs both read it.
void SetTimeStep(uint32_t step_ms);
void AdvanceTime(uint64_t ms);
uint64_t Now();
// Sleeps so far: SleepMs and WaitForEvent calls (each one wake-up of a real
// backend), to tell a paced wait from one that wakes every millisecond.
uint64_t SleepCount();

// The screen's layout (RGB555 tests the 15-bit path) and a red mask to report
// instead of the layout's own (0: the layout's).
void SetScreenLayout(PixelLayout layout);
void SetReportedRedMask(uint16_t mask);
// Makes one display set-up step fail (until Reset).
void FailDisplayStep(DisplayStep step);
// The display set-up steps asked for so far, in order (failed ones included).
const std::vector<DisplayStep>& DisplaySteps();
// Makes OpenWindow fail; makes CreateSurface return null.
void FailOpenWindow(bool fail);
void FailCreateSurface(bool fail);
// Makes the next count presents fail with result (kWasStillDrawing, a lost
// surface or any other code) without showing anything, for the retry loops.
void FailPresents(DisplayResult result, int count);
// What WindowOrigin reports (default 0, 0).
void SetWindowOrigin(int left, int top);

// Scripted events. Each pump (ProcessMessages, the loop's dispatch) or input
// poll (PollInput) takes every event that is due, in the order pushed: an
// event with at_poll N is taken at the Nth poll or pump after the push (0: the
// next one). Taking an event changes the input state at once (keys, buttons,
// cursor, focus) and queues its window event (key_down, mouse_down, activate,
// minimize, restore, close_request, music_notify); a poll leaves the queue for
// the next pump, a pump dispatches it, except that a poll hands a
// close_request and a music_notify to their handlers at once, and a key
// press to key_down_at_poll at once (besides queueing its key_down). Key and button
// presses taken while the window has no focus are dropped (the window would
// not see them); releases always apply. A close_request without a handler
// terminates the loop.
struct Event {
  enum class Kind { KeyDown, KeyUp, KeyPress /* down and up */, MouseDown, MouseUp, Click,
                    MouseMove, Activate, Deactivate, Minimize, Restore, Close, MusicNotify };
  Kind kind = Kind::KeyPress;
  int code = 0;      // virtual key; button (1 left, 2 right, 3 middle); notify code
  int x = 0, y = 0;  // mouse position (moves the cursor first); for MusicNotify x is the device id
  uint64_t at_poll = 0;
};
void Push(const Event& event);
void PushKey(int vk, uint64_t at_poll = 0);                         // a KeyPress
void PushClick(int x, int y, int button = 1, uint64_t at_poll = 0);  // a Click
void PushMouseMove(int x, int y, uint64_t at_poll = 0);
// Scripted events not taken yet plus window events not dispatched yet.
size_t PendingEvents();
// Pumps and polls so far.
uint64_t PumpCount();
// Called at the start of every pump and poll, with the number of pumps and
// polls before it; lets a test inject events at a given moment.
void SetPumpHook(std::function<void(uint64_t count)> hook);
// Called when the game waits for input and nothing scripted, queued or
// posted is pending: Run with its idle callback resting (after a frame that
// asked to wait for an event) and WaitForEvent without a deadline. It is
// the moment a desktop sleeps until the player's next input; the hook may
// push that input (or move the clock, save a frame) and returns true when it
// did anything. Run ends when there is no hook or it returns false.
void SetRestHook(std::function<bool()> hook);
// Count of presents so far; a hook run after each present with its frame
// number (1 for the first), once the frame is readable through
// PresentedFrame. It may push events, save the frame or Terminate.
uint64_t PresentCount();
void SetPresentHook(std::function<void(uint64_t frame)> hook);
uint64_t VerticalBlankCount();

// Focus (input answers only while focused); no activation event is sent.
void SetFocus(bool focused);

// The last presented frame, in the screen's layout, width x height of the
// window's config (640 x 480 when no window was opened); empty before the
// first present.
const std::vector<uint16_t>& PresentedFrame();
int PresentedWidth();
int PresentedHeight();
// The last presented frame as a picture (8-bit channels).
Bitmap PresentedBitmap();
// Saves the last presented frame as a 24-bit BMP; false when nothing was
// presented yet or the file cannot be written.
bool SaveFrame(const std::string& path);

// Surfaces made by CreateSurface that are still alive.
std::vector<std::shared_ptr<Surface>> LiveSurfaces();

// Message boxes and beeps shown so far. With echo, each box is also written
// to standard error (the headless runner's log).
struct Dialog {
  std::string title, text;
};
const std::vector<Dialog>& Dialogs();
const std::vector<int>& Beeps();
void SetEchoDialogs(bool echo);
// How many polls or pumps after the game puts the cursor (SetCursorPos) the
// system's pointer gets there and reports it as motion (default 0: at once).
// A desktop reports a warp late; meanwhile, and after, the game reads the
// place it put the cursor, until the player moves the mouse (a scripted move
// or click); the late report itself is not the player's move.
void SetWarpReportLag(uint64_t polls);
// Cursor clip rectangle currently in force (null when released). The cursor
// is kept on the logical screen and inside the clip (inclusive corners).
const Rect* CursorClip();
bool CursorShown();

// Recorded audio calls, in order: "open sequencer Titl01.Mid -> 1", "play 1 notify",
// "play 1", "seek 1 0", "stop 1", "close 1", "status 1", "sound hit1.WAV",
// "sound stop" (PlaySoundAsync("")). A failing call ends in " -> error N"
// ("open sequencer Nope.Mid -> error 275", "stop 9 -> error 257").
// Device ids count from 1 up and are not reused until Reset. A sound or
// music file exists when ResolveFilePath finds it (in the data folder).
const std::vector<std::string>& AudioLog();
void ClearAudioLog();
// Makes opens of missing files fail with kAudioFileNotFound (default); with
// true any open (and any sound) succeeds.
void SetAudioOpensAnything(bool any);
// Makes AudioStatusPort fail with kAudioUnsupported.
void FailAudioStatus(bool fail);
// Ends the piece playing on device (or the last played sequencer when 0).
// When it was played with notify, posts the completion notice
// (kNotifySuccessful or kNotifyAborted) for the next pump or poll to hand to
// the music_notify handler.
void EndMusic(bool successful, uint16_t device = 0);
// Every sequencer play from now on ends by itself, successfully, at the first
// pump or poll once ms of virtual time have passed since it started (0, the
// default: a play ends only by EndMusic or a stop, seek, close or new play).
void SetMusicLength(uint64_t ms);
// Whether a device is open and playing.
bool AudioPlaying(uint16_t device);

}  // namespace plat::headless
