#include <gtest/gtest.h>

#include "shell/keyboard.h"
#include "platform/headless.h"
#include "platform/input.h"

namespace ost {
namespace {

namespace hl = plat::headless;

TEST(KeyHeld, HeldAndPressedOnlyWithFocus) {
  hl::Reset();
  hl::SetFocus(true);
  hl::Push({hl::Event::Kind::KeyDown, 37});
  plat::PollInput();
  const int16_t first = KeyHeld(37);
  EXPECT_NE(first & 0x8000, 0);  // held now
  EXPECT_NE(first & 1, 0);       // pressed since the last look
  const int16_t second = KeyHeld(37);
  EXPECT_NE(second & 0x8000, 0);
  EXPECT_EQ(second & 1, 0);      // the press was taken by the first look
  EXPECT_EQ(KeyHeld(38), 0);
  hl::SetFocus(false);
  EXPECT_EQ(KeyHeld(37), 0);
  hl::Reset();
}

}  // namespace
}  // namespace ost
