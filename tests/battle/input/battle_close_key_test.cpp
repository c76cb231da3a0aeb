// F12 closes the game at once in every wait of the battle, each run with the
// screen as the scene runs it: the loops poll without handling window
// messages, and the press still ends them on the next pass.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "battle/draw/images.h"
#include "battle/rules/damage.h"
#include "battle/rules/showing.h"
#include "input_fixture.h"
#include "platform/app.h"
#include "shell/basic.h"
#include "shell/graphic_box.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

struct TWait {
  const char* what;
  std::function<void(TBattleUnit& hero)> run;
};
void PrintTo(const TWait& w, std::ostream* os) { *os << w.what; }

class CloseKeyTest : public BattleTest, public ::testing::WithParamInterface<TWait> {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 1;  // as in the battle, whose pointer reading polls the input
    NewMap();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    ASSERT_NE(hero_, nullptr);
    CurrentActor = 1;
    ArmMouse();
    // The form's key handlers, as the game's window has them.
    plat::Handlers().key_down = [](int vk) { Basic.FormKeyDown(vk); };
    plat::Handlers().key_down_at_poll = [](int vk) { Basic.FormKeyDownAtPoll(vk); };
  }
  void TearDown() override {
    plat::Handlers() = plat::AppHandlers{};
    BattleTest::TearDown();
  }
  TBattleUnit* hero_ = nullptr;
};

// F12 some polls into the wait; a window close request much later ends a
// wait that did not see it. The wait must end within a pass or two.
TEST_P(CloseKeyTest, F12EndsTheWaitAtOnce) {
  constexpr uint64_t kF12Poll = 30, kClosePoll = 20000;
  uint64_t presents_at_f12 = 0;
  hl::SetPumpHook([&presents_at_f12](uint64_t polls) {
    if (polls == kF12Poll) {
      hl::PushKey(123);
      presents_at_f12 = hl::PresentCount();
    }
    if (polls == kClosePoll) hl::Push(hl::Event{hl::Event::Kind::Close});
  });
  GetParam().run(*hero_);
  EXPECT_TRUE(plat::Terminated()) << GetParam().what;
  ASSERT_GT(hl::PumpCount(), kF12Poll) << GetParam().what << " ended before the key";
  EXPECT_LE(hl::PumpCount(), kF12Poll + 20) << GetParam().what;
  EXPECT_LE(hl::PresentCount(), presents_at_f12 + 2) << GetParam().what;
}

const TWait kWaits[] = {
    {"the hero ring", [](TBattleUnit&) {
       TRingMenu ring;
       ring.Style = 1;
       ring.Count = 3;
       ring.RadiusX = ring.RadiusY = 100;
       RunShownFor(RunRingMenu(ring));
     }},
    {"the facing chooser", [](TBattleUnit& u) { RunShownFor(ChooseFacing(u)); }},
    {"a cell chooser", [](TBattleUnit& u) { RunShownFor(ChooseCellInRange(u, 3)); }},
    {"the action ring", [](TBattleUnit& u) { RunShownFor(ActionMenu(u)); }},
    {"the list loop", [](TBattleUnit&) {
       TGraphicBox box;
       box.Init(30, 23, 12, 0, 0, 0, 3, 0, 0);
       RunShownFor(RunGraphicBox(box, 1));
     }},
    {"a line shown for a while", [](TBattleUnit& u) { RunShown(Say(u, "...", 1000)); }},
    {"the damage shown", [](TBattleUnit& u) {
       u.Pending = 50;
       u.ComboHits = 4;
       RunShown(TakePendingDamage(u));
     }},
    {"the restart question", [](TBattleUnit& u) {
       TDecision d;
       d.Kind = TDecisionKind::Restart;
       d.Unit = u.Id;
       RunShownFor(AnswerHero(d));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryWait, CloseKeyTest, ::testing::ValuesIn(kWaits));

}  // namespace
}  // namespace ost::battle_test
