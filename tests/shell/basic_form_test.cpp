// The form's events: keys and mouse into LastKey, F12, activation and
// minimising, the exception hook, and the display set-up with its failures.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "basic_fixture.h"
#include "shell/pixel_layer.h"

namespace ost::test {
namespace {

// Feeds window events and display failures to the form, then checks its fields, the recorded hook
// calls and the dialogs shown. A pushed event only waits in the headless queue until
// plat::ProcessMessages or plat::Run delivers it. Tables drive the key and set-up failure tests,
// while tests that loop over several programs reset the backend or the whole fixture themselves
// between rounds. A failed set-up is expected to end the program with exit code 1, whereas a field
// or ending that cannot start falls back to the title.
struct KeyCase {
  const char* name;
  hl::Event event;
  int last_key;  // 99 before
  bool closed;
};

hl::Event Key(int vk) { return hl::Event{hl::Event::Kind::KeyPress, vk, 0, 0, 0}; }
hl::Event Click(int button) { return hl::Event{hl::Event::Kind::Click, button, 10, 10, 0}; }

// Keys and clicks share LastKey, with the left button stored as 1 and the right as 2. The arrow
// keys and the middle button must not reach it, and F12 is stored as well as closing the program.
const KeyCase kKeyCases[] = {
    {"enter", Key(13), 13, false},
    {"letter", Key('A'), 'A', false},
    {"left arrow", Key(37), 99, false},
    {"up arrow", Key(38), 99, false},
    {"right arrow", Key(39), 99, false},
    {"down arrow", Key(40), 99, false},
    {"home", Key(36), 36, false},
    {"insert", Key(45), 45, false},
    {"f12", Key(123), 123, true},
    {"f11", Key(122), 122, false},
    {"left button", Click(1), 1, false},
    {"right button", Click(2), 2, false},
    {"middle button", Click(3), 99, false},
};

class KeyTest : public ShellTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, LastKeyAndClose) {
  const KeyCase& c = GetParam();
  CreateAndShow();
  // No event in the table stores 99, so finding it afterwards proves that LastKey was left alone
  // and not merely cleared.
  Basic.LastKey = 99;
  hl::Push(c.event);
  plat::ProcessMessages();
  EXPECT_EQ(Basic.LastKey, c.last_key);
  EXPECT_EQ(plat::Terminated(), c.closed);
}

INSTANTIATE_TEST_SUITE_P(Shell, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "left arrow" becomes left_arrow. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ShellTest, F12ClosesFromEveryScene) {
  for (uint8_t scene = 0; scene < 4; ++scene) {
    // The round before ended with a terminated program, so the backend is reset and given its
    // roots again, in the same order as in SetUp.
    hl::Reset();
    plat::SetRoots(dir_.string(), dir_.string());
    CreateAndShow();
    // The scene is set directly, without its Start hook; the end entry checked below shows that
    // FormDestroy goes by this value.
    Options.Scene = scene;
    hl::PushKey(123, 3);
    plat::Run();  // frames run until the key is handled
    EXPECT_TRUE(plat::Terminated());
    // TearDown calls FormDestroy again after the last round, so it has to accept a form that is
    // already destroyed.
    Basic.FormDestroy();
    EXPECT_NE(TakeCalls().find("end" + std::to_string(scene)), std::string::npos);
  }
}

TEST_F(ShellTest, InactiveFullScreenRunsNoFrames) {
  CreateAndShow(true);
  // Drops the title's start0@0, so that the comparisons below see frames only.
  TakeCalls();
  hl::Push(hl::Event{hl::Event::Kind::Deactivate, 0, 0, 0, 0});
  plat::ProcessMessages();
  EXPECT_EQ(Basic.AppActive, 0);
  EXPECT_EQ(Basic.IdleOn, 0);
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), "");
  // Activation restarts the frame-rate measure and the frames.
  hl::AdvanceTime(1000);
  // Any value but -50 would do here. The clock was moved on just before so that a stale TickStamp
  // would also show.
  Basic.FrameCount = 77;
  hl::Push(hl::Event{hl::Event::Kind::Activate, 0, 0, 0, 0});
  plat::ProcessMessages();
  EXPECT_EQ(Basic.IdleOn, 1);
  EXPECT_EQ(Basic.FrameCount, -50);
  EXPECT_EQ(Basic.TickStamp, int64_t(hl::Now()));
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), "frame0@0");
}

