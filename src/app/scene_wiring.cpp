// The scene functions and the battle's state behind the shell's hooks.
#include "app/game.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/scene/scene.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "field/scene/scene.h"
#include "field/people/person.h"
#include "field/save/save_game.h"
#include "field/world/game_system.h"
#include "field/script/section_runners.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"

namespace ost {

// Joins the shell to the scenes: WireScenes fills the SceneHooks table, through which the shell
// reaches the battle, the field and the saved games. InitGame prepares the options before it wires
// and clears temporaries; EnableEditorMode follows it and clears again. BattleStandInResult is
// read on each battle frame, so a value set after the wiring still counts.
int32_t BattleStandInResult = 0;

void ResetGameGlobals() { BattleStandInResult = 0; }

namespace {

// The battle's frame: the battle scene's own, or with a stand-in result the
// end on the first frame (EndCode 27 and that result, which the shell acts
// on at its next frame).
void BattleFrame() {
  // Any value but 1 and 2 fights the battle, not just 0.
  if (BattleStandInResult != 1 && BattleStandInResult != 2) {
    RunBattle();
    return;
  }
  BattleRequest.Result = BattleStandInResult;
  BattleState.EndCode = 27;
}

}  // namespace

void WireScenes() {
  TSceneHooks& h = SceneHooks;
  // Empties the whole table first, so a hook set before this call is lost.
  h = TSceneHooks{};
  h.Start[kSceneTitle] = StartTitle;
  h.Frame[kSceneTitle] = TitleFrame;
  h.End[kSceneTitle] = StopTitle;
  h.Start[kSceneBattle] = StartBattle;
  h.Frame[kSceneBattle] = BattleFrame;
  h.End[kSceneBattle] = EndBattle;
  h.Start[kSceneField] = FieldStart;
  h.Frame[kSceneField] = FieldFrame;
  h.End[kSceneField] = FieldEnd;
  h.Start[kSceneEnding] = StartEnding;
  h.Frame[kSceneEnding] = EndingFrame;
  h.End[kSceneEnding] = StopEnding;
  WireFieldHooks();

  h.SavePersons = [] { SavePersons(); };
  h.RestorePersons = [] { RestorePersons(true); };
  h.TimeReached = [](const TGameTime& t) { return GameSystem.TimeReached(t); };
  h.LoadGame = [](int slot) { LoadGame(slot); };
  h.ExecuteScriptLine = [](const std::string& line) { ExecuteScriptLine(line); };
  h.RunNormalEvent = RunNormalEvent;
  h.RunTimeEvent = RunTimeEvent;

  h.BattleEndCode = [] { return int(BattleState.EndCode); };
  h.SetBattleEndCode = [](int code) { BattleState.EndCode = code; };
  h.BattleRequestResult = [] { return int(BattleRequest.Result); };
  // Builds a fresh snapshot on each call; a kept copy does not follow later zooming or panning.
  h.BattleView = [] {
    TBattleView v;
    v.ZoomOn = BattleZoom().On ? 1 : 0;
    v.ZoomInsetX = BattleZoom().InsetX;
    v.ZoomInsetY = BattleZoom().InsetY;
    v.Panning = BattlePan().On ? 1 : 0;
    v.CursorX = BattleCursor().X;
    v.CursorY = BattleCursor().Y;
    v.PanX = BattlePan().X;
    v.PanY = BattlePan().Y;
    return v;
  };
  h.ActorAnchor = [](int32_t* x, int32_t* y) {
    // The range test comes first because it guards the array index: with CurrentActor 0 the slot
    // is never read. On false, x and y stay unwritten, so the caller must check the result.
    if (CurrentActor < 1 || CurrentActor > kMaxBattleUnits || !BattleUnits[CurrentActor])
      return false;
    *x = BattleUnits[CurrentActor]->AnchorX();
    *y = BattleUnits[CurrentActor]->AnchorY();
    return true;
  };
  h.CellScreen = [](int32_t cx, int32_t cy, int32_t* x, int32_t* y) {
    *x = CellScreenX(cx, cy);
    *y = CellScreenY(cx, cy);
  };
}

void InitGame() {
  VeShSubInitialization();
  InitOptions();
  // Needs InitOptions to have run.
  if (Options.EditorMode) {
    StepsPerCell = 1;
    FrameDelay = 1;
  }
  WireScenes();
  RemoveLeftTemporaries();
}

// The option is set before RemoveLeftTemporaries, which reads it to decide whether to go through
// the maps' folder too.
void EnableEditorMode() {
  Options.EditorMode = 1;
  StepsPerCell = 1;
  FrameDelay = 1;
  RemoveLeftTemporaries();
}

}  // namespace ost
