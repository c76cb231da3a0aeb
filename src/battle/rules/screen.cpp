// The rules' screen: the one the drawing layer installs, else none.
#include "battle/rules/screen.h"

#include "platform/time.h"

namespace ost {

namespace {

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

TBattleScreen& BattleScreen() { return g_screen ? *g_screen : g_no_screen; }

TBattleScreen* SetBattleScreen(TBattleScreen* screen) {
  TBattleScreen* before = g_screen;
  g_screen = screen;
  return before;
}

}  // namespace ost
