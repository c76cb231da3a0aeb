// The rows of the heavy strike (by unit kind and variant): its images, hit
// step, bonus, rolled base damage, tumble, reach and the prelude it plays
// first. Beside the ordinary strike's rows (rules/strike_table.h).
#pragma once
#include <cstdint>

namespace ost {

struct THeavyRow {
  uint16_t First = 0;
  int32_t Count = 0, Hit = 0, Bonus = 0, Base = 0;
  bool Tumble = false, Ranged = false;
  int32_t Reach = 1;       // cells searched ahead for the target
  bool SpearReach = false; // ahead 1, else ahead 2
  int32_t HitAfter = 0;    // ranged: the hit step is the distance + this
  uint16_t MissFirst = 0;
  int32_t MissFrames = 0, MissTicks = 1;
  bool MissSound = true;   // "move.WAV" on a miss
  enum : uint8_t { kNone, kWindUp, kSpin, kThrown, kLongbow, kCharge, kShiver, kGlow, kBow } Prelude = kNone;
};

// The row of kind and variant for image direction dir; false when the kind
// has no heavy strike (kinds 4, 7, 8, 9, 11, 12 and 14) or no such variant.
// Rolls the base damage.
bool LookUpHeavy(int32_t kind, int32_t variant, int32_t dir, THeavyRow& r);

}  // namespace ost
