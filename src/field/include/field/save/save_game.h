// The saved game "Toskmar.sav": 28590 bytes, the blocks below in order,
// little-endian, each field written and read one by one. A file is read
// whole and checked field by field before any of it is applied, and it is
// written to a temporary file that is then renamed over the old save.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field/world/game_system.h"
#include "field/people/schedule.h"
#include "shell/options.h"
#include "platform/point.h"

namespace ost {

constexpr const char* kSaveFileName = "Toskmar.sav";

namespace sav {
constexpr size_t kOptions = 0;             // 16: the options record (not read back)
constexpr size_t kMailbox = 16;            // 52
constexpr size_t kSchedules = 68;          // 100 x 264
constexpr size_t kEncounterLevel = 26468;  // i32
constexpr size_t kFlags = 26472;           // 50
constexpr size_t kVars = 26522;            // 50
constexpr size_t kControlledId = 26572;    // i32
constexpr size_t kClock = 26576;           // 6
constexpr size_t kViewOrigin = 26582;      // 2 x i32
constexpr size_t kSnapshots = 26590;       // 100 x 20
constexpr size_t kSize = 28590;
constexpr int32_t kMaxViewOrigin = 1 << 20;
}  // namespace sav

// Everything the file holds, as values.
struct TSaveData {
  std::array<uint8_t, TOptions::kSize> OptionsBytes{};
  TSystemMessage Mailbox;
  std::array<TPersonSchedule, kScheduleCount + 1> Schedules{};  // 1..100
  int32_t EncounterLevel = kMinEncounterLevel;
  std::array<uint8_t, kFlagCount / 8> Flags{};
  std::array<uint8_t, kVarCount> Vars{};
  int32_t ControlledId = 1;
  TGameTime Clock;
  TPoint ViewOrigin;
  std::array<TPersonSnapshot, kMaxPersons + 1> Snapshots{};  // 1..100
};

// The file's bytes (exactly sav::kSize).
std::vector<uint8_t> SerializeSave(const TSaveData& Data);
// Reads and checks a whole file: its size, the mailbox's times and result,
// every schedule's counts and indices, the encounter level, the controlled
// id, the clock, the view origin and every snapshot (sprite set, cell,
// facing, follow target). Returns "" and fills *Data when all is sound,
// else the reason (and *Data is left as it was).
std::string DeserializeSave(const uint8_t* Bytes, size_t Size, TSaveData* Data);

// The running game's state as the file holds it (snapshots as they stand).
TSaveData CaptureSave();
// Puts a checked save over the running game: the options are kept, the
// mailbox's request is cleared, the persons of the current map take their
// snapshots and the occupancy layer is rebuilt. The map is not changed.
void ApplySave(const TSaveData& Data);

// Reads the saved game of slot over the running field (1..9, all one file;
// others do nothing). No file: nothing happens. A file that is not sound
// changes nothing and raises plat::InOutError with the reason.
void LoadGame(int Slot);
// Snapshots the persons and writes the saved game (slots as above); a
// failure raises plat::InOutError and leaves the old save whole.
void SaveGame(int Slot);

// Writes Bytes as Name in Dir through the game's one file writer
// (plat::WriteFileWhole): a temporary flushed to the disk and renamed over
// the old file, so that a power cut leaves one of them whole; raises
// plat::InOutError (101, "Name: Disk write error") on failure, the old file
// left whole.
void WriteFileReplacing(const std::string& Dir, const std::string& Name,
                        const std::vector<uint8_t>& Bytes);

}  // namespace ost
