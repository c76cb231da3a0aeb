// Whole battles fought with no screen by two seeded players: the preset,
// counted and random rosters in turn, on flat and on rough ground with
// holes, every question of either side answered by a pick among the answers
// the rules take for it (DecisionOptions). Each battle must end by the
// rules with a side wiped out, leave no unit above its hit points, every
// living unit on its cell and no dead one on the grid, within a bounded
// number of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "battle/actions/battle.h"
#include "battle/actions/skills.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "common/battle_setup.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace ost::battle_test {
namespace {

constexpr int kBattles = 1000;
// A battle that runs longer is stopped where it stands, as the scene leaves
// a battle: two seeded players can keep missing each other (or stand on
// grounds cut off by holes), so a few may need it, never many.
constexpr uint32_t kMostFrames = 20000;
constexpr uint32_t kMostDecisions = 5000;
constexpr int kMostStopped = kBattles / 100;

// A seeded player: one time in four any answer the rules take, else the one
// that brings the battle on: take a hero's kind, walk toward the nearest
// foe, stop beside it, face it, strike it when it stands ahead, chant a
// spell it knows and cast it, end the turn when the points are spent; every
// other question answered at random too.
class TSeededPlayer {
 public:
  explicit TSeededPlayer(uint32_t seed) : Rng(seed) {}

  TAnswer Answer(const TDecision& d) {
    ++Decisions;
    const std::vector<TAnswer> options = DecisionOptions(d);
    const TBattleUnit* u = UnitAt(d.Unit);
    if (Rng() % 4 != 0) {
      // A kind taken, whichever (the first option gives the line-up up).
      if (d.Kind == TDecisionKind::HeroKind && options.size() > 1) return options[1 + Rng() % (options.size() - 1)];
      if (const TAnswer* a = u ? Lean(d, *u, options) : nullptr) return *a;
    }
    return options[Rng() % options.size()];
  }

  std::mt19937 Rng;
  uint32_t Decisions = 0;

