// The persons' walking speed and the frame interval that follows from it.
#include "field/world/walk_speed.h"

#include <algorithm>
#include <cmath>

namespace ost {

namespace {

constexpr int32_t kStartStepsPerCell = 4, kStartFrameDelay = 1;

constexpr uint32_t kCellStepMs = 260;

}  // namespace

int32_t StepsPerCell = kStartStepsPerCell;
int32_t FrameDelay = kStartFrameDelay;

void ResetWalkSpeed() {
  StepsPerCell = kStartStepsPerCell;
  FrameDelay = kStartFrameDelay;
}

void SetAutoSpeed(double frames_per_second) {
  StepsPerCell = int32_t(std::clamp(std::nearbyint(frames_per_second / 4), -1e6, 1e6));
  FrameDelay = StepsPerCell / 2;
  if (StepsPerCell <= 1) {
    StepsPerCell = 2;
    FrameDelay = 1;
  }
}

uint32_t FrameInterval() { return kCellStepMs / uint32_t(std::max(StepsPerCell, 1)); }

}  // namespace ost
