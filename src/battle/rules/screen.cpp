// The rules' screen: the one the drawing layer installs, else none.
#include "battle/rules/screen.h"

#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "platform/app.h"
#include "platform/time.h"
#include "shell/clock.h"

namespace ost {

namespace {

constexpr uint32_t kPanTicks = 50;   // half a second
constexpr uint32_t kZoomTicks = 50;  // half a second

// Shows nothing, but a frame still takes a frame's time (the renderer's
// pace), so that loops timed in ticks end.
class TNoScreen final : public TBattleScreen {
 public:
  void Frame(uint8_t, uint8_t, uint8_t) override { plat::SleepMs(10); }
  void Present() override {}
};

TNoScreen g_no_screen;
// Constant-initialised, so an installation from another file's initialiser
// is never lost.
TBattleScreen* g_screen = nullptr;

}  // namespace

void TBattleScreen::Pan(TPoint from, TPoint to) {
  if (from == to) return;
  if (CurrentActor != 0 && BattleMap) BattleMap->ClearRange();
  const uint32_t t0 = GetTick();
  while (GetTick() - t0 < kPanTicks) Frame(0, 0, 1);
}

void TBattleScreen::Zoom(bool) {
  const uint32_t t0 = GetTick();
  while (GetTick() - t0 < kZoomTicks) Frame(0, 0, 1);
}

void TBattleScreen::Text(int32_t, int32_t, const std::string&, uint8_t, uint16_t) {}

void TBattleScreen::Speak(TBattleUnit&, const std::string&, const std::string&, uint32_t ticks) {
  const uint32_t t0 = GetTick();
  while (GetTick() - t0 < ticks && !BattleClosing()) {
    Frame(1, 0, 0);
    Present();
  }
}

TBattleScreen& BattleScreen() { return g_screen ? *g_screen : g_no_screen; }

TBattleScreen* SetBattleScreen(TBattleScreen* screen) {
  TBattleScreen* before = g_screen;
  g_screen = screen;
  return before;
}

bool BattleClosing() { return plat::Terminated(); }

}  // namespace ost
