// A battle fought with the screen and the same battle fought without one:
// with the same seed and the same answers (the automatic player's and the
// enemy's own), drawing changes nothing the rules decide: the same winner
// and the same hit points of every unit after every turn. The battles with
// the screen run through the scene's frame (RunShown), and the runner's
// automatic player plays one of them by keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/auto_battle.h"
#include "battle/actions/battle.h"
#include "battle/enemy/enemy.h"
#include "battle/input/input.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/scene/scene.h"
#include "common/battle_setup.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/options.h"

#include "battle_fixture.h"
#include "battle_world_fixture.h"

namespace ost {
namespace {

struct TTurnRecord {
  int32_t Actor = 0;
  std::vector<int32_t> HP;  // of units 1..20, -1000 for none
  bool operator==(const TTurnRecord&) const = default;
};

// An answer of the heroes' side and the battle frames it took.
struct TGivenAnswer {
  TDecisionKind Kind = TDecisionKind::Gesture;
  TAnswer Answer;
  uint32_t Frames = 0;
};

struct TFought {
  std::vector<TTurnRecord> Turns;
  std::vector<TGivenAnswer> Answers;  // the heroes' side's
  int32_t Result = 0;
  uint32_t Frames = 0;
};

// A battle still going after this many turns is called off (the automatic
// player holds its ground, and archers that keep their distance may never
// come to it): the turns up to there are compared.
constexpr size_t kMaxTurns = 150;

// The hero's input's answer, kept with the frames it took.
TBattleTask<TAnswer> KeptAnswer(TDecision d, std::vector<TGivenAnswer>& kept, const uint32_t& frames) {
  const uint32_t before = frames;
  const TAnswer a = co_await AnswerHero(d);
  kept.push_back(TGivenAnswer{d.Kind, a, frames - before});
  co_return a;
}

// An answer given again with no screen: its frames, then the answer.
TBattleTask<TAnswer> AnswerAgain(TDecision d, const std::vector<TGivenAnswer>& given, size_t& next) {
  EXPECT_LT(next, given.size()) << "a question the shown battle did not ask";
  if (next >= given.size()) co_return AnswerGivingUp(d);
  const TGivenAnswer& g = given[next++];
  EXPECT_EQ(int(g.Kind), int(d.Kind)) << "answer " << next;
  for (uint32_t f = 0; f < g.Frames; ++f) {
    co_await NextFrame(1, 0, 0);
    co_await PresentFrame();
  }
  co_return g.Answer;
}

class BattleShownUnshownTest : public battle_test::BattleWorldTest {
 protected:
  // How the heroes' side plays:
  // - Unshown, Shown: the automatic player's answers given directly, without
  //   the screen or with it;
  // - ByKeys: the headless runner's automatic player pressing its keys after
  //   every presented frame, read by the hero's input, with the screen;
  // - Again: the answers of a battle played ByKeys given again without the
  //   screen, each after the frames it took there.
  enum class TPlay { Unshown, Shown, ByKeys, Again };

