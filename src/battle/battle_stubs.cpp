// The battle's shared state and the scene's entry points as the shell calls
// them. The scene itself (roster, turns) and the full renderer are built on
// top of this; until then the scene functions do nothing and RenderFrame
// draws the ground, the units and the effects.
#include "battle/battle_grid.h"
#include "battle/battle_images.h"
#include "battle/battle_render.h"
#include "battle/battle_scene.h"
#include "battle/battle_units.h"
#include "platform/time.h"
#include "shell/keyboard.h"
#include "shell/present.h"

namespace ost {

TBattleState BattleState;
int32_t CurrentActor = 0;
int32_t BattleSounds[kBattleSoundCount] = {};

void RenderFrame(uint8_t /*pointer*/, uint8_t /*ap*/, uint8_t present) {
  // Pacing: at least 10 ticks since the last frame.
  while (GetTick() - BattleState.LastFrameTick < 10) plat::SleepMs(1);
  BattleState.LastFrameTick = GetTick();
  BattleState.AnimPhase = uint8_t(BattleState.BattleFrames % 4 == 3 ? 1 : BattleState.BattleFrames % 4);
  // Camera: the actor, else the pan point, else the cursor cell at (320, 280).
  int32_t fx, fy;
  if (CurrentActor >= 1 && CurrentActor <= kMaxBattleUnits && BattleUnits[CurrentActor]) {
    fx = BattleUnits[CurrentActor]->AnchorX();
    fy = BattleUnits[CurrentActor]->AnchorY();
  } else if (BattleState.Panning) {
    fx = BattleState.PanX;
    fy = BattleState.PanY;
  } else {
    fx = CellScreenX(BattleState.CursorX, BattleState.CursorY);
    fy = CellScreenY(BattleState.CursorX, BattleState.CursorY);
  }
  ViewX = fx - 320;
  ViewY = fy - 280;
  DrawBattleMap();
  if (BattleMap) {
    for (int y = 1; y <= kBattleGridSize; ++y)
      for (int x = 1; x <= kBattleGridSize; ++x) {
        const int n = BattleMap->GetCell(kBattleLayerOccupancy, x, y);
        if (n >= 1 && n <= kMaxBattleUnits && BattleUnits[n]) BattleUnits[n]->DrawPose();
      }
  }
  UpdateBattleEffects();
  if (present) FlipScreen();
  ++BattleState.BattleFrames;
}

void StartBattle() {}
void RunBattle() {}
void EndBattle() {}

}  // namespace ost
