// The field scene: start, frame and end, and the walking-speed values that
// follow the measured frame rate.
#pragma once
#include <cstdint>

namespace ost {

extern int32_t StepsPerCell;  // frames per person step from cell to cell (4 at start)
extern int32_t FrameDelay;    // frames between two walking images (1 at start)

void FieldStart();
void FieldFrame();
void FieldEnd();

}  // namespace ost
