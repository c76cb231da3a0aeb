// The ending: five pictures in order, each held until a key or click, the
// music opened once and looped, the request to quit after the fifth; keys
// pressed while a picture fades in are kept for it.
#include <algorithm>

#include "scene_fixture.h"
#include "scenes/ending.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

class EndingTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (int i = 1; i <= 5; ++i)
      WriteTestBmp(dir_ / (std::string(EndNames[i]) + ".BMP"), 64, 48,
                   [i](int, int) { return Colour(i); });
  }
  static uint32_t Colour(int i) { return uint32_t(0x300000 * i + 0x002000 * (6 - i) + 0x40); }
  static size_t Count(const std::string& prefix) {
    const auto& log = hl::AudioLog();
    return size_t(std::count_if(log.begin(), log.end(),
                                [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(EndingTest, FivePicturesInOrderEachAfterAKeyOrClickThenQuit) {
  Options.Scene = 3;
  StartEnding();
  EndingStep();
  EXPECT_EQ(EndingState, 1);
  ASSERT_NE(hl::CursorClip(), nullptr);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(EndIndex, i);
    SetTimeAfter(EndingStart, 800);
    EndingStep();
    EXPECT_TRUE(FrameIsFade(8));
    SetTimeAfter(EndingStart, 1700);
    EndingStep();
    ASSERT_EQ(EndingState, 2);
    EXPECT_EQ(FramePixel(320, 240), Faded(Pack(Colour(i)), 16)) << "picture " << EndNames[i];
    // Arrows never end the wait, nor does the key of the fade-in.
    for (int vk = 37; vk <= 40; ++vk) {
      hl::PushKey(vk);
      EndingStep();
    }
    EXPECT_EQ(EndingState, 2);
    if (i % 2)
      hl::PushKey(32);
    else
      hl::PushClick(100, 100, 2);
    EndingStep();
    EXPECT_EQ(EndingState, 3);
    SetTimeAfter(EndingStart, 1600);
    EndingStep();
    EXPECT_EQ(SystemMessage.Request, 0);
    SetTimeAfter(EndingStart, 1700);
    EndingStep();
    EXPECT_TRUE(std::all_of(hl::PresentedFrame().begin(), hl::PresentedFrame().end(),
                            [](uint16_t p) { return p == 0; }))
        << "each fade-out ends on black";
    if (i < 5) {
      EXPECT_EQ(EndingState, 1);
      EXPECT_EQ(SystemMessage.Request, 0);
    }
  }
  EXPECT_EQ(SystemMessage.Request, kRequestQuit);
  EXPECT_EQ(hl::CursorClip(), nullptr);
}

// A player who presses on while a picture still fades in (each key held a
// tenth of a second, half a second after the last) is heard every time: the
// key shows the picture whole at once, the next one turns it, and a key of
// the fade-out shows the next picture whole.
TEST_F(EndingTest, KeysPressedWhileAPictureFadesInAreKept) {
  Options.Scene = 3;
  StartEnding();
  EndingStep();
  auto press = [this](int vk) {
    hl::Push({hl::Event::Kind::KeyDown, vk});
    EndingStep();
    hl::AdvanceTime(100);
    hl::Push({hl::Event::Kind::KeyUp, vk});
    EndingStep();
  };
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(EndIndex, i);
    if (i == 1 || i == 4) {  // pressed while it fades in
      SetTimeAfter(EndingStart, 500);
      EndingStep();
      ASSERT_EQ(EndingState, 1);
      press(32);
    } else {
      ASSERT_EQ(EndingState, 2) << "the key of the fade-out before showed it whole";
    }
    ASSERT_EQ(EndingState, 2);
    EXPECT_EQ(FramePixel(320, 240), Faded(Pack(Colour(i)), 16));
    hl::AdvanceTime(400);
    press(13);  // turns it
    EXPECT_EQ(EndingState, 3);
    if (i == 1 || i == 2 || i == 4) {  // and once more while it fades out
      SetTimeAfter(EndingStart, 600);
      press(32);
    }
    SetTimeAfter(EndingStart, 1800);
    EndingStep();  // the fade-out ends: the next picture
    if (i == 5) break;
    EndingStep();
    if (i == 3) {
      ASSERT_EQ(EndingState, 1) << "no key: the next picture fades in";
    }
  }
  EXPECT_EQ(SystemMessage.Request, kRequestQuit);
}

TEST_F(EndingTest, MusicOpensOnceLoopsOnASuccessfulEndAndStopsWithTheScene) {
  StartEnding();
  ASSERT_NE(SharedVoice, nullptr);
  const uint16_t device = SharedVoice->MidiDevice;
  StartEnding();  // a player that exists is kept
  EXPECT_EQ(Count("open sequencer"), 1u);
  EXPECT_NE(hl::AudioLog().front().find("End_01.Mid"), std::string::npos);
  hl::ClearAudioLog();
  hl::EndMusic(true, device);
  plat::ProcessMessages();
  EXPECT_EQ(Count("seek " + std::to_string(device) + " 0"), 1u);
  EXPECT_EQ(Count("play " + std::to_string(device) + " notify"), 1u);
  EXPECT_TRUE(hl::AudioPlaying(device));
  hl::ClearAudioLog();
  hl::EndMusic(false, device);
  plat::ProcessMessages();
  EXPECT_EQ(Count("play"), 0u) << "an aborted piece is not restarted";

  StopEnding();
  EXPECT_EQ(SharedVoice, nullptr);
  EXPECT_FALSE(hl::AudioPlaying(device));
  StopEnding();  // with no player: nothing happens
  EXPECT_EQ(SharedVoice, nullptr);
}

TEST_F(EndingTest, NextEndPictureRunsOutAfterTheFifth) {
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(NextEndPicture());
    EXPECT_EQ(Basic.PictureA()->Pixel(5, 5), Pack(Colour(i)));
  }
  EXPECT_FALSE(NextEndPicture());
  EXPECT_FALSE(NextEndPicture());
  EXPECT_EQ(Basic.PictureA()->Pixel(5, 5), Pack(Colour(5)));
}

}  // namespace
}  // namespace ost::test
