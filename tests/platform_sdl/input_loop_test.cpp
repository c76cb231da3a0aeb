// Keys, buttons, focus and the cursor through SDL's queue (synthetic system
// events on the dummy video driver), and the idle loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "sdl_test_env.h"

namespace {

using plat::sdl::InjectKey;
using plat::sdl::InjectWindowEvent;
using plat::sdl::WindowEventKind;

// SDL scancodes (fixed by USB HID usage ids).
constexpr int kScanA = 4, kScanY = 28, kScanCapsLock = 57, kScanF12 = 69;

TEST(SdlKeyMap, ScancodesGiveVirtualKeys) {
  struct Row {
    int scancode, vk;
  };
  const Row rows[] = {
      {4, 65},    {29, 90},   {30, 49},   {38, 57},   {39, 48},  {58, 112},  {69, 123},
      {82, 38},   {81, 40},   {80, 37},   {79, 39},   {40, 13},  {88, 13},   {41, 27},
      {44, 32},   {43, 9},    {42, 8},    {74, 36},   {77, 35},  {84, 111},  {98, 96},
      {89, 97},   {97, 105},  {57, 20},   {83, 144},  {71, 145}, {225, 16},  {229, 16},
      {228, 17},  {226, 18},  {230, 18},  {0, 0},     {1000, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(plat::sdl::VirtualKeyFromScancode(r.scancode), r.vk) << "scancode " << r.scancode;
  }
  // NumLock off: keypad 8, 2, 4, 6 are Up, Down, Left, Right; 7 and 1 Home and End.
  const Row cursor_pad[] = {{96, 38}, {90, 40}, {92, 37}, {94, 39}, {95, 36}, {89, 35}, {84, 111}};
  for (const Row& r : cursor_pad) {
    EXPECT_EQ(plat::sdl::VirtualKeyFromScancode(r.scancode, false), r.vk) << "scancode " << r.scancode;
  }
}

class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    sdltest::DiskAudioFile();
    plat::DisplayConfig config;
    config.full_screen = false;
    ASSERT_TRUE(plat::OpenWindow(config));
    plat::AppHandlers h;
    h.key_down = [this](int vk) { log_.push_back("key " + std::to_string(vk)); };
    h.mouse_down = [this](plat::MouseButton b, int x, int y) {
      log_.push_back("mouse " + std::to_string(int(b)) + " " + std::to_string(x) + "," +
                     std::to_string(y));
    };
    h.activate = [this](bool on) { log_.push_back(on ? "active" : "inactive"); };
    h.minimize = [this] { log_.push_back("minimize"); };
    h.restore = [this] { log_.push_back("restore"); };
    h.close_request = [this] { log_.push_back("close"); };
    plat::SetHandlers(h);
    plat::ProcessMessages();  // whatever the new window announced
    log_.clear();
  }
  void TearDown() override {
    plat::SetHandlers({});
    plat::CloseWindow();
  }
  std::vector<std::string> log_;
};

TEST_F(SdlInput, PollingLatchesKeysAndDefersEveryDispatch) {
  InjectKey(kScanY, true);
  plat::PollInput();
  EXPECT_TRUE(plat::KeyDownNow(89));
  EXPECT_EQ(plat::AsyncKeyState(89), 0x8001);
  EXPECT_EQ(plat::AsyncKeyState(89), 0x8000);  // the query took the latch
  InjectKey(kScanY, true, /*repeat=*/true);
  plat::PollInput();
  EXPECT_EQ(plat::AsyncKeyState(89), 0x8000);  // holding the key is not a new press
  InjectKey(kScanY, false);
  InjectKey(kScanA, true);
  InjectKey(kScanA, false);
  plat::PollInput();
  EXPECT_EQ(plat::AsyncKeyState(89), 0);
  EXPECT_EQ(plat::AsyncKeyState(65), 0x0001);  // pressed and released between polls
  for (int i = 0; i < 3; ++i) {  // quick taps between two polls: each one is seen
    InjectKey(kScanA, true);
    InjectKey(kScanA, false);
  }
  plat::PollInput();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plat::AsyncKeyState(65), 0x0001) << "tap " << i + 1;
  EXPECT_EQ(plat::AsyncKeyState(65), 0);

  // F12 that arrives while a loop polls waits for the pump; a close request
  // goes to its handler at once, so that the waiting loop can end.
  InjectKey(kScanF12, true);
  InjectWindowEvent(WindowEventKind::Close);
  InjectWindowEvent(WindowEventKind::Quit);
  plat::PollInput();
  EXPECT_EQ(log_, (std::vector<std::string>{"close", "close"}));
  plat::ProcessMessages();
  EXPECT_EQ(log_, (std::vector<std::string>{"close", "close", "key 89", "key 89", "key 65", "key 65", "key 65", "key 65",
                                           "key 123"}));
}

