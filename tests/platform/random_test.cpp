// The one generator: range, repeatability from a seed, clock reseeding.
#include <gtest/gtest.h>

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

  plat::headless::Reset();
  plat::headless::AdvanceTime(5000);
  plat::Randomize();
  EXPECT_EQ(plat::CurrentRandSeed(), 5000u);  // the (virtual) system tick
}

}  // namespace
