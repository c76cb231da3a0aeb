// The little-endian fields every stored file is made of.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/bytes.h"

namespace {

// Both directions are checked against written-out bytes, so a matching mistake in writer and
// reader cannot cancel out.
TEST(Bytes, ThirtyTwoBitFieldsAreLittleEndianAndRoundTrip) {
  struct Case {
    int32_t v;
    std::array<uint8_t, 4> bytes;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {1, 0, 0, 0}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {INT32_MIN, {0, 0, 0, 0x80}},
      {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    // The field sits between two guard bytes, and a write that starts early or runs too wide would
    // change one of them.
    std::array<uint8_t, 6> buf{0xAA, 0, 0, 0, 0, 0xAA};
    plat::Put32(buf.data() + 1, c.v);
    EXPECT_EQ(buf[0], 0xAA);
    EXPECT_EQ(buf[5], 0xAA);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(buf[1 + i], c.bytes[i]) << c.v << " byte " << i;
    EXPECT_EQ(plat::Get32(buf.data() + 1), c.v);
  }
}

// The sign must survive: -1 is stored as FF FF and has to read back as -1, not 65535.
TEST(Bytes, SixteenBitFieldsAreLittleEndianAndSigned) {
  uint8_t buf[2];
  for (int16_t v : {int16_t(0), int16_t(0x1234), int16_t(-1), int16_t(INT16_MIN), int16_t(INT16_MAX)}) {
    plat::Put16(buf, v);
    EXPECT_EQ(buf[0], uint8_t(uint16_t(v)));
    EXPECT_EQ(buf[1], uint8_t(uint16_t(v) >> 8));
    EXPECT_EQ(plat::Get16(buf), v);
  }
}

}  // namespace
