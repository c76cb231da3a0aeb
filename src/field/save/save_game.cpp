// The saved game: writing, the whole-file check, and applying a save over
// the running field.
#include "field/save/save_game.h"

#include <cstring>
#include <string>

#include "field/people/person.h"
#include "field/script/map_change.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace ost {

namespace {

using plat::Get32;
using plat::Put32;

// Byte 0 is not checked, so any value of it passes. The other five count from zero: a byte 1 of 11
// passes and 12 fails.
bool TimeSound(const uint8_t* t) {
  return t[1] <= 11 && t[2] <= 29 && t[3] <= 23 && t[4] <= 59 && t[5] <= 59;
}

std::string Numbered(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

// The stored schedule's counts and indices, before the clamping reader.
std::string CheckSchedule(const uint8_t* s) {
  // Returns a short reason, or an empty one when the record passes; DeserializeSave puts the
  // person's number in front of it.
  const uint8_t count = s[10], active = s[9];
  if (count > kMaxScheduleEntries) return "entry count";
  // Zero and the count itself both pass: with three entries, 0 to 3 are accepted and 4 is not.
  if (active > count) return "active entry";
  if (s[8] > 59) return "minute pitch";
  // All the entries are checked, also those past the count, so unused ones must hold values in
  // range too.
  for (int e = 1; e <= kMaxScheduleEntries; ++e) {
    const uint8_t* p = s + TPersonSchedule::kEntriesAt + TPersonSchedule::kEntrySize * size_t(e - 1);
    if (p[3] > kMaxWaypoints) return "waypoint count";
    if (p[2] > p[3]) return "waypoint";
    // Facings are indexed by e itself, not e - 1 as the entries are, so the byte at kFacingsAt is
    // passed over. Here 4 is allowed, while a snapshot's facing stops at 3.
    if (s[TPersonSchedule::kFacingsAt + size_t(e)] > 4) return "arrival facing";
  }
  return "";
}

std::string CheckSnapshot(const uint8_t* s) {
  const int32_t base = Get32(s), x = Get32(s + 4), y = Get32(s + 8), follow = Get32(s + 16);
  // This test must come first, since the later ones could reject what an empty slot happens to
  // hold.
  if (base == 0) return "";  // an empty slot; the rest is not used
  // A set takes kSpriteSetSize images in a row, so the highest base is the one whose last image is
  // still within the bank. With 100 images and sets of 10, that would be 91.
  if (base < 1 || base > kSpriteCount - kSpriteSetSize + 1) return "sprite set";
  // The limit is the largest side a map can have, not the size of the map now loaded.
  if (x < 0 || y < 0 || x >= zmp::kMaxSide || y >= zmp::kMaxSide) return "cell";
  if (s[12] > 3) return "facing";
  // Zero passes and means that nobody is followed.
  if (follow < 0 || follow > kMaxPersons) return "follow target";
  return "";
}

}  // namespace

std::vector<uint8_t> SerializeSave(const TSaveData& d) {
  // The buffer has its full size from the start and is filled with zeros, so bytes that no field
  // covers are written as zero.
  std::vector<uint8_t> b(sav::kSize, 0);
  std::memcpy(&b[sav::kOptions], d.OptionsBytes.data(), TOptions::kSize);
  const auto mailbox = d.Mailbox.Serialize();
  std::memcpy(&b[sav::kMailbox], mailbox.data(), TSystemMessage::kSize);
  // Ids start at 1 but records at 0, hence id - 1: person 1 lies right at sav::kSchedules. The
  // snapshots below are laid out the same way.
  for (int id = 1; id <= kScheduleCount; ++id)
    d.Schedules[id].Serialize(&b[sav::kSchedules + TPersonSchedule::kSize * size_t(id - 1)]);
  Put32(&b[sav::kEncounterLevel], d.EncounterLevel);
  std::memcpy(&b[sav::kFlags], d.Flags.data(), d.Flags.size());
  std::memcpy(&b[sav::kVars], d.Vars.data(), d.Vars.size());
  Put32(&b[sav::kControlledId], d.ControlledId);
  SerializeTime(d.Clock, &b[sav::kClock]);
  Put32(&b[sav::kViewOrigin], d.ViewOrigin.X);
  Put32(&b[sav::kViewOrigin + 4], d.ViewOrigin.Y);
  for (int id = 1; id <= kMaxPersons; ++id)
    d.Snapshots[id].Serialize(&b[sav::kSnapshots + TPersonSnapshot::kSize * size_t(id - 1)]);
  return b;
}

// Works in two passes: every check runs on the raw bytes first, and only then is *out written. On
// failure it returns the reason and leaves *out as it was; an empty result means success.
std::string DeserializeSave(const uint8_t* b, size_t size, TSaveData* out) {
  // The size goes first because all the reads below use fixed offsets and do not check the length
  // themselves.
  if (size != sav::kSize)
    return "the file holds " + std::to_string(size) + " bytes, not " + std::to_string(sav::kSize);
  // The mailbox: the event time and the battle result.
  const uint8_t* m = b + sav::kMailbox;
  const TSystemMessage mailbox = TSystemMessage::Deserialize(m);
  {
    // The event time is turned back into its six stored bytes so that TimeSound can judge it like
    // the clock.
    uint8_t t[6];
    SerializeTime(mailbox.EventTime, t);
    if (!TimeSound(t)) return "the mailbox's event time is out of range";
    if (mailbox.BattleResult < 0 || mailbox.BattleResult > 2) return "the mailbox's battle result is out of range";
  }
  for (int id = 1; id <= kScheduleCount; ++id) {
    const std::string why = CheckSchedule(b + sav::kSchedules + TPersonSchedule::kSize * size_t(id - 1));
    if (!why.empty()) return Numbered("the schedule of person", id) + ": bad " + why;
  }
  const int32_t level = Get32(b + sav::kEncounterLevel);
  if (level < kMinEncounterLevel || level > kMaxEncounterLevel) return "the encounter level is out of range";
  const int32_t controlled = Get32(b + sav::kControlledId);
  if (controlled < 1 || controlled > kMaxPersons) return "the controlled person is out of range";
  if (!TimeSound(b + sav::kClock)) return "the clock is out of range";
  // The origin may be negative, so both signs are bounded.
  const int32_t vx = Get32(b + sav::kViewOrigin), vy = Get32(b + sav::kViewOrigin + 4);
  if (vx < -sav::kMaxViewOrigin || vx > sav::kMaxViewOrigin || vy < -sav::kMaxViewOrigin ||
      vy > sav::kMaxViewOrigin)
    return "the view origin is out of range";
  for (int id = 1; id <= kMaxPersons; ++id) {
    const std::string why = CheckSnapshot(b + sav::kSnapshots + TPersonSnapshot::kSize * size_t(id - 1));
    if (!why.empty()) return Numbered("the snapshot of person", id) + ": bad " + why;
  }

  // No check follows this point, so *out is filled completely. A new field needs its check above
  // and its copy below.
  TSaveData& d = *out;
  std::memcpy(d.OptionsBytes.data(), b + sav::kOptions, TOptions::kSize);
  d.Mailbox = mailbox;
  for (int id = 1; id <= kScheduleCount; ++id)
    d.Schedules[id] = TPersonSchedule::Deserialize(b + sav::kSchedules + TPersonSchedule::kSize * size_t(id - 1));
  d.EncounterLevel = level;
  std::memcpy(d.Flags.data(), b + sav::kFlags, d.Flags.size());
  std::memcpy(d.Vars.data(), b + sav::kVars, d.Vars.size());
  d.ControlledId = controlled;
  d.Clock = DeserializeTime(b + sav::kClock);
  d.ViewOrigin = TPoint{vx, vy};
  for (int id = 1; id <= kMaxPersons; ++id)
    d.Snapshots[id] = TPersonSnapshot::Deserialize(b + sav::kSnapshots + TPersonSnapshot::kSize * size_t(id - 1));
  return "";
}

// Copies the person snapshots as they stand and does not look at the live persons, so SavePersons
// must have run before.
TSaveData CaptureSave() {
  TGameSystem& g = GameSystem;
  TSaveData d;
  d.OptionsBytes = Options.Serialize();
  d.Mailbox = SystemMessage;
  for (int id = 1; id <= kScheduleCount; ++id) d.Schedules[id] = ost::Schedules[id];
  d.EncounterLevel = g.EncounterLevel;
  std::memcpy(d.Flags.data(), g.Flags, d.Flags.size());
  std::memcpy(d.Vars.data(), g.Vars, d.Vars.size());
  d.ControlledId = g.ControlledId;
  d.Clock = g.Clock;
  d.ViewOrigin = g.ViewOrigin;
  for (int id = 1; id <= kMaxPersons; ++id) d.Snapshots[id] = g.Snapshots[id];
  return d;
}

// Expects data that DeserializeSave has accepted, as it checks no range itself. The save holds no
// map, so the loaded state is laid over the one in GameSystem.
void ApplySave(const TSaveData& d) {
  TGameSystem& g = GameSystem;
  SystemMessage = d.Mailbox;
  // A request that was waiting when the game was saved is dropped, so it is not carried out after
  // loading.
  SystemMessage.Request = kRequestNone;
  for (int id = 1; id <= kScheduleCount; ++id) ost::Schedules[id] = d.Schedules[id];
  g.EncounterLevel = d.EncounterLevel;
  std::memcpy(g.Flags, d.Flags.data(), d.Flags.size());
  std::memcpy(g.Vars, d.Vars.data(), d.Vars.size());
  g.ControlledId = d.ControlledId;
  g.Clock = d.Clock;
  g.ViewOrigin = d.ViewOrigin;
  for (int id = 1; id <= kMaxPersons; ++id) g.Snapshots[id] = d.Snapshots[id];
  // What the story wrote on the map follows the loaded flags, not the game
  // that was running; the persons are put back after it.
  RefreshMapFromStory();
  RestorePersons(true);
  // Comes after RestorePersons, so that the occupancy follows the persons as loaded and not where
  // they stood before.
  RebuildOccupancy(g.Map);
  g.ValidateLoadedState();
}

// Joins dir and name as they are, so dir must already end in its separator.
void WriteFileReplacing(const std::string& dir, const std::string& name,
                        const std::vector<uint8_t>& bytes) {
  plat::WriteFileWhole(dir + name, bytes);
}

void SaveGame(int Slot) {
  if (Slot < 1 || Slot > 9) return;
  // Brings the snapshots up to date before CaptureSave copies them; without it the file would hold
  // older positions.
  SavePersons();
  plat::MakeUserDir();  // a folder that cannot be made fails the write
  WriteFileReplacing(plat::RootDir(plat::Root::User), kSaveFileName, SerializeSave(CaptureSave()));
}

void LoadGame(int Slot) {
  if (Slot < 1 || Slot > 9) return;
  std::vector<uint8_t> bytes;
  // A file that cannot be read ends the load quietly, with the running game unchanged; only a file
  // that was read and found bad raises an error.
  if (!plat::ReadWholeFile(plat::ResolvePath(plat::Root::User, kSaveFileName), &bytes)) return;
  TSaveData data;
  const std::string why = DeserializeSave(bytes.data(), bytes.size(), &data);
  // A damaged save changes nothing; the reason is shown as an I/O error.
  if (!why.empty()) throw plat::InOutError(100, std::string(kSaveFileName) + ": " + why);
  ApplySave(data);
}

}  // namespace ost
