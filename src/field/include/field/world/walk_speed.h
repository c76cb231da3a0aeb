// The persons' walking speed: how many frames a step from cell to cell takes
// and how many frames pass between two walking images. The field scene sets
// them from the measured frame rate; the editor and the tests set them too.
#pragma once
#include <cstdint>

namespace ost {

extern int32_t StepsPerCell;  // frames per person step from cell to cell (4 at start)
extern int32_t FrameDelay;    // frames between two walking images (1 at start)

// Both back to their start values.
void ResetWalkSpeed();
// The automatic walking speed for a measured frame rate.
void SetAutoSpeed(double frames_per_second);
// The minimum time between two field frames (260 div StepsPerCell ms).
uint32_t FrameInterval();

}  // namespace ost
