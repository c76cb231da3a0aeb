// The sine and cosine tables.
#include "battle/rules/trig_tables.h"

#include <cmath>

namespace ost {

// Indexed by whole degrees, 0 to 359, and scaled by 1000: entry 30 holds 500 and 866 once filled,
// 0 before.
int32_t SinTable[360];
int32_t CosTable[360];

void FillTrigTables() {
  constexpr double kPi = 3.14159265358979323846;
  for (int a = 0; a < 360; ++a) {
    SinTable[a] = int32_t(std::lround(std::sin(a * kPi / 180.0) * 1000.0));
    CosTable[a] = int32_t(std::lround(std::cos(a * kPi / 180.0) * 1000.0));
  }
}

}  // namespace ost