 private:
  // The Manhattan distance from (x, y) to the nearest living foe of u.
  static int32_t FoeDistance(const TBattleUnit& u, int32_t x, int32_t y) {
    int32_t best = 1000;
    for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
      const TBattleUnit* f = UnitAt(n);
      if (!f || !f->IsAlive() || (n <= kMaxHeroes) == (u.Id <= kMaxHeroes)) continue;
      best = std::min(best, std::abs(f->X - x) + std::abs(f->Y - y));
    }
    return best;
  }
  static const TAnswer* Find(const std::vector<TAnswer>& options, int32_t value, int32_t x = -1) {
    for (const TAnswer& a : options)
      if (a.Value == value && (x < 0 || a.X == x)) return &a;
    return nullptr;
  }
  const TAnswer* Lean(const TDecision& d, const TBattleUnit& u, const std::vector<TAnswer>& options) {
    switch (d.Kind) {
      case TDecisionKind::Gesture: {
        if (u.Mode != kModeChoosingMove) return nullptr;
        const TAnswer* best = nullptr;
        int32_t best_d = FoeDistance(u, u.X, u.Y);
        if (best_d <= 1) return Find(options, kGestureStop);
        for (const TAnswer& a : options)
          if (a.Value == kGestureWalk && FoeDistance(u, a.X, a.Y) < best_d) {
            best = &a;
            best_d = FoeDistance(u, a.X, a.Y);
          }
        return best ? best : Find(options, kGestureStop);
      }
      case TDecisionKind::Facing: {
        // The facing whose cell ahead is nearest a foe.
        static constexpr int32_t kFacings[4][3] = {
            {kFacingPlusY, 0, 1}, {kFacingPlusX, 1, 0}, {kFacingMinusY, 0, -1}, {kFacingMinusX, -1, 0}};
        int32_t facing = u.Facing, best_d = 1000;
        for (const auto& f : kFacings)
          if (const int32_t fd = FoeDistance(u, u.X + f[1], u.Y + f[2]); fd < best_d) {
            best_d = fd;
            facing = f[0];
          }
        return Find(options, 13, facing);
      }
      case TDecisionKind::ActionRing: {
        if (u.AP < 5) return Find(options, kRingEndTurn);
        int32_t dx = 0, dy = 0;
        if (u.Facing == kFacingPlusY) dy = 1;
        if (u.Facing == kFacingPlusX) dx = 1;
        if (u.Facing == kFacingMinusY) dy = -1;
        if (u.Facing == kFacingMinusX) dx = -1;
        return FoeDistance(u, u.X + dx, u.Y + dy) == 0 ? Find(options, 0) : nullptr;
      }
      case TDecisionKind::ChantRing: {
        // Cast the goal once chanted whole, go on while the chant leads to
        // it, else clear the chant.
        const std::string code = SpellCodeOf(u), goal = Goal(u);
        if (goal.empty()) return nullptr;
        const int32_t offset = code == goal ? 2 : goal.compare(0, code.size(), code) == 0 ? 0 : 1;
        return Find(options, offset);
      }
      case TDecisionKind::RuneRing: {
        // The goal's next rune (the ring turns the other way).
        const std::string code = SpellCodeOf(u), goal = Goal(u);
        if (code.size() >= goal.size() || d.Count < 1) return nullptr;
        const int32_t rune = goal[code.size()] - '0';
        return Find(options, ((d.Count - (rune - 1)) % d.Count + d.Count) % d.Count);
      }
      default: return nullptr;
    }
  }
  // The spell a unit chants toward: one of a cell spell, a curse, a unit
  // spell and the heal, by its number, among those its rune level reaches.
  static std::string Goal(const TBattleUnit& u) {
    static constexpr const char* kGoals[] = {"441", "52", "13", "42"};
    std::vector<std::string> reached;
    for (const char* g : kGoals)
      if (*std::max_element(g, g + std::char_traits<char>::length(g)) - '0' <= std::min<int32_t>(u.RuneLevel, 8))
        reached.push_back(g);
    return reached.empty() ? std::string() : reached[size_t(u.Id) % reached.size()];
  }
};

class WholeBattlesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    WriteKindBanks();
    SetBattleBanks(&banks_);
  }

  // The request of battle seed: preset, counted and random in turn; the
  // preset and counted ones with one to three heroes of a random mask and
  // one to four enemies of random kinds and levels.
  void Request(uint32_t seed, std::mt19937& rng) {
    ResetBattleSetup();
    TBattleRequest& r = BattleRequest;
    r.Mode = int32_t(seed % 3);
    if (r.Mode == 2) return;
    r.HeroCount = 1 + int32_t(rng() % 3);
    r.HeroMask = int32_t(rng() % 255) + 1;
    static constexpr int kEnemyKinds[] = {9, 10, 11, 12, 13, 14, 0, 3, 5};
    const int enemies = 1 + int(rng() % 4);
    for (int e = 0; e < enemies; ++e) {
      TBattleGroup& g = r.Groups[kEnemyKinds[rng() % std::size(kEnemyKinds)]];
      if (g.Count >= 10) continue;
      g.Cells[g.Count] = TPoint{int32_t(1 + rng() % 9), int32_t(1 + rng() % 9)};
      g.Levels[g.Count] = int32_t(rng() % 8);
      ++g.Count;
    }
  }

  // The ground as the field leaves it: flat for a third of the seeds, else
  // height classes 0..4 with a hole in about one cell of twenty.
  static void Ground(uint32_t seed, std::mt19937& rng) {
    TBattleHeights heights{};
    if (seed % 3 != 1)
      for (uint8_t& h : heights) h = rng() % 20 == 0 ? kNoGroundClass : uint8_t(rng() % 5);
    UnwrittenBattleGround = heights;  // read by the map's start in place of the file
    BattleMap = std::make_unique<TBattleMap>();
    BattleMap->Init();
    BattleMap->ClearMarks();
  }

  TSizedBanks banks_;
};

