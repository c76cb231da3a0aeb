// The image table and its banks: conversion, damaged banks, the sizes the
// rules read, the reload guard, the interface banks and the release of every
// battle object.
#include "battle/draw/images.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "shell/keyboard.h"

namespace ost::battle_test {
namespace {

using BankTest = BattleTest;

TEST_F(BankTest, Rgb555ConversionAtLoad) {
  UseFormat(1);
  // 0xFFFF transparent, 0xFFDF turns into 0x7FFF and so must become 0x7FFE.
  WriteFile("frog.dat", MakeBank({0xFFFF, 0xFFDF, 0xF800, 0x07E0}));
  ASSERT_TRUE(LoadKindImages(11));
  EXPECT_EQ(BattleSpriteOf(826)->Pixels()[0], 0x7FFF);
  EXPECT_EQ(BattleSpriteOf(827)->Pixels()[0], 0x7FFE);
  EXPECT_EQ(BattleSpriteOf(828)->Pixels()[0], 0x7C00);
  EXPECT_EQ(BattleSpriteOf(829)->Pixels()[0], 0x03E0);
  // On an RGB565 display the pixels stay as stored.
  FreeBattleObjects();
  UseFormat(0);
  ASSERT_TRUE(LoadKindImages(11));
  EXPECT_EQ(BattleSpriteOf(827)->Pixels()[0], 0xFFDF);
  EXPECT_EQ(BattleImages[826]->Width(), 1);   // last column of a 2 x 3 image
  EXPECT_EQ(BattleImages[826]->Height(), 2);
  EXPECT_EQ(BattleImages[826]->CenterX(10), 10);
  EXPECT_EQ(BattleImages[826]->CenterY(10), 9);
}

TEST_F(BankTest, ShortBankKeepsWhatWasReadAndIsReportedOnce) {
  auto bank = MakeBank({0x1111, 0x2222, 0x3333});
  bank.resize(bank.size() - 5);  // the third image is cut short
  WriteFile("wizard.dat", bank);
  EXPECT_TRUE(LoadKindImages(14));
  EXPECT_TRUE(BattleImages[1034]);
  EXPECT_TRUE(BattleImages[1035]);
  for (int n = 1036; n <= 1081; ++n) EXPECT_FALSE(BattleImages[n]) << n;
  ASSERT_EQ(plat::headless::Dialogs().size(), 1u);
  EXPECT_NE(plat::headless::Dialogs()[0].text.find("wizard.dat"), std::string::npos);
  // Asking again reads nothing and reports nothing.
  EXPECT_FALSE(LoadKindImages(14));
  EXPECT_EQ(plat::headless::Dialogs().size(), 1u);
}

TEST_F(BankTest, ReloadGuardCoversTheWholeBank) {
  // The first slot is empty: the bank still counts as loaded.
  WriteFile("redhood.dat", MakeBank({0, 0x1234}));
  EXPECT_TRUE(LoadKindImages(9));
  EXPECT_FALSE(BattleImages[714]);
  ASSERT_TRUE(BattleImages[715]);
  const TSprite* borrowed = BattleSpriteOf(715);
  WriteFile("redhood.dat", MakeBank({0x4444, 0x5555}));
  EXPECT_FALSE(LoadKindImages(9));
  EXPECT_EQ(BattleSpriteOf(715), borrowed);  // units showing it keep a valid block
  EXPECT_EQ(borrowed->Pixels()[0], 0x1234);
  EXPECT_FALSE(LoadImageBank("redhood.dat", 714, 761));
}

TEST_F(BankTest, MissingAndBanklessKinds) {
  EXPECT_TRUE(LoadKindImages(2));  // no file: the range stays empty
  for (int n = 202; n <= 249; ++n) EXPECT_FALSE(BattleImages[n]);
  EXPECT_TRUE(LoadKindImages(2));  // still not in memory
  for (int kind : {7, 8, 15, 200}) EXPECT_FALSE(LoadKindImages(uint8_t(kind))) << kind;
  EXPECT_TRUE(plat::headless::Dialogs().empty());
}

TEST_F(BankTest, DamagedImagesAreEmpty) {
  // A block whose own header asks for more pixels than it holds, a zero-size
  // block and an image with a huge BlockSize at the end of the file.
  std::vector<uint8_t> bank = MakeBank({0x1111});
  const uint8_t bad[] = {255, 1, 0, 1, 0, 8, 0, /*block*/ 50, 0, 50, 0, 1, 2, 3, 4,
                         255, 0, 0, 0, 0, 0, 0,
                         255, 9, 0, 9, 0, 0xFF, 0xFF, 1, 2};
  bank.insert(bank.end(), std::begin(bad), std::end(bad));
  WriteFile("novasc.dat", bank);
  EXPECT_TRUE(LoadKindImages(10));
  EXPECT_TRUE(BattleImages[762]);
  ASSERT_TRUE(BattleImages[763]);
  EXPECT_TRUE(BattleImages[763]->Empty());
  EXPECT_EQ(BattleImages[763]->Width(), 0);
  EXPECT_EQ(BattleSpriteOf(763), nullptr);
  ASSERT_TRUE(BattleImages[764]);
  EXPECT_TRUE(BattleImages[764]->Empty());
  EXPECT_FALSE(BattleImages[765]);  // cut short
  EXPECT_EQ(plat::headless::Dialogs().size(), 1u);
  // A sprite showing an empty entry draws nothing.
  TBattleSprite s;
  s.Init(763, 0);
  EXPECT_EQ(s.Pixels, nullptr);
  PutSprite(10, 10, s.Pixels);
}

// The rules' size table follows the image table: a bank's entries as read
// (a damaged one filled, of size 0; past the end none), an entry filled or
// taken out and put back, and nothing once the table is released.
TEST_F(BankTest, TheSizeTableFollowsTheImageTable) {
  std::vector<uint8_t> bank = MakeBank({0x1111, 0x2222}, 5, 3);
  const uint8_t zero[] = {255, 0, 0, 0, 0, 0, 0};
  bank.insert(bank.end(), std::begin(zero), std::end(zero));
  WriteFile("novasc.dat", bank);
  EXPECT_TRUE(LoadKindImages(10));
  PutImage(900, 0x3333, 7, 9);
  struct {
    int n;
    bool filled;
    uint16_t last_column, last_row;
  } cases[] = {{762, true, 4, 2}, {763, true, 4, 2}, {764, true, 0, 0}, {765, false, 0, 0}, {900, true, 6, 8}};
  for (const auto& c : cases) {
    const TBattleImageSize& size = BattleImageSize(c.n);
    EXPECT_EQ(size.Filled, c.filled) << c.n;
    EXPECT_EQ(size.Filled, bool(BattleImages[c.n])) << c.n;
    EXPECT_EQ(size.LastColumn, c.last_column) << c.n;
    EXPECT_EQ(size.LastRow, c.last_row) << c.n;
  }
  std::unique_ptr<TBattleImage> taken = TakeBattleImage(762);
  EXPECT_FALSE(BattleImages[762]);
  EXPECT_FALSE(BattleImageSize(762).Filled);
  SetBattleImage(762, std::move(taken));
  EXPECT_TRUE(BattleImageSize(762).Filled);
  EXPECT_EQ(BattleImageSize(762).LastColumn, 4);
  FreeBattleObjects();
  for (const auto& c : cases) EXPECT_FALSE(BattleImageSize(c.n).Filled) << c.n;
}

TEST_F(BankTest, SetImageClampsAndSkipsEmptyEntries) {
  PutImage(1, 0x1111, 3, 5);
  PutImage(9, 0x2222, 7, 2);
  TBattleSprite s;
  s.Init(9, 8);
  EXPECT_EQ(s.ImageNo, 9);
  EXPECT_EQ(s.Facing, 8);
  EXPECT_EQ(s.LastColumn, 6);
  for (uint16_t n : {uint16_t(0), uint16_t(1217), uint16_t(65535)}) {
    s.SetImage(9);
    s.SetImage(n);
    EXPECT_EQ(s.Pixels, BattleSpriteOf(1)) << n;
    EXPECT_EQ(s.LastRow, 4);
  }
  s.SetImage(500);  // empty: unchanged
  EXPECT_EQ(s.Pixels, BattleSpriteOf(1));
  EXPECT_EQ(s.BlockSize, 4 + 2 * 3 * 5);
}

TEST_F(BankTest, InterfaceBanksAreRequired) {
  EXPECT_THROW(
      {
        try {
          LoadBattleImages();
        } catch (const EFatalError& e) {
          EXPECT_STREQ(e.what(), "File not found : zelboys1.dat");
          throw;
        }
      },
      EFatalError);
  WriteFile("zelboys1.dat", MakeBank(std::vector<uint16_t>(77, 0x0101)));
  try {
    LoadBattleImages();
    ADD_FAILURE();
  } catch (const EFatalError& e) {
    EXPECT_STREQ(e.what(), "File not found : zelboys2.dat");
  }
  WriteFile("zelboys2.dat", MakeBank(std::vector<uint16_t>(135, 0x0202)));
  BattleState.RosterBuilt = 1;
  LoadBattleImages();
  EXPECT_EQ(BattleState.RosterBuilt, 0);
  EXPECT_TRUE(BattleImages[1] && BattleImages[77] && BattleImages[1082] && BattleImages[1216]);
  EXPECT_FALSE(BattleImages[78]);
  EXPECT_EQ(SinTable[90], 1000);
  EXPECT_EQ(CosTable[180], -1000);
  EXPECT_EQ(SinTable[30], 500);
  EXPECT_EQ(CosTable[45], 707);
  ASSERT_NE(plat::headless::CursorClip(), nullptr);
  // The interface banks count as loaded.
  EXPECT_FALSE(LoadImageBank("zelboys1.dat", 1, 77));
}

TEST_F(BankTest, FreeReleasesUnitsAndEffectsBeforeImages) {
  NewMap();
  PutImage(82, 0x1111);
  PutImage(1123, 0x2222);
  CreateBattleUnit(1, 2, 2, 12, 82)->StartAura(20);
  SpawnEffect(10, 10, 1123, 5, 6, 0, 0, 4, 1, kEffectAddTrail);
  FreeBattleObjects();
  EXPECT_FALSE(BattleMap);
  EXPECT_FALSE(BattleUnits[1]);
  EXPECT_FALSE(BattleEffects[1]);
  EXPECT_FALSE(BattleImages[82]);
  EXPECT_FALSE(BattleImages[1123]);
  // The guard is forgotten with the images.
  WriteFile("lynnerd.dat", MakeBank({0x3333}));
  EXPECT_TRUE(LoadKindImages(0));
}

}  // namespace
}  // namespace ost::battle_test