  // Fights the battle of the request set by set_request from a fresh start,
  // seeded with seed, played as play says toward goal (Again: the answers of
  // given).
  template <class SetRequest>
  TFought Fight(SetRequest set_request, uint32_t seed, TPlay play, TAutoBattle::TGoal goal = TAutoBattle::TGoal::Win,
                const std::vector<TGivenAnswer>& given = {}) {
    ResetBattleSetup();
    ResetBattleGlobals();
    SetUp();
    set_request();
    StartBattle();
    const bool shown = play == TPlay::Shown || play == TPlay::ByKeys;
    // The screen the game draws and presents on: the back buffer and the
    // window's surface.
    if (shown) {
      battle_test::StartScreen();
      Basic.PrimarySurface = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    }
    TFought out;
    uint64_t pushed_at = 0;
    TAutoBattleInput keys{[&](int vk) {
                            plat::headless::PushKey(vk);
                            pushed_at = plat::headless::PumpCount();
                          },
                          [&](int x, int y) {
                            plat::headless::PushMouseMove(x, y);
                            pushed_at = plat::headless::PumpCount();
                          },
                          [&] { return plat::headless::PumpCount() <= pushed_at; }};
    TAutoBattle player(play == TPlay::ByKeys ? keys : TAutoBattleInput{}, goal);
    size_t next = 0;
    switch (play) {
      case TPlay::ByKeys:
        // As the runner plays: the heroes' kinds picked without the
        // portrait ring, every other answer by keys.
        HeroChooser = [](int, const std::vector<int>& offered) { return AutoBattleHeroKind(offered); };
        plat::headless::SetPresentHook([&player](uint64_t) { player.OnFrame(); });
        SetDecisionAnswerer(TBattleSide::Heroes,
                            [&out](const TDecision& d) { return KeptAnswer(d, out.Answers, out.Frames); });
        break;
      case TPlay::Again:
        SetDecisionAnswerer(TBattleSide::Heroes, [&given, &next](const TDecision& d) { return AnswerAgain(d, given, next); });
        break;
      default: SetDecisionAnswerer(TBattleSide::Heroes, player.Answerer()); break;
    }
    SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);
    plat::RandSeed(seed);
    SetBattleClock(TBattleClock{1000, 10000ull + seed});
    int32_t last_actor = -1;
    auto each = [&](TFlowAsk ask) {
      if (ask == TFlowAsk::Frame) ++out.Frames;
      if (out.Turns.size() >= kMaxTurns) BattleState.EndCode = 27;
      if (CurrentActor == last_actor || BattleState.RosterBuilt == 0) return;
      last_actor = CurrentActor;
      TTurnRecord r;
      r.Actor = CurrentActor;
      for (int32_t n = 1; n <= kMaxBattleUnits; ++n) r.HP.push_back(BattleUnits[n] ? BattleUnits[n]->HP : -1000);
      out.Turns.push_back(r);
    };
    TBattleTask<> fight = FightBattle(EnemyTurnStep);
    const uint32_t frames = shown ? RunShown(std::move(fight), true, each) : RunUnshown(std::move(fight), each);
    EXPECT_EQ(frames, out.Frames);
    if (play == TPlay::Again) {
      EXPECT_EQ(next, given.size()) << "answers the battle did not ask for";
    }
    plat::headless::SetPresentHook(nullptr);
    out.Result = BattleRequest.Result;
    EndBattle();
    if (shown) {
      Basic.PrimarySurface.reset();
      battle_test::EndScreen();
    }
    return out;
  }
};

// The same winner, frames and hit points of every unit after every turn.
void ExpectSameBattle(const TFought& a, const TFought& b) {
  EXPECT_EQ(a.Result, b.Result);
  EXPECT_EQ(a.Frames, b.Frames);
  ASSERT_EQ(a.Turns.size(), b.Turns.size());
  for (size_t t = 0; t < a.Turns.size(); ++t) EXPECT_EQ(a.Turns[t], b.Turns[t]) << "turn " << t;
}

TEST_F(BattleShownUnshownTest, DrawingChangesNothingTheRulesDecide) {
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built";
  const auto preset = [] { battle_test::RequestPresetBattle(); };
  const auto counted = [] {
    BattleRequest.Mode = 1;
    BattleRequest.HeroCount = 3;
    BattleRequest.HeroMask = 0x7F;
    BattleRequest.Groups[11].Count = 4;
  };
  const auto random = [] {
    BattleRequest.Mode = 2;
    BattleRequest.HeroCount = 3;
    BattleRequest.HeroMask = 0x7F;
  };
  for (uint32_t seed : {1u, 2u}) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " seed " << seed);
      auto request = [&] { mode == 0 ? preset() : mode == 1 ? counted() : random(); };
      const TFought unshown = Fight(request, seed, TPlay::Unshown);
      const TFought shown = Fight(request, seed, TPlay::Shown);
      ASSERT_GT(unshown.Turns.size(), 1u);
      if (unshown.Turns.size() < kMaxTurns) {
        EXPECT_NE(unshown.Result, 0);
      }
      ExpectSameBattle(shown, unshown);
    }
  }
}

// The runner's automatic player, by keys through the hero's input and the
// scene's frame, in the duel it wins on one seed and loses on another. The
// keys take frames the direct answers do not (a key a frame, the ring
// turning), and those frames move the battle's clock, from which the rules
// reseed: so the battle is compared with the same answers given again with
// no screen, each after the frames it took.
TEST_F(BattleShownUnshownTest, TheRunnersPlayerByKeysDecidesAsWithNoScreen) {
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built";
  const auto duel = [] {
    BattleRequest.Mode = 0;
    BattleRequest.HeroCount = 1;
    BattleRequest.HeroMask = 0x01;
    BattleRequest.Groups[2].Count = 1;
    BattleRequest.Groups[2].Levels[0] = 4;
    BattleRequest.Groups[2].Cells[0] = TPoint{2, 4};
  };
  struct Case {
    uint32_t seed;
    int32_t result;
  } cases[] = {{3, 1}, {1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    const TFought keyed = Fight(duel, c.seed, TPlay::ByKeys, TAutoBattle::TGoal::Plain);
    EXPECT_EQ(keyed.Result, c.result);
    ASSERT_GT(keyed.Turns.size(), 2u);
    const TFought again = Fight(duel, c.seed, TPlay::Again, TAutoBattle::TGoal::Plain, keyed.Answers);
    ExpectSameBattle(keyed, again);
  }
}

}  // namespace
}  // namespace ost