TEST_F(SdlInput, MouseButtonsAreKeysOneAndTwo) {
  plat::sdl::InjectMouseButton(1, true, 100, 200);
  plat::sdl::InjectMouseButton(1, false, 100, 200);
  plat::sdl::InjectMouseButton(2, true, 5, 6);
  plat::PollInput();
  EXPECT_EQ(plat::AsyncKeyState(1), 0x0001);
  EXPECT_EQ(plat::AsyncKeyState(2), 0x8001);
  EXPECT_EQ(plat::AsyncKeyState(1), 0);
  plat::ProcessMessages();
  EXPECT_EQ(log_, (std::vector<std::string>{"mouse 1 100,200", "mouse 2 5,6"}));
}

TEST_F(SdlInput, FocusGatesTheKeyStateAndWindowEventsDispatch) {
  InjectKey(kScanY, true);
  InjectWindowEvent(WindowEventKind::FocusLost);
  plat::PollInput();
  EXPECT_FALSE(plat::WindowHasFocus());
  EXPECT_EQ(plat::AsyncKeyState(89), 0);
  EXPECT_FALSE(plat::KeyDownNow(89));
  InjectWindowEvent(WindowEventKind::Minimized);
  InjectWindowEvent(WindowEventKind::Restored);
  InjectWindowEvent(WindowEventKind::Restored);  // not minimised any more: no restore
  InjectWindowEvent(WindowEventKind::FocusGained);
  plat::ProcessMessages();
  EXPECT_TRUE(plat::WindowHasFocus());
  EXPECT_EQ(log_, (std::vector<std::string>{"key 89", "inactive", "minimize", "restore", "active"}));
}

TEST_F(SdlInput, KeyboardResetSparesTheLockKeys) {
  InjectKey(kScanCapsLock, true);
  InjectKey(kScanA, true);
  InjectKey(225, true);  // left shift
  plat::PollInput();
  plat::ResetKeyboardState();
  EXPECT_EQ(plat::AsyncKeyState(20), 0x8001);
  EXPECT_EQ(plat::AsyncKeyState(65), 0);
  EXPECT_EQ(plat::AsyncKeyState(16), 0);
}

TEST_F(SdlInput, CursorWarpsAndStaysInsideItsClip) {
  plat::SetCursorPos(100, 200);
  int x = -1, y = -1;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  const plat::Rect clip{10, 20, 50, 60};
  plat::ClipCursor(&clip);
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  plat::SetCursorPos(0, 0);
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  plat::ClipCursor(nullptr);
  plat::SetCursorPos(639, 479);
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
}

TEST_F(SdlInput, ThePutPointerHoldsUntilThePlayerMovesTheMouse) {
  auto cursor = [] {
    int x = -1, y = -1;
    plat::GetCursorPos(&x, &y);
    return std::pair{x, y};
  };
  plat::SetCursorPos(100, 200);
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{100, 200}));
  plat::sdl::InjectMouseMotion(400, 300);  // the player's mouse
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{400, 300}));
  // A warp reported twice (once more as the pointer enters the window) is
  // no move of the player's; the next motion elsewhere is.
  plat::SetCursorPos(50, 60);
  plat::sdl::InjectMouseMotion(50, 60);
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{50, 60}));
  plat::sdl::InjectMouseMotion(51, 60);
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{51, 60}));
}

