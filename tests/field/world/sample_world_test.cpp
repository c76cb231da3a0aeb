// The sample world's first map and sprite bank read cleanly and hold what
// the field relies on. Skipped while the world does not have them yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "field/world/game_system.h"
#include "shell/image_bank.h"
#include "field/world/map.h"
#include "field_fixture.h"
#include "platform/files.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

using SampleWorldMap = test::FieldTest;

TEST_F(SampleWorldMap, FirstMap) {
  const fs::path world = OST_WORLD_DIR;
  if (!fs::exists(world / "Tosk1.ZMp")) GTEST_SKIP() << "no Tosk1.ZMp in the sample world yet";
  plat::SetRoots(world.string(), world.string());
  TMap& map = GameSystem.Map;
  ASSERT_TRUE(map.Load("Tosk1"));
  EXPECT_GE(map.Width(), 40);
  EXPECT_GE(map.Height(), 40);
  EXPECT_TRUE(map.OnMap(map.Header.StartX, map.Header.StartY));
  EXPECT_TRUE(fs::exists(world / (map.Header.Music + ".Mid")) || fs::exists(world / (map.Header.Music + ".MID")))
      << map.Header.Music;
  bool kinds[8] = {};
  bool indoor = false, door = false;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      for (int k = 1; k <= 7; ++k) kinds[k] |= map.IsEvent(uint8_t(k), x, y);
      indoor |= map.GetCell(kLayerFloor, x, y) >= 197;
      door |= IsDoorFloor(map.GetCell(kLayerFloor, x, y));
    }
  EXPECT_TRUE(kinds[1] && kinds[2] && kinds[5] && kinds[6]);
  EXPECT_TRUE(indoor);
  EXPECT_TRUE(door);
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
  EXPECT_GE(shadow->Sprite()->Width * shadow->Sprite()->Height, 174);
  ASSERT_NE(bank.Slot(108), nullptr);
  for (int base : {8, 28, 48, 68, 128, 148})
    for (int i = 0; i < 16; ++i) {
      ASSERT_NE(bank.Slot(base + i), nullptr) << base + i;
      EXPECT_NE(bank.Slot(base + i)->Sprite(), nullptr) << base + i;
    }
  for (int n = 425; n <= 434; ++n) EXPECT_NE(bank.Slot(n), nullptr) << n;
}

// Ledas walks the field as he fights in the battle, white-haired in blue:
// most of the pixels at the top of his standing figure (inside its dark
// outline) are light, most of those of his tunic blue.
TEST(SampleWorld, LedasLooksAsInTheBattle) {
  const fs::path bank_path = fs::path(OST_WORLD_DIR) / "Tosk.Dat";
  if (!fs::exists(bank_path)) GTEST_SKIP() << "no Tosk.Dat in the sample world yet";
  TImageBank bank;
  ASSERT_TRUE(LoadImageBankFile(bank_path.string(), 461, false, &bank));
  const TBankImage* image = bank.Slot(48);
  ASSERT_TRUE(image && image->Sprite());
  const TSprite& s = *image->Sprite();
  const uint16_t clear = s.Pixels()[0];  // the figure never reaches the corner
  // The share of the figure's pixels on rows [y0, y1) that `is` takes (8-bit channels).
  auto share = [&](int y0, int y1, auto is) {
    int n = 0, yes = 0;
    for (int y = std::max(y0, 0); y < y1 && y < s.Height; ++y)
      for (int x = 0; x < s.Width; ++x) {
        const uint16_t p = s.Pixels()[size_t(y) * s.Width + size_t(x)];
        if (p == clear) continue;
        ++n;
        yes += is(((p >> 10) & 31) << 3, ((p >> 5) & 31) << 3, (p & 31) << 3);  // 5-5-5 as loaded
      }
    return n ? double(yes) / n : 0.0;
  };
  int top = 0;
  while (top < s.Height && share(top, top + 1, [](int, int, int) { return true; }) == 0.0) ++top;
  ASSERT_LT(top, 10);
  EXPECT_GT(share(top, top + 6, [](int r, int g, int b) { return std::min({r, g, b}) >= 170; }), 0.5);
  EXPECT_GT(share(top + 20, top + 32, [](int r, int, int b) { return b > r + 60; }), 0.5);
}

}  // namespace
}  // namespace ost
