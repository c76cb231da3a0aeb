// The frame step and the scene switch: which hooks run for each scene and
// request, and what the mailbox and the form hold afterwards.
#include "basic_fixture.h"

namespace ost::test {
namespace {

struct FrameCase {
  const char* name;
  uint8_t scene, request;
  bool from_idle;
  int result;    // of BattleRequest
  int end_code;  // of BattleState
  const char* calls;
  uint8_t final_scene, final_request;
  int final_battle_result;  // BattleResult of the mailbox (7 before)
  int final_frame_count;    // 123 before
  bool closed;
};

const FrameCase kFrameCases[] = {
    {"title frame", 0, 0, true, 0, 0, "frame0@0", 0, 0, 7, 123, false},
    {"battle frame", 1, 0, true, 0, 0, "frame1@0", 1, 0, 7, 123, false},
    {"field frame", 2, 0, true, 0, 0, "frame2@0", 2, 0, 7, 123, false},
    {"ending frame", 3, 0, true, 0, 0, "frame3@0", 3, 0, 7, 123, false},
    {"frame inside a frame", 2, 0, false, 0, 0, "frame2@0", 2, 0, 7, 123, false},
    {"new game", 0, 4, true, 0, 0, "start2@4", 2, 0, 7, 123, false},
    {"load game", 0, 5, true, 0, 0, "start2@5 load1@5", 2, 0, 7, 123, false},
    {"request waits inside a frame", 0, 4, false, 0, 0, "", 0, 4, 7, 123, false},
    {"battle from the field", 2, 2, true, 0, 0, "save@3 end2@3 start1@3", 1, 0, 7, 123, false},
    {"ending from the field", 2, 7, true, 0, 0, "save@3 end2@3 start3@3", 3, 0, 7, 123, false},
    {"battle won", 1, 4, true, 1, 0,
     "end1@3 start2@3 restore@3 exec(initialize position())@3", 2, 0, 1, -1, false},
    {"battle over, no result", 1, 5, true, 0, 0,
     "end1@3 start2@3 restore@3 exec(initialize position())@3", 2, 0, 0, -1, false},
    {"battle lost", 1, 4, true, 2, 0, "", 1, 0, 7, 123, true},
    {"battle ends: code 27", 1, 0, true, 1, 27, "", 1, 4, 7, 123, false},
    {"battle from the title dropped", 0, 2, true, 0, 0, "", 0, 0, 7, 123, false},
    {"ending from the battle dropped", 1, 7, true, 0, 0, "", 1, 0, 7, 123, false},
    {"new game in the field dropped", 2, 4, true, 0, 0, "", 2, 0, 7, 123, false},
    {"load in the ending dropped", 3, 5, true, 0, 0, "", 3, 0, 7, 123, false},
    {"quit outside a frame dropped", 0, 1, true, 0, 0, "", 0, 0, 7, 123, false},
    {"switch code dropped", 2, 3, true, 0, 0, "", 2, 0, 7, 123, false},
    {"unused code dropped", 2, 6, true, 0, 0, "", 2, 0, 7, 123, false},
};

class FrameTableTest : public ShellTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTableTest, HooksAndFinalState) {
  const FrameCase& c = GetParam();
  hl::SetTimeStep(50);  // the defeat transition runs on the virtual clock
  CreateAndShow();
  TakeCalls();  // the title's start
  Options.Scene = c.scene;
  SystemMessage.Request = c.request;
  SystemMessage.BattleResult = 7;
  Basic.FrameCount = 123;
  battle_result_ = c.result;
  battle_end_code_ = c.end_code;

  Basic.DoFrame(c.from_idle);

