// The pointer as the game sees it: the game's placements until the player moves.
#include "platform/pointer_track.h"

#include <algorithm>

namespace plat {

namespace {

// Placements that are never reported (a warp onto the place the pointer is
// already at moves nothing) must not pile up.
constexpr size_t kMaxUnreported = 32;

}  // namespace

void PointerTrack::Put(PointerPlace at, PointerPlace device) {
  where_ = at;
  known_ = true;
  put_by_game_ = true;
  if (placed_.empty() || !(placed_.back() == device)) placed_.push_back(device);
  if (placed_.size() > kMaxUnreported) placed_.pop_front();
}

bool PointerTrack::Motion(PointerPlace at, PointerPlace device) {
  const auto report = std::find(placed_.begin(), placed_.end(), device);
  if (report != placed_.end()) {
    placed_.erase(placed_.begin(), report);  // the earlier ones were passed over
    return false;
  }
  placed_.clear();
  where_ = at;
  known_ = true;
  put_by_game_ = false;
  return true;
}

}  // namespace plat