// Full screen on a display larger than the game's 640 x 480 (the dummy
// display is 1024 x 768): the window's pixels are scaled to the game's, and
// the pointer reads in the game's pixels, whether the player moved it or the
// game put it there.
TEST(SdlScaledWindow, ThePointerReadsInTheGamesPixels) {
  sdltest::DiskAudioFile();
  plat::DisplayConfig config;
  config.full_screen = true;
  ASSERT_TRUE(plat::OpenWindow(config));
  plat::ProcessMessages();
  auto cursor = [] {
    int x = -1, y = -1;
    plat::GetCursorPos(&x, &y);
    return std::pair{x, y};
  };
  plat::sdl::InjectMouseMotion(800, 600);  // the player's mouse, in window pixels
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{500, 375}));
  plat::SetCursorPos(334, 333);
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{334, 333}));
  plat::sdl::InjectMouseMotion(535, 533);  // the report of that warp
  plat::PollInput();
  EXPECT_EQ(cursor(), (std::pair{334, 333}));
  plat::CloseWindow();
}

TEST_F(SdlInput, PresentUploadsFramesAndReportsLostOnes) {
  for (auto step : {plat::DisplayStep::CreateDevice, plat::DisplayStep::NormalMode,
                    plat::DisplayStep::PrimarySingle, plat::DisplayStep::OffscreenBack,
                    plat::DisplayStep::ColorKey, plat::DisplayStep::ReadPixelFormat}) {
    EXPECT_TRUE(plat::DisplayStepOk(step));
  }
  EXPECT_EQ(plat::PrimaryRedMask(), 0xF800);
  auto back = plat::CreateSurface(640, 480, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Layout(), plat::PixelLayout::Rgb565);
  EXPECT_EQ(plat::Present(*back, plat::Rect{0, 0, 640, 480}), plat::kDisplayOk);
  EXPECT_EQ(plat::Present(*back, plat::Rect{100, 50, 420, 290}), plat::kDisplayOk);  // zoom
  EXPECT_EQ(plat::Present(*back, plat::Rect{-20, -20, 700, 500}), plat::kDisplayOk);
  EXPECT_EQ(plat::Present(*back, plat::Rect{10, 10, 10, 50}), plat::kInvalidParams);
  plat::Surface rgb555(640, 480, plat::PixelLayout::Rgb555);
  EXPECT_EQ(plat::Present(rgb555, plat::Rect{0, 0, 640, 480}), plat::kDisplayOk);
  plat::LoseAllSurfaces();
  EXPECT_EQ(plat::Present(*back, plat::Rect{0, 0, 640, 480}), plat::kSurfaceLost);
  EXPECT_EQ(back->Restore(), plat::kDisplayOk);
  EXPECT_EQ(plat::Present(*back, plat::Rect{0, 0, 640, 480}), plat::kDisplayOk);
}

// Run: the idle callback repeats while it asks to, events are dispatched
// between its calls, exceptions reach the hook, and a close request without
// a handler ends the loop. (Terminate is final, so this is the one Run.)
TEST(SdlLoop, IdleRepeatsEventsInterleaveAndCloseEndsTheLoop) {
  sdltest::DiskAudioFile();
  std::vector<std::string> log;
  plat::AppHandlers h;
  h.key_down = [&](int vk) { log.push_back("key " + std::to_string(vk)); };
  h.exception = [&](const std::exception& e) { log.push_back(std::string("caught ") + e.what()); };
  plat::SetHandlers(h);
  int calls = 0;
  plat::SetIdle([&] {
    ++calls;
    log.push_back("idle");
    if (calls == 2) InjectKey(kScanY, true);
    if (calls == 3) throw std::runtime_error("boom");
    if (calls == 4) InjectWindowEvent(WindowEventKind::Quit);
    if (calls > 50) plat::Terminate();  // a safety net only
    return true;
  });
  plat::Run();
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "idle", "key 89", "idle", "caught boom", "idle"}));
  plat::SetIdle({});
  plat::SetHandlers({});
}

}  // namespace

namespace {

// Without a screen the error box goes to the terminal, in UTF-8.
TEST(SdlDialogs, ErrorBoxTextIsConvertedFromCodePage949) {
  sdltest::DiskAudioFile();  // the dummy video driver
  ::testing::internal::CaptureStderr();
  plat::ShowErrorBox("Ostrevane", "\xC6\xC4\xC0\xCF: Vuza1");
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("Ostrevane: \xED\x8C\x8C\xEC\x9D\xBC: Vuza1"), std::string::npos) << out;
}

}  // namespace
