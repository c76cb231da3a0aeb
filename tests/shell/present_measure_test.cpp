// The frame-rate measure on a fake clock.
#include <climits>

#include "basic_fixture.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"

namespace ost::test {
namespace {

// Sets the frame count and time stamp by hand, takes one measurement with the clock held still,
// and checks count, rate and stamp against a table. The other tests go through FlipScreen: one
// looks at the mouse clip after a restart in and out of battle, the other at the rate reached over
// 300 presents.
struct MeasureCase {
  const char* name;
  int32_t count;
  int64_t elapsed;  // now - TickStamp before the present
  int32_t count_after;
  double fps_after;  // 20 before
  bool stamped;      // TickStamp renewed to now
};

// From -49 to -1 the expected rate is (count + 50) * 1000 / elapsed, so -49 with 40 ms gives 25.
// Above zero it is (count + 1) * 1000 / elapsed, so 5 with 100 ms gives 60. Zero elapsed time
// keeps the old rate, and negative time gives 0.1.
const MeasureCase kMeasureCases[] = {
    {"restart stamps and computes nothing", -50, 500, -49, 20.0, true},
    {"second present after restart", -49, 40, -48, 25.0, false},
    {"same millisecond leaves the rate", -49, 0, -48, 20.0, false},
    {"end of warm-up after a battle", -1, 49000, 0, 1.0, false},
    {"fresh stamp", 0, 700, 1, 20.0, true},
    {"running average", 5, 100, 6, 60.0, false},
    {"running, same millisecond", 5, 0, 6, 20.0, false},
    {"millions of presents", 3000000, 50000000, 3000001, 60.00002, false},
    {"count at its limit starts again", INT32_MAX, 1000, 0, 20.0, false},
    {"clock behind the stamp", 5, -100, 6, 0.1, false},
    {"warm-up, clock behind the stamp", -30, -100, -29, 0.1, false},
};

class MeasureTest : public ShellTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasureTest, Table) {
  const MeasureCase& c = GetParam();
  hl::SetTimeStep(0);
  CreateAndShow();
  // Goes beyond the largest elapsed value in the table, 50000000, so that TickStamp stays
  // positive.
  hl::AdvanceTime(100000000);
  const int64_t now = int64_t(hl::Now());
  Basic.FrameCount = c.count;
  Basic.TickStamp = now - c.elapsed;
  FramesPerSecond = 20.0;
  MeasureFrameRate();
  EXPECT_EQ(Basic.FrameCount, c.count_after);
  EXPECT_NEAR(FramesPerSecond, c.fps_after, 1e-9);
  EXPECT_EQ(Basic.TickStamp, c.stamped ? now : now - c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(Shell, MeasureTest, ::testing::ValuesIn(kMeasureCases),
                         [](const ::testing::TestParamInfo<MeasureCase>& info) {
                           std::string n = info.param.name;
                           // GoogleTest refuses the spaces, commas and hyphens in these names.
                           // They must still differ from each other once replaced.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ShellTest, RestartInTheBattleConfinesTheMouse) {
  CreateAndShow();
  Options.Scene = kSceneTitle;
  Basic.FrameCount = -50;
  FlipScreen();
  EXPECT_EQ(hl::CursorClip(), nullptr);
  Options.Scene = kSceneBattle;
  // A flip moves the count on, so the restart value has to be set again.
  Basic.FrameCount = -50;
  FlipScreen();
  const plat::Rect* clip = hl::CursorClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->left, 31);
  EXPECT_EQ(clip->top, 33);
  EXPECT_EQ(clip->right, 575);
  EXPECT_EQ(clip->bottom, 423);
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 34);
  // Leaving the battle releases the clip.
  Basic.EndScene();
  EXPECT_EQ(hl::CursorClip(), nullptr);
}

TEST_F(ShellTest, PresentsMeasureOnTheVirtualClock) {
  hl::SetTimeStep(5);  // each vertical-blank wait and present take 5 ms
  CreateAndShow();
  for (int i = 0; i < 300; ++i) FlipScreen();
  EXPECT_GT(Basic.FrameCount, 0);
  // Two steps of 5 ms make 10 ms per flip, hence 100 frames per second.
  EXPECT_NEAR(FramesPerSecond, 100.0, 1.0);
}

}  // namespace
}  // namespace ost::test
