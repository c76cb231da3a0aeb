// The day schedule walk: a person waits for its next entry's start, walks
// the entry's waypoints in order and takes the arrival facing; persons far
// from the player are warped instead of walked.
#include <cstdlib>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/people/schedule.h"
#include "platform/random.h"

namespace ost {

namespace {

constexpr int kWarpDistance = 17;  // cells in column or row

int Sign(int v) { return (v > 0) - (v < 0); }

bool FarFromPlayer(int x, int y) {
  const TPerson* player = GameSystem.Person(GameSystem.ControlledId);
  if (player == nullptr) return true;
  return std::abs(x - player->X) >= kWarpDistance || std::abs(y - player->Y) >= kWarpDistance;
}

}  // namespace

void TPerson::ScheduleWalk() {
  if (Id < 1 || Id > kMaxPersons) return;
  TPersonSchedule& s = Schedules[Id];
  // The record may come from a save: counts and indices are checked first.
  const int entries = std::min<int>(s.EntryCount, kMaxScheduleEntries);
  if (entries == 0) return;
  if (s.ActiveEntry > entries) s.ActiveEntry = 0;
  const int hour = GameSystem.Clock.Hour, minute = GameSystem.Clock.Minute;
  TPoint target;
  int facing = 0;
  if (s.ActiveEntry == 0) {
    if (s.DayWrap != 0) {
      if (hour < s.NextHour) s.DayWrap = 0;  // midnight has passed
    } else if (hour > s.NextHour || (hour == s.NextHour && minute >= s.Pitch)) {
      for (int e = 1; e <= entries; ++e) {
        if (!s.Entries[e].HoldsHour(hour)) continue;
        s.ActiveEntry = uint8_t(e);
        s.Entries[e].Waypoint = 1;
        break;
      }
    }
  }
  if (s.ActiveEntry > 0) {
    const int e = s.ActiveEntry;
    TScheduleEntry& entry = s.Entries[e];
    const int last = std::min<int>(entry.LastWaypoint, kMaxWaypoints);
    const int k = std::max<int>(entry.Waypoint, 1);
    if (k <= last) target = TPoint{entry.Waypoints[k].X, entry.Waypoints[k].Y};
    // An entry without waypoints (or walked past its last) is done at once.
    if (k > last || (X == target.X && Y == target.Y)) {
      if (k < last) {
        entry.Waypoint = uint8_t(k + 1);
        target = TPoint{entry.Waypoints[k + 1].X, entry.Waypoints[k + 1].Y};
        if (k + 1 == last) facing = s.ArrivalFacing[e];
      } else {
        if (s.ArrivalFacing[e] > 0) Facing = uint8_t((s.ArrivalFacing[e] - 1) & 3);
        const int next = e >= entries ? 1 : e + 1;
        s.DayWrap = e >= entries ? 0 : (e == 1 ? 1 : 0);
        s.NextHour = s.Entries[next].StartHour;
        s.ActiveEntry = 0;
        target = TPoint{};
      }
    }
  }
  if (target == TPoint{}) return;  // cell (0, 0) is never walked to
  if (FarFromPlayer(X, Y) && FarFromPlayer(target.X, target.Y)) {
    Warp(target.X, target.Y);
    if (facing > 0) Facing = uint8_t((facing - 1) & 3);
    return;
  }
  const TMap& map = GameSystem.Map;
  int ddx = target.X - X, ddy = target.Y - Y;
  if (std::abs(ddx) > std::abs(ddy)) {
    if (map.CanPersonEnter(X, Y, X + Sign(ddx), Y)) {
      Move(Sign(ddx), 0);
      return;
    }
    if (ddy == 0) ddy = plat::Random(2) == 0 ? 1 : -1;
    if (map.CanPersonEnter(X, Y, X, Y + Sign(ddy))) Move(0, Sign(ddy));
  } else {
    if (map.CanPersonEnter(X, Y, X, Y + Sign(ddy))) {
      Move(0, Sign(ddy));
      return;
    }
    if (ddx == 0) ddx = plat::Random(2) == 0 ? 1 : -1;
    if (map.CanPersonEnter(X, Y, X + Sign(ddx), Y)) Move(Sign(ddx), 0);
  }
}

}  // namespace ost