TEST_F(WholeBattlesTest, WholeBattlesEndWithSeededPicksOnBothSides) {
  int stopped = 0;
  int results[3] = {0, 0, 0};  // by BattleRequest.Result
  uint64_t all_frames = 0;
  for (uint32_t seed = 1; seed <= kBattles; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ReleaseTables();
    ResetBattleActions();
    banks_.Forget();
    plat::headless::Reset();  // the reseeds counted from 0: each seed's battle stands alone
    plat::RandSeed(seed);
    SetBattleClock(TBattleClock{0, uint64_t(seed) * 1000});
    TSeededPlayer player(seed);
    Request(seed, player.Rng);
    Ground(seed, player.Rng);
    const TAnswerer pick = AnswerAtOnce([&player](const TDecision& d) { return player.Answer(d); });
    SetDecisionAnswerer(TBattleSide::Heroes, pick);
    SetDecisionAnswerer(TBattleSide::Enemies, pick);
    // A prayer heals straight onto the hit points, past the maximum until
    // the next healing shown caps it: its side is left out of that check.
    bool prayed[2] = {false, false};
    SkillLinkHook = [&prayed](const TBattleUnit& u, const TSkillLink& l, int32_t, int32_t) {
      if (l.Op == TSkillOp::Pray) prayed[u.Id > kMaxHeroes] = true;
    };

    TBattleRun run(FightBattle(nullptr));
    uint32_t frames = 0;
    bool stop = false;
    while (run.Resume()) {
      frames += run.Asked() == TFlowAsk::Frame;
      AdvanceBattleClock(run);
      BattleShown().Clear();
      if (frames > kMostFrames || player.Decisions > kMostDecisions) {
        stop = true;
        break;
      }
    }
    all_frames += frames;
    if (stop) {
      // Left part-way: nothing stands asked or panned afterwards.
      run.Stop();
      ++stopped;
      EXPECT_FALSE(PendingDecision.Asking);
      EXPECT_FALSE(BattlePan().On);
    } else {
      ASSERT_EQ(BattleState.EndCode, 27);
      EXPECT_FALSE(PendingDecision.Asking);
      const int32_t result = BattleRequest.Result;
      ASSERT_TRUE(result == 1 || result == 2) << result;  // there is a map: never "no battle"
      ++results[result];
      if (result == 1) {
        EXPECT_FALSE(EnemiesAlive());
      }
      if (result == 2) {
        EXPECT_FALSE(HeroesAlive());
      }
    }
    for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
      const TBattleUnit* u = UnitAt(n);
      if (!u) continue;
      SCOPED_TRACE(testing::Message() << "unit " << n << " kind " << int(u->Kind));
      if (!prayed[n > kMaxHeroes]) {
        EXPECT_LE(u->HP, u->MaxHP);
      }
      const int32_t on_cell = BattleMap->GetCell(kBattleLayerOccupancy, u->X, u->Y);
      if (u->Dead) {
        EXPECT_NE(on_cell, n);
      } else {
        EXPECT_EQ(on_cell, n);
      }
    }
    SkillLinkHook = nullptr;
    SetDecisionAnswerer(TBattleSide::Heroes, nullptr);
    SetDecisionAnswerer(TBattleSide::Enemies, nullptr);
  }
  EXPECT_LE(stopped, kMostStopped);
  // Both sides win their share: the end is declared for either.
  EXPECT_GT(results[1], kBattles / 10);
  EXPECT_GT(results[2], kBattles / 10);
  RecordProperty("frames", std::to_string(all_frames));
  RecordProperty("stopped", std::to_string(stopped));
  RecordProperty("won", std::to_string(results[1]));
  RecordProperty("lost", std::to_string(results[2]));
}

}  // namespace
}  // namespace ost::battle_test
