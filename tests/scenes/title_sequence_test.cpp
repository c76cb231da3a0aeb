// The title from the logo to the menu: the timed fades, the key wait, the
// title picture's fade-in with its music and the menu's first frame.
#include <algorithm>

#include "scene_fixture.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

using TitleSequenceTest = SceneTest;

size_t CountPrefix(const std::vector<std::string>& log, const std::string& prefix) {
  return size_t(std::count_if(log.begin(), log.end(),
                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(TitleSequenceTest, LogoFadesOverOnePointSevenSecondsThenTitleFadesInToTheMenu) {
  StartTitle();
  const std::vector<uint16_t> logo = Pixels(*Basic.PictureA());
  TitleStep();
  EXPECT_EQ(TitleState, 1);
  ASSERT_NE(hl::CursorClip(), nullptr);
  EXPECT_EQ(hl::CursorClip()->left, 45);
  EXPECT_EQ(hl::CursorClip()->top, 54);
  EXPECT_EQ(hl::CursorClip()->right, 605);
  EXPECT_EQ(hl::CursorClip()->bottom, 474);

  // State 1: level = elapsed div 100, to the full picture at 1.7 s.
  for (uint32_t ms : {0u, 99u, 100u, 850u, 1000u, 1699u}) {
    SetTimeAfter(TitleStart, ms);
    TitleStep();
    EXPECT_EQ(TitleState, 1) << ms;
    EXPECT_EQ(TitleLevel, int32_t(ms / 100)) << ms;
    EXPECT_TRUE(FrameIsFade(int(ms / 100))) << ms;
  }
  SetTimeAfter(TitleStart, 1700);
  TitleStep();
  EXPECT_EQ(TitleState, 2);
  EXPECT_EQ(Basic.LastKey, 0);
  EXPECT_TRUE(FrameIsFade(16));  // a level past 16 shows the full picture
  // A key while the logo fades in shows it whole at once, and is the fade's.
  TitleState = 1;
  TitleStart = uint32_t(hl::Now());
  SetTimeAfter(TitleStart, 1000);
  hl::PushKey(65);
  TitleStep();
  EXPECT_EQ(TitleState, 2);
  EXPECT_EQ(Basic.LastKey, 0);
  EXPECT_TRUE(FrameIsFade(16));
  for (int i = 0; i < 3; ++i) TitleStep();
  EXPECT_EQ(TitleState, 2) << "the key of the fade-in must not end the wait";

  // State 3: the logo fades out; the frame past level 16 is black, not a
  // negative level.
  const uint64_t presents = hl::PresentCount();
  hl::Push({hl::Event::Kind::Click, 1, 600, 20});
  TitleStep();
  EXPECT_EQ(TitleState, 3);
  EXPECT_EQ(hl::PresentCount(), presents);
  SetTimeAfter(TitleStart, 0);
  TitleStep();
  EXPECT_TRUE(FrameIsFade(16));
  SetTimeAfter(TitleStart, 1250);
  TitleStep();
  EXPECT_TRUE(FrameIsFade(4));
  EXPECT_EQ(TitleState, 3);
  SetTimeAfter(TitleStart, 1999);
  TitleStep();
  EXPECT_EQ(TitleState, 4);
  EXPECT_EQ(TitleLevel, 0);
  EXPECT_TRUE(std::all_of(hl::PresentedFrame().begin(), hl::PresentedFrame().end(),
                          [](uint16_t p) { return p == 0; }))
      << "the fade-out must end on black";
  EXPECT_NE(Pixels(*Basic.PictureA()), logo) << "the title picture replaces the logo";

  // State 4: one level per frame whatever the clock; the music starts once.
  hl::ClearAudioLog();
  for (int level = 1; level <= 16; ++level) {
    TitleStep();
    ASSERT_TRUE(FrameIsFade(level)) << level;
  }
  ASSERT_NE(SharedVoice, nullptr);
  EXPECT_EQ(CountPrefix(hl::AudioLog(), "open sequencer"), 1u);
  EXPECT_NE(hl::AudioLog().front().find("Titl01.Mid"), std::string::npos);
  EXPECT_TRUE(hl::AudioPlaying(SharedVoice->MidiDevice));
  EXPECT_EQ(TitleState, 4);
  const uint64_t before = hl::PresentCount();
  hl::PushKey(66);
  TitleStep();  // the 17th frame draws nothing and opens the menu
  EXPECT_EQ(hl::PresentCount(), before);
  EXPECT_EQ(TitleState, 5);
  EXPECT_EQ(Basic.LastKey, 0);
  EXPECT_EQ(MenuChoice, 2);
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 254);
  EXPECT_EQ(y, 333);
}

// The logo stands until a key, drawing nothing meanwhile: the loop sleeps
// until the next event instead of running frames that neither draw nor wait.
TEST_F(TitleSequenceTest, TheLogoWaitSleepsUntilAKeyInsteadOfRunningEmptyFrames) {
  hl::SetTimeStep(1);  // the loop's pumps move the clock
  StartTitle();
  int empty_passes = 0;  // passes that found the logo standing and no key
  uint64_t wait_start = 0;
  SceneHooks.Frame[kSceneTitle] = [&] {
    const uint8_t before = TitleState;
    const uint64_t presents = hl::PresentCount();
    TitleFrame();
    if (before == 1 && TitleState == 2) {
      wait_start = hl::Now();
      hl::PushKey(32, 5000);  // five seconds of the loop's pumps later
    } else if (before == 2 && TitleState == 2) {
      ++empty_passes;
      EXPECT_EQ(hl::PresentCount(), presents) << "the standing logo is not drawn again";
    } else if (before == 2) {
      plat::Terminate();
    }
  };
  plat::Run();
  ASSERT_EQ(TitleState, 3) << "the key ends the wait";
  EXPECT_GE(uint64_t(TitleStart) - wait_start, 5000u) << "taken when it came, not before";
  EXPECT_LE(uint64_t(TitleStart) - wait_start, 5002u) << "taken when it came, not later";
  EXPECT_LE(empty_passes, 1) << "only the first pass of the wait finds nothing, then the loop sleeps";
}

TEST_F(TitleSequenceTest, MenuOpensWithNewGameHighlightedUnderTheCursor) {
  RunTitleToMenu();
  const std::vector<uint16_t> sheet = Pixels(*Basic.PictureB());
  const int sheet_w = Basic.PictureB()->Width();
  TitleStep();
  EXPECT_EQ(TitleState, 5);
  EXPECT_EQ(MenuChoice, 2);
  // Item 2 highlighted at (236, 315), from the sheet's (0, 145); its visible
  // (non-black) pixels are on the screen, except where the cursor covers them.
  int checked = 0;
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 188; ++x) {
      const uint16_t p = sheet[size_t(145 + y) * size_t(sheet_w) + size_t(x)];
      const int sx = 236 + x, sy = 315 + y;
      if (p == 0 || (sx >= 244 && sx < 263 && sy >= 318 && sy < 342)) continue;
      ASSERT_EQ(FramePixel(sx, sy), p) << x << ", " << y;
      ++checked;
    }
  EXPECT_GT(checked, 1000);
}

TEST_F(TitleSequenceTest, CursorFramesAlternateAndClipAtTheScreenEdge) {
  RunTitleToMenu();
  const plat::Surface& sheet = *Basic.PictureB();
  // The cursor is confined to (45, 54)-(605, 474): at the bottom it reaches
  // past the screen's last row.
  int rows_cut = 0;
  for (const auto& [want_x, want_y] : {std::pair{605, 474}, std::pair{45, 54}, std::pair{300, 478}}) {
    for (int frame = 0; frame < 2; ++frame) {
      plat::SetCursorPos(want_x, want_y);
      int mx = 0, my = 0;
      plat::GetCursorPos(&mx, &my);
      if (my - 15 + 24 > 480) ++rows_cut;
      TitleStep();
      const int f = TitleFrameCount % 2;
      // Every cursor pixel that lands on the screen is drawn (black is clear).
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 19; ++x) {
          const int sx = mx - 10 + x, sy = my - 15 + y;
          const uint16_t p = sheet.Pixel(19 * f + x, 232 + y);
          if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480 || p == 0) continue;
          ASSERT_EQ(FramePixel(sx, sy), p) << mx << "," << my << " frame " << f;
        }
    }
  }
  EXPECT_GT(rows_cut, 0) << "no position tried reaches the screen's bottom edge";
}

TEST_F(TitleSequenceTest, WindowedFormClipsTheCursorToTheSameRectangleOfItsFrame) {
  // The rectangle is given from the form's corner; the client area lies 5 and
  // 24 pixels inside the windowed form's frame.
  Options.FullScreen = 0;
  StartTitle();
  TitleStep();
  Options.FullScreen = 1;
  ASSERT_NE(hl::CursorClip(), nullptr);
  EXPECT_EQ(hl::CursorClip()->left, 40);
  EXPECT_EQ(hl::CursorClip()->top, 30);
  EXPECT_EQ(hl::CursorClip()->right, 600);
  EXPECT_EQ(hl::CursorClip()->bottom, 450);
}

}  // namespace
}  // namespace ost::test
