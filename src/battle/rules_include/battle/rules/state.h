// The battle's shared state record, the acting unit and the battle's sounds.
// The rules own them; the scene, the input, the enemy and the drawing read them.
#pragma once
#include <cstdint>

namespace ost {

// What the rules decide; what only a frame shows is the view's (the camera's
// pan and zoom and the line-up's cell: rules/shown.h; the pace, the frames
// drawn, the blink, the wind, the chooser's highlight: draw/look.h) and the
// hero's input's (its mouse latch and ring offsets).
struct TBattleState {
  uint8_t EndTurn = 0;
  int32_t EndCode = 0;  // 27 once one side is wiped out
  int32_t APSnapshot = 0;
  uint8_t RosterBuilt = 0;
  int32_t MarkedStriker = 0;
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
// image sizes, no strike roll override, no failed start, nothing shown, no
// decision pending, and no image banks nor answerers installed (a program
// with the renderer installs them again, see ResetBattleGlobals).
void ResetBattleRules();
// The same but for the banks and the answerers: those installed stay (a
// test that releases the tables part-way keeps its answerers).
void ReleaseBattleRulesState();

}  // namespace ost
