// The run of the battle's task, the clock handed to the rules and the run
// with no screen.
#include "battle/rules/flow.h"

#include <utility>

#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

TBattleRun* TBattleRun::Current = nullptr;

namespace {

TBattleClock g_clock;
TBattleClockSource g_source = nullptr;

// No source while a battle runs without a screen: its frames move the clock.
struct TOwnClock {
  TBattleClockSource Saved = std::exchange(g_source, nullptr);
  ~TOwnClock() { g_source = Saved; }
};

}  // namespace

void TakeFramePoses(int32_t highlight) {
  // Every frame of a battle with no screen comes here too: the occupancy
  // layer is read as it lies.
  if (BattleMap)
    for (const uint8_t n : BattleMap->Occupancy)
      if (n != 0)
        if (TBattleUnit* u = UnitAt(n)) u->TakePose();
  if (TBattleUnit* u = UnitAt(highlight)) u->TakePose();
}

bool TBattleRun::Resume() {
  if (Root_.Done()) {
    Asked_ = TFlowAsk::None;
    return false;
  }
  TBattleRun* const outer = std::exchange(Current, this);
  struct TRestore {
    TBattleRun* Outer;
    ~TRestore() { TBattleRun::Current = Outer; }
  } restore{outer};
  Asked_ = TFlowAsk::None;
  std::coroutine_handle<> h = Started_ ? std::exchange(Waiting_, {}) : Root_.Handle();
  Started_ = true;
  if (h) h.resume();
  if (Root_.Done()) {
    Asked_ = TFlowAsk::None;
    Root_.Result();  // what the battle threw
    return false;
  }
  return true;
}

void TBattleRun::Stop() {
  Root_.Reset();
  Waiting_ = {};
  Asked_ = TFlowAsk::None;
}

TBattleClock BattleClock() { return g_source ? g_source() : g_clock; }
void SetBattleClock(const TBattleClock& clock) { g_clock = clock; }
void SetBattleClockSource(TBattleClockSource source) { g_source = source; }
TBattleClockSource BattleClockSource() { return g_source; }

void WithOwnBattleClock(const std::function<void()>& fn) {
  const TOwnClock own;
  fn();
}

void BattleRandomize() { plat::RandomizeAt(BattleClock().RandomMs); }

void AdvanceBattleClock(const TBattleRun& run) {
  TBattleClock c = g_clock;
  if (run.Asked() == TFlowAsk::Frame) {
    c.Tick += kFrameTicks;
    c.RandomMs += 10 * kFrameTicks;
    ++c.Frame;
  } else if (run.Asked() == TFlowAsk::Pause) {
    c.Tick += run.Frame().Ms / 10;
    c.RandomMs += run.Frame().Ms;
  }
  SetBattleClock(c);
}

uint32_t RunUnshown(TBattleTask<> root, const std::function<void(TFlowAsk)>& each) {
  const TOwnClock own;
  TBattleRun run(std::move(root));
  uint32_t frames = 0;
  while (run.Resume()) {
    if (run.Asked() == TFlowAsk::Frame) ++frames;
    AdvanceBattleClock(run);
    if (each) each(run.Asked());
    BattleShown().Clear();
  }
  return frames;
}

}  // namespace ost
