// The battle ground: the height classes of "Map.Inf" on small maps, the file
// the battle reads back, and the ground's picture.
#include "field/script/special_script.h"
#include "field/draw/render.h"
#include "common/battle_setup.h"
#include "platform/bitmap.h"
#include "talk_fixture.h"

namespace ost::test {
namespace {

class BattleGroundTest : public ScreenTest {
 protected:
  // A 20 x 20 map of levels (x + 2y) mod 3 on a 40-pixel step: classes 5, 10
  // and 255; the player at (10, 7).
  static void MakeSteppedMap() {
    MakeMap(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        Cell(x, y).Floor = 80;
        Cell(x, y).Level = uint8_t((x + 2 * y) % 3);
      }
    AddPerson(1, 10, 7);
  }
};

TEST(HeightClass, SevenPixelBands) {
  struct {
    int h, c;
  } cases[] = {{10, 0}, {16, 0}, {17, 1}, {23, 1}, {24, 2}, {80, 10}, {86, 10}, {87, 255}, {110, 255}, {5, 0}};
  for (const auto& c : cases) EXPECT_EQ(HeightClass(c.h), c.c) << c.h;
}

// Byte k of the file for the centre (X, Y): field cell (X + 4 - k / 9, Y - 4 + k % 9).
int ByteOf(int X, int Y, int cx, int cy) { return (X + 4 - cx) * 9 + (cy - Y + 4); }

TEST_F(BattleGroundTest, ClassesOfWallsDoorsHolesAndTheEdge) {
  MakeMap(12, 12);  // floor 1: height step 5, so level 0 is h 10
  struct {
    const char* what;
    int x, y;
    int16_t floor;
    uint8_t level;
    int want;
  } cases[] = {
      {"plain ground", 5, 5, 1, 0, 0},
      {"level 1 (h 15)", 6, 5, 1, 1, 0},
      {"level 2 (h 20)", 7, 5, 1, 2, 1},
      {"level 10 (h 60)", 5, 6, 1, 10, 7},
      {"40-pixel step, level 1 (h 85)", 5, 7, 80, 1, 10},
      {"40-pixel step, level 2 (h 125)", 5, 8, 80, 2, 255},
      {"wall", 4, 5, 100, 0, 255},
      {"door", 4, 6, 104, 0, 0},
      {"door at level 3 (h 25)", 4, 7, 104, 3, 2},
      {"hole (floor 0)", 3, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Cell(c.x, c.y).Floor = c.floor;
    Cell(c.x, c.y).Level = c.level;
  }
  const TBattleHeights got = BattleGroundHeights(GameSystem.Map, 5, 5);
  for (const auto& c : cases) EXPECT_EQ(got[size_t(ByteOf(5, 5, c.x, c.y))], c.want) << c.what;
  // The centre (1, 1) reaches three cells past the left and top edges:
  // class 0 there, even where the editor shows floor 1 off the map.
  Options.EditorMode = 1;
  Cell(0, 0).Floor = 100;  // a wall on the map's corner
  const TBattleHeights edge = BattleGroundHeights(GameSystem.Map, 1, 1);
  EXPECT_EQ(edge[size_t(ByteOf(1, 1, 0, 0))], 255);
  for (int cx = -3; cx <= 5; ++cx)
    for (int cy = -3; cy <= 5; ++cy)
      if (cx < 0 || cy < 0) {
        EXPECT_EQ(edge[size_t(ByteOf(1, 1, cx, cy))], 0) << cx << "," << cy;
      }
  // No map at all: a flat ground.
  GameSystem.Map = TMap{};
  EXPECT_EQ(BattleGroundHeights(GameSystem.Map, 1, 1), TBattleHeights{});
}

TEST_F(BattleGroundTest, FileOrderRunsColumnsFromTheRight) {
  MakeSteppedMap();
  MakeBattleGround(10, 7);
  const std::vector<uint8_t> file = ReadFile(kMapInfFile);
  ASSERT_EQ(file.size(), kMapInfSize);
  auto cls = [](int x, int y) { return HeightClass(40 * ((x + 2 * y) % 3 + 1) + 5); };
  EXPECT_EQ(file[0], cls(14, 3));
  EXPECT_EQ(file[8], cls(14, 11));
  EXPECT_EQ(file[9], cls(13, 3));
  EXPECT_EQ(file[80], cls(6, 11));
  // The battle reads the same file: its byte (Y - 1) * 9 + (X - 1).
  const TBattleHeights ground = ReadBattleGround();
  for (size_t k = 0; k < kMapInfSize; ++k) EXPECT_EQ(ground[k], file[k]) << k;
  // The data folder is the one place: the battle finds the file by its path.
  EXPECT_EQ(MapInfPath(), dir_ + kMapInfFile);
}

TEST_F(BattleGroundTest, FlatGroundIsEightyOneZeros) {
  WriteFile(kMapInfFile, std::string(200, '\x07'));
  WriteFlatBattleGround();
  EXPECT_EQ(ReadFile(kMapInfFile), std::vector<uint8_t>(81, 0));
}

// A ground that cannot be written is shown, and the battle is still asked
// for and fought on the ground the field meant (or on flat ground).
TEST_F(BattleGroundTest, AnUnwritableFileIsShownAndTheBattleStillGetsTheGround) {
  MakeSteppedMap();
  GameSystem.ControlledId = 1;
  std::filesystem::create_directory(dir_ + kMapInfFile);  // a folder in its place
  SpecialScript(1);  // a duel on the field
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].text, "Map.Inf: Disk write error");
  EXPECT_EQ(SystemMessage.Request, kRequestBattle);
  TBattleHeights ground = ReadBattleGround();
  const TBattleHeights meant = BattleGroundHeights(GameSystem.Map, 10, 7);
  EXPECT_NE(meant, TBattleHeights{});
  for (size_t k = 0; k < kMapInfSize; ++k) EXPECT_EQ(ground[k], meant[k]) << k;