TEST_F(ShellTest, InactiveWindowedGameGoesOnRunningFrames) {
  CreateAndShow(false);
  TakeCalls();
  hl::Push(hl::Event{hl::Event::Kind::Deactivate, 0, 0, 0, 0});
  plat::ProcessMessages();
  // AppActive drops to 0 just as in full screen, but IdleOn stays 1: inactivity alone does not
  // stop the frames of a windowed game.
  EXPECT_EQ(Basic.AppActive, 0);
  EXPECT_EQ(Basic.IdleOn, 1);
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), "frame0@0");
}

TEST_F(ShellTest, MinimiseStopsFramesAndRestorePutsThemBack) {
  CreateAndShow();
  hl::Push(hl::Event{hl::Event::Kind::Minimize, 0, 0, 0, 0});
  plat::ProcessMessages();
  EXPECT_EQ(Basic.IdleOn, 0);
  EXPECT_FALSE(plat::HasIdle());
  // SavedIdle keeps the state from before minimising while IdleOn is 0, and the restore brings
  // IdleOn back to 1.
  EXPECT_EQ(Basic.SavedIdle, 1);
  hl::Push(hl::Event{hl::Event::Kind::Restore, 0, 0, 0, 0});
  plat::ProcessMessages();
  EXPECT_EQ(Basic.IdleOn, 1);
  EXPECT_TRUE(plat::HasIdle());
}

TEST_F(ShellTest, ExceptionInAFrameIsShownAndTheNextFrameRuns) {
  CreateAndShow();
  int frames = 0;
  bool locked_in_box = true;
  on_title_frame_ = [&] {
    ++frames;
    if (frames == 1) {
      // The exception leaves the hook with the back buffer still locked, so the handler has to
      // deal with the lock around its box.
      Basic.LockBackBuffer();
      throw std::runtime_error("boom");
    }
    // This is read in the frames after the box, not while it is open. The value checked at the end
    // comes from frame 3, so the lock taken in frame 1 must still be held by then.
    locked_in_box = Basic.BackLocked != 0;
    if (frames == 3) Basic.Close();
  };
  plat::Run();
  EXPECT_EQ(frames, 3);
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].title, "Ostrevane");
  EXPECT_EQ(hl::Dialogs()[0].text, "boom");
  EXPECT_EQ(hl::Beeps(), std::vector<int>{0});
  EXPECT_TRUE(locked_in_box);  // locked again after the box
  EXPECT_EQ(Basic.IdleOn, 1);
}

TEST_F(ShellTest, SetUpStartsTheTitleAndDetectsThePixelFormat) {
  struct Case {
    plat::PixelLayout layout;
    uint16_t reported_mask;
    uint8_t format;
    uint16_t key;
  } cases[] = {
      {plat::PixelLayout::Rgb565, 0, 0, 0xFFFF},
      {plat::PixelLayout::Rgb555, 0, 1, 0x7FFF},
      {plat::PixelLayout::Rgb565, 0x001F, 0, 0xFFFF},  // any other mask counts as 565
  };
  for (const Case& c : cases) {
    hl::Reset();
    plat::SetRoots(dir_.string(), dir_.string());
    // The layout and the mask have to be set after the reset and before the form is shown, because
    // the set-up works out the pixel format from them.
    hl::SetScreenLayout(c.layout);
    hl::SetReportedRedMask(c.reported_mask);
    CreateAndShow();
    EXPECT_EQ(Basic.PixelFormat, c.format);
    EXPECT_EQ(Basic.ColorKey, c.key);
    uint8_t r = 0, g = 0, b = 0;
    // The key has every colour bit set, and 93 is 31 for each of the three channels. The six green
    // bits of 0xFFFF would give 63 and a sum of 125, so green has to come back on the five-bit
    // scale.
    SplitPixel(c.key, r, g, b);
    EXPECT_EQ(r + g + b, 93) << "SplitPixel follows the format";
    EXPECT_EQ(TakeCalls(), "start0@0");
    EXPECT_EQ(Basic.FrameCount, -50);
    EXPECT_FALSE(hl::CursorShown());
    EXPECT_EQ(Basic.SavedIdle, 1);
    EXPECT_TRUE(plat::HasIdle());
    // Pictures have their bitmaps' size; the screen and back buffer the screen's.
    EXPECT_EQ(Basic.PictureA()->Width(), 8);
    EXPECT_EQ(Basic.BackBuffer->Width(), 640);
    EXPECT_EQ(Basic.BackBuffer->Height(), 480);
    Basic.FormDestroy();
    EXPECT_EQ(TakeCalls(), "end0@0");
  }
}

