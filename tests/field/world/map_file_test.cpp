// The ".ZMp" reader and writer: all or nothing, clamps, confined names.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "field/world/map.h"
#include "field_fixture.h"
#include "platform/files.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

void Put32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}
// A short string's length byte and its whole field filled with one character.
void PutShort(std::vector<uint8_t>& b, size_t at, size_t field, uint8_t len, char fill) {
  b[at] = len;
  for (size_t i = 1; i < field; ++i) b[at + i] = uint8_t(fill);
}

// A map file built byte by byte from the layout.
std::vector<uint8_t> MapBytes(int w, int h) {
  std::vector<uint8_t> b(388 + size_t(w * h) * 10, 0);
  Put32(b, 24, 3);   // StartX
  Put32(b, 28, 4);   // StartY
  b[40] = 1;         // HasExits
  b[44] = 2;         // ExitCount
  b[48] = 5;
  std::copy_n("Tosk2", 5, &b[49]);
  Put32(b, 48 + 12, -1);
  Put32(b, 48 + 16, -1);
  Put32(b, 48 + 20, -1);
  Put32(b, 48 + 24, -7);
  b[76] = 3;
  std::copy_n("Inn", 3, &b[77]);
  Put32(b, 76 + 12, 5);
  Put32(b, 76 + 16, 6);
  Put32(b, 328, w);
  Put32(b, 332, h);
  b[336] = 6;
  std::copy_n("Town01", 6, &b[337]);
  for (int i = 0; i < w * h; ++i) {
    uint8_t* c = &b[388 + size_t(i) * 10];
    c[0] = uint8_t(i);      // floor
    c[1] = 0;
    c[2] = 0x2C;            // object 300
    c[3] = 0x01;
    c[4] = 0xFF;            // overlay -1
    c[5] = 0xFF;
    c[6] = 9;               // spare
    c[7] = uint8_t(i & 3);  // attributes
    c[8] = uint8_t(i % 12); // level (11 is clamped)
    c[9] = 77;              // occupancy (not used)
  }
  return b;
}

class MapFile : public test::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    dir_ = fs::temp_directory_path() / ("map_file_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat::SetRoots(dir_.string(), dir_.string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    FieldTest::TearDown();
  }
  void Write(const std::string& name, const std::vector<uint8_t>& b) {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  fs::path dir_;
};

TEST_F(MapFile, LoadsTheLayout) {
  Write("Tosk1.ZMp", MapBytes(4, 3));
  TMap map;
  ASSERT_TRUE(map.Load("Tosk1"));
  EXPECT_EQ(map.FileName, "Tosk1.ZMp");
  EXPECT_EQ(map.Width(), 4);
  EXPECT_EQ(map.Height(), 3);
  EXPECT_EQ(map.Header.StartX, 3);
  EXPECT_EQ(map.Header.StartY, 4);
  EXPECT_EQ(map.Header.HasExits, 1);
  EXPECT_EQ(map.Header.ExitCount, 2);
  EXPECT_EQ(map.Header.Exits[0].Target, "Tosk2");
  EXPECT_EQ(map.Header.Exits[0].Extra2, -7);
  EXPECT_EQ(map.Header.Exits[1].Target, "Inn");
  EXPECT_EQ(map.Header.Exits[1].X, 5);
  EXPECT_EQ(map.Header.Exits[1].Y, 6);
  EXPECT_EQ(map.Header.Music, "Town01");
  // Cell (x, y) is record x + y * Width.
  EXPECT_EQ(map.GetCell(kLayerFloor, 1, 2), 9);
  EXPECT_EQ(map.GetCell(kLayerObject, 1, 2), 300);
  EXPECT_EQ(map.GetCell(kLayerOverlay, 1, 2), -1);
  EXPECT_EQ(map.GetCell(kLayerSpare, 1, 2), 9);
  EXPECT_EQ(map.GetCell(kLayerAttributes, 1, 2), 1);
  EXPECT_EQ(map.GetCell(kLayerLevel, 1, 2), 9);
  EXPECT_EQ(map.GetCell(kLayerLevel, 3, 2), 10);  // 11 in the file
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(map.GetCell(kLayerOccupancy, x, y), 0);
      EXPECT_EQ(map.GetCell(kLayerRoomMask, x, y), 1);
    }
  // A name with a '.' is taken as it is; the file is found case-insensitively.
  TMap other;
  EXPECT_TRUE(other.Load("tosk1.zmp"));
}