  SystemMessage.Request = kRequestNone;
  // The prepared ground's picture is there: the one message is Map.Inf's.
  const std::vector<uint8_t> picture = plat::EncodeBmp24(plat::Bitmap{1, 1, {0}});
  WriteFile("Vuza0.BMP", std::string(picture.begin(), picture.end()));
  SpecialScript(3);  // a counted battle on flat ground
  EXPECT_EQ(hl::Dialogs().size(), 2u);
  EXPECT_EQ(SystemMessage.Request, kRequestBattle);
  ground = ReadBattleGround();
  for (size_t k = 0; k < kMapInfSize; ++k) EXPECT_EQ(ground[k], 0) << k;

  // Once the file can be written again, the battle reads the file.
  std::filesystem::remove(dir_ + kMapInfFile);
  MakeBattleGround(10, 7);
  EXPECT_EQ(ReadFile(kMapInfFile).size(), kMapInfSize);
  EXPECT_FALSE(UnwrittenBattleGround);
  ground = ReadBattleGround();
  for (size_t k = 0; k < kMapInfSize; ++k) EXPECT_EQ(ground[k], meant[k]) << k;
  EXPECT_EQ(hl::Dialogs().size(), 2u);
}

TEST_F(BattleGroundTest, PictureStacksFloorsAndShowsPieceZeroOffTheMap) {
  // Sheet 1: piece 0 red, piece 1 green (64 x 28 pieces side by side);
  // sheet 2 holds the walls; sheet 3 the small objects.
  Fill(1, {0, 0, 64, 28}, 0xF800);
  Fill(1, {64, 0, 128, 28}, 0x07E0);
  Fill(3, {0, 0, 200, 220}, 0x001F);  // object 150
  MakeMap(6, 6);
  Cell(2, 2).Level = 2;
  MakeBattleGround(2, 2);
  // The centre cell's anchor is (320, 252); three copies 5 pixels apart.
  EXPECT_EQ(Pixel(320, 251 - 10), 0x07E0);
  EXPECT_EQ(Pixel(320, 252 - 10 - 28), 0x07E0);
  // Cell (-2, -2): dx = dy = -4, anchor (64, 252): off the map, piece 0.
  EXPECT_EQ(Pixel(64, 245), 0xF800);
  // An object on (3, 3), dx = dy = 1, anchor (384, 252): 7 pixels up.
  ClearScreen();
  Cell(3, 3).Object = int16_t(150 + 256);  // read as one byte: 150
  MakeBattleGround(2, 2);
  EXPECT_EQ(Pixel(384, 200), 0x001F);  // nearer cells cover its foot
  EXPECT_EQ(Pixel(384, 252 - 7 - 220 - 1), 0);
}

TEST_F(BattleGroundTest, SnapshotKeepsThePictureInPictureB) {
  Fill(1, {64, 0, 128, 28}, 0x07E0);
  Fill(7, {0, 0, 640, 480}, 0x1234);
  MakeMap(30, 30);
  Basic.LockBackBuffer();
  SnapshotBattleGround(15, 15);
  EXPECT_EQ(Basic.BackLocked, 1);  // locked again as it was
  const plat::Surface& b = *Basic.PictureB();
  EXPECT_EQ(b.Pixel(320, 245), 0x07E0);
  EXPECT_EQ(b.Pixel(5, 5), 0);  // cleared to black first
  EXPECT_EQ(ReadFile(kMapInfFile).size(), kMapInfSize);
}

}  // namespace
}  // namespace ost::test
