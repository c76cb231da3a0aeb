// The sample world's fifteen banks, read as a battle reads them.
#include <filesystem>

#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace ost::battle_test {
namespace {

using WorldBanksTest = BattleTest;

TEST_F(WorldBanksTest, EveryBankFillsItsRange) {
  const std::string world = std::string(OST_WORLD_DIR) + "/";
  if (!std::filesystem::exists(world + "zelboys1.dat")) GTEST_SKIP() << "no sample world";
  plat::SetRoots(world, world);
  LoadBattleImages();
  for (int kind = 0; kind < kUnitKinds; ++kind)
    if (KindHasBank(kind)) {
      EXPECT_TRUE(LoadKindImages(uint8_t(kind))) << kind;
    }
  EXPECT_TRUE(plat::headless::Dialogs().empty());  // no bank is damaged
  for (int n = 1; n <= kMaxBattleImages; ++n) {
    ASSERT_TRUE(BattleImages[n]) << "entry " << n;
    EXPECT_FALSE(BattleImages[n]->Empty()) << "entry " << n;
  }
  // Every unit kind shows a picture about 48 x 64 in each pose and facing.
  NewMap();
  for (int kind = 0; kind < kUnitKinds; ++kind) {
    if (!KindHasBank(kind)) continue;
    TBattleUnit* u = CreateBattleUnit(6, 5, 5, 0, BaseImages[kind]);
    for (uint8_t mode : {kModeIdle, kModeMoving, kModeWaiting}) {
      for (int facing : {0, 4, 8, 12}) {
        u->Mode = mode;
        u->Facing = facing;
        const TSprite* s = BattleSpriteOf(u->PoseImage());
        ASSERT_NE(s, nullptr) << kind;
        EXPECT_GE(s->Width, 24) << kind;
        EXPECT_GE(s->Height, 32) << kind;
      }
    }
  }
  // The end-turn button is wider than the 31 pixels left of the pointer area.
  EXPECT_GT(BattleSpriteOf(1190)->Width, 31);
}

}  // namespace
}  // namespace ost::battle_test
