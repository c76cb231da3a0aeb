// What the scene switch calls of the scenes and of the field's game state.
// The program wires the real scene functions in at start (src/app); every
// entry left empty does nothing, so tests can record or replace them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "shell/options.h"

namespace ost {

// What the presenter and the battle backdrop read of the battle's state.
struct TBattleView {
  uint8_t ZoomOn = 0;
  int32_t ZoomInsetX = 0, ZoomInsetY = 0;
  uint8_t Panning = 0;
  int32_t CursorX = 0, CursorY = 0;  // cursor cell
  int32_t PanX = 0, PanY = 0;        // pan point in the battle map's coordinates
};

struct TSceneHooks {
  // Indexed by scene: 0 title, 1 battle, 2 field, 3 ending.
  std::function<void()> Start[4];
  std::function<void()> Frame[4];
  std::function<void()> End[4];

  // The field's game state and section runners.
  std::function<void()> SavePersons;
  std::function<void()> RestorePersons;  // all
  std::function<bool(const TGameTime&)> TimeReached;
  std::function<void(int slot)> LoadGame;
  std::function<void(const std::string& line)> ExecuteScriptLine;
  std::function<void()> RunNormalEvent;
  std::function<void()> RunTimeEvent;

  // The battle's end: EndCode of BattleState (27 when one side is wiped out)
  // and the result of BattleRequest (1 won, 2 lost).
  std::function<int()> BattleEndCode;
  std::function<void(int)> SetBattleEndCode;
  std::function<int()> BattleRequestResult;

  // The battle's view: zoom window, pan and cursor; the foot point of the
  // acting unit (false when CurrentActor names no existing unit); the screen
  // point of a cell (CellScreenX, CellScreenY).
  std::function<TBattleView()> BattleView;
  std::function<bool(int32_t* x, int32_t* y)> ActorAnchor;
  std::function<void(int32_t cx, int32_t cy, int32_t* x, int32_t* y)> CellScreen;
};

extern TSceneHooks SceneHooks;

}  // namespace ost
