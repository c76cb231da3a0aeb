// Floating messages: their time, their key, the blinking prompt, portraits,
// and the five slots of AddMessage.
#include "field/talk/float_message.h"
#include "shell/keyboard.h"
#include "talk_fixture.h"

namespace ost::test {
namespace {

using FloatMessageTest = ScreenTest;

// Tells whether a pixel of exactly this colour lies in the rows from top up to, but not including,
// bottom, so the tests can find text by its colour.
bool ScreenHas(uint16_t colour, int top, int bottom) {
  Basic.UnlockBackBuffer();
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < 640; ++x)
      if (Basic.BackBuffer->Row(y)[x] == colour) return true;
  return false;
}

TEST_F(FloatMessageTest, TimedMessageLastsItsDuration) {
  TFloatMessage m(0, 0, "Three seconds", 300, 0);
  EXPECT_TRUE(m.Process());
  EXPECT_TRUE(ScreenHas(0xFFFF, 160, 176));
  // The duration counts hundredths of a second: 300 is 3000 ms, so the message still stands at
  // 2990 ms and is gone at 3010.
  hl::AdvanceTime(2990);
  EXPECT_TRUE(m.Process());
  hl::AdvanceTime(20);
  EXPECT_FALSE(m.Process());
  TFloatMessage empty(0, 0, "", 300, 0);
  EXPECT_FALSE(empty.Process());
}

TEST_F(FloatMessageTest, KeyMessageBlinksItsPromptUntilTheKey) {
  AddPerson(2, 1, 1)->TalkFacing = 3;
  TFloatMessage m(10, -20, "Press Enter to go on", 13, 1);
  m.PersonId = 2;
  // The prompt's right end meets the text's: x = text x + 8 (len - 9).
  const int text_x = 10 + (640 - 8 * 20) / 2;
  // t counts hundredths, 25 a step. The prompt shows in the first half of each second: at 0 and 25
  // yes, at 50 and 75 no, at 100 yes again.
  for (int t = 0; t < 200; t += 25) {
    // Without this a prompt drawn in an earlier step would still be found.
    ClearScreen();
    hl::AdvanceTime(t == 0 ? 0 : 250);
    EXPECT_TRUE(m.Process());
    const bool shown = ScreenHas(0x0FF0, 160, 176);
    EXPECT_EQ(shown, (t % 100) < 50) << t;
    if (shown) {
      // The prompt lies within its nine cells, x text_x + 88 .. + 159.
      Basic.UnlockBackBuffer();
      for (int y = 160; y < 176; ++y)
        for (int x = 0; x < 640; ++x)
          if (x < text_x + 88 || x >= text_x + 160) {
            ASSERT_NE(Basic.BackBuffer->Row(y)[x], 0x0FF0) << x;
          }
    }
  }
  Basic.LastKey = 27;
  EXPECT_TRUE(m.Process());
  // Facing is set away from TalkFacing, so the 3 found after the key can only come from the
  // message's end.
  GameSystem.Person(2)->Facing = 0;
  Basic.LastKey = 13;
  EXPECT_FALSE(m.Process());
  EXPECT_EQ(GameSystem.Person(2)->Facing, 3);  // turned back
}

TEST_F(FloatMessageTest, PortraitsOnlyForKnownSetsAndLoadedSprites) {
  EXPECT_EQ(PortraitOfSprite(8), 434);
  EXPECT_EQ(PortraitOfSprite(28), 425);
  EXPECT_EQ(PortraitOfSprite(188), 433);
  EXPECT_EQ(PortraitOfSprite(29), 0);
  auto portrait = std::make_unique<TTile>();
  portrait->Block = std::make_unique<TSpriteBuffer>(8, 8, 0x7BEF);
  GameSystem.Sprites[425] = std::move(portrait);
  AddPerson(2, 1, 1)->SpriteBase = 28;
  AddPerson(3, 2, 2)->SpriteBase = 48;  // its portrait 427 is not loaded
  struct {
    int person;
    bool shown;
  } cases[] = {{2, true}, {3, false}, {0, false}, {101, false}, {-4, false}, {99, false}};
  for (const auto& c : cases) {
    ClearScreen();
    TFloatMessage m(0, 0, "Hi", 100, 0);
    m.PersonId = c.person;
    m.Process();
    EXPECT_EQ(Pixel(41, 111), c.shown ? 0x7BEF : 0) << c.person;
  }
}

TEST_F(FloatMessageTest, FiveSlotsAndTheSixthIsDropped) {
  // Message i lands in slot i + 1, so m0 to m4 fill slots 1 to 5; m5 finds none free and replaces
  // nothing.
  for (int i = 0; i < 6; ++i) GameSystem.AddMessage(0, 0, 'm' + std::to_string(i), 100, 0, i);
  for (int i = 1; i <= 5; ++i) {
    auto* m = dynamic_cast<TFloatMessage*>(GameSystem.Messages[i].get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text, 'm' + std::to_string(i - 1));
    EXPECT_EQ(m->PersonId, i - 1);
    EXPECT_EQ(m->Duration, 100);
  }
  GameSystem.Messages[3].reset();
  // The emptied slot 3 is the one reused. The fourth argument is a key in mode 1 and a duration in
  // mode 0, hence Key 13 here against Duration 100 above.
  GameSystem.AddMessage(0, 0, "late", 13, 1, 0);
  auto* late = dynamic_cast<TFloatMessage*>(GameSystem.Messages[3].get());
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->Key, 13);
  EXPECT_EQ(late->Mode, 1);
  EXPECT_EQ(late->StartTick, GetTick());
}

}  // namespace
}  // namespace ost::test
