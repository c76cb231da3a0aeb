/*
 * Holds the persons' day schedules and turns them into fixed-size byte records and back. Writing
 * copies the fields as they are, while reading limits counts and indices so that later walks stay
 * inside the arrays. Persons, entries and waypoints count from 1, so slot 0 is not stored.
 */
#include "field/people/schedule.h"

#include <algorithm>
#include <cstring>

namespace ost {

std::array<TPersonSchedule, kScheduleCount + 1> Schedules{};

bool TScheduleEntry::HoldsHour(int hour) const {
  // The end hour is excluded: 9 to 12 holds 9, 10 and 11.
  if (StartHour < EndHour) return StartHour <= hour && hour <= EndHour - 1;
  // From 22 to 6 this holds 23 and 3 but not 6; equal hours hold the whole day.
  return hour < EndHour || hour >= StartHour;  // across midnight
}

void TPersonSchedule::Serialize(uint8_t* out) const {
  // Clears the gaps too, such as bytes 1 to 3, so equal schedules give equal records.
  std::memset(out, 0, kSize);
  out[0] = DayWrap;
  const uint32_t next = uint32_t(NextHour);
  // Low byte first, whatever the machine's own order.
  for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(next >> (8 * i));
  out[8] = Pitch;
  out[9] = ActiveEntry;
  out[10] = EntryCount;
  for (int e = 1; e <= kMaxScheduleEntries; ++e) {
    uint8_t* p = out + kEntriesAt + kEntrySize * size_t(e - 1);
    const TScheduleEntry& entry = Entries[e];
    p[0] = entry.StartHour;
    p[1] = entry.EndHour;
    p[2] = entry.Waypoint;
    p[3] = entry.LastWaypoint;
    for (int k = 1; k <= kMaxWaypoints; ++k) {
      p[4 + 2 * (k - 1)] = entry.Waypoints[k].X;
      p[5 + 2 * (k - 1)] = entry.Waypoints[k].Y;
    }
    out[kFacingsAt + size_t(e)] = ArrivalFacing[e];
  }
}

TPersonSchedule TPersonSchedule::Deserialize(const uint8_t* in) {
  TPersonSchedule s;
  s.DayWrap = in[0];
  uint32_t next = 0;
  for (int i = 0; i < 4; ++i) next |= uint32_t(in[4 + i]) << (8 * i);
  s.NextHour = int32_t(next);
  s.Pitch = in[8];
  // The count is limited before ActiveEntry, which is bounded by it.
  s.EntryCount = std::min<uint8_t>(in[10], kMaxScheduleEntries);
  s.ActiveEntry = std::min<uint8_t>(in[9], s.EntryCount);
  for (int e = 1; e <= kMaxScheduleEntries; ++e) {
    const uint8_t* p = in + kEntriesAt + kEntrySize * size_t(e - 1);
    TScheduleEntry& entry = s.Entries[e];
    entry.StartHour = p[0];
    entry.EndHour = p[1];
    // Limited first, since it bounds Waypoint on the next line.
    entry.LastWaypoint = std::min<uint8_t>(p[3], kMaxWaypoints);
    entry.Waypoint = std::min(p[2], entry.LastWaypoint);
    for (int k = 1; k <= kMaxWaypoints; ++k) {
      entry.Waypoints[k].X = p[4 + 2 * (k - 1)];
      entry.Waypoints[k].Y = p[5 + 2 * (k - 1)];
    }
    s.ArrivalFacing[e] = in[kFacingsAt + size_t(e)];
  }
  return s;
}

void SerializeSchedules(uint8_t* out) {
  for (int id = 1; id <= kScheduleCount; ++id)
    Schedules[id].Serialize(out + TPersonSchedule::kSize * size_t(id - 1));
}

// Needs kScheduleCount full records; person 1's starts at byte 0.
void DeserializeSchedules(const uint8_t* in) {
  for (int id = 1; id <= kScheduleCount; ++id)
    Schedules[id] = TPersonSchedule::Deserialize(in + TPersonSchedule::kSize * size_t(id - 1));
}

void ClearSchedules() { Schedules.fill(TPersonSchedule{}); }

}  // namespace ost
