#include "shell/image_bank.h"

#include <gtest/gtest.h>

#include <vector>

namespace ost {
namespace {

void Put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t(v >> 8));
}

// One slot with an image: tag, last column, last row, block size, block.
void PutImage(std::vector<uint8_t>& b, unsigned lastCol, unsigned lastRow, unsigned blockSize,
              const std::vector<uint8_t>& block) {
  b.push_back(255);
  Put16(b, lastCol);
  Put16(b, lastRow);
  Put16(b, blockSize);
  b.insert(b.end(), block.begin(), block.end());
}

std::vector<uint8_t> Block(unsigned w, unsigned h, const std::vector<unsigned>& px) {
  std::vector<uint8_t> b;
  Put16(b, w);
  Put16(b, h);
  for (unsigned p : px) Put16(b, p);
  return b;
}

TEST(ImageBank, Pixel555Conversion) {
  struct {
    uint16_t in, out;
  } cases[] = {
      {0xFFFF, 0x7FFF},  // transparent white stays transparent
      {0xFFDF, 0x7FFE},  // opaque near-white (green's low bit clear) never turns transparent
      {0x0000, 0x0000},
      {0xF800, 0x7C00},  // red
      {0x07E0, 0x03E0},  // green: top five bits kept
      {0x0020, 0x0000},  // green's lowest bit dropped
      {0x001F, 0x001F},  // blue
      {0x8410, 0x4210},
  };
  for (auto c : cases) EXPECT_EQ(ConvertPixel555(c.in), c.out) << std::hex << c.in;
}

TEST(ImageBank, SlotsTagsAndConversion) {
  std::vector<uint8_t> bank;
  PutImage(bank, 1, 0, 8, Block(2, 1, {0xFFFF, 0xFFDF}));
  bank.push_back(0);    // empty slot: the next one starts right after the tag
  bank.push_back(254);  // any other tag is empty too
  PutImage(bank, 0, 0, 6, Block(1, 1, {0xF800}));

  for (bool noConvert : {false, true}) {
    TImageBank b = ReadImageBank(bank.data(), bank.size(), 4, noConvert);
    EXPECT_EQ(b.Error, "");
    ASSERT_EQ(b.Count(), 4);
    ASSERT_NE(b.Slot(1), nullptr);
    EXPECT_EQ(b.Slot(2), nullptr);
    EXPECT_EQ(b.Slot(3), nullptr);
    EXPECT_EQ(b.Slot(0), nullptr);
    EXPECT_EQ(b.Slot(5), nullptr);
    const TSprite* s = b.Slot(1)->Sprite();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width, 2);
    EXPECT_EQ(b.Slot(1)->LastColumn, 1);
    EXPECT_EQ(s->Pixels()[0], noConvert ? 0xFFFF : 0x7FFF);
    EXPECT_EQ(s->Pixels()[1], noConvert ? 0xFFDF : 0x7FFE);
    const TBankImage* one = b.Slot(4);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->LastColumn, 0);
    EXPECT_EQ(one->LastRow, 0);
    EXPECT_EQ(one->Sprite()->Pixels()[0], noConvert ? 0xF800 : 0x7C00);
  }
}

TEST(ImageBank, BlockSizeIsNotTrusted) {
  std::vector<uint8_t> bank;
  // Block too small for the 4 x 4 pixels its own header announces: no
  // block, but exactly BlockSize bytes are consumed.
  PutImage(bank, 3, 3, 10, Block(4, 4, {1, 2, 3}));
  // Larger than its pixels: the extra bytes belong to this slot.
  std::vector<uint8_t> padded = Block(1, 1, {0x1234});
  padded.insert(padded.end(), {255, 255, 255, 255});
  PutImage(bank, 0, 0, uint16_t(padded.size()), padded);
  // LastColumn / LastRow claiming more than the block holds: conversion
  // walks only the block's own pixels.
  PutImage(bank, 99, 99, 6, Block(1, 1, {0xFFFF}));
  // Zero block size: no block.
  PutImage(bank, 0, 0, 0, {});
  bank.push_back(0);

  TImageBank b = ReadImageBank(bank.data(), bank.size(), 5, false);
  EXPECT_EQ(b.Error, "");
  ASSERT_NE(b.Slot(1), nullptr);
  EXPECT_EQ(b.Slot(1)->Sprite(), nullptr);
  ASSERT_NE(b.Slot(2), nullptr);
  ASSERT_NE(b.Slot(2)->Sprite(), nullptr);
  EXPECT_EQ(b.Slot(2)->Sprite()->Pixels()[0], ConvertPixel555(0x1234));
  ASSERT_NE(b.Slot(3), nullptr);
  EXPECT_EQ(b.Slot(3)->Sprite()->Pixels()[0], 0x7FFF);
  EXPECT_EQ(b.Slot(3)->Block.ByteSize(), 6u);
  ASSERT_NE(b.Slot(4), nullptr);
  EXPECT_EQ(b.Slot(4)->Sprite(), nullptr);
  EXPECT_EQ(b.Slot(5), nullptr);
}

TEST(ImageBank, ShortBankKeepsWhatWasRead) {
  std::vector<uint8_t> bank;
  PutImage(bank, 0, 0, 6, Block(1, 1, {7}));
  const size_t whole = bank.size();
  PutImage(bank, 0, 0, 6, Block(1, 1, {8}));
  for (size_t cut = whole; cut < bank.size(); ++cut) {
    TImageBank b = ReadImageBank(bank.data(), cut, 3, true);
    EXPECT_EQ(b.Error, "Read beyond end of file") << cut;
    ASSERT_NE(b.Slot(1), nullptr);
    EXPECT_EQ(b.Slot(1)->Sprite()->Pixels()[0], 7);
    EXPECT_EQ(b.Slot(2), nullptr) << cut;
    EXPECT_EQ(b.Slot(3), nullptr);
  }
  TImageBank none = ReadImageBank(nullptr, 0, 2, false);
  EXPECT_EQ(none.Error, "Read beyond end of file");
  EXPECT_EQ(none.Count(), 2);
}

TEST(ImageBank, WriterRoundTripAndMissingFile) {
  TSpriteBuffer a(3, 2, 0x1111), c(1, 1, 0xFFFF);
  const std::vector<uint8_t> bytes = WriteImageBank({a.Sprite(), nullptr, c.Sprite()});
  TImageBank b = ReadImageBank(bytes.data(), bytes.size(), 3, true);
  EXPECT_EQ(b.Error, "");
  ASSERT_NE(b.Slot(1), nullptr);
  EXPECT_EQ(b.Slot(1)->LastColumn, 2);
  EXPECT_EQ(b.Slot(1)->LastRow, 1);
  EXPECT_EQ(b.Slot(1)->BlockSize, 16);
  EXPECT_EQ(b.Slot(1)->Block.Words, a.Words);
  EXPECT_EQ(b.Slot(2), nullptr);
  EXPECT_EQ(b.Slot(3)->Block.Words, c.Words);

  TImageBank missing;
  EXPECT_FALSE(LoadImageBankFile("/nonexistent/Tosk.Dat", 461, false, &missing));
  EXPECT_EQ(missing.Error, "File not found : /nonexistent/Tosk.Dat");
  EXPECT_EQ(missing.Count(), 461);
}

}  // namespace
}  // namespace ost
