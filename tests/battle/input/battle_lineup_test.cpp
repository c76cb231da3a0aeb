// The roster by the request's mode: counted placement, preset cells checked,
// random battles by their arguments, levels, and the heroes.
#include <set>
#include <vector>

#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/rules/lineup.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace ost::battle_test {
namespace {

// Checks how a battle request becomes units on the map, in a fixture that gives each test a new
// map and image banks for kinds 0 to 6. A test fills a request or has a random one generated, puts
// the enemies on the map, then lines up the heroes and inspects the shared BattleUnits and
// BattleMap. Enemies come before heroes, since a kind already fighting for the enemy must not be
// picked as a hero. Slots 1 to 5 of BattleUnits hold heroes and 6 to 20 enemies, and a null slot
// is empty.
class RosterTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    AutoChoice();
    // Banks for the hero kinds: a hero is taken only with its pictures.
    for (int k = 0; k <= 6; ++k) {
      const TUnitKind& kind = UnitKinds[k];
      // One entry for each picture; both ends of the range count, hence the + 1. Kind 7 gets no
      // bank here, and the tests that expect it to be refused rely on that.
      WriteFile(kind.Bank, MakeBank(std::vector<uint16_t>(size_t(kind.LastImage - kind.FirstImage + 1), 0x1234)));
    }
  }
  void TearDown() override {
    // The chooser is global and may hold a lambda that refers to a test's local variables, so it
    // must not outlive the test.
    HeroChooser = nullptr;
    BattleTest::TearDown();
  }
  // The heroes' line-up with no screen, each kind picked by the chooser.
  static void LineUp(int32_t count, int32_t mask) { RunUnshown(LineUpHeroes(count, mask)); }
  // Heroes taken in kind order, no portrait ring.
  static void AutoChoice() {
    HeroChooser = [](int, const std::vector<int>&) { return -1; };
  }
  int Enemies() const {
    int n = 0;
    for (int i = 6; i <= 20; ++i) n += BattleUnits[i] != nullptr;
    return n;
  }
  int Heroes() const {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += BattleUnits[i] != nullptr;
    return n;
  }
  // Every unit stands where the occupancy layer says, on its own cell.
  void ExpectConsistentGrid() const {
    std::set<std::pair<int, int>> cells;
    for (int i = 1; i <= 20; ++i) {
      const TBattleUnit* u = BattleUnits[i].get();
      if (!u) continue;
      // insert reports false in second when the cell is already in the set, which is how a shared
      // cell shows up.
      EXPECT_TRUE(cells.insert({u->X, u->Y}).second) << "two units on " << u->X << "," << u->Y;
      EXPECT_EQ(BattleMap->GetCell(kBattleLayerOccupancy, u->X, u->Y), i);
    }
  }
};

TEST_F(RosterTest, CountedGroupOfTwelvePlacesTen) {
  TBattleRequest r;
  r.Mode = 1;
  r.Groups[11].Count = 12;
  r.HeroCount = 2;
  r.HeroMask = 0x7F;
  plat::RandSeed(5);
  // The drawn cells are written back into the request, which is why r can be read below before any
  // unit exists.
  PlaceCountedEnemies(r);
  std::set<std::pair<int, int>> cells;
  for (int k = 0; k < 10; ++k) {
    const TPoint c = r.Groups[11].Cells[k];
    EXPECT_GE(c.X, 1);
    EXPECT_LE(c.X, 5);
    EXPECT_GE(c.Y, 1);
    EXPECT_LE(c.Y, 8);
    cells.insert({c.X, c.Y});
  }
  EXPECT_EQ(cells.size(), 10u);
  // Placement must leave no marks on the occupancy layer; units are created only by the next call.
  for (int i = 0; i < 81; ++i) EXPECT_EQ(BattleMap->Occupancy[i], 0);
  CreateEnemies(r);
  LineUp(r.HeroCount, r.HeroMask);
  EXPECT_EQ(Enemies(), 10);
  EXPECT_EQ(Heroes(), 2);
  ExpectConsistentGrid();
}

