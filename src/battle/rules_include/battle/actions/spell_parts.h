// The pieces of one cast shared by the spell files: who casts, the hand
// offset, the mode to restore, and the unit the spell went to.
#pragma once
#include <cstdint>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;
struct TSpellInfo;

struct TCast {
  TBattleUnit& Caster;
  int32_t SX, SY;
  uint8_t Mode;             // the caster's mode before the spell
  int32_t K;                // the caster's rune level
  TBattleUnit* Target = nullptr;
};

// The facing toward a screen direction (vx, vy).
int32_t FacingToward(int32_t vx, int32_t vy);

// A bolt's flight toward (dx, dy) in steps of about n pixels: the step
// (VX, VY) and the number of steps L (at least 1; 0 for a zero vector when
// zero_ok, so that nothing is walked between two ends on one point).
struct TFlight {
  int32_t VX = 0, VY = 0, L = 0;
};
TFlight BoltFlight(int32_t dx, int32_t dy, int32_t n, bool zero_ok);

// Unit spells after the announcement and the target choice.
TBattleTask<> FireFang(TCast& c);               // "13"
TBattleTask<> Lightning(TCast& c, bool dark);    // "4213", "742137"
TBattleTask<> MirrorOfDesire(TCast& c);          // "651"
// The steps of the mirror for a roll 0..49 and the caster's resistance.
int32_t MirrorSteps(int32_t roll50, int32_t resistance);

}  // namespace ost
