// The input tests' bench: keys queued and clicks pushed as the player gives
// them, keys handed to a chooser only once it waits (after the gesture of the
// turn's step or the flush before the skill list has passed), the hero's
// answers kept as the hero's input gave them, and a step of the hero's turn
// as the battle's task hands it out, all run with the screen as the scene
// runs them.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "battle/actions/hero_turn.h"
#include "battle/input/input.h"
#include "battle/rules/decision.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/scene/scene.h"
#include "battle_fixture.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shown_fixture.h"

namespace ost::battle_test {

inline void Keys(std::initializer_list<uint16_t> keys) {
  for (uint16_t k : keys) KeyRing.PutKey(k);
}

// The mouse at a screen point, pressed (button 1 left, 2 right, 3 both) or
// only moved there.
inline void MouseAt(int x, int y, int button = 0) {
  MousePresent = 1;
  plat::headless::SetFocus(true);
  if (button)
    plat::headless::PushClick(x, y, button);
  else
    plat::headless::PushMouseMove(x, y);
}

// Arms the mouse latch as a pass of a chooser with no button held does: the
// next press is an answer.
inline void ArmMouse() { (void)ArmedMouseButtons(); }

// Keys queued at the first input poll once a chooser of a kind waits (or a
// decision of a kind is asked), each list in turn: a list is given only
// after the one before it. A wait that never comes closes the game after a
// while, which ends every chooser: the test fails on AllGiven, it does not
// hang.
class TKeysWhen {
 public:
  struct TStep {
    std::function<bool()> When;
    std::vector<uint16_t> Keys;
  };
  static std::function<bool()> Waiting(TBattleWait w) {
    return [w] { return BattleWaiting == w; };
  }
  static std::function<bool()> Asked(TDecisionKind k) {
    return [k] { return PendingDecision.Asking && PendingDecision.Decision.Kind == k; };
  }
  TKeysWhen(TBattleWait w, std::vector<uint16_t> keys) : TKeysWhen({{Waiting(w), std::move(keys)}}) {}
  explicit TKeysWhen(std::vector<TStep> steps) : steps_(steps.begin(), steps.end()) {
    plat::headless::SetPumpHook([this](uint64_t) {
      if (steps_.empty()) return;
      if (!steps_.front().When()) {
        if (++polls_ > kPatience) plat::Terminate();
        return;
      }
      for (uint16_t k : steps_.front().Keys) KeyRing.PutKey(k);
      steps_.pop_front();
      polls_ = 0;
    });
  }
  ~TKeysWhen() { plat::headless::SetPumpHook(nullptr); }
  TKeysWhen(const TKeysWhen&) = delete;
  TKeysWhen& operator=(const TKeysWhen&) = delete;
  bool AllGiven() const { return steps_.empty(); }

 private:
  static constexpr int kPatience = 20000;  // polls
  std::deque<TStep> steps_;
  int polls_ = 0;
};

// The hero's answerer installed for as long as it stands, each decision
// and the answer the hero's input gave kept.
class THeroAnswers {
 public:
  struct TAnswered {
    TDecision Decision;
    TAnswer Answer;
  };
  THeroAnswers() {
    SetDecisionAnswerer(TBattleSide::Heroes, [this](const TDecision& d) { return Keep(d); });
  }
  ~THeroAnswers() { SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero); }
  THeroAnswers(const THeroAnswers&) = delete;
  THeroAnswers& operator=(const THeroAnswers&) = delete;
  // The answers to decisions of a kind, in order.
  std::vector<TAnswer> Of(TDecisionKind kind) const {
    std::vector<TAnswer> out;
    for (const TAnswered& a : Log)
      if (a.Decision.Kind == kind) out.push_back(a.Answer);
    return out;
  }
  std::vector<TAnswered> Log;

 private:
  TBattleTask<TAnswer> Keep(TDecision d) {
    const TAnswer a = co_await AnswerHero(d);
    Log.push_back({d, a});
    co_return a;
  }
};

// One step of a unit's turn as the battle's task hands it out: the walk
// allowance worked out before and after, the hero's step between.
inline TBattleTask<> HeroStep(TBattleUnit& u) {
  UpdateMoveAllowance(u);
  co_await HeroTurnStep(u);
  UpdateMoveAllowance(u);
}
inline void TakeHeroStep(TBattleUnit& u) { RunShown(HeroStep(u)); }

// A hero of kind 0 on (5, 5) acting, with the heroes' answers the hero's
// input, no stance planned and the mouse latch armed.
class InputTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 0;
    NewMap();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    ASSERT_NE(hero_, nullptr);
    hero_->StanceCount = 0;  // the Counter it was created with would hold it in its action menu
    CurrentActor = 1;
    ArmMouse();
  }
  TBattleUnit* hero_ = nullptr;
};

}  // namespace ost::battle_test
