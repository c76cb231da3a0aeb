// The special scripts: the ending request and the battle requests with their
// rosters, grounds, music and kinds.
#include "field/script/special_script.h"
#include "common/battle_setup.h"
#include "platform/random.h"
#include "talk_fixture.h"

namespace ost::test {
namespace {

// Runs SpecialScript by number and checks what it leaves in the globals BattleRequest and
// SystemMessage, in the ground file and in PictureB. Each test starts with person 1 at (10, 7) and
// a blank request whose Result is 2, so a script that writes 0 there can be told from one that
// leaves it alone. TearDown blanks the global request again, so no roster leaks into a later test.
class SpecialScriptTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MakeMap(20, 20);
    AddPerson(1, 10, 7);
    BattleRequest = TBattleRequest{};
    BattleRequest.Result = 2;
  }
  void TearDown() override {
    BattleRequest = TBattleRequest{};
    ScreenTest::TearDown();
  }
  static int Total(const TBattleRequest& r) {
    int n = 0;
    for (const TBattleGroup& g : r.Groups) n += g.Count;
    return n;
  }
};

// One expected unit: kind is the index into the request's Groups, and x, y the cell it stands on.
struct TUnit {
  int kind, level, x, y;
};

TEST_F(SpecialScriptTest, PresetBattlesFillTheirRosters) {
  struct {
    int n;
    int mode, heroes, mask;
    std::vector<TUnit> units;
    std::string music;
    int kind;
  } cases[] = {
      {1, 0, 1, 0x0001, {{2, 4, 2, 4}}, "", 0},
      {2, 0, 4, 0x0067,
       {{10, 7, 1, 5}, {9, 4, 2, 4}, {9, 4, 2, 6}, {9, 4, 4, 5}, {11, 4, 4, 2}, {11, 4, 4, 8}, {11, 4, 3, 5}},
       "Batl02", 0},
  };
  for (const auto& c : cases) {
    // Left-overs of an earlier request are cleared.
    BattleRequest.Groups[14].Count = 3;
    // Slot 5 lies past the single unit battle 1 puts in group 2, so this 9 goes away only if
    // unused slots are cleared too.
    BattleRequest.Groups[2].Levels[5] = 9;
    SystemMessage.Request = 0;
    SpecialScript(c.n);
    const TBattleRequest& r = BattleRequest;
    EXPECT_EQ(r.Mode, c.mode) << c.n;
    EXPECT_EQ(r.HeroCount, c.heroes) << c.n;
    EXPECT_EQ(r.HeroMask, c.mask) << c.n;
    EXPECT_EQ(r.Music, c.music) << c.n;
    EXPECT_EQ(r.Result, 0) << c.n;
    EXPECT_EQ(SystemMessage.Request, kRequestBattle) << c.n;
    EXPECT_EQ(SystemMessage.BattleKind, c.kind) << c.n;
    TBattleRequest want;
    // Units of one kind take slots in table order: the three of kind 9 in battle 2 must land in
    // slots 0, 1 and 2, at (2, 4), (2, 6) and (4, 5).
    for (const TUnit& u : c.units) {
      TBattleGroup& g = want.Groups[u.kind];
      g.Levels[g.Count] = u.level;
      g.Cells[g.Count] = TPoint{u.x, u.y};
      ++g.Count;
    }
    for (int k = 0; k < 15; ++k) {
      EXPECT_EQ(r.Groups[k].Count, want.Groups[k].Count) << c.n << " group " << k;
      for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.Groups[k].Levels[i], want.Groups[k].Levels[i]) << c.n << " group " << k << " unit " << i;
        EXPECT_EQ(r.Groups[k].Cells[i], want.Groups[k].Cells[i]) << c.n << " group " << k << " unit " << i;
      }
    }
  }
}

TEST_F(SpecialScriptTest, TheDuelTakesTheGroundAroundThePlayer) {
  // The ground is 9 x 9 cells centred on the player at (10, 7). Byte 0 is the cell at x + 4, y -
  // 4, here (14, 3); byte 80 is the opposite corner, (6, 11); byte 40 is the player's own cell.
  Cell(14, 3).Floor = 100;  // a wall: the file's first byte
  Cell(6, 11).Level = 2;    // h 20: its last byte
  SpecialScript(1);
  const std::vector<uint8_t> file = ReadFile(kMapInfFile);
  ASSERT_EQ(file.size(), kMapInfSize);
  EXPECT_EQ(file[0], 255);
  EXPECT_EQ(file[80], 1);
  EXPECT_EQ(file[40], 0);
}