struct SetupCase {
  const char* name;
  bool full_screen;
  plat::DisplayStep step;
  std::string message;  // code page 949
};

// Giving the bytes as numbers keeps the expected text independent of the encoding of this source
// file.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(char(c));
  return s;
}

// Each step that fails has a message of its own. Only the clipper case runs windowed; the others
// are full screen.
const SetupCase kSetupCases[] = {
    {"device", true, plat::DisplayStep::CreateDevice,
     "DirectDraw " + Bytes({0xb0, 0xb4, 0xc3, 0xbc, 0x20, 0xbb, 0xfd, 0xbc, 0xba, 0x20, 0xbd, 0xc7,
                            0xc6, 0xd0})},
    {"display mode", true, plat::DisplayStep::DisplayMode,
     "640 x 480 x 16bit " + Bytes({0xb8, 0xf0, 0xb5, 0xe5, 0x20, 0xbd, 0xc7, 0xc6, 0xd0})},
    {"back buffer", true, plat::DisplayStep::AttachedBackBuffer,
     Bytes({0xc8, 0xc4, 0xb8, 0xe9, 0x20, 0xb9, 0xf6, 0xc6, 0xdb, 0x20, 0xbb, 0xfd, 0xbc, 0xba,
            0x20, 0xbd, 0xc7, 0xc6, 0xd0})},
    {"clipper on the primary", false, plat::DisplayStep::AttachClipper,
     Bytes({0xc5, 0xac, 0xb8, 0xae, 0xc6, 0xdb, 0x20, 0xc7, 0xa5, 0xb8, 0xe9, 0x20, 0xc3, 0xdf,
            0xb0, 0xa1, 0x20, 0xbd, 0xc7, 0xc6, 0xd0})},
    {"colour key", true, plat::DisplayStep::ColorKey,
     Bytes({0xc5, 0xf5, 0xb8, 0xed, 0xbb, 0xf6, 0x20, 0xc1, 0xf6, 0xc1, 0xa4, 0x20, 0xbd, 0xc7,
            0xc6, 0xd0})},
};

class SetupFailureTest : public ShellTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupFailureTest, ShowsTheMessageAndEndsTheProgram) {
  const SetupCase& c = GetParam();
  InitOptions();
  Options.FullScreen = c.full_screen;
  hl::FailDisplayStep(c.step);
  // The whole program: RunApplication ends without running frames.
  Create(c.full_screen);
  // The fixture's Show asserts that the surfaces exist, which a failed set-up cannot promise, so
  // the form is shown directly.
  Basic.FormShow();
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].text, c.message);
  EXPECT_EQ(Basic.ExitCode, 1);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_FALSE(plat::HasIdle());
  EXPECT_EQ(TakeCalls(), "");  // no scene was started
  Basic.FormDestroy();
  EXPECT_EQ(TakeCalls(), "");  // nor ended
}

INSTANTIATE_TEST_SUITE_P(Shell, SetupFailureTest, ::testing::ValuesIn(kSetupCases),
                         [](const ::testing::TestParamInfo<SetupCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ShellTest, FailedSetUpGivesANonZeroExitCode) {
  // The program runs here without the recording hooks of Create, which is enough because a failed
  // set-up starts no scene.
  hl::FailDisplayStep(plat::DisplayStep::ExclusiveMode);
  VeShSubInitialization();
  InitOptions();
  EXPECT_EQ(RunApplication(), 1);
}

TEST_F(ShellTest, MissingPictureEndsTheSetUp) {
  std::filesystem::remove(dir_ / "Vuza2.BMP");
  Create();
  Basic.FormShow();
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].text, "File not found : Vuza2.BMP");
  EXPECT_EQ(Basic.ExitCode, 1);
  EXPECT_TRUE(plat::Terminated());
}

