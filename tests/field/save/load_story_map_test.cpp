// A load on the sample world's town: what the story wrote on the map (the
// spent magic circle after its battle was won) follows the loaded game's
// flags, whichever game was running before.
#include "field/save/save_game.h"
#include "field/script/map_change.h"
#include "field/script/section_runners.h"
#include "world_fixture.h"

namespace ost::testing {
namespace {

using LoadStoryMap = WorldField;

constexpr int kCircleX = 31, kCircleY = 32;
constexpr int kLitCircle = 39, kSpentCircle = 36;

int Circle() { return GameSystem.Map.GetCell(kLayerFloor, kCircleX, kCircleY); }
bool CircleStartsABattle() { return GameSystem.Map.IsEvent(1, kCircleX, kCircleY); }

// The victory as the town's ready section makes it after the battle.
void WinTheCircle() {
  GameSystem.SetFlag(3, 1);
  ExecuteScriptLine("write map(0,31,32,36)");
  ExecuteScriptLine("write event map(1,31,32,0)");
}

TEST_F(LoadStoryMap, ALoadDrawsTheCircleAsTheSavedFlagsSay) {
  ASSERT_EQ(Circle(), kLitCircle);
  GameSystem.SetFlag(0, 1);  // the game has begun
  WinTheCircle();
  SaveGame(1);

  // A new game, the circle lit again, then the won game loaded over it.
  GameSystem.SetFlag(3, 0);
  ASSERT_TRUE(LoadMap("Tosk1", -1, -1));
  ASSERT_EQ(Circle(), kLitCircle);
  LoadGame(1);
  EXPECT_TRUE(GameSystem.GetFlag(3));
  EXPECT_EQ(Circle(), kSpentCircle);
  EXPECT_FALSE(CircleStartsABattle());

  // A game saved before the circle, loaded over the won one: lit again.
  GameSystem.SetFlag(3, 0);
  SaveGame(1);
  WinTheCircle();
  LoadGame(1);
  EXPECT_FALSE(GameSystem.GetFlag(3));
  EXPECT_EQ(Circle(), kLitCircle);
  EXPECT_TRUE(CircleStartsABattle());
}

}  // namespace
}  // namespace ost::testing