TEST_F(MapFile, RefusedFilesKeepThePreviousMap) {
  Write("Good.ZMp", MapBytes(3, 3));
  TMap map;
  ASSERT_TRUE(map.Load("Good"));
  const std::vector<TMapCell> cells = map.Cells;
  const TMapHeader header = map.Header;

  auto short_file = MapBytes(5, 4);
  short_file.pop_back();
  auto zero_wide = MapBytes(1, 1);
  Put32(zero_wide, 328, 0);
  auto too_wide = MapBytes(1, 1);
  Put32(too_wide, 328, 1025);
  auto negative = MapBytes(1, 1);
  Put32(negative, 332, -3);
  auto overflow = MapBytes(1, 1);  // 65536 x 65536 cells would wrap a 32-bit product
  Put32(overflow, 328, 65536);
  Put32(overflow, 332, 65536);
  const std::vector<uint8_t> header_only(387, 0);
  for (const auto& bytes : {short_file, zero_wide, too_wide, negative, overflow, header_only}) {
    Write("Bad.ZMp", bytes);
    EXPECT_THROW(map.Load("Bad"), plat::InOutError);
    EXPECT_EQ(map.Cells, cells);
    EXPECT_TRUE(map.Header == header);
    EXPECT_EQ(map.FileName, "Good.ZMp");
  }
  // Missing files and names that are not bare file names: False, unchanged.
  EXPECT_FALSE(map.Load("Nowhere"));
  fs::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "In.ZMp", std::ios::binary)
      .write(reinterpret_cast<const char*>(MapBytes(2, 2).data()), 388 + 40);
  EXPECT_FALSE(map.Load("sub/In"));
  EXPECT_FALSE(map.Load("../x"));
  EXPECT_FALSE(map.Load(""));
  EXPECT_EQ(map.Cells, cells);
  // A bigger file after a smaller one: both sizes are right.
  Write("Big.ZMp", MapBytes(40, 41));
  ASSERT_TRUE(map.Load("Big"));
  EXPECT_EQ(map.Cells.size(), 40u * 41u);
  EXPECT_EQ(map.RoomMask.size(), 40u * 41u);
}

TEST_F(MapFile, ClampsCountsAndNames) {
  auto b = MapBytes(2, 2);
  b[44] = 200;                     // exit count
  PutShort(b, 48, 12, 200, 'A');       // exit 1's target: length beyond its field
  PutShort(b, 48 + 28 * 9, 12, 3, 'B');
  std::copy_n("../", 3, &b[48 + 28 * 2 + 1]);
  b[48 + 28 * 2] = 3;              // exit 3's target "../"
  PutShort(b, 336, 52, 255, 'M');      // music
  TMap map;
  map.LoadFromBytes(b.data(), b.size());
  EXPECT_EQ(map.Header.ExitCount, 10);
  EXPECT_EQ(map.Header.Exits[0].Target, std::string(11, 'A'));
  EXPECT_EQ(map.Header.Exits[2].Target, "");  // not a bare name
  EXPECT_EQ(map.Header.Exits[9].Target, "BBB");
  EXPECT_EQ(map.Header.Music, std::string(51, 'M'));
}

TEST_F(MapFile, WriterRoundTrip) {
  TMap map;
  test::MakeMap(map, 5, 3, 300);  // values stay as they are
  map.Header.StartX = -2;
  map.Header.Music = "Town01";
  map.Header.ExitCount = 1;
  map.Header.HasExits = 1;
  map.Header.Exits[0] = TMapExit{"Tosk2", 1, 2, -1, -1};
  map.SetCell(kLayerObject, 4, 2, -7);
  map.SetCell(kLayerLevel, 4, 2, 9);
  map.SetCell(kLayerAttributes, 0, 1, 0x88);
  map.SetCell(kLayerSpare, 2, 2, 200);
  map.SetCell(kLayerOccupancy, 1, 1, 3);  // not written
  ASSERT_TRUE(map.Save("Edit"));
  TMap back;
  ASSERT_TRUE(back.Load("Edit"));
  EXPECT_TRUE(back.Header == map.Header);
  map.SetCell(kLayerOccupancy, 1, 1, 0);
  EXPECT_EQ(back.Cells, map.Cells);
  EXPECT_EQ(fs::file_size(dir_ / "Edit.ZMp"), 388u + 15u * 10u);
  EXPECT_FALSE(map.Save("../Edit"));
  EXPECT_FALSE(TMap{}.Save("Empty"));
}

}  // namespace
}  // namespace ost
