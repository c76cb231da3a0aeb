// The day schedules of the persons of a map: one 264-byte record per person
// id, read from the map script's person blocks and walked by the persons.
// The save file holds the hundred records unchanged, so the byte layout is a
// file format; the records are written and read field by field.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace ost {

constexpr int kMaxScheduleEntries = 10;
constexpr int kMaxWaypoints = 10;

struct TWaypoint {
  uint8_t X = 0;
  uint8_t Y = 0;
  friend bool operator==(const TWaypoint&, const TWaypoint&) = default;
};

// One entry: the hours it holds and the waypoints walked in it (24 bytes:
// StartHour, EndHour, Waypoint, LastWaypoint, then ten (X, Y) pairs).
struct TScheduleEntry {
  uint8_t StartHour = 0;
  uint8_t EndHour = 0;      // not above StartHour: the entry runs across midnight
  uint8_t Waypoint = 0;     // 1..LastWaypoint: the one being walked to
  uint8_t LastWaypoint = 0; // 0..10
  std::array<TWaypoint, kMaxWaypoints + 1> Waypoints{};  // 1..10

  // True when the entry holds the hour (the start search of the walk).
  bool HoldsHour(int hour) const;
  friend bool operator==(const TScheduleEntry&, const TScheduleEntry&) = default;
};

// 264 bytes: DayWrap@0, 3 zero bytes, NextHour (i32)@4, Pitch@8,
// ActiveEntry@9, EntryCount@10, entries@11 + 24 (e - 1), ArrivalFacing[e]
// @250 + e, 261..263 zero.
struct TPersonSchedule {
  static constexpr size_t kSize = 264;
  static constexpr size_t kEntriesAt = 11, kEntrySize = 24, kFacingsAt = 250;

  uint8_t DayWrap = 0;      // the next entry's start hour lies on the next day
  int32_t NextHour = 0;     // hour at which the next entry may start
  uint8_t Pitch = 0;        // minute 0..59 at which this person's entries begin
  uint8_t ActiveEntry = 0;  // 0 idle, else 1..10
  uint8_t EntryCount = 0;   // 0..10
  std::array<TScheduleEntry, kMaxScheduleEntries + 1> Entries{};  // 1..10
  std::array<uint8_t, kMaxScheduleEntries + 1> ArrivalFacing{};  // 1..10: 0 keep, else facing + 1

  void Serialize(uint8_t* out264) const;
  // Reads a stored record. Counts and indices are kept within the layout
  // (EntryCount and LastWaypoint at most 10, ActiveEntry and Waypoint at most
  // their counts), so a damaged record never leads outside the arrays.
  static TPersonSchedule Deserialize(const uint8_t* in264);
  friend bool operator==(const TPersonSchedule&, const TPersonSchedule&) = default;
};

// One record per person id 1..100 (element 0 unused).
constexpr int kScheduleCount = 100;
extern std::array<TPersonSchedule, kScheduleCount + 1> Schedules;

// The whole block as the save file holds it (100 x 264 = 26400 bytes, id 1
// first).
constexpr size_t kSchedulesSize = kScheduleCount * TPersonSchedule::kSize;
void SerializeSchedules(uint8_t* out26400);
void DeserializeSchedules(const uint8_t* in26400);
void ClearSchedules();

}  // namespace ost
