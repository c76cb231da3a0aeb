// Headless backend: the key latch, scripted events, the loop and the clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/pointer_track.h"

namespace {

namespace hl = plat::headless;
using Kind = hl::Event::Kind;

struct Headless : testing::Test {
  std::vector<std::string> seen;  // dispatched window events
  void SetUp() override {
    hl::Reset();
    plat::AppHandlers h;
    h.key_down = [this](int vk) { seen.push_back("key " + std::to_string(vk)); };
    h.mouse_down = [this](plat::MouseButton b, int x, int y) {
      seen.push_back("mouse " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    h.activate = [this](bool a) { seen.push_back(a ? "active" : "inactive"); };
    h.minimize = [this] { seen.push_back("minimize"); };
    h.restore = [this] { seen.push_back("restore"); };
    h.music_notify = [this](uint32_t code, uint32_t dev) {
      seen.push_back("notify " + std::to_string(code) + " " + std::to_string(dev));
    };
    h.exception = [this](const std::exception& e) { seen.push_back(std::string("error ") + e.what()); };
    plat::SetHandlers(h);
  }
  void TearDown() override { hl::Reset(); }
};

TEST_F(Headless, KeyLatchIsConsumedByTheQueryAndNeedsFocus) {
  struct Step {
    const char* what;
    std::vector<hl::Event> events;  // taken by one poll
    bool focused;
    int vk;
    std::vector<uint16_t> queries;  // successive AsyncKeyState results
  } steps[] = {
      {"press and release between polls", {{Kind::KeyPress, 13}}, true, 13, {0x0001, 0}},
      {"held down", {{Kind::KeyDown, 37}}, true, 37, {0x8001, 0x8000, 0x8000}},
      {"still held, no new press", {}, true, 37, {0x8000}},
      {"autorepeat latches again", {{Kind::KeyDown, 37}}, true, 37, {0x8001, 0x8000}},
      {"released", {{Kind::KeyUp, 37}}, true, 37, {0}},
      {"two presses between polls: each query sees one",
       {{Kind::KeyPress, 89}, {Kind::KeyPress, 89}}, true, 89, {0x0001, 0x0001, 0}},
      {"left click is key 1", {{Kind::Click, 1, 5, 5}}, true, 1, {0x0001, 0}},
      {"right button held is key 2", {{Kind::MouseDown, 2, 5, 5}}, true, 2, {0x8001, 0x8000}},
      {"right button released", {{Kind::MouseUp, 2}}, true, 2, {0}},
      {"no answer without focus", {{Kind::KeyDown, 32}}, false, 32, {0, 0}},
      {"the unfocused press is not seen later", {}, true, 32, {0}},
      {"out of range keys", {{Kind::KeyPress, 300}, {Kind::KeyPress, -1}}, true, 300, {0}},
  };
  for (const Step& s : steps) {
    hl::SetFocus(s.focused);
    for (const auto& e : s.events) hl::Push(e);
    plat::PollInput();
    for (size_t i = 0; i < s.queries.size(); ++i)
      EXPECT_EQ(plat::AsyncKeyState(s.vk), s.queries[i]) << s.what << ", query " << i;
    EXPECT_EQ(plat::KeyDownNow(s.vk), s.focused && !s.queries.empty() && (s.queries.back() & 0x8000))
        << s.what;
  }
  EXPECT_EQ(plat::AsyncKeyState(-1), 0);
}

TEST_F(Headless, ResetKeyboardStateKeepsTheLockKeys) {
  for (int vk : {20, 144, 145, 65, 1}) hl::Push({Kind::KeyDown, vk});
  plat::PollInput();
  plat::ResetKeyboardState();
  for (int vk : {20, 144, 145}) EXPECT_EQ(plat::AsyncKeyState(vk), 0x8001) << vk;
  for (int vk : {65, 1}) EXPECT_EQ(plat::AsyncKeyState(vk), 0) << vk;
}

TEST_F(Headless, EventsComeDueByPollOrPumpAndPollsQueueWindowEvents) {
  hl::PushKey(65, 3);       // the fourth poll or pump from now
  hl::PushClick(30, 40, 2);  // the next one
  hl::Push({Kind::Deactivate, 0, 0, 0, 1});
  hl::Push({Kind::MusicNotify, 1, 7, 0, 3});
  EXPECT_EQ(hl::PendingEvents(), 4u);

  plat::PollInput();  // takes the click: state now, window event queued
  EXPECT_EQ(plat::AsyncKeyState(2), 0x0001);
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_TRUE(seen.empty());  // a poll dispatches nothing

  plat::ProcessMessages();  // takes the deactivation, dispatches both
  EXPECT_EQ(seen, (std::vector<std::string>{"mouse 2 30,40", "inactive"}));
  EXPECT_FALSE(plat::WindowHasFocus());

  hl::Push({Kind::Activate});
  plat::ProcessMessages();
  plat::ProcessMessages();  // key and notice, in the order pushed
  EXPECT_EQ(seen, (std::vector<std::string>{"mouse 2 30,40", "inactive", "active", "key 65", "notify 1 7"}));
  EXPECT_EQ(hl::PendingEvents(), 0u);
  EXPECT_EQ(hl::PumpCount(), 4u);
}

TEST_F(Headless, PumpHookInjectsAtAGivenCount) {
  hl::SetPumpHook([](uint64_t count) {
    if (count == 2) hl::Push({Kind::Minimize});
  });
  for (int i = 0; i < 3; ++i) plat::ProcessMessages();
  EXPECT_EQ(seen, std::vector<std::string>{"minimize"});
}

TEST_F(Headless, ClockAdvancesOnEveryPollPumpWaitAndPresent) {
  hl::SetTimeStep(10);
  plat::Surface frame(640, 480, plat::PixelLayout::Rgb565);
  plat::PollInput();
  plat::ProcessMessages();
  plat::WaitVerticalBlank();
  plat::Present(frame, {0, 0, 640, 480});
  EXPECT_EQ(plat::SystemTickMs(), 40u);
  plat::SleepMs(25);
  hl::AdvanceTime(5);
  EXPECT_EQ(plat::MultimediaTimeMs(), 70u);
  EXPECT_EQ(hl::Now(), 70u);
}

TEST_F(Headless, RunDispatchesThenIdlesUntilTerminate) {
  int frames = 0;
  plat::SetIdle([&] {
    seen.push_back("frame " + std::to_string(++frames));
    if (frames == 2) throw std::runtime_error("boom");  // shown; the next frame runs
    if (frames == 4) plat::Terminate();
    return true;
  });
  hl::PushKey(13);
  hl::PushKey(27, 2);
  plat::Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"key 13", "frame 1", "frame 2", "error boom", "key 27",
                                            "frame 3", "frame 4"}));
  EXPECT_TRUE(plat::Terminated());
}

