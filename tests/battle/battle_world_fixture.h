// Whole games on the headless backend with the sample world, started in the
// battle scene: a temporary folder of links to the world (so "Map.Inf" and
// saves stay there; the world's own "Map.Inf" is left out), a fresh game, an
// empty request, and heroes taken in kind order without the portrait ring.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost::battle_test {

// The preset battle the scene's tests fight: two heroes of any kind against
// two bandits on (2, 2) and (3, 5).
inline void RequestPresetBattle() {
  BattleRequest.Mode = 0;
  BattleRequest.HeroCount = 2;
  BattleRequest.HeroMask = 0x7F;
  BattleRequest.Groups[12].Count = 2;
  BattleRequest.Groups[12].Cells[0] = TPoint{2, 2};
  BattleRequest.Groups[12].Cells[1] = TPoint{3, 5};
}

class BattleWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    plat::headless::Reset();
    std::string tmpl = "/tmp/ost_battle_world_XXXXXX";
    dir_ = fs::path(mkdtemp(tmpl.data()));
    // The world folder's own "Map.Inf" is whatever another test's battle
    // set-up left there; a game here starts on flat ground unless it writes
    // its own.
    for (const auto& e : fs::directory_iterator(OST_WORLD_DIR))
      if (e.is_regular_file() && e.path().filename() != "Map.Inf")
        fs::create_symlink(e.path(), dir_ / e.path().filename());
    plat::SetRoots(dir_.string() + "/", dir_.string() + "/");
    Basic = TBasic();
    InitGame();
    Options.Scene = kSceneBattle;
    HeroChooser = [](int, const std::vector<int>&) { return -1; };
  }
  void TearDown() override {
    HeroChooser = nullptr;
    plat::headless::SetPresentHook(nullptr);
    FreeBattleObjects();
    std::filesystem::remove_all(dir_);
  }
  static bool HasWorld() { return std::filesystem::exists(std::filesystem::path(OST_WORLD_DIR) / "zelboys1.dat"); }

  std::filesystem::path dir_;
};

}  // namespace ost::battle_test
