// A whole game on a copy of the sample world in a folder of its own: the shell
// takes the title's new-game request and starts the field on the town, so a
// test sees the field as the program draws it. Skips when the world has no
// town script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/game.h"
#include "field/scene/scene.h"
#include "platform/headless.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/voice.h"

namespace ost::test {

// A fresh folder named name + "_" + the process id in the temporary folder,
// holding a copy of the sample world's files (not its programs, nor the
// "Map.Inf" and its write's temporaries a run may have left there), made
// both roots of the game.
inline std::filesystem::path CopySampleWorld(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(OST_WORLD_DIR)) {
    const std::string file = e.path().filename().string();
    if (e.is_regular_file() && file.rfind("ostrevane", 0) != 0 && file.rfind("Map.Inf", 0) != 0)
      fs::copy_file(e.path(), dir / file);
  }
  plat::SetRoots(dir.string(), dir.string());
  return dir;
}

class FieldWorldTest : public ::testing::Test {
 protected:
  // name: the start of the copy's folder name (the process id follows).
  explicit FieldWorldTest(std::string name) : name_(std::move(name)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    if (!fs::exists(fs::path(OST_WORLD_DIR) / "Tosk1.QV")) GTEST_SKIP() << "the sample world has no Tosk1.QV";
    plat::headless::Reset();
    plat::headless::SetScreenLayout(Layout());
    dir_ = CopySampleWorld(name_);
    InitGame();
    Options.AutoSpeed = 0;  // the walking speed stays as at start
    Basic = TBasic();
    Basic.FormCreate();
    Basic.FormShow();
    ASSERT_TRUE(Basic.DisplayReady);
    // The title's menu asks for a new game, giving the pictures back their
    // field images; the shell then starts the field.
    Basic.ReloadBitmap(Basic.PictureA(), Basic.MakeBitmapName("Vuza", 1));
    Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 2));
    SystemMessage.Request = kRequestNewGame;
    Basic.DoFrame(true);
    ASSERT_EQ(Options.Scene, kSceneField);
    ASSERT_TRUE(FieldReady());
  }
  void TearDown() override {
    if (dir_.empty()) return;
    Options.EditorMode = 0;
    Basic.FormDestroy();
    if (SharedVoice) {
      delete SharedVoice;
      SharedVoice = nullptr;
    }
    plat::headless::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  virtual plat::PixelLayout Layout() const { return plat::PixelLayout::Rgb565; }

  std::filesystem::path dir_;

 private:
  std::string name_;
};

// A whole game run from the title (RunApplication) on a copy of the sample
// world, one per test of a table of cases: the copy is made before each
// test, the program's state put back as at start (StartFreshProgram), and
// the copy and the music player go after it.
template <typename Case>
class WholeGameTest : public ::testing::TestWithParam<Case> {
 protected:
  explicit WholeGameTest(std::string name) : name_(std::move(name)) {}
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(OST_WORLD_DIR) / "Tosk1.QV"))
      GTEST_SKIP() << "the sample world has no Tosk1.QV";
    plat::headless::Reset();
    dir_ = CopySampleWorld(name_);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    if (SharedVoice) {
      delete SharedVoice;
      SharedVoice = nullptr;
    }
    plat::headless::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A fresh program: the form, the title, the ending and the mailbox as at
  // start, the game wired, the walking speed as set.
  static void StartFreshProgram() {
    Basic = TBasic();
    ResetTitleModule();
    ResetEndingModule();
    SystemMessage = TSystemMessage();
    InitGame();
    Options.AutoSpeed = 0;
  }

  std::filesystem::path dir_;

 private:
  std::string name_;
};

}  // namespace ost::test
