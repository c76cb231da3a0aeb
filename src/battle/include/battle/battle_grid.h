// The battle grid's projection.
#pragma once
#include <cstdint>

namespace ost {

// The screen point of a cell, in the coordinates the view offset applies to.
int32_t CellScreenX(int32_t x, int32_t y);
int32_t CellScreenY(int32_t x, int32_t y);

}  // namespace ost
