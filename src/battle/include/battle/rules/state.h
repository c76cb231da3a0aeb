// The battle's shared state record, the acting unit and the battle's sounds.
// The rules own them; the scene, the input, the enemy and the drawing read them.
#pragma once
#include <cstdint>

namespace ost {

struct TBattleState {
  uint32_t LastFrameTick = 0;
  uint8_t ZoomOn = 0;
  int32_t ZoomInsetX = 0, ZoomInsetY = 0;
  int32_t BattleFrames = 0;
  uint8_t AnimPhase = 0;
  uint8_t CursorBlink = 0;
  uint8_t HighlightMode = 0;
  int32_t SelectX = 0, SelectY = 0;
  uint8_t Panning = 0;
  uint8_t EndTurn = 0;
  uint8_t PickingTarget = 0;
  uint8_t MouseArmed = 0;
  int32_t EndCode = 0;  // 27 once one side is wiped out
  int32_t APSnapshot = 0;
  uint8_t RosterBuilt = 0;
  int32_t CursorX = 0, CursorY = 0;
  int32_t PanX = 0, PanY = 0;
  int32_t MarkedStriker = 0;
  int32_t RingIndex = 0;
  int32_t WindFrames = 0;
  uint8_t WindDirection = 0;
  // 1 when a turn has begun, 2 once the keys pressed before its first
  // frame are dropped, 0 again after the hero's first call of the turn.
  uint8_t TurnBegun = 0;
};

extern TBattleState BattleState;
extern int32_t CurrentActor;  // number of the unit whose turn it is; 0 none

// Wave indices of the battle's sounds in the shared player, in this order:
// "hit1.WAV", "pang1.WAV", "move.WAV", "spell1.WAV" (twice), "kang.WAV",
// "chick.WAV", "whoosh.WAV", "firework.WAV", "sprinkle.WAV", "pyut.WAV",
// "walk1.WAV", "vault.WAV", "zee.WAV".
constexpr int kBattleSoundCount = 14;
extern int32_t BattleSounds[kBattleSoundCount];

// Puts the rules' state back as the program starts it: the state record, no
// acting unit, no sounds, no map, no units and no effects (released), no
// image sizes, no strike roll override, no failed start and no screen
// installed (a program with the renderer installs it again, see
// ResetBattleGlobals).
void ResetBattleRules();
// The same but for the screen: the one installed stays (a test that
// releases the tables part-way keeps showing through its screen).
void ReleaseBattleRulesState();

}  // namespace ost
