// The rows of the ordinary strike (by unit kind and variant), shared by the
// strike and the Check reactions.
#pragma once
#include <cstdint>

#include "battle/rules/blows.h"

namespace ost {

struct TStrikeRow {
  enum TReach : uint8_t {
    kAdjacent,  // ahead 1 only
    kSpear,     // ahead 1, else ahead 2 (kind 0)
    kBow,       // the first occupied cell of ahead 1..4, no step in
  };
  uint16_t First = 0;      // first image of the blow in the striker's direction
  uint16_t MissFirst = 0;  // first image of the miss animation
  int32_t Count = 0;       // images
  int32_t Hit = 0;         // step at which the blow lands
  int32_t SecondHit = 0;   // step of a second blow (0 none)
  int32_t Bonus = 0;
  int32_t Base = 0;        // rolled base damage (negative heals)
  bool Knock = false;      // the defender is knocked back a cell
  int32_t MissTicks = 1;
  TReach Reach = kAdjacent;
  bool DodgeMisses = true;  // a dodge makes the blow miss (else it lands and the defender steps back)
  bool GlowPrelude = false;
};

// How far the strike of kind and variant (1..5) reaches, rolling nothing:
// the spear's two cells, the bow's four, else the cell ahead.
TStrikeRow::TReach StrikeReachOf(int32_t kind, int32_t variant);
// The cells ahead a reach searches for its target (1, 2 or 4).
int32_t StrikeReachCells(TStrikeRow::TReach reach);

// The row of kind and variant (1..5) for image direction dir; false when the
// kind has no such strike. Rolls the base damage.
bool LookUpStrike(int32_t kind, int32_t variant, int32_t dir, int32_t level, TStrikeRow& row);

}  // namespace ost
