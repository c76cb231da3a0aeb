// The one generator: range, repeatability from a seed, clock reseeding.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/random.h"

namespace {

TEST(Random, StaysInRangeAndCoversIt) {
  plat::RandSeed(12345);
  for (int n : {1, 2, 3, 7, 100, 1 << 30}) {
    std::vector<bool> seen(size_t(std::min(n, 100)), false);
    for (int i = 0; i < 2000; ++i) {
      int v = plat::Random(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      if (n <= 100) seen[size_t(v)] = true;
    }
    if (n <= 100) {
      for (int v = 0; v < n; ++v) EXPECT_TRUE(seen[size_t(v)]) << n << " never gave " << v;
    }
  }
  for (int n : {0, -1, -100000}) EXPECT_EQ(plat::Random(n), 0);
}

TEST(Random, SeedRepeatsAndClockReseeds) {
  plat::RandSeed(77);
  std::vector<int> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(plat::Random(1000));
  plat::RandSeed(77);
  for (int i = 0; i < 10; ++i) b.push_back(plat::Random(1000));
  EXPECT_EQ(a, b);
  // The generator steps like the run-time library's: seed * 0x08088405 + 1.
  plat::RandSeed(1);
  plat::Random(10);
  EXPECT_EQ(plat::CurrentRandSeed(), 0x08088406u);

  // Reseeds from the (virtual) system tick repeat from a fresh start.
  auto reseeds = [] {
    plat::headless::Reset();
    plat::headless::AdvanceTime(5000);
    std::vector<uint32_t> seeds;
    for (int i = 0; i < 3; ++i) {
      plat::Randomize();
      seeds.push_back(plat::CurrentRandSeed());
    }
    plat::headless::AdvanceTime(1);
    plat::Randomize();
    seeds.push_back(plat::CurrentRandSeed());
    return seeds;
  };
  const std::vector<uint32_t> first = reseeds();
  EXPECT_EQ(reseeds(), first);
  EXPECT_NE(first[0], first[1]);
}

// Reseeds within one millisecond each give a fresh state: the rolls after two
// reseeds in a row agree about one time in a hundred, and the rolls after
// reseeds spread evenly.
TEST(Random, ReseedsInOneMillisecondGiveIndependentRolls) {
  plat::headless::Reset();
  plat::headless::AdvanceTime(5000);
  constexpr int kPairs = 4000;
  int equal = 0;
  std::vector<int> counts(10, 0);
  for (int i = 0; i < kPairs; ++i) {
    plat::Randomize();
    const int a = plat::Random(100);
    plat::Randomize();
    const int b = plat::Random(100);
    equal += a == b;
    ++counts[size_t(a / 10)];
    ++counts[size_t(b / 10)];
    if (i % 7 == 0) plat::headless::AdvanceTime(1);  // now and then the next millisecond
  }
  // 40 expected (standard deviation about 6.3).
  EXPECT_GE(equal, 15);
  EXPECT_LE(equal, 65);
  // 800 a tenth expected (standard deviation about 27).
  for (int c : counts) {
    EXPECT_GE(c, 700);
    EXPECT_LE(c, 900);
  }
}

}  // namespace