TEST_F(RosterTest, PresetRequestOfTwentyMakesFifteen) {
  TBattleRequest r;
  r.Mode = 0;
  for (int kind : {9, 11}) {
    r.Groups[kind].Count = 10;
    // The two blocks must not overlap: kind 9 fills columns 1 to 5 of rows 1 and 2, while kind 11
    // starts at row 3, its last cell (k = 9) being (2, 5).
    for (int k = 0; k < 10; ++k)
      r.Groups[kind].Cells[k] = TPoint{kind == 9 ? 1 + k % 5 : 1 + k % 4, kind == 9 ? 1 + k / 5 : 3 + k / 4};
  }
  CreateEnemies(r);
  LineUp(r.HeroCount, r.HeroMask);
  EXPECT_EQ(Enemies(), 15);
  EXPECT_EQ(BattleUnits[6]->Kind, 9);
  // Slots fill in kind order: ten of kind 9 take 6 to 15, leaving 16 to 20 for five of the ten of
  // kind 11.
  EXPECT_EQ(BattleUnits[16]->Kind, 11);
  ExpectConsistentGrid();
}

TEST_F(RosterTest, PresetCellsAreCheckedAndReplaced) {
  std::vector<uint8_t> heights(81, 0);
  heights[TBattleMap::HeightIndex(4, 4)] = 255;  // a hole
  NewMap(heights);
  TBattleRequest r;
  r.Mode = 0;
  TBattleGroup& g = r.Groups[12];
  // The sound cells first: the replacements drawn for the others may take
  // any free cell, a sound one that comes later too.
  const TPoint cells[] = {{2, 2}, {3, 3}, {0, 0}, {4, 4}, {7, 8}, {2, 2}, {12, -3}};
  g.Count = 7;
  for (int k = 0; k < 7; ++k) g.Cells[k] = cells[k];
  r.HeroCount = 5;
  r.HeroMask = 0x7F;
  CreateEnemies(r);
  LineUp(r.HeroCount, r.HeroMask);
  EXPECT_EQ(Enemies(), 7);
  EXPECT_EQ(Heroes(), 5);
  // Entry k of the group becomes unit 6 + k, so the repeated (2, 2) at k = 5 is unit 11.
  EXPECT_EQ(BattleUnits[6]->X, 2);  // the first on (2, 2) keeps it
  EXPECT_EQ(BattleUnits[6]->Y, 2);
  EXPECT_EQ(BattleUnits[7]->X, 3);
  EXPECT_EQ(BattleUnits[7]->Y, 3);
  EXPECT_FALSE(BattleUnits[11]->X == 2 && BattleUnits[11]->Y == 2);  // the second does not
  for (int i = 6; i <= 12; ++i) {
    const TBattleUnit* u = BattleUnits[i].get();
    EXPECT_TRUE(TBattleMap::OnGrid(u->X, u->Y));
    EXPECT_NE(BattleMap->GetHeight(u->X, u->Y), 255);
  }
  ExpectConsistentGrid();
}

TEST_F(RosterTest, AGivenLevelDecidesTheHitPoints) {
  TBattleRequest r;
  r.Mode = 0;
  r.Groups[12].Count = 1;
  r.Groups[12].Cells[0] = TPoint{2, 3};
  r.Groups[12].Levels[0] = 3;
  for (uint32_t seed = 1; seed < 6; ++seed) {
    plat::headless::AdvanceTime(13);
    CreateEnemies(r);
    LineUp(r.HeroCount, r.HeroMask);
    // The request stays the same while the clock moves on, so level and hit points must come out
    // equal in every round.
    EXPECT_EQ(BattleUnits[6]->Level, 3);
    EXPECT_EQ(BattleUnits[6]->HP, 200);
  }
}

