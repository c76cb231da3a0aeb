// How the battle runs: the whole battle is one task (rules/task.h) that the
// battle scene's frame loop resumes. Each time it suspends it has handed out
// one thing: a battle frame to draw (pointer flag, action-point flag,
// present flag, a unit drawn highlighted), the present of the frame with
// what the step showed over it (rules/shown.h), a wait for input or time
// with no frame, or the end of a battle step (the scene's frame). The rules never draw, wait,
// read a key or read a clock themselves: they read the battle's clock the
// loop hands them (a source read as they read it, BattleClock), and a
// question waits as a pending decision (rules/decision.h) that the side
// asked answers.
//
// With no screen (a rule under test, a battle fought without one) the same
// task runs to its end through RunUnshown: nothing is drawn and every frame
// takes the time a drawn one takes (kFrameTicks).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "battle/rules/task.h"

namespace ost {

// What the running step handed out when it suspended.
enum class TFlowAsk : uint8_t {
  None,     // nothing (it has ended, or not started)
  Frame,    // a battle frame, drawn now (and presented with Present)
  Present,  // what was shown over the frame, then the present
  Input,    // nothing new to show: the loop waits for the player's next input
  Pause,    // no frame while Ms milliseconds pass
  StepEnd,  // a battle step is over: the scene's frame ends here
  DropKeys, // the keys and clicks queued so far are dropped, now
};

struct TFrameAsk {
  uint8_t Pointer = 0;    // the pointer and the end-turn button
  uint8_t AP = 0;         // the actor's action points
  uint8_t Present = 0;    // presented at once
  int32_t Highlight = 0;  // a unit drawn highlighted over the frame; 0 none
  uint32_t Ms = 0;        // a pause's length
};

// A battle frame lasts 10 ticks of 10 ms.
constexpr uint32_t kFrameTicks = 10;

// The battle's clock as the scene hands it to the rules: ticks of 10 ms
// (what timed waits count), the milliseconds of the clock the random
// generator is reseeded from, and the frames drawn.
struct TBattleClock {
  uint32_t Tick = 0;
  uint64_t RandomMs = 0;
  int32_t Frame = 0;  // battle frames drawn so far (a bolt's zigzag follows it)
};

// The run of a root task: resumes it up to the next thing it asks.
class TBattleRun {
 public:
  TBattleRun() = default;
  explicit TBattleRun(TBattleTask<> root) : Root_(std::move(root)) {}
  TBattleRun(TBattleRun&&) = delete;

  // Starts or resumes the task until it hands out a frame or a present, or
  // ends (its exception is thrown here). False once it has ended.
  bool Resume();
  bool Started() const { return Started_; }
  bool Done() const { return Root_.Done(); }
  TFlowAsk Asked() const { return Asked_; }
  const TFrameAsk& Frame() const { return Frame_; }
  // Ends the task wherever it stands (the battle is left at once).
  void Stop();

  // For the awaitables below: the run resuming now.
  static TBattleRun* Current;
  void Suspend(std::coroutine_handle<> h, TFlowAsk ask, const TFrameAsk& frame) {
    Waiting_ = h;
    Asked_ = ask;
    Frame_ = frame;
  }

 private:
  TBattleTask<> Root_;
  std::coroutine_handle<> Waiting_{};
  TFlowAsk Asked_ = TFlowAsk::None;
  TFrameAsk Frame_{};
  bool Started_ = false;
};

// A battle frame handed out shows every unit in its pose: the units on the
// grid and the one drawn highlighted take it (TBattleUnit::TakePose) as the
// frame is asked, before the task suspends (what that throws is thrown in
// the task).
void TakeFramePoses(int32_t highlight);

struct TFlowAwait {
  TFlowAsk Ask;
  TFrameAsk Frame;
  bool await_ready() const {
    if (Ask == TFlowAsk::Frame) TakeFramePoses(Frame.Highlight);
    return false;
  }
  void await_suspend(std::coroutine_handle<> h) const noexcept { TBattleRun::Current->Suspend(h, Ask, Frame); }
  void await_resume() const noexcept {}
};

// A battle frame (drawn, and presented when present is set).
inline TFlowAwait NextFrame(uint8_t pointer, uint8_t ap, uint8_t present, int32_t highlight = 0) {
  return {TFlowAsk::Frame, TFrameAsk{pointer, ap, present, highlight}};
}
// What was shown since the last frame, over it; then the present.
inline TFlowAwait PresentFrame() { return {TFlowAsk::Present, {}}; }
// No frame: the player's next key or click is waited for (a question over
// the frame shown last).
inline TFlowAwait WaitForInput() { return {TFlowAsk::Input, {}}; }
// The end of a battle step: the scene hands the frame back to the game's
// loop (which reads the window's events) and resumes here at its next frame.
inline TFlowAwait StepEnd() { return {TFlowAsk::StepEnd, {}}; }
// The keys and clicks queued so far are dropped at this point of the step
// (a turn starts without the keys meant for the one before).
inline TFlowAwait DropKeys() { return {TFlowAsk::DropKeys, {}}; }
// Time passes with nothing drawn (the frame shown last stays).
inline TFlowAwait Pause(uint32_t ms) { return {TFlowAsk::Pause, TFrameAsk{0, 0, 0, 0, ms}}; }

// The clock handed to the rules: the source the scene hands them (the
// game's clock, read as the rules read it), else the clock as it was set
// (RunUnshown moves it on by itself, with no source meanwhile).
using TBattleClockSource = TBattleClock (*)();
TBattleClock BattleClock();
void SetBattleClock(const TBattleClock& clock);
void SetBattleClockSource(TBattleClockSource source);
TBattleClockSource BattleClockSource();
inline uint32_t BattleTick() { return BattleClock().Tick; }
// Runs fn with the clock as set, no source meanwhile (a run of its own).
void WithOwnBattleClock(const std::function<void()>& fn);
// Reseeds the battle's random generator from the battle's clock.
void BattleRandomize();


// The clock of a battle without a screen after what run asked: a frame
// moves it kFrameTicks on, a pause its length.
void AdvanceBattleClock(const TBattleRun& run);

// Runs root to its end with no screen: every frame handed out moves the
// clock by kFrameTicks (100 ms), presents show nothing. Throws what the task
// throws. Returns the frames it took.
// each, when given, is called after every ask, with what it showed still in
// BattleShown() (a test looking at the state between two steps).
uint32_t RunUnshown(TBattleTask<> root, const std::function<void(TFlowAsk)>& each = {});
template <class T>
TBattleTask<> Into(TBattleTask<T> task, T& out) {
  out = co_await std::move(task);
}
template <class T>
T RunUnshownFor(TBattleTask<T> task) {
  T out{};
  RunUnshown(Into(std::move(task), out));
  return out;
}

}  // namespace ost
