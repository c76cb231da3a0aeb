// Every test starts from the state the program starts in, whatever ran
// before it: a listener keeps a copy of the game's globals as they are when
// the tests begin and puts them back before each test, so that a test
// program passes in any order (ctest runs each test alone; a shuffled run
// of a whole program runs them one after another).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "app/game.h"
#include "battle/actions/duel.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/input/loops.h"
#include "common/battle_setup.h"
#include "field/scene/scene.h"
#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/world/map_change.h"
#include "field/people/schedule.h"
#include "field/talk/system_menu.h"
#include "field/world/talk_data.h"
#include "field/world/tile_table.h"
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
    Keep(StepsPerCell);
    Keep(FrameDelay);
    Keep(Schedules);
    Keep(PersonCount);
    Keep(TalkData);
    Keep(PendingMapChange);
    Keep(FieldHooks);
    Keep(PopupBackdrop);
    Keep(BattleRequest);
    Keep(UnwrittenBattleGround);
    Keep(TileTable);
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
    Keep(EnemySkill);
    Keep(StrikeRollOverride);
    Keep(LastChooserKey);
    Keep(HeroChooser);
    Keep(BattleKeyHelp);
    Keep(BattleStartFailed);
    Keep(SkillLinkHook);
    Keep(BattleState);
    Keep(CurrentActor);
    Keep(BattleSounds);
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(cwd_, ec);
    plat::headless::Reset();
    plat::RandSeed(seed_);
    for (const auto& restore : restores_) restore();
    // What the game builds at run time goes; the game system is made anew.
    BattleMap.reset();
    for (auto& u : BattleUnits) u.reset();
    for (auto& i : BattleImages) i.reset();
    ClearBattleImageSizes();
    for (auto& e : BattleEffects) e.reset();
    GameSystem.~TGameSystem();
    new (&GameSystem) TGameSystem();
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
