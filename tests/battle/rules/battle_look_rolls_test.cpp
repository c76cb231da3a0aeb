// The looks whose rolls stand in the rules' order of rolls: a trap's burst
// and a death blast's sparks draw from the rules' generator, each in its
// place before the rolls the battle decides by (what the view rolls instead
// draws nothing of it).
#include <gtest/gtest.h>

#include <functional>

#include "battle/actions/unit_actions.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle_fixture.h"
#include "platform/random.h"

namespace ost::battle_test {
namespace {

class LookRollsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
};

// The generator's state after n draws from seed.
uint32_t After(uint32_t seed, int n) {
  plat::RandSeed(seed);
  for (int i = 0; i < n; ++i) plat::Random(2);
  return plat::CurrentRandSeed();
}

TEST_F(LookRollsTest, ATrapsBurstAndABlastsSparksRollTheRulesGenerator) {
  TBattleUnit* u = Make(1, 0, 5, 5);
  BattleMap->SetCell(kBattleLayerFloorMark, 5, 5, 9);  // a trap
  struct Case {
    const char* what;
    std::function<TBattleTask<>()> step;
    int draws;
  } cases[] = {
      // Where the debris starts; the damage is fixed, nobody reacts.
      {"a trap's burst", [u] { return Displace(*u, 0, 0); }, 1},
      // On an empty block of nine cells: each spark's rise and life.
      {"a death blast's sparks", [] { return Explode(2, 2, 50); }, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::RandSeed(0x1234u);
    RunUnshown(c.step());
    EXPECT_EQ(plat::CurrentRandSeed(), After(0x1234u, c.draws));
  }
}

}  // namespace
}  // namespace ost::battle_test
