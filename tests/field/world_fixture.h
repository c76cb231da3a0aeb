// The game on the sample world, headless: the display set up, the tile
// sheets loaded and the field started on "Tosk1", as a new game does.
#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/game.h"
#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/people/person.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"

namespace ost::testing {

namespace hl = plat::headless;

class WorldField : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    // The world is read where it was built; what the game writes for itself
    // (the ground it leaves for a battle, "Map.Inf"; a save) goes to a user
    // folder of this test's own, not into the world other tests copy and
    // read meanwhile.
    std::string tmpl = (std::filesystem::temp_directory_path() / "ost_world_field_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    user_ = tmpl;
    plat::SetRoots(OST_WORLD_DIR, user_.string());
    InitGame();
    // The game state outlives field starts: each test begins a new game.
    GameSystem.Clock = TGameTime{72, 10, 18, 8, 0, 0};
    GameSystem.TalkActive = 0;
    GameSystem.ControlledId = 1;
    for (auto& f : GameSystem.Flags) f = 0;
    for (auto& v : GameSystem.Vars) v = 0;
    Options.Scene = kSceneField;
    Options.EditorMode = 0;
    // A fixed walking speed: the measured frame rate of a headless run says
    // nothing about a player's.
    Options.AutoSpeed = 0;
    StepsPerCell = 4;
    FrameDelay = 1;
    Basic = TBasic();
    Basic.FormCreate();
    Basic.FormShow();  // the display, the tile sheets and the field on "Tosk1"
    ASSERT_TRUE(FieldReady());
  }
  void TearDown() override {
    for (int vk : {37, 38, 39, 40}) Key(hl::Event::Kind::KeyUp, vk);
    Basic.FormDestroy();
    Basic = TBasic();
    SceneHooks = TSceneHooks();
    hl::Reset();
    std::error_code ec;
    if (!user_.empty()) std::filesystem::remove_all(user_, ec);
  }
  static void Key(hl::Event::Kind kind, int vk) {
    hl::Push(hl::Event{kind, vk});
    plat::PollInput();
  }
  static TPerson& Hero() { return *GameSystem.Persons[1]; }
  static std::string MapName() { return GameSystem.Map.FileName; }
  // Field frames until the map's file changes (at most n).
  static bool FramesUntilMapChange(int n) {
    const std::string before = MapName();
    for (int i = 0; i < n; ++i) {
      FieldFrame();
      if (MapName() != before) return true;
    }
    return false;
  }

  // The user's folder of this test (removed after it).
  std::filesystem::path user_;
};

}  // namespace ost::testing
