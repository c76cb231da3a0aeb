// The sample world's first map and sprite bank read cleanly and hold what
// the field relies on. Skipped while the world does not have them yet.
#include <gtest/gtest.h>

#include <filesystem>

#include "field/game_system.h"
#include "field/image_bank.h"
#include "field/map.h"
#include "field_fixture.h"
#include "platform/files.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

using SampleWorldMap = test::FieldTest;

TEST_F(SampleWorldMap, FirstMap) {
  const fs::path world = OST_WORLD_DIR;
  if (!fs::exists(world / "Tosk1.ZMp")) GTEST_SKIP() << "no Tosk1.ZMp in the sample world yet";
  // Load below gets only the bare map name, so the roots must point at the sample world first.
  plat::SetRoots(world.string(), world.string());
  TMap& map = GameSystem.Map;
  ASSERT_TRUE(map.Load("Tosk1"));
  EXPECT_GE(map.Width(), 40);
  EXPECT_GE(map.Height(), 40);
  EXPECT_TRUE(map.OnMap(map.Header.StartX, map.Header.StartY));
  // Either spelling of the extension will do, as the two are different files where the file system
  // minds case.
  EXPECT_TRUE(fs::exists(world / (map.Header.Music + ".Mid")) || fs::exists(world / (map.Header.Music + ".MID")))
      << map.Header.Music;
  // Indexed by event kind, so slot 0 stays unused. One matching cell anywhere on the map sets a
  // flag for good.
  bool kinds[8] = {};
  bool indoor = false, door = false;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      for (int k = 1; k <= 7; ++k) kinds[k] |= map.IsEvent(uint8_t(k), x, y);
      indoor |= map.GetCell(kLayerFloor, x, y) >= 197;
      door |= IsDoorFloor(map.GetCell(kLayerFloor, x, y));
    }
  // Kinds 3, 4 and 7 are gathered too, but a map without them still passes.
  EXPECT_TRUE(kinds[1] && kinds[2] && kinds[5] && kinds[6]);
  EXPECT_TRUE(indoor);
  EXPECT_TRUE(door);
  // A map with no exits passes, since only the first ExitCount entries are looked at.
  for (int i = 0; i < map.Header.ExitCount; ++i) EXPECT_FALSE(map.Header.Exits[size_t(i)].Target.empty());
}

TEST(SampleWorld, SpriteBank) {
  const fs::path bank_path = fs::path(OST_WORLD_DIR) / "Tosk.Dat";
  if (!fs::exists(bank_path)) GTEST_SKIP() << "no Tosk.Dat in the sample world yet";
  TImageBank bank;
  ASSERT_TRUE(LoadImageBankFile(bank_path.string(), 461, false, &bank));
  EXPECT_EQ(bank.Error, "");
  const TBankImage* shadow = bank.Slot(1);
  ASSERT_NE(shadow, nullptr);
  ASSERT_NE(shadow->Sprite(), nullptr);
  // The bound is on the area, not on either side: 29 x 6 gives exactly 174 and passes.
  EXPECT_GE(shadow->Sprite()->Width * shadow->Sprite()->Height, 174);
  ASSERT_NE(bank.Slot(108), nullptr);
  // Each base opens a run of 16 slots, 8 to 23 for the first; the four slots up to the next run at
  // 28 go unchecked.
  for (int base : {8, 28, 48, 68, 128, 148})
    for (int i = 0; i < 16; ++i) {
      ASSERT_NE(bank.Slot(base + i), nullptr) << base + i;
      EXPECT_NE(bank.Slot(base + i)->Sprite(), nullptr) << base + i;
    }
  for (int n = 425; n <= 434; ++n) EXPECT_NE(bank.Slot(n), nullptr) << n;
}

}  // namespace
}  // namespace ost
