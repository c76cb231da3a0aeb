// The fades of the map scripts on the headless display: 1.6 seconds in 17
// levels whatever the frame rate, PictureA restored afterwards, and a game
// that is closing ends them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "field/script/imf_commands.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"

namespace ost {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

class ImfScreenCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    hl::Reset();
    dir_ = fs::temp_directory_path() /
           ("imf_screen_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::create_directories(dir_);
    plat::SetRoots(dir_.string(), dir_.string());
    plat::Bitmap bmp;
    bmp.width = 640;
    bmp.height = 480;
    bmp.rgb.assign(size_t(640 * 480), 0x00406080);
    const std::vector<uint8_t> bytes = plat::EncodeBmp24(bmp);
    for (const char* name : {"Vuza1.BMP", "Vuza2.BMP"})
      std::ofstream(dir_ / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    VeShSubInitialization();
    InitOptions();
    SceneHooks = TSceneHooks();
    Basic = TBasic();
    Basic.FormCreate();
    Basic.FormShow();
    ASSERT_TRUE(Basic.DisplayReady);
    // The back buffer holds the picture on screen.
    plat::ColorFill(*Basic.BackBuffer, nullptr, 0x1234);
  }
  void TearDown() override {
    Basic.FormDestroy();
    Basic = TBasic();
    hl::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static bool AllPresented(uint16_t v) {
    for (uint16_t p : hl::PresentedFrame())
      if (p != v) return false;
    return !hl::PresentedFrame().empty();
  }
  fs::path dir_;
};

TEST_F(ImfScreenCommands, FadesLastOnePointSixSecondsAndRestorePictureA) {
  struct Case {
    int kind;
    uint16_t last_frame;  // black, white, or the picture (the fade drops green's low bit)
  } cases[] = {{0, 0x0000}, {2, 0xFFDF}, {1, 0x1214}};
  for (const Case& c : cases) {
    const uint64_t t0 = hl::Now();
    const uint64_t presents = hl::PresentCount();
    RunFade(c.kind);
    EXPECT_GE(hl::Now() - t0, 1600u) << c.kind;
    EXPECT_LT(hl::Now() - t0, 1700u) << c.kind;
    EXPECT_GE(hl::PresentCount() - presents, 17u) << c.kind;
    EXPECT_TRUE(AllPresented(c.last_frame)) << c.kind;
    EXPECT_EQ(Basic.BackBuffer->Pixel(5, 5), 0x1234) << c.kind;  // the faded picture again
    EXPECT_NE(Basic.PictureA()->Pixel(5, 5), 0x1234) << c.kind;  // "Vuza1" reloaded
  }
}

TEST_F(ImfScreenCommands, AClosingGameEndsAFade) {
  hl::Push(hl::Event{hl::Event::Kind::Close});
  const uint64_t t0 = hl::Now();
  RunFade(0);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_LT(hl::Now() - t0, 100u);
  EXPECT_TRUE(AllPresented(0));
}

}  // namespace
}  // namespace ost
