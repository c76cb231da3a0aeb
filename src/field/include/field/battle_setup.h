// The record through which the field tells the battle what to fight.
#pragma once
#include <cstdint>
#include <string>

#include "shell/point.h"

namespace ost {

struct TBattleGroup {
  int32_t Count = 0;
  int32_t Levels[10] = {};
  TPoint Cells[10] = {};  // start cells (X, Y)
};

struct TBattleRequest {
  int32_t Mode = 2;  // 0 preset, 1 counted, 2 random
  int32_t HeroCount = 0;
  int32_t HeroMask = 0;
  TBattleGroup Groups[15];  // one per unit kind 0..14
  std::string Music;
  int32_t Result = 0;  // 0 none, 1 won, 2 lost
};

extern TBattleRequest BattleRequest;

}  // namespace ost