// A scene that cannot start is shown, ended again, and the game goes back
// to the title, whose frames run; no request of the failed start is kept.
TEST_F(ShellTest, FailedStartsGoBackToTheTitle) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    uint8_t request, scene;
    std::string message, calls;
  };
  // The sheet cases record no start2, since the sheets are loaded before the field's Start hook,
  // yet end2 still runs. In the other two the hook sets request 2 before it throws, so the
  // clean-up appears as end2@2 or end3@2. The title then starts with the request back at 0.
  const Case cases[] = {
      {"missing tile sheet", [](const std::filesystem::path& d) { std::filesystem::remove(d / "Block3.BMP"); },
       kRequestNewGame, kSceneTitle, "File not found : Block3.BMP", "end2@4 start0@0"},
      {"damaged tile sheet",
       [](const std::filesystem::path& d) { std::ofstream(d / "Block1.BMP", std::ios::trunc) << "BM"; },
       kRequestLoadGame, kSceneTitle, "Block1.BMP: truncated file", "end2@5 start0@0"},
      {"failing field start", nullptr, kRequestNewGame, kSceneTitle, "no town", "start2@4 end2@2 start0@0"},
      {"failing ending start", nullptr, kRequestEnding, kSceneField, "no pictures",
       "save@3 end2@3 start3@3 end3@2 start0@0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateAndShow();
    // Damage done after the set-up still counts, because the sheets are read when the field starts
    // and not when the form is shown.
    if (c.damage) c.damage(dir_);
    for (int s : {2, 3})
      SceneHooks.Start[s] = [this, s, &c] {
        calls_.push_back("start" + std::to_string(s) + "@" + std::to_string(SystemMessage.Request));
        SystemMessage.Request = kRequestBattle;  // raised, then dropped
        throw std::runtime_error(c.message);
      };
    Options.Scene = c.scene;
    TakeCalls();
    SystemMessage.Request = c.request;
    plat::Guarded([] { Basic.DoFrame(true); });  // as the loop runs it
    ASSERT_EQ(hl::Dialogs().size(), 1u);
    EXPECT_EQ(hl::Dialogs()[0].text, c.message);
    EXPECT_FALSE(plat::Terminated());
    EXPECT_EQ(Options.Scene, kSceneTitle);
    EXPECT_EQ(SystemMessage.Request, kRequestNone);
    EXPECT_EQ(TakeCalls(), c.calls);  // no load of the save after a failed start
    // Sheets that were loaded before the failing one must be released as well.
    for (int i = 1; i <= BlockCount; ++i) EXPECT_FALSE(Basic.BlockSurface(i)) << i;
    plat::Guarded([] { Basic.DoFrame(true); });
    EXPECT_EQ(TakeCalls(), "frame0@0");
    // A full rebuild brings back the damaged files and empties the dialog list, which each round
    // expects to hold exactly one entry.
    TearDown();
    SetUp();
  }
}

TEST_F(ShellTest, ATitleThatCannotStartEndsTheProgram) {
  Create();
  // Create installs its own hooks and FormShow starts the title, so the replacement has to come
  // between the two.
  SceneHooks.Start[0] = [] { throw std::runtime_error("no title"); };
  Basic.FormShow();
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].text, "no title");
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(Basic.ExitCode, 1);

  // The same when the title is where a failed field start goes back to.
  TearDown();
  SetUp();
  CreateAndShow();
  std::filesystem::remove(dir_ / "Block2.BMP");
  // The title has already started once during the set-up, so this hook is first met on the way
  // back from the field. The missing sheet gives the first dialog and the title the second, and
  // with no scene left to return to, the program ends.
  SceneHooks.Start[0] = [] { throw std::runtime_error("no title"); };
  SystemMessage.Request = kRequestNewGame;
  plat::Guarded([] { Basic.DoFrame(true); });
  ASSERT_EQ(hl::Dialogs().size(), 2u);
  EXPECT_EQ(hl::Dialogs()[0].text, "File not found : Block2.BMP");
  EXPECT_EQ(hl::Dialogs()[1].text, "no title");
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(Basic.ExitCode, 1);
}

}  // namespace
}  // namespace ost::test
