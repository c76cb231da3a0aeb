// Headless backend: presented frames, surfaces that get lost, the display
// set-up controls, dialogs and the recorded audio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/headless.h"
#include "test_dir.h"

namespace {

namespace hl = plat::headless;
using plat::PixelLayout;

// Drives the plat display, dialog and audio calls and reads back through hl what the headless
// backend recorded or was told to fail. That state outlives a single test, so Reset runs before
// and after every body; without it, present numbers, device ids and failure switches would leak
// into the next test. Most bodies follow one path: set a switch or prepare a surface, make the
// plat call, then check both its return code and the recorded frame, count or log. Time is virtual
// and moves by AdvanceTime, and music notices wait until ProcessMessages.
struct HeadlessOut : testing::Test {
  void SetUp() override { hl::Reset(); }
  void TearDown() override { hl::Reset(); }
};

TEST_F(HeadlessOut, PresentKeepsTheFrameAndStretchesASubRectangle) {
  ASSERT_TRUE(plat::OpenWindow({}));
  auto back = plat::CreateSurface(640, 480, false);
  ASSERT_TRUE(back);
  // Red left of column 320 and blue from there on, so the colour edge shows where a stretch puts
  // the source columns.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) back->Row(y)[x] = uint16_t(x < 320 ? 0xF800 : 0x001F);
  std::vector<uint64_t> hooked;
  // The hook holds hooked by reference, so it must not be called after this body has returned.
  hl::SetPresentHook([&](uint64_t n) {
    hooked.push_back(n);
    EXPECT_EQ(hl::PresentedWidth(), 640);  // readable inside the hook
  });

  ASSERT_EQ(plat::Present(*back, {0, 0, 640, 480}), plat::kDisplayOk);
  const auto& frame = hl::PresentedFrame();
  // The frame is stored row after row, so pixel (x, y) sits at y * 640 + x and index 639 ends the
  // top row.
  ASSERT_EQ(frame.size(), 640u * 480u);
  EXPECT_EQ(frame[0], 0xF800);
  EXPECT_EQ(frame[639], 0x001F);

  // The battle's zoom: an inset window fills the screen, its middle at the middle.
  ASSERT_EQ(plat::Present(*back, {160, 120, 480, 360}), plat::kDisplayOk);
  // The inset is 320 columns wide and gets doubled: screen column 319 reads 160 + 319 / 2 = 319,
  // still red, and column 320 reads 160 + 160 = 320, the first blue one.
  EXPECT_EQ(hl::PresentedFrame()[319], 0xF800);
  EXPECT_EQ(hl::PresentedFrame()[320], 0x001F);
  EXPECT_EQ(hooked, (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(hl::PresentCount(), 2u);

  // Left equals right, so the rectangle has no width; the refusal adds nothing to the present
  // count.
  EXPECT_EQ(plat::Present(*back, {5, 5, 5, 9}), plat::kInvalidParams);
  // The next two presents fail with this code, then presenting works again by itself.
  hl::FailPresents(plat::kWasStillDrawing, 2);
  for (auto want : {plat::kWasStillDrawing, plat::kWasStillDrawing, plat::kDisplayOk})
    EXPECT_EQ(plat::Present(*back, {0, 0, 640, 480}), want);
  // Two earlier presents plus the one that got through; the refused ones are not counted.
  EXPECT_EQ(hl::PresentCount(), 3u);
  back->MarkLost();
  EXPECT_EQ(plat::Present(*back, {0, 0, 640, 480}), plat::kSurfaceLost);
  EXPECT_EQ(hl::PresentCount(), 3u);

  TestDir dir;
  // The picture saved is the last one that succeeded, the full surface, not the refused ones after
  // it.
  ASSERT_TRUE(hl::SaveFrame(dir.path + "shot.bmp"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(dir.path + "shot.bmp", &bytes));
  auto shot = plat::DecodeBmp(bytes.data(), bytes.size());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  // Full five-bit red, 0xF800, widens to 0xFF rather than 0xF8.
  EXPECT_EQ(shot->rgb[0], 0xFF0000u);
  EXPECT_EQ(shot->rgb[479 * 640 + 639], 0x0000FFu);
  EXPECT_FALSE(hl::SaveFrame(dir.path + "no/such/folder/shot.bmp"));
}

// OST_FRAME_LOG: one line per presented frame (none for a failed present),
// its number, the virtual time and FNV-1a 32 of the pixels, low byte first.
TEST_F(HeadlessOut, FrameLogHasALinePerPresentedFrame) {
  TestDir dir;
  const std::string log = dir.path + "frames.log";
  // A window of the surface's own size keeps the frame at two pixels, so the hash covers just the
  // bytes 34 12 CD AB.
  ASSERT_TRUE(plat::OpenWindow({.width = 2, .height = 1}));
  auto back = plat::CreateSurface(2, 1, false);
  ASSERT_TRUE(back);
  back->Row(0)[0] = 0x1234;
  back->Row(0)[1] = 0xABCD;
  // Set after the window is open and still obeyed, so the variable has to be looked up when
  // presenting, not at start-up.
  setenv("OST_FRAME_LOG", log.c_str(), 1);
  std::vector<uint64_t> times;
  ASSERT_EQ(plat::Present(*back, {0, 0, 2, 1}), plat::kDisplayOk);
  // Taken from the clock right after the present, so the expected line holds whatever time the
  // present itself may use.
  times.push_back(hl::Now());
  hl::AdvanceTime(40);
  ASSERT_EQ(plat::Present(*back, {0, 0, 2, 1}), plat::kDisplayOk);
  times.push_back(hl::Now());
  // The failed present must not use up a number either: the next good one is logged as 3.
  hl::FailPresents(plat::kWasStillDrawing, 1);
  EXPECT_EQ(plat::Present(*back, {0, 0, 2, 1}), plat::kWasStillDrawing);
  // Four zero bytes give another hash, which shows that the pixels are read anew for every line.
  back->Row(0)[0] = back->Row(0)[1] = 0;
  ASSERT_EQ(plat::Present(*back, {0, 0, 2, 1}), plat::kDisplayOk);
  times.push_back(hl::Now());
  unsetenv("OST_FRAME_LOG");
  ASSERT_EQ(plat::Present(*back, {0, 0, 2, 1}), plat::kDisplayOk);  // not logged

  // Read while the process is still running, so the lines must have reached the file by now, not
  // wait in a buffer until exit.
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> want = {"1 " + std::to_string(times[0]) + " fb0e96d3",
                                         "2 " + std::to_string(times[1]) + " fb0e96d3",
                                         "3 " + std::to_string(times[2]) + " 4b95f515"};
  EXPECT_EQ(lines, want);
}

TEST_F(HeadlessOut, NothingToSaveBeforeTheFirstPresent) { EXPECT_FALSE(hl::SaveFrame("/tmp/x.bmp")); }

TEST_F(HeadlessOut, LayoutRedMaskAndFailingSteps) {
  hl::SetScreenLayout(PixelLayout::Rgb555);
  EXPECT_EQ(plat::ScreenLayout(), PixelLayout::Rgb555);
  EXPECT_EQ(plat::PrimaryRedMask(), 0x7C00);
  auto small = plat::CreateSurface(8, 8, true);
  ASSERT_TRUE(small);
  // CreateSurface takes no layout; the surface follows the screen's, so the layout has to be set
  // first.
  EXPECT_EQ(small->Layout(), PixelLayout::Rgb555);
  EXPECT_TRUE(small->SystemMemory());
  plat::ColorFill(*small, nullptr, 0x03E0);  // green in RGB555
  ASSERT_EQ(plat::Present(*small, {0, 0, 8, 8}), plat::kDisplayOk);
  // No window was opened in this test, and the frame still comes out at 640 by 480.
  EXPECT_EQ(hl::PresentedFrame().size(), 640u * 480u);
  EXPECT_EQ(hl::PresentedFrame()[479 * 640 + 639], 0x03E0);  // stretched over the screen
  // The conversion must go by the current layout: 0x03E0 is full green in RGB555 but only about
  // half in RGB565.
  EXPECT_EQ(hl::PresentedBitmap().rgb[0], 0x00FF00u);
  // The reported mask now overrides the one that follows from the layout, 0x7C00.
  hl::SetReportedRedMask(0x001F);
  EXPECT_EQ(plat::PrimaryRedMask(), 0x001F);

  hl::FailDisplayStep(plat::DisplayStep::DisplayMode);
  EXPECT_TRUE(plat::DisplayStepOk(plat::DisplayStep::CreateDevice));
  EXPECT_FALSE(plat::DisplayStepOk(plat::DisplayStep::DisplayMode));
  // A step is recorded in the order it was asked for, including the one that failed.
  EXPECT_EQ(hl::DisplaySteps(),
            (std::vector<plat::DisplayStep>{plat::DisplayStep::CreateDevice, plat::DisplayStep::DisplayMode}));

  // Zero and negative sizes are refused, and so is a width of 16385, one above 2 to the 14th.
  for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {16385, 1}}) EXPECT_FALSE(plat::CreateSurface(w, h, false));
  hl::FailCreateSurface(true);
  EXPECT_FALSE(plat::CreateSurface(8, 8, false));
  hl::FailOpenWindow(true);
  EXPECT_FALSE(plat::OpenWindow({}));
  EXPECT_FALSE(plat::WindowOpen());

  // Must come last: it has to undo the layout and the failing step set above.
  hl::Reset();
  EXPECT_EQ(plat::ScreenLayout(), PixelLayout::Rgb565);
  EXPECT_TRUE(plat::DisplayStepOk(plat::DisplayStep::DisplayMode));
}

TEST_F(HeadlessOut, LoseAllSurfacesReachesTheLiveOnes) {
  auto a = plat::CreateSurface(4, 4, false);
  auto b = plat::CreateSurface(4, 4, false);
  plat::CreateSurface(4, 4, false);  // released at once
  // The list does not keep a surface alive: the third one died with its unused return value and
  // dropped out.
  EXPECT_EQ(hl::LiveSurfaces().size(), 2u);
  plat::LoseAllSurfaces();
  EXPECT_TRUE(a->IsLost());
  EXPECT_TRUE(b->IsLost());
  // The failure belongs to one surface, so a can still be restored while b cannot.
  b->SetRestoreFails(true);
  EXPECT_EQ(a->Restore(), plat::kDisplayOk);
  EXPECT_NE(b->Restore(), plat::kDisplayOk);
}

TEST_F(HeadlessOut, DialogsBeepsAndCursorAreRecorded) {
  plat::MessageBeep(0);
  plat::ShowErrorBox("Ostrevane", "\xC5\xF5\xB8\xED");
  plat::ShowSystemCursor(false);
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  // The bytes lie outside ASCII and must come back unchanged, with no conversion on the way.
  EXPECT_EQ(hl::Dialogs()[0].text, "\xC5\xF5\xB8\xED");
  EXPECT_EQ(hl::Beeps(), std::vector<int>{0});
  EXPECT_FALSE(hl::CursorShown());
}

TEST_F(HeadlessOut, AudioCallsAreLoggedAndNoticesArriveAtThePump) {
  TestDir dir;
  plat::SetRoots(dir.path, dir.path);
  // Four bytes are enough for an open to succeed. The names differ in case from those opened
  // below, so the lookup has to ignore case.
  dir.Write("Titl01.Mid", "MThd");
  dir.Write("hit1.wav", "RIFF");
  std::vector<std::string> notices;
  plat::Handlers().music_notify = [&](uint32_t code, uint32_t dev) {
    notices.push_back(std::to_string(code) + "@" + std::to_string(dev));
  };

  // The 99 shows that a failed open leaves the caller's id alone.
  uint16_t seq = 0, wave = 0, none = 99;
  EXPECT_EQ(plat::AudioOpen("sequencer", "titl01.mid", &seq), plat::kAudioOk);
  EXPECT_EQ(plat::AudioOpen("waveaudio", "HIT1.WAV", &wave), plat::kAudioOk);
  EXPECT_EQ(plat::AudioOpen("sequencer", "Nope.Mid", &none), plat::kAudioFileNotFound);
  EXPECT_EQ(none, 99);
  EXPECT_EQ(seq, 1);
  EXPECT_EQ(wave, 2);
  uint32_t port = 7;
  EXPECT_EQ(plat::AudioStatusPort(seq, &port), plat::kAudioOk);
  EXPECT_EQ(plat::AudioStatusPort(wave, &port), plat::kAudioUnsupported);
  // The same sequencer answered a moment ago; with the switch on, the query fails as it does for
  // the wave device.
  hl::FailAudioStatus(true);
  EXPECT_EQ(plat::AudioStatusPort(seq, &port), plat::kAudioUnsupported);
  EXPECT_EQ(plat::AudioSeek(seq, 0), plat::kAudioOk);
  EXPECT_EQ(plat::AudioPlay(seq, true), plat::kAudioOk);
  EXPECT_TRUE(hl::AudioPlaying(seq));

  hl::EndMusic(true);  // the last played sequencer
  EXPECT_FALSE(hl::AudioPlaying(seq));
  EXPECT_TRUE(notices.empty());  // posted, not dispatched yet
  plat::ProcessMessages();
  EXPECT_EQ(notices, std::vector<std::string>{"1@1"});

  // Stopping a play that asked for a notice posts code 4, while the play after it asked for none,
  // so its end adds nothing: one pump delivers just 4@1.
  plat::AudioPlay(seq, true);
  plat::AudioStop(seq);  // aborts the play
  plat::AudioPlay(seq, false);
  hl::EndMusic(true, seq);  // no notice asked for
  plat::ProcessMessages();
  EXPECT_EQ(notices, (std::vector<std::string>{"1@1", "4@1"}));

  EXPECT_TRUE(plat::PlaySoundAsync("Hit1.WAV"));
  EXPECT_FALSE(plat::PlaySoundAsync("Miss.WAV"));
  EXPECT_TRUE(plat::PlaySoundAsync(""));
  EXPECT_EQ(plat::AudioClose(seq), plat::kAudioOk);
  // The id is dead once closed; the refused call is still logged.
  EXPECT_EQ(plat::AudioStop(seq), plat::kAudioInvalidDevice);
  // Names are logged as the caller spelled them, and failures carry their error number. EndMusic
  // and the message pump leave no line, as they are not audio calls of the program.
  EXPECT_EQ(hl::AudioLog(),
            (std::vector<std::string>{
                "open sequencer titl01.mid -> 1", "open waveaudio HIT1.WAV -> 2",
                "open sequencer Nope.Mid -> error 275", "status 1", "status 2 -> error 274",
                "status 1 -> error 274", "seek 1 0", "play 1 notify", "play 1 notify", "stop 1", "play 1",
                "sound Hit1.WAV", "sound Miss.WAV -> error 275", "sound stop", "close 1",
                "stop 1 -> error 257"}));

  hl::ClearAudioLog();
  hl::SetAudioOpensAnything(true);
  // The earlier failed open used up no id, so after 1 and 2 comes 3.
  EXPECT_EQ(plat::AudioOpen("sequencer", "Nope.Mid", &none), plat::kAudioOk);
  EXPECT_EQ(none, 3);  // ids are not reused
  // The switch waives the missing file, not the check of the device type.
  EXPECT_EQ(plat::AudioOpen("cdaudio", "x", &none), plat::kAudioUnsupported);
}

}  // namespace
