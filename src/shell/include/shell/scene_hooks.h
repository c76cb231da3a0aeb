// What the scene switch calls of the scenes and of the field's game state.
// The program wires the real scene functions in at start (src/app); every
// entry left empty does nothing, so tests can record or replace them.
#pragma once
#include <functional>
#include <string>

#include "shell/options.h"

namespace ost {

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
};

extern TSceneHooks SceneHooks;

}  // namespace ost
