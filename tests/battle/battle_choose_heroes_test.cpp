// Choosing the heroes: which kinds can be taken, the portrait ring with its
// guard cases, and the start cells kept free for the heroes.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_input.h"
#include "battle_fixture.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost::battle_test {
namespace {

class ChooseHeroesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    KeyRing.Init();
    MousePresent = 0;
    NewMap();
    BattleState.MouseArmed = 1;
  }
  // A bank for kind k with every slot filled.
  void WriteKindBank(int k) {
    const TUnitKind& kind = UnitKinds[k];
    WriteFile(kind.Bank, MakeBank(std::vector<uint16_t>(size_t(kind.LastImage - kind.FirstImage + 1), 0x1234)));
  }
};

TEST_F(ChooseHeroesTest, KindsThatCanFight) {
  EXPECT_FALSE(HeroKindLoadable(0));  // its bank file is missing: no pictures
  WriteKindBank(0);
  EXPECT_TRUE(HeroKindLoadable(0));
  EXPECT_TRUE(HeroKindLoadable(0));  // already in memory still counts
  EXPECT_FALSE(HeroKindLoadable(7));  // no bank
  EXPECT_FALSE(HeroKindLoadable(8));
  EXPECT_FALSE(HeroKindLoadable(-1));
  EXPECT_FALSE(HeroKindLoadable(9));  // not a hero kind
}

TEST_F(ChooseHeroesTest, PortraitRingGuards) {
  EXPECT_EQ(ChooseHeroKind(7, 8, {}), -1);      // empty mask: no ring of 0 entries
  EXPECT_EQ(ChooseHeroKind(7, 8, {7}), -1);     // one refused entry
  EXPECT_EQ(ChooseHeroKind(7, 8, {0, 1}), -1);  // every kind refused
  WriteKindBank(0);
  EXPECT_EQ(ChooseHeroKind(7, 8, {0}), 0);  // one entry: no ring
  EXPECT_FALSE(KeyRing.KeyPressed());
  // Two entries, kind 1 refused: turning to it and choosing brings the ring
  // back with kind 1 on top; turning on to kind 0 takes it.
  for (uint16_t k : {37, 13, 37, 13}) KeyRing.PutKey(k);
  EXPECT_EQ(ChooseHeroKind(7, 8, {0, 1}), 0);
  // Cancel and end-turn answers ask again.
  for (uint16_t k : {27, 32, 13}) KeyRing.PutKey(k);
  EXPECT_EQ(ChooseHeroKind(7, 8, {0, 1}), 0);
}

TEST_F(ChooseHeroesTest, StartCellsMakeRoom) {
  TBattleUnit* enemy = CreateBattleUnit(6, 7, 8, 0, BaseImages[9]);
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(IsHeroStartCell(7, 8));
  EXPECT_FALSE(IsHeroStartCell(7, 7));
  EXPECT_TRUE(ClearHeroStartCell(7, 8, 1));
  EXPECT_EQ(enemy->X, 7);
  EXPECT_EQ(enemy->Y, 7);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 7, 8), 0);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 7, 7), 6);
  // A hero on its own cell stays.
  CreateBattleUnit(1, 7, 8, kFacingMinusX, BaseImages[0]);
  EXPECT_TRUE(ClearHeroStartCell(7, 8, 1));
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, 7, 8), 1);
}

}  // namespace
}  // namespace ost::battle_test
