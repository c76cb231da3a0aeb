// The sample world's battle banks: every planned slot holds a well-formed
// image, and the pictures that the battle places by size fit their places.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/image_bank.h"

namespace {

struct Slot {
  bool filled = false;
  int width = 0, height = 0;
  std::vector<uint16_t> px;
};

struct Bank {
  std::vector<Slot> slots;
  std::string error;
  size_t unread = 0;  // bytes left after the last slot
};

// An independent reading of the bank form: tag byte; tag 255 is followed by
// last column, last row, block size, then the block (width, height, pixels).
Bank ReadBank(const std::string& name, int count) {
  Bank bank;
  std::ifstream f(std::string(OST_WORLD_DIR) + "/" + name, std::ios::binary);
  if (!f) {
    bank.error = "missing";
    return bank;
  }
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t pos = 0;
  auto u16 = [&](uint16_t* v) {
    if (pos + 2 > b.size()) return false;
    *v = uint16_t(b[pos] | b[pos + 1] << 8);
    pos += 2;
    return true;
  };
  for (int i = 0; i < count; ++i) {
    Slot s;
    if (pos >= b.size()) {
      bank.error = "ends before slot " + std::to_string(i + 1);
      return bank;
    }
    const uint8_t tag = b[pos++];
    if (tag == 255) {
      uint16_t lastCol, lastRow, block, w, h;
      if (!u16(&lastCol) || !u16(&lastRow) || !u16(&block) || !u16(&w) || !u16(&h)) {
        bank.error = "short header in slot " + std::to_string(i + 1);
        return bank;
      }
      if (w == 0 || h == 0 || lastCol != w - 1 || lastRow != h - 1 || block != 4 + 2 * w * h ||
          pos + size_t(2) * w * h > b.size()) {
        bank.error = "malformed slot " + std::to_string(i + 1);
        return bank;
      }
      s.filled = true;
      s.width = w, s.height = h;
      for (size_t k = 0; k < size_t(w) * h; ++k) {
        uint16_t p = 0;
        if (!u16(&p)) break;  // cannot happen: the slot's size was checked above
        s.px.push_back(p);
      }
    }
    bank.slots.push_back(std::move(s));
  }
  bank.unread = b.size() - pos;
  return bank;
}

struct Plan {
  const char* file;
  int first, count;
};

constexpr Plan kPlan[] = {
    {"zelboys1.dat", 1, 77},    {"lynnerd.dat", 78, 124},  {"ledas.dat", 202, 48},   {"junon.dat", 250, 120},
    {"vascal.dat", 370, 92},    {"asgard.dat", 462, 68},   {"silma.dat", 530, 120},  {"elpion.dat", 650, 64},
    {"redhood.dat", 714, 48},   {"novasc.dat", 762, 64},   {"frog.dat", 826, 96},    {"bandit1.dat", 922, 52},
    {"bandit2.dat", 974, 60},   {"wizard.dat", 1034, 48},  {"zelboys2.dat", 1082, 135},
};

bool Opaque(const Slot& s, int x, int y) { return s.px[size_t(y) * s.width + x] != 0xFFFF; }

TEST(WorldgenBanks, PlanCoversTheImageTableWithoutGaps) {
  int next = 1;
  for (const Plan& p : kPlan) {
    EXPECT_EQ(p.first, next) << p.file;
    next = p.first + p.count;
  }
  EXPECT_EQ(next, 1217);
}

TEST(WorldgenBanks, EveryPlannedSlotHoldsAnImage) {
  for (const Plan& p : kPlan) {
    SCOPED_TRACE(p.file);
    const Bank bank = ReadBank(p.file, p.count);
    ASSERT_EQ(bank.error, "");
    EXPECT_EQ(bank.unread, 0u) << "bytes after the last slot";
    for (int i = 0; i < p.count; ++i) {
      const Slot& s = bank.slots[size_t(i)];
      EXPECT_TRUE(s.filled) << "entry " << p.first + i;
      bool any = false;
      for (uint16_t px : s.px) any = any || px != 0xFFFF;
      EXPECT_TRUE(any) << "entry " << p.first + i << " is all transparent";
    }
  }
}

TEST(WorldgenBanks, TheGamesBankReaderTakesEverySlot) {
  for (const Plan& p : kPlan) {
    SCOPED_TRACE(p.file);
    for (bool noConvert : {true, false}) {
      ost::TImageBank bank;
      ASSERT_TRUE(ost::LoadImageBankFile(std::string(OST_WORLD_DIR) + "/" + p.file, p.count, noConvert, &bank));
      EXPECT_EQ(bank.Error, "");
      for (int n = 1; n <= p.count; ++n) {
        const ost::TBankImage* img = bank.Slot(n);
        ASSERT_NE(img, nullptr) << "entry " << p.first + n - 1;
        EXPECT_NE(img->Sprite(), nullptr) << "entry " << p.first + n - 1;
      }
    }
  }
}

TEST(WorldgenBanks, UnitPicturesShareOneSizeAndStandOnTheirFootPoint) {
  for (const Plan& p : kPlan) {
    if (p.first == 1 || p.first == 1082) continue;
    SCOPED_TRACE(p.file);
    const Bank bank = ReadBank(p.file, p.count);
    ASSERT_EQ(bank.error, "");
    const Slot& first = bank.slots[0];
    EXPECT_GE(first.width, 40);
    EXPECT_LE(first.width, 72);
    EXPECT_GE(first.height, 56);
    EXPECT_LE(first.height, 80);
    for (int i = 0; i < p.count; ++i) {
      const Slot& s = bank.slots[size_t(i)];
      ASSERT_EQ(s.width, first.width) << "entry " << p.first + i;
      ASSERT_EQ(s.height, first.height) << "entry " << p.first + i;
    }
    // Standing pictures (the four before the base image) touch the bottom
    // rows near the middle column: the feet are on the cell point.
    for (int d = 0; d < 4; ++d) {
      const Slot& s = bank.slots[size_t(d)];
      bool feet = false;
      for (int y = s.height - 3; y < s.height; ++y)
        for (int x = s.width / 2 - 10; x <= s.width / 2 + 10; ++x) feet = feet || Opaque(s, x, y);
      EXPECT_TRUE(feet) << "standing picture " << p.first + d;
    }
  }
}

TEST(WorldgenBanks, InterfacePicturesFitWhereTheBattlePlacesThem) {
  const Bank fx = ReadBank("zelboys2.dat", 135);
  ASSERT_EQ(fx.error, "");
  auto entry = [&fx](int n) -> const Slot& { return fx.slots[size_t(n - 1082)]; };
  // The end-turn button at (10, 400) is hit while x < its width: it must
  // reach past the mouse's left bound (31) and stay inside the screen.
  EXPECT_GT(entry(1190).width, 31);
  EXPECT_LE(10 + entry(1190).width, 640);
  EXPECT_LE(400 + entry(1190).height, 480);
  // The side panel at (20, 40) holds the name, level, AP and HP lines.
  EXPECT_GE(entry(1139).width, 200);
  EXPECT_GE(entry(1139).height, 90);
  // Speaker portraits (at (500, 50) above the stance list at y 160).
  for (int k = 0; k < 8; ++k) {
    EXPECT_LE(entry(1145 + k).height, 110);
    EXPECT_LE(500 + entry(1145 + k).width, 640);
  }
  // Range tiles and path arrows cover one floor cell (64 x 24).
  for (int n : {1084, 1085, 1155, 1156, 1157, 1158}) {
    EXPECT_GE(entry(n).width, 48) << n;
    EXPECT_LE(entry(n).width, 64) << n;
    EXPECT_LE(entry(n).height, 32) << n;
  }
}

}  // namespace
