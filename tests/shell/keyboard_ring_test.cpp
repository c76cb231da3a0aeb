// The key ring: capacity, polling order, watched keys only, initialisation
// on first read, flushing; the tick and the small wrappers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/input.h"
#include "shell/keyboard.h"

namespace ost {
namespace {

class KeyboardRing : public ::testing::Test {
 protected:
  // A ring not yet initialised, as the program starts with it.
  void SetUp() override { KeyRing = TKeyRing{}; }
  std::vector<uint16_t> Drain() {
    std::vector<uint16_t> out;
    while (uint16_t k = KeyRing.ReadKey()) out.push_back(k);
    return out;
  }
};

TEST_F(KeyboardRing, HoldsThirtyOneKeysAndDropsTheOldest) {
  KeyRing.Init();
  std::vector<uint16_t> want;
  for (uint16_t k = 1; k <= 31; ++k) {
    KeyRing.PutKey(k);
    want.push_back(k);
  }
  EXPECT_TRUE(KeyRing.KeyPressed());
  EXPECT_EQ(Drain(), want);
  // Around the wrap: 32 more keys keep only the last 31.
  want.clear();
  for (uint16_t k = 100; k < 132; ++k) {
    KeyRing.PutKey(k);
    if (k > 100) want.push_back(k);
  }
  EXPECT_EQ(Drain(), want);
  EXPECT_FALSE(KeyRing.KeyPressed());
}

TEST_F(KeyboardRing, QueuesWatchedKeysInPollingOrderOnly) {
  KeyRing.Init();
  // Pressed in this order before one poll: Y, A, Esc, F1, Enter, Up.
  for (int vk : {89, 65, 27, 112, 13, 38}) plat::headless::PushKey(vk);
  EXPECT_EQ(Drain(), (std::vector<uint16_t>{38, 13, 27, 89}));
  // Every watched key reaches the ring.
  for (uint16_t vk : kWatchedKeys) plat::headless::PushKey(vk);
  EXPECT_EQ(Drain(), std::vector<uint16_t>(std::begin(kWatchedKeys), std::end(kWatchedKeys)));
}

TEST_F(KeyboardRing, AHeldKeyIsQueuedOnce) {
  KeyRing.Init();
  plat::headless::Push({plat::headless::Event::Kind::KeyDown, 40});
  EXPECT_TRUE(KeyRing.KeyPressed());
  EXPECT_EQ(KeyRing.ReadKey(), 40);
  EXPECT_FALSE(KeyRing.KeyPressed());
  EXPECT_TRUE(plat::KeyDownNow(40));
}

TEST_F(KeyboardRing, FirstReadInitialisesAndClearsAllButTheLockKeys) {
  plat::headless::Push({plat::headless::Event::Kind::KeyDown, 20});  // CapsLock
  plat::headless::Push({plat::headless::Event::Kind::KeyDown, 38});
  plat::PollInput();  // both are down and latched now
  ASSERT_EQ(KeyRing.Initialised, 0);
  EXPECT_EQ(KeyRing.ReadKey(), 0);
  EXPECT_EQ(KeyRing.Initialised, 1);
  EXPECT_FALSE(plat::KeyDownNow(38));
  EXPECT_TRUE(plat::KeyDownNow(20));
}

TEST_F(KeyboardRing, ATailOutsideTheRingRestartsIt) {
  KeyRing.Init();
  KeyRing.Head = 5;
  KeyRing.Tail = 0;
  EXPECT_EQ(KeyRing.ReadKey(), 0);
  EXPECT_EQ(KeyRing.Tail, 1);
  // A damaged head does not write outside the slots.
  KeyRing.Head = 77;
  KeyRing.PutKey(13);
  EXPECT_EQ(KeyRing.ReadKey(), 13);
}

TEST_F(KeyboardRing, FlushForgetsQueuedLatchedAndPendingPresses) {
  KeyRing.Init();
  KeyRing.PutKey(38);
  plat::headless::PushKey(13);
  plat::PollInput();            // Enter latched, not yet polled by the ring
  plat::headless::PushKey(27);  // still in the system's queue
  FlushKeys();
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(plat::AsyncKeyState(13), 0);
}

TEST_F(KeyboardRing, ReadKeyWaitsForAKeyGivingTheProcessorAway) {
  KeyRing.Init();
  plat::headless::PushKey(32, 20);  // taken at the 20th poll from now
  const uint64_t t0 = plat::headless::Now();
  EXPECT_EQ(ReadKey(), 32);
  EXPECT_GE(plat::headless::Now() - t0, 20u);
}

TEST_F(KeyboardRing, TickCountsHundredthsAcrossTheThirtyTwoBitWrap) {
  plat::headless::AdvanceTime(1234);
  EXPECT_EQ(GetTick(), 123u);
  plat::headless::AdvanceTime((uint64_t(1) << 32) - 1234 - 15);
  const uint32_t t0 = GetTick();
  plat::headless::AdvanceTime(30);  // the millisecond count passes 2^32
  EXPECT_EQ(uint32_t(GetTick() - t0), 3u);
}

TEST(KeyboardWrappers, SignAndFatalError) {
  for (auto [n, s] : {std::pair{-7, -1}, {0, 0}, {5, 1}, {INT32_MIN, -1}, {INT32_MAX, 1}})
    EXPECT_EQ(IntSign(n), s) << n;
  try {
    FatalError("File not found : Tosk.Dat");
    FAIL() << "FatalError returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "File not found : Tosk.Dat");
  }
  OpenScreen();
  CloseScreen();
}

}  // namespace
}  // namespace ost
