// Every test starts from the state the program starts in, whatever ran
// before it: a listener keeps a copy of the game's globals as they are when
// the tests begin and puts them back before each test, so that a test
// program passes in any order (ctest runs each test alone; a shuffled run
// of a whole program runs them one after another).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/game.h"
#include "battle/scene/scene.h"
#include "common/battle_setup.h"
#include "field/scene/scene.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

class CleanStart : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    cwd_ = std::filesystem::current_path();
    seed_ = plat::CurrentRandSeed();
    Keep(BattleRequest);
    Keep(UnwrittenBattleGround);
    Keep(BattleStandInResult);
    Keep(TitleState);
    Keep(TitleStart);
    Keep(TitleLevel);
    Keep(TitleFrameCount);
    Keep(MenuChoice);
    Keep(EndingState);
    Keep(EndingStart);
    Keep(EndingLevel);
    Keep(EndIndex);
    Keep(KeyRing);
    Keep(ScreenWidth);
    Keep(ScreenHeight);
    Keep(ViewX);
    Keep(ViewY);
    Keep(BattleOriginX);
    Keep(BattleOriginY);
    Keep(FramesPerSecond);
    Keep(SplitPixel);
    Keep(MakePixel);
    Keep(SceneHooks);
    Keep(Mouse);
    Keep(MousePresent);
    Keep(Basic);
    Keep(Options);
    Keep(SystemMessage);
    Keep(SharedVoice);
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(cwd_, ec);
    plat::headless::Reset();
    plat::RandSeed(seed_);
    for (const auto& restore : restores_) restore();
    // The battle's and the field's state as the program starts them (the
    // field's game system made anew last).
    ResetBattleGlobals();
    ResetFieldGlobals();
  }

 private:
  template <typename T>
  void Keep(T& global) {
    restores_.push_back([&global, copy = global] { global = copy; });
  }
  template <typename T, size_t N>
  void Keep(T (&global)[N]) {
    restores_.push_back([&global, copy = std::vector<T>(global, global + N)] {
      std::copy(copy.begin(), copy.end(), global);
    });
  }

  std::filesystem::path cwd_;
  uint32_t seed_ = 0;
  std::vector<std::function<void()>> restores_;
};

// Registered while the program's statics are made, before the tests run.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
  return true;
}();

}  // namespace
}  // namespace ost::test