  EXPECT_EQ(TakeCalls(), c.calls);
  EXPECT_EQ(Options.Scene, c.final_scene);
  EXPECT_EQ(SystemMessage.Request, c.final_request);
  EXPECT_EQ(SystemMessage.BattleResult, c.final_battle_result);
  EXPECT_EQ(Basic.FrameCount, c.final_frame_count);
  EXPECT_EQ(plat::Terminated(), c.closed);
  if (c.end_code == 27) {
    EXPECT_EQ(battle_end_code_, 0);
  }
  // The field holds its five tile sheets exactly while it runs.
  for (int i = 1; i <= BlockCount; ++i) {
    EXPECT_EQ(bool(Basic.BlockSurface(i)), c.final_scene == kSceneField && c.scene != kSceneField)
        << "sheet " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, FrameTableTest, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ShellTest, DefeatEndsTheProgramAndTheBattleEndsWithTheForm) {
  hl::SetTimeStep(50);
  CreateAndShow();
  Options.Scene = kSceneBattle;
  SystemMessage.Request = kRequestNewGame;
  battle_result_ = 2;
  TakeCalls();
  Basic.DoFrame(true);
  EXPECT_TRUE(plat::Terminated());
  // The last frame of the transition is black.
  for (uint16_t px : hl::PresentedFrame()) ASSERT_EQ(px, 0);
  Basic.FormDestroy();
  EXPECT_EQ(TakeCalls(), "end1@0");
}

TEST_F(ShellTest, TitleAndEndingQuitRightAfterTheirFrame) {
  for (uint8_t scene : {kSceneTitle, kSceneEnding}) {
    hl::Reset();
    plat::SetRoots(dir_.string(), dir_.string());
    CreateAndShow();
    Options.Scene = scene;
    SceneHooks.Frame[scene] = [] { SystemMessage.Request = kRequestQuit; };
    Basic.DoFrame(true);
    EXPECT_TRUE(plat::Terminated()) << int(scene);
    Basic.FormDestroy();
  }
}

TEST_F(ShellTest, WonBattleReloadsTheGroundPicture) {
  CreateAndShow();
  Options.Scene = kSceneBattle;
  SystemMessage.Request = kRequestNewGame;
  battle_result_ = 1;
  Fill(*Basic.PictureB(), [](int, int) { return uint16_t(0x1234); });
  Basic.DoFrame(true);
  // Vuza2 is a checkerboard of green and black.
  EXPECT_EQ(Basic.PictureB()->Pixel(0, 0), 0);
  EXPECT_NE(Basic.PictureB()->Pixel(1, 0), 0);
}

// The field after a won battle takes no key or click from the battle: the
// Enter that ended it does not talk and a click does not walk, whether the
// form took it during the battle or it still waits in the window's queue.
// What is pressed in the field is taken again.
TEST_F(ShellTest, FieldAfterABattleTakesNoKeyFromIt) {
  CreateAndShow();
  int seen = -1;
  on_field_frame_ = [&seen] { seen = Basic.LastKey; };
  for (int pressed : {13, 1}) {
    SCOPED_TRACE(pressed);
    Options.Scene = kSceneBattle;
    SystemMessage.Request = kRequestNewGame;
    battle_result_ = 1;
    Basic.LastKey = pressed;  // taken by the form in the battle
    if (pressed == 13)
      hl::PushKey(13);
    else
      hl::PushClick(100, 100, 1);
    plat::PollInput();  // still queued for the form
    Basic.DoFrame(true);
    ASSERT_EQ(Options.Scene, kSceneField);
    plat::ProcessMessages();
    Basic.DoFrame(true);
    EXPECT_EQ(seen, 0);
    hl::PushKey(32);
    plat::ProcessMessages();
    Basic.DoFrame(true);
    EXPECT_EQ(seen, 32);
  }
}

// The events that a field frame raised run after it, in a fixed order.
struct EventCase {
  const char* name;
  uint16_t flags;
  bool time_reached;
  bool editor;
  const char* calls;
  uint16_t flags_after;
};

constexpr uint16_t F(int e) { return uint16_t(1u << e); }

const EventCase kEventCases[] = {
    {"none", 0, false, false, "frame2@0", 0},
    {"step on", F(1), false, false, "frame2@0 normal@0", 0},
    {"bump", F(2), false, false, "frame2@0 normal@0", 0},
    {"step on and bump", F(1) | F(2), false, false, "frame2@0 normal+bump@0 normal@0", 0},
    {"timed event waits", F(9), false, false, "frame2@0", F(9)},
    {"timed event due", F(9), true, false, "frame2@0 time@0", 0},
    {"all three", F(1) | F(2) | F(9) | F(8), true, false,
     "frame2@0 normal+bump@0 normal@0 time@0", F(8)},
    {"editor runs none", F(1) | F(2) | F(9), true, true, "frame2@0", F(1) | F(2) | F(9)},
    {"talk flag is not an event", F(8), true, false, "frame2@0", F(8)},
};

class FieldEventTest : public ShellTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(FieldEventTest, Order) {
  const EventCase& c = GetParam();
  CreateAndShow();
  Options.Scene = kSceneField;
  Options.EditorMode = c.editor ? 1 : 0;
  time_reached_ = c.time_reached;
  on_field_frame_ = [&c] { SystemMessage.EventFlags = c.flags; };
  TakeCalls();
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), c.calls);
  EXPECT_EQ(SystemMessage.EventFlags, c.flags_after);
}