TEST_F(SpecialScriptTest, PreparedGroundsAreFlatWithThePictureVuza0) {
  // A 2 x 2 bitmap of one colour, stretched over PictureB.
  std::string bmp(54 + 16, '\0');
  auto put32 = [&bmp](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + size_t(i)] = char(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, uint32_t(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  bmp[26] = 1;
  bmp[28] = 24;
  // A 24-bit BMP stores blue, green, red, so offset 2 within a pixel is its red byte.
  for (size_t p = 54; p < bmp.size(); p += 8)
    for (size_t i = 0; i < 6; i += 3) bmp[p + i + 2] = char(0xFF);  // red pixels, rows padded to 8
  WriteFile("Vuza0.bmp", bmp);
  for (int n : {2, 3}) {
    Fill(7, {0, 0, 640, 480}, 0x1234);
    // The old ground is all 5s, so the 81 zeros expected below must come from this run.
    WriteFile(kMapInfFile, std::string(81, '\x05'));
    SpecialScript(n);
    EXPECT_EQ(ReadFile(kMapInfFile), std::vector<uint8_t>(81, 0)) << n;
    EXPECT_EQ(Basic.PictureB()->Pixel(320, 240), 0xF800) << n;
  }
  // Without the bitmap the picture stays as it was.
  std::filesystem::remove(dir_ + "Vuza0.bmp");
  Fill(7, {0, 0, 640, 480}, 0x1234);
  SpecialScript(3);
  EXPECT_EQ(Basic.PictureB()->Pixel(320, 240), 0x1234);
}

TEST_F(SpecialScriptTest, CountedBattlesDrawTheirCounts) {
  // Case 3: three draws 0..4 into groups 14, 12 and 13; all of them may be 0.
  bool saw_none = false;
  // The fixed seed makes the run repeatable. If the five values are equally likely, all three
  // draws are 0 once in 125 calls, about 16 times in 2000.
  plat::RandSeed(1);
  for (int i = 0; i < 2000; ++i) {
    SpecialScript(3);
    const TBattleRequest& r = BattleRequest;
    EXPECT_EQ(r.Mode, 1);
    EXPECT_EQ(r.HeroCount, 4);
    EXPECT_EQ(r.HeroMask, 0x0067);
    EXPECT_EQ(SystemMessage.BattleKind, 0);
    for (int k : {12, 13, 14}) EXPECT_LE(r.Groups[k].Count, 4);
    // Equal sums mean that no group outside 12 to 14 holds a unit.
    EXPECT_EQ(Total(r), r.Groups[12].Count + r.Groups[13].Count + r.Groups[14].Count);
    saw_none = saw_none || Total(r) == 0;
  }
  EXPECT_TRUE(saw_none);
  // Case 4: L units in all, the level kept within 2..12.
  struct {
    int level, total;
  } cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 3}, {7, 7}, {11, 11}, {12, 12}, {13, 12}, {40, 12}};
  for (const auto& c : cases)
    for (int i = 0; i < 50; ++i) {
      GameSystem.EncounterLevel = c.level;
      SpecialScript(4);
      const TBattleRequest& r = BattleRequest;
      EXPECT_EQ(Total(r), c.total) << c.level;
      if (c.total <= 3) {
        EXPECT_EQ(r.Groups[12].Count, c.total) << c.level;  // the draws can only give 0
      }
      EXPECT_EQ(SystemMessage.BattleKind, 1);
      EXPECT_EQ(SystemMessage.Request, kRequestBattle);
    }
}

TEST_F(SpecialScriptTest, RandomBattleTheEndingAndNothingElse) {
  SpecialScript(2);
  // Case 2 runs first to leave a roster, four heroes and a music name behind; case 5 must drop the
  // first two and keep the name.
  SpecialScript(5);
  EXPECT_EQ(BattleRequest.Mode, 2);
  EXPECT_EQ(Total(BattleRequest), 0);
  EXPECT_EQ(BattleRequest.HeroCount, 0);
  EXPECT_EQ(BattleRequest.Music, "Batl02");  // kept from case 2
  EXPECT_EQ(SystemMessage.BattleKind, 1);
  EXPECT_EQ(ReadFile(kMapInfFile).size(), kMapInfSize);
  // The ending: request 7, the request untouched.
  BattleRequest.Result = 1;
  const TBattleRequest before = BattleRequest;
  SpecialScript(0);
  EXPECT_EQ(SystemMessage.Request, kRequestEnding);
  EXPECT_EQ(BattleRequest.Result, before.Result);
  EXPECT_EQ(BattleRequest.Mode, before.Mode);
  // Outside 0..5: nothing.
  SystemMessage.Request = 0;
  // 6 and -1 are the nearest numbers outside the range. A Result still at 1 shows that the request
  // was left alone as well.
  for (int n : {6, -1, 100}) SpecialScript(n);
  EXPECT_EQ(SystemMessage.Request, 0);
  EXPECT_EQ(BattleRequest.Result, 1);
}

}  // namespace
}  // namespace ost::test