TEST_F(Headless, RunEndsWhenNothingCanHappen) {
  hl::PushKey(13, 5);
  plat::Run();  // no idle callback: ends once the key is dispatched
  EXPECT_EQ(seen, std::vector<std::string>{"key 13"});
  EXPECT_FALSE(plat::Terminated());

  int calls = 0;
  plat::SetIdle([&] { return ++calls < 3; });  // asks to stop after 3 calls
  hl::PushKey(32, 10);
  plat::Run();  // the key wakes the idle callback once more
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(seen.back(), "key 32");
}

// A game resting until the player's next input (a picture that stands, a
// page) hands the turn to the rest hook: what it pushes wakes the game, and
// the loop ends only when it brings nothing more.
TEST_F(Headless, ARestingGameTakesWhatTheRestHookBrings) {
  int frames = 0;
  plat::SetIdle([&] {
    seen.push_back("frame " + std::to_string(++frames));
    return false;  // waits for an event after every frame
  });
  std::vector<int> keys = {32, 13};
  hl::SetRestHook([&] {
    if (keys.empty()) return false;
    hl::AdvanceTime(100);
    hl::PushKey(keys.front());
    keys.erase(keys.begin());
    return true;
  });
  plat::Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"frame 1", "key 32", "frame 2", "key 13", "frame 3"}));
  EXPECT_GE(hl::Now(), 200u);
  EXPECT_FALSE(plat::Terminated());

  // A wait with no deadline rests too; nothing pending is its condition.
  seen.clear();
  keys = {27};
  hl::PushKey(65);
  plat::WaitForEvent();
  plat::ProcessMessages();
  EXPECT_EQ(seen, std::vector<std::string>{"key 65"});
  plat::WaitForEvent();
  plat::ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"key 65", "key 27"}));
}

TEST_F(Headless, CloseEndsTheLoopOrGoesToItsHandler) {
  hl::Push({Kind::Close});
  plat::Run();
  EXPECT_TRUE(plat::Terminated());

  SetUp();
  plat::Handlers().close_request = [this] { seen.push_back("close"); };
  plat::Handlers().key_down = [](int) { throw 42; };  // not a std::exception
  hl::Push({Kind::Close});
  hl::PushKey(1);
  plat::ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"close", "error Unknown exception"}));
  EXPECT_FALSE(plat::Terminated());

  // A loop that polls for input (a battle chooser) gets the close at once;
  // the key beside it still waits for the pump.
  seen.clear();
  plat::Handlers().key_down = [this](int vk) { seen.push_back("key " + std::to_string(vk)); };
  hl::PushKey(13);
  hl::Push({Kind::Close});
  plat::PollInput();
  EXPECT_EQ(seen, (std::vector<std::string>{"close"}));
  plat::ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"close", "key 13"}));
}

