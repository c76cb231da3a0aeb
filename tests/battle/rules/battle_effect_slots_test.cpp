// The effect slots as data: spawning fills the lowest free slot and needs no
// image (the drawing looks the image up when it draws the effect).
#include <gtest/gtest.h>

#include "battle/rules/effects.h"

namespace ost {
namespace {

// Checks how effects are spawned into, released from and re-initialised for the shared table
// BattleEffects, whose slots run from 1 to kMaxBattleEffects. The table outlives a single test, so
// the fixture empties it before and after each one; otherwise the slot numbers expected here would
// depend on what ran earlier.
class EffectSlotTest : public ::testing::Test {
 protected:
  void SetUp() override { ReleaseAll(); }
  void TearDown() override { ReleaseAll(); }
  static void ReleaseAll() {
    for (int32_t s = 1; s <= kMaxBattleEffects; ++s) ReleaseEffect(s);
  }
};

TEST_F(EffectSlotTest, SpawnTakesTheLowestFreeSlotWithItsFields) {
  TBattleEffect* e = SpawnEffect(12, -7, 1123, 5, 6, 2, -3, 4, 4, kEffectAddTrail);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, BattleEffects[1].get());
  struct {
    const char* name;
    int32_t got, want;
  } fields[] = {
      {"Id", e->Id, 1},          {"X", e->X, 12},           {"Y", e->Y, -7},
      {"ImageNo", e->ImageNo, 1123}, {"Kind", e->Kind, kEffectAddTrail}, {"Intensity", e->Intensity, 5},
      {"Decay", e->Decay, 6},    {"DX", e->DX, 2},          {"DY", e->DY, -3},
      {"Life", e->Life, 4},      {"ImageCount", e->ImageCount, 4}, {"ImageIndex", e->ImageIndex, 0},
      {"Delay", e->Delay, 0},    {"ShownImage", e->ShownImage, 0},  // nothing drawn yet
  };
  for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.name;

  // Slots 1..5 in use; releasing 3 and 2 makes 2 the next, then 3.
  for (int32_t want = 2; want <= 5; ++want) {
    TBattleEffect* next = SpawnEffect(0, 0, 1, 1, 1, 0, 0, 1, 1, kEffectMoving);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Id, want);
  }
  // Slot 3 is released first yet 2 is expected back first, which rules out reuse in order of
  // release.
  ReleaseEffect(3);
  ReleaseEffect(2);
  EXPECT_FALSE(BattleEffects[2]);
  EXPECT_EQ(SpawnEffect(0, 0, 1, 1, 1, 0, 0, 1, 1, kEffectMoving)->Id, 2);
  EXPECT_EQ(SpawnEffect(0, 0, 1, 1, 1, 0, 0, 1, 1, kEffectMoving)->Id, 3);
  // Slots off the table are left alone.
  ReleaseEffect(0);
  ReleaseEffect(kMaxBattleEffects + 1);
  EXPECT_TRUE(BattleEffects[1]);
}

TEST_F(EffectSlotTest, AFullTableSpawnsNothing) {
  int32_t slot = 0;
  for (int32_t s = 1; s <= kMaxBattleEffects; ++s) {
    // The search reserves nothing: the spawn below takes the slot, which is why the next round
    // finds s + 1.
    ASSERT_TRUE(FindFreeEffectSlot(slot));
    ASSERT_EQ(slot, s);
    ASSERT_NE(SpawnEffect(s, 0, 1091, 0, 0, 0, 0, 1, 1, kEffectMoving), nullptr);
  }
  // A marker value: a failed search must leave the caller's variable as it was.
  slot = 77;
  EXPECT_FALSE(FindFreeEffectSlot(slot));
  EXPECT_EQ(slot, 77);
  EXPECT_EQ(SpawnEffect(0, 0, 1091, 0, 0, 0, 0, 1, 1, kEffectMoving), nullptr);
  // With only the last slot free, the search has to include the upper bound itself.
  ReleaseEffect(kMaxBattleEffects);
  ASSERT_TRUE(FindFreeEffectSlot(slot));
  EXPECT_EQ(slot, kMaxBattleEffects);
}

TEST_F(EffectSlotTest, InitKeepsTheDelayAndTheImageShown) {
  TBattleEffect e;
  // Set before Init to show what it overwrites: ImageIndex goes from 3 back to 0, while Delay and
  // ShownImage survive.
  e.Delay = 2;
  e.ShownImage = 1100;
  e.ImageIndex = 3;
  e.Init(9, 1, 2, 1141, 55, 20, 0, 0, 3, 4, kEffectBlueTrail);
  EXPECT_EQ(e.Id, 9);
  EXPECT_EQ(e.ImageNo, 1141);
  EXPECT_EQ(e.ImageIndex, 0);
  EXPECT_EQ(e.Delay, 2);
  EXPECT_EQ(e.ShownImage, 1100);
}

}  // namespace
}  // namespace ost
