// A battle fought with the screen and the same battle fought without one:
// with the same seed and the same answers (the automatic player's and the
// enemy's own), drawing changes nothing the rules decide: the same winner
// and the same hit points of every unit after every turn.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/auto_battle.h"
#include "battle/actions/battle.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/scene/scene.h"
#include "common/battle_setup.h"
#include "platform/headless.h"
#include "platform/random.h"

#include "battle_world_fixture.h"

namespace ost {
namespace {

struct TTurnRecord {
  int32_t Actor = 0;
  std::vector<int32_t> HP;  // of units 1..20, -1000 for none
  bool operator==(const TTurnRecord&) const = default;
};

struct TFought {
  std::vector<TTurnRecord> Turns;
  int32_t Result = 0;
  uint32_t Frames = 0;
};

// A battle still going after this many turns is called off (the automatic
// player holds its ground, and archers that keep their distance may never
// come to it): the turns up to there are compared.
constexpr size_t kMaxTurns = 150;

class BattleShownUnshownTest : public battle_test::BattleWorldTest {
 protected:
  // Fights the battle of the request set by set_request from a fresh start,
  // with or without the screen, seeded with seed.
  template <class SetRequest>
  TFought Fight(SetRequest set_request, uint32_t seed, bool shown) {
    ResetBattleSetup();
    ResetBattleGlobals();
    SetUp();
    set_request();
    StartBattle();
    TAutoBattle player(TAutoBattleInput{}, TAutoBattle::TGoal::Win);
    SetDecisionAnswerer(TBattleSide::Heroes, player.Answerer());
    SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);
    plat::RandSeed(seed);
    SetBattleClock(TBattleClock{1000, 10000ull + seed});
    TFought out;
    int32_t last_actor = -1;
    auto each = [&](TFlowAsk) {
      if (out.Turns.size() >= kMaxTurns) BattleState.EndCode = 27;
      if (CurrentActor == last_actor || BattleState.RosterBuilt == 0) return;
      last_actor = CurrentActor;
      TTurnRecord r;
      r.Actor = CurrentActor;
      for (int32_t n = 1; n <= kMaxBattleUnits; ++n) r.HP.push_back(BattleUnits[n] ? BattleUnits[n]->HP : -1000);
      out.Turns.push_back(r);
    };
    TBattleTask<> fight = FightBattle(EnemyTurnStep);
    out.Frames = shown ? RunShown(std::move(fight), true, each) : RunUnshown(std::move(fight), each);
    out.Result = BattleRequest.Result;
    EndBattle();
    return out;
  }
};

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
      const TFought unshown = Fight(request, seed, false);
      const TFought shown = Fight(request, seed, true);
      ASSERT_GT(unshown.Turns.size(), 1u);
      if (unshown.Turns.size() < kMaxTurns) {
        EXPECT_NE(unshown.Result, 0);
      }
      EXPECT_EQ(shown.Result, unshown.Result);
      EXPECT_EQ(shown.Frames, unshown.Frames);
      ASSERT_EQ(shown.Turns.size(), unshown.Turns.size());
      for (size_t t = 0; t < shown.Turns.size(); ++t) EXPECT_EQ(shown.Turns[t], unshown.Turns[t]) << "turn " << t;
    }
  }
}

}  // namespace
}  // namespace ost