INSTANTIATE_TEST_SUITE_P(Shell, FieldEventTest, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ShellTest, RequestFromInsideAFrameRunsAtTheNextIdleCall) {
  CreateAndShow();
  Options.Scene = kSceneField;
  // The field's talk start draws a frame at once; its opening asks for a battle.
  on_field_frame_ = [this] {
    if (SystemMessage.Request == kRequestNone) {
      SystemMessage.Request = kRequestBattle;
      Basic.DoFrame(false);
    }
  };
  TakeCalls();
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), "frame2@0");
  EXPECT_EQ(SystemMessage.Request, kRequestBattle);
  Basic.DoFrame(true);
  EXPECT_EQ(TakeCalls(), "save@3 end2@3 start1@3");
}

// A map script's ready section may ask for a battle or the ending while the
// field starts (a new game, a load, the return from a won battle): the
// request is kept and carried out at the next idle call.
TEST_F(ShellTest, ARequestRaisedAsTheFieldStartsIsKept) {
  struct Case {
    uint8_t scene, request, raised;
    int result;
    const char* next_calls;
  };
  const Case cases[] = {
      {kSceneTitle, kRequestNewGame, kRequestEnding, 0, "save@3 end2@3 start3@3"},
      {kSceneTitle, kRequestNewGame, kRequestBattle, 0, "save@3 end2@3 start1@3"},
      {kSceneBattle, kRequestNewGame, kRequestEnding, 1, "save@3 end2@3 start3@3"},
      {kSceneBattle, kRequestNewGame, kRequestBattle, 1, "save@3 end2@3 start1@3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.scene) * 10 + c.raised);
    hl::Reset();
    plat::SetRoots(dir_.string(), dir_.string());
    CreateAndShow();
    const auto start_field = SceneHooks.Start[kSceneField];
    const uint8_t raised = c.raised;
    SceneHooks.Start[kSceneField] = [start_field, raised] {
      start_field();
      SystemMessage.Request = raised;
    };
    Options.Scene = c.scene;
    SystemMessage.Request = c.request;
    battle_result_ = c.result;
    TakeCalls();
    Basic.DoFrame(true);
    TakeCalls();
    EXPECT_EQ(Options.Scene, kSceneField);
    EXPECT_EQ(SystemMessage.Request, c.raised);
    Basic.DoFrame(true);
    EXPECT_EQ(TakeCalls(), c.next_calls);
    EXPECT_EQ(SystemMessage.Request, kRequestNone);
    Basic.FormDestroy();
  }
}

}  // namespace
}  // namespace ost::test
