// The scenes' test bench.
#include "scene_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"
#include "shell/voice.h"

namespace ost::test {

namespace fs = std::filesystem;

// Replaces a file that already exists, so a test can write the same name again with other
// contents.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteTestBmp(const fs::path& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t row = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t size = 54 + row * uint32_t(h);
  std::string b;
  // Appends the low n bytes of v, lowest first, as BMP fields are stored; a colour 0x00RRGGBB
  // written with n = 3 thus comes out as blue, green, red.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(char(v >> (8 * i)));
  };
  b += "BM";
  put(size, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(uint32_t(w), 4);
  put(uint32_t(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(row * uint32_t(h), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // A positive height means the bottom row is stored first, hence the loop from h - 1 down.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) put(colour(x, y), 3);
    for (uint32_t p = uint32_t(w) * 3; p < row; ++p) b.push_back(0);
  }
  WriteBytes(path, b);
}

uint16_t Pack(uint32_t rgb) { return plat::PackPixel(rgb, plat::ScreenLayout()); }

// Scales each channel by level / 16, rounding down: a channel of 31 becomes 15 at level 8, and
// level 16 leaves it as it is.
uint16_t Faded(uint16_t pixel, int level) {
  uint8_t r, g, b;
  SplitPixel(pixel, r, g, b);
  uint16_t out = 0;
  MakePixel(uint8_t(r * level / 16), uint8_t(g * level / 16), uint8_t(b * level / 16), out);
  return out;
}

void SceneTest::SetUp() {
  static std::atomic<int> serial{0};
  hl::Reset();
  hl::SetTimeStep(0);
  // The process id keeps test programs running side by side apart, the counter the tests within
  // one process.
  dir_ = fs::temp_directory_path() /
         ("scenes_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  plat::SetRoots(dir_.string(), dir_.string());
  WriteTestBmp(dir_ / "Vuza1.BMP", 640, 480, Vuza1Colour);
  WriteTestBmp(dir_ / "Vuza2.BMP", 640, 480, Vuza2Colour);
  for (const char* name : {"Logo.BMP", "Title.BMP", "Menu.BMP", "Titl01.Mid", "End_01.Mid"})
    ASSERT_TRUE(CopyFromWorld(name)) << name << " missing from the sample world " OST_WORLD_DIR;

  // A fresh program: options, mailbox, scene hooks empty (the tests call the
  // scene functions themselves), module state as at start.
  InitOptions();
  SystemMessage = TSystemMessage();
  SceneHooks = TSceneHooks();
  ResetTitleModule();
  ResetEndingModule();
  Basic = TBasic();
  Basic.FormCreate();
  Basic.FormShow();
  // A fatal failure here keeps the test body from running; FrameIsFade dereferences PictureA
  // without a check.
  ASSERT_TRUE(Basic.BackBuffer && Basic.PictureA() && Basic.PictureB());
  // A wait that no scripted event ends would hang the test: give up instead.
  hl::SetPumpHook([](uint64_t count) {
    if (count > 200000 && !plat::Terminated()) {
      ADD_FAILURE() << "a wait never ended";
      plat::Terminate();
    }
  });
}

void SceneTest::TearDown() {
  // The hooks go first, since they may hold references to locals of the test body that has already
  // ended.
  hl::SetPumpHook(nullptr);
  hl::SetPresentHook(nullptr);
  Basic.FormDestroy();
  if (SharedVoice) {
    delete SharedVoice;
    // The pointer is global: left dangling, it would look like an existing player to the next
    // test.
    SharedVoice = nullptr;
  }
  hl::Reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

bool SceneTest::CopyFromWorld(const std::string& name) {
  std::error_code ec;
  fs::copy_file(fs::path(OST_WORLD_DIR) / name, dir_ / name, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void SceneTest::SetTimeAfter(uint32_t stamp, uint32_t ms) {
  const uint64_t now = hl::Now();
  // The stamp holds only the low 32 bits of the clock, so the high half is taken from now; both
  // must lie in the same 32-bit period. With now 5000, stamp 4200 and ms 1700 the target is 5900
  // and the clock moves on by 900. A target already passed changes nothing, as the clock is not
  // turned back.
  const uint64_t target = (now & ~uint64_t(0xFFFFFFFF)) + stamp + ms;
  if (target > now) hl::AdvanceTime(target - now);
}

void SceneTest::TitleStep() {
  plat::ProcessMessages();
  TitleFrame();
}

void SceneTest::EndingStep() {
  plat::ProcessMessages();
  EndingFrame();
}

void SceneTest::RunTitleToMenu() {
  StartTitle();
  TitleStep();  // state 0
  SetTimeAfter(TitleStart, 1700);
  TitleStep();  // logo shown, state 2
  hl::PushKey(32);
  TitleStep();  // state 3
  SetTimeAfter(TitleStart, 1700);
  TitleStep();  // title picture loaded, state 4
  // Seventeen frames take the title from state 4 to state 5 without moving the clock.
  for (int i = 0; i < 17; ++i) TitleStep();
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(TitleState, 5);
}

uint16_t SceneTest::FramePixel(int x, int y) const {
  return hl::PresentedFrame().at(size_t(y) * size_t(hl::PresentedWidth()) + size_t(x));
}

::testing::AssertionResult SceneTest::FrameIsFade(int level) const {
  const plat::Surface& a = *Basic.PictureA();
  // Checked before the loop, so that a frame with too few pixels is reported as a failure and not
  // thrown by at() in FramePixel.
  if (hl::PresentedFrame().size() != size_t(a.Width()) * size_t(a.Height()))
    return ::testing::AssertionFailure() << "no frame of the picture's size presented";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (FramePixel(x, y) != Faded(a.Pixel(x, y), level))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << FramePixel(x, y) << ", level " << level
               << " of the picture gives " << Faded(a.Pixel(x, y), level);
  return ::testing::AssertionSuccess();
}

// Row by row from the top, the same order in which FramePixel indexes the presented frame.
std::vector<uint16_t> SceneTest::Pixels(const plat::Surface& s) {
  std::vector<uint16_t> v;
  v.reserve(size_t(s.Width()) * size_t(s.Height()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) v.push_back(s.Pixel(x, y));
  return v;
}

}  // namespace ost::test
