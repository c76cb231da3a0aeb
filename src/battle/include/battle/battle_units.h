// Battle units: 1..5 heroes, 6..20 enemies; a unit's number is its index.
#pragma once
#include <cstdint>

namespace ost {

struct TBattleUnit {
  int32_t X = 0, Y = 0;              // cell
  int32_t OffsetX = 0, OffsetY = 0;  // foot point offset from the cell's screen point
  // The unit's foot point on screen.
  int32_t AnchorX() const;
  int32_t AnchorY() const;
};

constexpr int kMaxBattleUnits = 20;
extern TBattleUnit* BattleUnits[kMaxBattleUnits + 1];  // entry 0 stays empty

}  // namespace ost
