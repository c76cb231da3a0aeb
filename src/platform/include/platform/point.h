// A point of two 32-bit values: pixels, or a map or grid cell (below every
// layer that uses one).
#pragma once
#include <cstdint>

namespace ost {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

}  // namespace ost