TEST_F(RosterTest, HeroesAtTheirStartCellsAndNoKindOnBothSides) {
  TBattleRequest r;
  r.Mode = 0;
  r.Groups[0].Count = 1;  // kind 0 fights for the enemy
  r.Groups[0].Cells[0] = TPoint{1, 1};
  // More than the five hero slots can hold. Of kinds 0 to 7 in the mask, 0 is on the enemy side
  // and 7 has no bank, so five of the kinds 1 to 6 are taken.
  r.HeroCount = 7;
  r.HeroMask = 0xFF;
  CreateEnemies(r);
  LineUp(r.HeroCount, r.HeroMask);
  ASSERT_EQ(Heroes(), 5);
  // Row 0 is a filler that lets the unit's slot number index the table.
  const int cells[6][2] = {{0, 0}, {7, 8}, {8, 4}, {7, 2}, {8, 6}, {6, 5}};
  std::set<int> kinds;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(BattleUnits[i]->X, cells[i][0]);
    EXPECT_EQ(BattleUnits[i]->Y, cells[i][1]);
    EXPECT_EQ(BattleUnits[i]->Facing, 12);
    EXPECT_NE(BattleUnits[i]->Kind, 0);
    EXPECT_NE(BattleUnits[i]->Kind, 7);
    kinds.insert(BattleUnits[i]->Kind);
  }
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_EQ(BattleUnits[6]->Kind, 0);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(BattleMap->MoveRange[i], 0);
}

TEST_F(RosterTest, TheChooserPicksAndIsRefusedKindSeven) {
  std::vector<std::vector<int>> offers;
  HeroChooser = [&offers](int, const std::vector<int>& offered) {
    offers.push_back(offered);
    return 7;  // no bank: refused, the next acceptable kind is taken
  };
  TBattleRequest r;
  r.HeroCount = 2;
  r.HeroMask = 0x81;  // kinds 0 and 7
  CreateEnemies(r);
  LineUp(r.HeroCount, r.HeroMask);
  // Kind 7 is refused; after kind 0 only kind 7 is left: no second hero.
  ASSERT_EQ(offers.size(), 2u);
  // The offer lists kinds still untaken, even one that will be refused for want of a bank: 7 is in
  // both lists, 0 only in the first.
  EXPECT_EQ(offers[0], (std::vector<int>{0, 7}));
  EXPECT_EQ(offers[1], (std::vector<int>{7}));
  EXPECT_EQ(Heroes(), 1);
  EXPECT_EQ(BattleUnits[1]->Kind, 0);
}

TEST_F(RosterTest, RandomBattleWithoutArguments) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // SetUp runs once per test, not per seed, so units of the previous round must go or they would
    // be counted again.
    FreeBattleObjects();
    NewMap();
    plat::RandSeed(seed);
    // The generator also creates the enemies, so only the heroes are lined up afterwards.
    const TBattleRequest made = GenerateRandomBattle({"", "", ""});
    LineUp(made.HeroCount, made.HeroMask);
    const int n = Enemies();
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 8);
    // Two or three enemies meet three heroes, four to eight meet four.
    EXPECT_EQ(Heroes(), n <= 3 ? 3 : 4) << "seed " << seed;
    for (int i = 6; i <= 20; ++i)
      if (BattleUnits[i]) {
        EXPECT_TRUE(BattleUnits[i]->Kind == 9 || BattleUnits[i]->Kind == 11);
      }
    ExpectConsistentGrid();
  }
}

TEST_F(RosterTest, RandomBattleOfTheBanditLayout) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    FreeBattleObjects();
    NewMap();
    plat::RandSeed(seed);
    // The first two arguments come back as the counts of enemies and heroes checked below.
    const TBattleRequest made = GenerateRandomBattle({"5", "3", "0"});
    LineUp(made.HeroCount, made.HeroMask);
    EXPECT_EQ(Enemies(), 5);
    EXPECT_EQ(Heroes(), 3);
    for (int i = 6; i <= 20; ++i) {
      const TBattleUnit* u = BattleUnits[i].get();
      if (!u) continue;
      // The start column limits the kind: past 3 only 12, columns 2 and 3 also 13, column 1 also
      // 14. Kind 12 is accepted in every column.
      if (u->StartX > 3)
        EXPECT_EQ(u->Kind, 12);
      else if (u->StartX > 1)
        EXPECT_TRUE(u->Kind == 13 || u->Kind == 12);
      else
        EXPECT_TRUE(u->Kind == 14 || u->Kind == 12);
    }
  }
}

}  // namespace
}  // namespace ost::battle_test
