// How frames reach the window: the way chosen at the start, the letterboxed
// nearest-neighbour scaling of the window surface, and presents that send
// only what changed (SDL's dummy video driver: no graphics card).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "sdl_test_env.h"

namespace {

plat::DisplayConfig Windowed() {
  plat::DisplayConfig config;
  config.full_screen = false;
  return config;
}

// Every pixel its own colour, so that a wrong column or row shows.
std::shared_ptr<plat::Surface> PatternFrame() {
  auto frame = plat::CreateSurface(640, 480, false);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame->Row(y)[x] = uint16_t((x * 97 + y * 4099) | 0x0821);
  return frame;
}

uint32_t Shown(const plat::Surface& frame, int x, int y) {
  return plat::UnpackPixel(frame.Pixel(x, y), frame.Layout());
}

TEST(SdlPresentPath, WithoutAGraphicsCardTheWindowSurfaceAndARendererOnlyByName) {
  sdltest::DiskAudioFile();
  ASSERT_TRUE(plat::OpenWindow(Windowed()));
  EXPECT_EQ(plat::sdl::PresentPath(), "window surface");
  EXPECT_TRUE(plat::DisplayStepOk(plat::DisplayStep::CreateDevice));
  EXPECT_TRUE(plat::DisplayStepOk(plat::DisplayStep::OffscreenBack));
  plat::CloseWindow();
  EXPECT_EQ(plat::sdl::PresentPath(), "");
  // The player's choice of SDL's renderer is kept.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  ASSERT_TRUE(plat::OpenWindow(Windowed()));
  unsetenv("SDL_RENDER_DRIVER");
  EXPECT_EQ(plat::sdl::PresentPath(), "renderer software");
  auto frame = PatternFrame();
  ASSERT_EQ(plat::Present(*frame, plat::Rect{0, 0, 640, 480}), plat::kDisplayOk);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{317, 211}})
    EXPECT_EQ(plat::sdl::WindowPixel(x, y), Shown(*frame, x, y)) << x << ", " << y;
  plat::CloseWindow();
}

// The window surface shows the game's pixels as SDL's renderer places a
// logical size: the whole width or height, centred between black bars, each
// window pixel the one game pixel under it (no blending).
TEST(SdlPresentPath, TheWindowSurfaceIsLetterboxedAndScaledNearest) {
  sdltest::DiskAudioFile();
  struct Case {
    int w, h;         // the window
    int vx, vy, vw, vh;  // where the game's 640 x 480 pixels land
  };
  const Case cases[] = {
      {640, 480, 0, 0, 640, 480},   {1280, 960, 0, 0, 1280, 960}, {1024, 768, 0, 0, 1024, 768},
      {1000, 480, 180, 0, 640, 480}, {960, 960, 0, 120, 960, 720}, {800, 500, 67, 0, 666, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ASSERT_TRUE(plat::OpenWindow(Windowed()));
    plat::sdl::ResizeWindowForTest(c.w, c.h);
    auto frame = PatternFrame();
    ASSERT_EQ(plat::Present(*frame, plat::Rect{0, 0, 640, 480}), plat::kDisplayOk);
    for (int wy = 0; wy < c.h; wy += 7)
      for (int wx = 0; wx < c.w; wx += 5) {
        const bool inside = wx >= c.vx && wx < c.vx + c.vw && wy >= c.vy && wy < c.vy + c.vh;
        const uint32_t want =
            inside ? Shown(*frame, (wx - c.vx) * 640 / c.vw, (wy - c.vy) * 480 / c.vh) : 0;
        ASSERT_EQ(plat::sdl::WindowPixel(wx, wy), want) << wx << ", " << wy;
      }
    // The view's corners are the game's first and last pixels, and the
    // pointer reads in the game's pixels there.
    EXPECT_EQ(plat::sdl::WindowPixel(c.vx, c.vy), Shown(*frame, 0, 0));
    EXPECT_EQ(plat::sdl::WindowPixel(c.vx + c.vw - 1, c.vy + c.vh - 1), Shown(*frame, 639, 479));
    plat::sdl::InjectMouseMotion(c.vx + c.vw - 1, c.vy + c.vh - 1);
    plat::PollInput();
    int x = -1, y = -1;
    plat::GetCursorPos(&x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    plat::CloseWindow();
  }
}

// A frame that shows nothing new is not sent again; a change shows, and so
// does the same frame zoomed; after a new shape of the window the frame shown
// is drawn whole again.
TEST(SdlPresentPath, OnlyFramesThatChangeReachTheWindow) {
  sdltest::DiskAudioFile();
  ASSERT_TRUE(plat::OpenWindow(Windowed()));
  auto frame = PatternFrame();
  const plat::Rect whole{0, 0, 640, 480};
  const uint64_t before = plat::sdl::ShownFrames();
  ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 1);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 1) << "the same picture was sent again";

  // Two small changes far apart: each shows, the rest stays.
  frame->Row(5)[7] = 0xF800;
  frame->Row(470)[630] = 0x001F;
  ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 2);
  EXPECT_EQ(plat::sdl::WindowPixel(7, 5), 0xFF0000u);
  EXPECT_EQ(plat::sdl::WindowPixel(630, 470), 0x0000FFu);
  EXPECT_EQ(plat::sdl::WindowPixel(8, 5), Shown(*frame, 8, 5));
  EXPECT_EQ(plat::sdl::WindowPixel(320, 240), Shown(*frame, 320, 240));

  // The battle's zoom: a part of the same frame over the whole window.
  const plat::Rect zoom{160, 120, 480, 360};
  ASSERT_EQ(plat::Present(*frame, zoom), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 3);
  EXPECT_EQ(plat::sdl::WindowPixel(0, 0), Shown(*frame, 160, 120));
  EXPECT_EQ(plat::sdl::WindowPixel(639, 479), Shown(*frame, 479, 359));
  ASSERT_EQ(plat::Present(*frame, zoom), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 3);
  frame->Row(200)[300] = 0x07E0;
  ASSERT_EQ(plat::Present(*frame, zoom), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 4);
  EXPECT_EQ(plat::sdl::WindowPixel(280, 160), 0x00FF00u);
  ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 5);

  // A new shape: the window's new surface gets the same frame whole, once.
  plat::sdl::ResizeWindowForTest(1280, 960);
  ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 6);
  EXPECT_EQ(plat::sdl::WindowPixel(601, 401), Shown(*frame, 300, 200));
  EXPECT_EQ(plat::sdl::WindowPixel(1279, 959), Shown(*frame, 639, 479));
  ASSERT_EQ(plat::Present(*frame, whole), plat::kDisplayOk);
  EXPECT_EQ(plat::sdl::ShownFrames(), before + 6);
  plat::CloseWindow();
}

}  // namespace
