// The save-file bytes of the options and the mailbox.
#include <gtest/gtest.h>

#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {
namespace {

TEST(ShellOptions, StartUpValuesAndBytes) {
  InitOptions();
  // By the field order that the next test pins down, the three ones are FullScreen, AutoSpeed and
  // Effects at bytes 0, 3 and 5; the rest starts at zero.
  const std::array<uint8_t, 16> expected{1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Options.Serialize(), expected);
  EXPECT_EQ(ScreenWidth, 640);
  EXPECT_EQ(ScreenHeight, 480);
  EXPECT_EQ(SystemMessage.Request, 0);
  EXPECT_EQ(SystemMessage.EventFlags, 0);
}

// Each field gets its own value, so two fields written in the wrong order show up as swapped
// bytes.
TEST(ShellOptions, FieldsInOrderReservedWrittenAsZero) {
  TOptions o;
  o.FullScreen = 2;
  o.Use800x600 = 3;
  o.SystemMemory = 4;
  o.AutoSpeed = 5;
  o.EditorMode = 6;
  o.Effects = 7;
  o.EditorTool = 8;
  o.Scene = 9;
  o.Spare = 10;
  // The non-zero filler proves that the seven zeros at bytes 9 to 15 are written by Serialize and
  // not copied from Reserved.
  o.Reserved.fill(0xEE);
  const std::array<uint8_t, 16> expected{2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0, 0};
  const auto bytes = o.Serialize();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(TOptions::Deserialize(bytes.data()).Serialize(), expected);
}

// Multi-byte fields are stored lowest byte first, and EventFlags sits unaligned at bytes 1 and 2.
// The distinct digits of 0x11223344 expose a wrong byte order, and the negative values pin two's
// complement: -0x10000000 is 0xF0000000, stored as 00 00 00 F0.
TEST(ShellOptions, MailboxLayout) {
  TSystemMessage m;
  m.Request = 0x05;
  m.EventFlags = 0x0206;
  m.EventX = 0x11223344;
  m.EventY = -2;
  m.EventNumber = 0x01020304;
  m.EventPerson = 100;
  m.ChosenAnswer = -0x10000000;
  m.EventTime = {7, 11, 29, 23, 59, 58};
  m.BattleKind = 1;
  m.BattleResult = 0x7FFFFFFF;
  const std::array<uint8_t, 52> expected{
      0x05, 0x06, 0x02, 0x00,                          // Request, EventFlags, padding
      0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF,  // EventX, EventY
      0x04, 0x03, 0x02, 0x01, 100,  0,    0,    0,     // EventNumber, EventPerson
      0x00, 0x00, 0x00, 0xF0,                          // ChosenAnswer
      7,    11,   29,   23,   59,   58,   0,    0,     // EventTime, padding
      0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0,  // reserved
      1,    0,    0,    0,                             // BattleKind, padding
      0xFF, 0xFF, 0xFF, 0x7F};                         // BattleResult
  const auto bytes = m.Serialize();
  EXPECT_EQ(bytes, expected);
  // Read back, and reserved bytes are ignored when read.
  std::array<uint8_t, 52> dirty = bytes;
  for (int i = 32; i < 44; ++i) dirty[size_t(i)] = 0xAB;
  // One padding byte each after EventFlags, EventTime and BattleKind.
  dirty[3] = dirty[30] = dirty[45] = 0xCD;
  EXPECT_EQ(TSystemMessage::Deserialize(dirty.data()).Serialize(), expected);
}

}  // namespace
}  // namespace ost
