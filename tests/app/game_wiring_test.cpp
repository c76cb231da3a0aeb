// The game's wiring: every scene's start, frame and end, and the field's
// hooks, filled in by the start-up.
#include <gtest/gtest.h>

#include "app/game.h"
#include "field/world/field_hooks.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"

namespace ost {
namespace {

TEST(GameWiring, EverySceneAndTheFieldsHooksAreWired) {
  FieldHooks = TFieldHooks{};
  SceneHooks = TSceneHooks{};
  WireScenes();
  for (int scene : {kSceneTitle, kSceneField, kSceneBattle, kSceneEnding}) {
    EXPECT_TRUE(SceneHooks.Start[scene]) << scene;
    EXPECT_TRUE(SceneHooks.Frame[scene]) << scene;
    EXPECT_TRUE(SceneHooks.End[scene]) << scene;
  }
  EXPECT_TRUE(SceneHooks.LoadGame && SceneHooks.SavePersons && SceneHooks.RestorePersons);
  EXPECT_NE(FieldHooks.DrawFrame, nullptr);
  EXPECT_NE(FieldHooks.RunScriptLine, nullptr);
  EXPECT_NE(FieldHooks.OpenTalk, nullptr);
  EXPECT_NE(FieldHooks.MakeFloatMessage, nullptr);
  EXPECT_NE(FieldHooks.OpenSystemMenu, nullptr);
  EXPECT_NE(FieldHooks.SnapshotBattleGround, nullptr);
}

}  // namespace
}  // namespace ost
