// Placing a person at once where its schedule says for the current time
// (after a map load and after a battle).
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/people/schedule.h"

namespace ost {

void TPerson::PlaceBySchedule() {
  if (Id < 1 || Id > PersonCount || Id > kScheduleCount) return;
  TPersonSchedule& s = Schedules[size_t(Id)];
  const TGameTime& clock = GameSystem.Clock;
  const int now = clock.Hour * 60 + clock.Minute;
  TWaypoint w;
  for (int e = 1; e <= s.EntryCount && e <= kMaxScheduleEntries; ++e) {
    const TScheduleEntry& entry = s.Entries[e];
    const int start = entry.StartHour * 60 + s.Pitch;
    const int end = entry.EndHour * 60 + s.Pitch;
    bool match = false;
    if (entry.StartHour < entry.EndHour) {
      match = start <= now && now < end;
    } else if (now < end || now >= start) {
      match = true;
      s.DayWrap = clock.Hour == entry.EndHour ? 0 : 1;
    }
    if (!match) continue;
    // An entry without waypoints has nowhere to stand: off stage.
    w = entry.LastWaypoint >= 1 && entry.LastWaypoint <= kMaxWaypoints
            ? entry.Waypoints[entry.LastWaypoint]
            : TWaypoint{};
    s.NextHour = entry.EndHour;
    if (s.ArrivalFacing[e] > 0) Facing = uint8_t((s.ArrivalFacing[e] - 1) & 3);
  }
  s.ActiveEntry = 0;
  Moving = 0;
  StepTicks = 0;
  Delta = TPoint{};
  if (w.X == 0 && w.Y == 0) {
    // Off stage until the schedule starts an entry: its old marks go first,
    // so no ghost stays drawn and talkable where it stood.
    TMap& map = GameSystem.Map;
    if (map.OnMap(X, Y)) {
      for (int y = Y - 1; y <= Y + 1; ++y)
        for (int x = X - 1; x <= X + 1; ++x) {
          const int o = map.GetCell(kLayerOccupancy, x, y);
          if (map.OnMap(x, y) && (o == Id || o == Id + 100)) map.SetCell(kLayerOccupancy, x, y, 0);
        }
    }
    X = 0;
    Y = 0;
    return;
  }
  Warp(w.X, w.Y);
}

}  // namespace ost