// A loop that polls for input (a battle chooser) hears the music end at
// once, so the piece can start again whatever loop is running; a key taken
// by the same poll still waits for the pump.
TEST_F(Headless, APollHandsTheMusicsEndToItsHandlerAtOnce) {
  hl::SetAudioOpensAnything(true);
  hl::SetMusicLength(50);
  uint16_t seq = 0;
  ASSERT_EQ(plat::AudioOpen("sequencer", "Batl01.Mid", &seq), plat::kAudioOk);
  ASSERT_EQ(plat::AudioPlay(seq, true), plat::kAudioOk);  // at 0 ms, one ms a poll
  for (int i = 0; i < 49; ++i) plat::PollInput();
  EXPECT_TRUE(hl::AudioPlaying(seq));
  EXPECT_TRUE(seen.empty());
  hl::PushKey(13);
  plat::PollInput();  // 50 ms: the piece is over
  const std::string ended = "notify 1 " + std::to_string(seq);
  EXPECT_FALSE(hl::AudioPlaying(seq));
  EXPECT_EQ(seen, std::vector<std::string>{ended});
  // Ended from outside (another thread, a test), heard at the next poll.
  plat::AudioPlay(seq, true);
  hl::EndMusic(true);
  plat::PollInput();
  EXPECT_EQ(seen, (std::vector<std::string>{ended, ended}));
  plat::ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{ended, ended, "key 13"}));
}

TEST_F(Headless, CursorStaysOnScreenAndInsideTheClip) {
  struct Case {
    int x, y, want_x, want_y;
    bool clip;
  } cases[] = {
      {100, 200, 100, 200, false}, {-5, 900, 0, 479, false}, {700, -1, 639, 0, false},
      {10, 10, 31, 33, true},      {600, 450, 575, 423, true}, {575, 423, 575, 423, true},
      {100, 100, 100, 100, true},
  };
  plat::Rect battle{31, 33, 575, 423};
  for (const Case& c : cases) {
    plat::ClipCursor(c.clip ? &battle : nullptr);
    EXPECT_EQ(hl::CursorClip() != nullptr, c.clip);
    plat::SetCursorPos(c.x, c.y);
    int x, y;
    plat::GetCursorPos(&x, &y);
    EXPECT_EQ(x, c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(y, c.want_y) << c.x << "," << c.y;
  }
  plat::SetCursorPos(0, 0);
  plat::ClipCursor(&battle);  // clipping moves the cursor in
  int x, y;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 31);
  EXPECT_EQ(y, 33);
}

TEST_F(Headless, LateWarpReportsLeaveThePutCursorUntilThePlayerMoves) {
  hl::SetWarpReportLag(2);
  auto cursor = [] {
    int x = -1, y = -1;
    plat::GetCursorPos(&x, &y);
    return std::pair{x, y};
  };
  hl::PushMouseMove(300, 300);
  plat::PollInput();
  plat::SetCursorPos(100, 100);
  plat::SetCursorPos(120, 140);
  EXPECT_EQ(cursor(), (std::pair{120, 140}));
  for (int i = 0; i < 4; ++i) {  // the two reports come in, changing nothing
    plat::PollInput();
    EXPECT_EQ(cursor(), (std::pair{120, 140})) << "poll " << i;
  }
  // The player moves after a placement: the system reports the move after
  // the placement, and from then on the game reads the player's pointer.
  plat::SetCursorPos(10, 20);
  hl::PushMouseMove(400, 50);
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{10, 20}));
  for (int i = 0; i < 3; ++i) plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{400, 50}));
  hl::SetWarpReportLag(0);
  plat::SetCursorPos(5, 6);
  EXPECT_EQ(cursor(), (std::pair{5, 6}));
}

// The tracker on its own: which system motions are the player's.
TEST(PointerTrack, ReportsOfPlacementsAreNotThePlayersMoves) {
  using P = plat::PointerPlace;
  plat::PointerTrack t;
  EXPECT_FALSE(t.Known());
  struct Step {
    const char* what;
    bool put;  // else a motion report
    P at, device;
    bool players;
    P where;
    bool put_by_game;  // the pointer lies where the game put it
  } steps[] = {
      {"the player's first motion", false, {5, 5}, {10, 10}, true, {5, 5}, false},
      {"put A", true, {1, 2}, {2, 4}, false, {1, 2}, true},
      {"put B", true, {3, 4}, {6, 8}, false, {3, 4}, true},
      {"A reported late", false, {1, 2}, {2, 4}, false, {3, 4}, true},
      {"B reported", false, {3, 4}, {6, 8}, false, {3, 4}, true},
      {"B reported once more", false, {3, 4}, {6, 8}, false, {3, 4}, true},
      {"A again is the player's now", false, {1, 2}, {2, 4}, true, {1, 2}, false},
      {"put C", true, {7, 7}, {14, 14}, false, {7, 7}, true},
      {"the player moves first", false, {9, 9}, {18, 18}, true, {9, 9}, false},
      {"C's report after the player's move counts as a move", false, {7, 7}, {14, 14}, true, {7, 7}, false},
  };
  for (const Step& s : steps) {
    if (s.put)
      t.Put(s.at, s.device);
    else
      EXPECT_EQ(t.Motion(s.at, s.device), s.players) << s.what;
    EXPECT_TRUE(t.Known());
    EXPECT_EQ(t.PutByGame(), s.put_by_game) << s.what;
    EXPECT_EQ(t.Where(), s.where) << s.what;
  }
  for (int i = 0; i < 100; ++i) t.Put({i, i}, {i, i});  // never reported: kept few
  EXPECT_TRUE(t.Motion({0, 0}, {0, 0}));
}

}  // namespace
