// Every test starts from the state the program starts in, whatever ran
// before it: before each test a listener has each library put its own
// globals back as the program starts them (its reset), so that a test
// program passes in any order (ctest runs each test alone; a shuffled run
// of a whole program runs them one after another).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "battle/scene/scene.h"
#include "common/battle_setup.h"
#include "field/scene/scene.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/fresh_start.h"

namespace ost::test {
namespace {

class CleanStart : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    cwd_ = std::filesystem::current_path();
    seed_ = plat::CurrentRandSeed();
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(cwd_, ec);
    plat::headless::Reset();
    plat::RandSeed(seed_);
    // Lowest layer first; the field's game system is made anew last.
    ResetShellGlobals();
    ResetBattleSetup();
    ResetTitleModule();
    ResetEndingModule();
    ResetGameGlobals();
    ResetBattleGlobals();
    ResetFieldGlobals();
  }

 private:
  std::filesystem::path cwd_;
  uint32_t seed_ = 0;
};

// Registered while the program's statics are made, before the tests run.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
  return true;
}();

}  // namespace
}  // namespace ost::test
