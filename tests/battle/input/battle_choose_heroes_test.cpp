// Choosing the heroes: which kinds can be taken, the portrait ring with its
// guard cases, and the start cells kept free for the heroes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/draw/images.h"
#include "battle/draw/camera.h"
#include "battle/rules/lineup.h"
#include "text/cp949.h"
#include "input_fixture.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

class ChooseHeroesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 0;
    NewMap();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    ArmMouse();
  }
  // A bank for kind k with every slot filled.
  void WriteKindBank(int k) {
    const TUnitKind& kind = UnitKinds[k];
    WriteFile(kind.Bank, MakeBank(std::vector<uint16_t>(size_t(kind.LastImage - kind.FirstImage + 1), 0x1234)));
  }
};

TEST_F(ChooseHeroesTest, KindsThatCanFight) {
  EXPECT_FALSE(HeroKindLoadable(0));  // its bank file is missing: no pictures
  EXPECT_FALSE(TakeHeroKind(0));
  WriteKindBank(0);
  EXPECT_TRUE(HeroKindLoadable(0));
  EXPECT_TRUE(TakeHeroKind(0));
  // Once in memory (taken, or fighting on the enemy side) a pick is refused.
  EXPECT_FALSE(HeroKindLoadable(0));
  EXPECT_FALSE(TakeHeroKind(0));
  for (int k : {7, 8, -1, 9}) {  // no bank; not a hero kind
    EXPECT_FALSE(HeroKindLoadable(k)) << k;
    EXPECT_FALSE(TakeHeroKind(k)) << k;
  }
}

// Every kind of the mask that no earlier hero took is on the ring; a kind
// that fights on the enemy side is there too and its pick is refused.
TEST_F(ChooseHeroesTest, TheRingOffersAKindOnTheEnemySideAndRefusesIt) {
  for (int k : {0, 1, 2}) WriteKindBank(k);
  // A fresh battle with an enemy of kind 2.
  auto enemy_of_kind_2 = [this] {
    FreeBattleObjects();
    NewMap();
    ASSERT_TRUE(LoadKindImages(2));
    ASSERT_NE(CreateBattleUnit(6, 1, 1, kFacingPlusX, BaseImages[2]), nullptr);
  };
  // The statistics of the hero placed wait for a key: one, a few polls after
  // the hero stands.
  bool answered = false;
  hl::SetPumpHook([&answered](uint64_t) {
    if (BattleUnits[1] && !answered) {
      answered = true;
      hl::PushKey(32, 5);
    }
  });
  struct Case {
    const char* what;
    std::initializer_list<uint16_t> keys;
    int kind;
  } cases[] = {
      {"the third entry", {37, 37, 13}, 1},
      {"kind 2 refused, the ring back with it on top", {37, 13, 37, 13}, 1},
      {"the first entry", {13}, 0},
  };
  for (const Case& c : cases) {
    enemy_of_kind_2();
    answered = false;
    for (uint16_t k : c.keys) KeyRing.PutKey(k);
    RunShown(LineUpHeroes(1, 0b111));
    ASSERT_NE(BattleUnits[1], nullptr) << c.what;
    EXPECT_EQ(BattleUnits[1]->Kind, c.kind) << c.what;
    EXPECT_FALSE(KeyRing.KeyPressed()) << c.what;
  }
  // Only refused kinds on the ring: no hero, and no endless ring.
  for (int32_t mask : {0b100, 0b10000100}) {  // kind 2; kinds 2 and 7
    enemy_of_kind_2();
    RunShown(LineUpHeroes(1, mask));
    EXPECT_EQ(BattleUnits[1], nullptr) << mask;
  }
  hl::SetPumpHook(nullptr);
}

TEST_F(ChooseHeroesTest, PortraitRingGuards) {
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {})), -1);      // empty mask: no ring of 0 entries
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {7})), -1);     // one refused entry
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0, 1})), -1);  // every kind refused
  WriteKindBank(0);
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0})), 0);  // one entry: no ring
  EXPECT_FALSE(KeyRing.KeyPressed());
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0})), -1);  // kind 0 in memory now: refused
  // Two entries, kind 1 refused: turning to it and choosing brings the ring
  // back with kind 1 on top; turning on to kind 0 takes it.
  FreeBattleObjects();
  NewMap();
  for (uint16_t k : {37, 13, 37, 13}) KeyRing.PutKey(k);
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0, 1})), 0);
  // Cancel and end-turn answers ask again.
  FreeBattleObjects();
  NewMap();
  for (uint16_t k : {27, 32, 13}) KeyRing.PutKey(k);
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0, 1})), 0);
}

// The portrait ring names the hero it would take, under the portrait on
// top, before it is taken: in Hangul, as the game names the heroes; a turn
// of the ring names the next.
TEST_F(ChooseHeroesTest, ThePortraitRingNamesTheHeroOnTop) {
  for (int k : {0, 1, 2}) WriteKindBank(k);
  for (int k : {0, 1, 2}) PutImage(1207 + k, 0x1234, 40, 40);  // the portraits
  std::vector<TBattleTextDrawn> log;
  BattleTextLog = &log;
  // Left brings the third portrait (kind 2) on top, Enter takes it.
  for (uint16_t k : {37, 13}) KeyRing.PutKey(k);
  EXPECT_EQ(RunShownFor(ChooseHeroKind(7, 8, {0, 1, 2})), 2);
  BattleTextLog = nullptr;
  std::vector<std::string> names;
  for (const TBattleTextDrawn& t : log)
    if (names.empty() || names.back() != t.Text) names.push_back(t.Text);
  EXPECT_EQ(names, (std::vector<std::string>{Cp949FromUtf8("리네르드"), Cp949FromUtf8("레다스")}));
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
