/*
 * Keeps the field's global state and the operations on it: flags and variables, the game clock,
 * persons, sprites, floating messages and the resting pointer. A map change is only noted in
 * PendingMapChange. The clock changes through PassTime and SetTime, which leave the carrying to
 * NormaliseTime, and that also works out Night. Numbers outside a table's range are ignored on
 * writing and give 0, false or null on reading. Persons, sprites and message slots are counted
 * from 1.
 */
#include "field/world/game_system.h"

#include <new>
#include <stdexcept>

#include "field/world/field_hooks.h"
#include "field/world/map_change.h"
#include "field/world/talk_data.h"
#include "field/world/tile_table.h"
#include "field/world/walk_speed.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/input.h"
#include "shell/basic.h"

namespace ost {

TGameSystem GameSystem;
// TMap's entry tests take occupancy 1 up to this count as a person standing in the cell, so it
// must keep step with the ids in use.
int32_t PersonCount = 0;
TPendingMapChange PendingMapChange;

TGameSystem::TGameSystem() = default;
TGameSystem::~TGameSystem() = default;

// Nothing is loaded here, and a second request replaces one still waiting.
void RequestMapChange(const std::string& target, int32_t x, int32_t y, const std::string& from) {
  PendingMapChange = TPendingMapChange{true, target, x, y, from};
}

using plat::Get32;
using plat::Put32;

// The tile table is emptied before it is built again, because the build writes only the pieces it
// lists. GameSystem is destroyed and constructed in place, so its address stays good, but pointers
// got earlier from Sprite() do not.
void ResetFieldWorld() {
  ResetWalkSpeed();
  PersonCount = 0;
  TalkData = TTalkData{};
  PendingMapChange = TPendingMapChange{};
  for (TTileDef& d : TileTable) d = TTileDef{};
  BuildTileTable();
  GameSystem.~TGameSystem();
  new (&GameSystem) TGameSystem();
}

// Fills 20 bytes that the caller provides. Bytes 13 to 15 are written as 0, so no stale memory
// reaches the output.
void TPersonSnapshot::Serialize(uint8_t* out) const {
  Put32(out, SpriteBase);
  Put32(out + 4, X);
  Put32(out + 8, Y);
  out[12] = Facing;
  out[13] = out[14] = out[15] = 0;
  Put32(out + 16, FollowId);
}

TPersonSnapshot TPersonSnapshot::Deserialize(const uint8_t* in) {
  TPersonSnapshot s;
  s.SpriteBase = Get32(in);
  s.X = Get32(in + 4);
  s.Y = Get32(in + 8);
  s.Facing = in[12] <= 3 ? in[12] : 0;
  s.FollowId = Get32(in + 16);
  // The base is the first of a whole set, so the set must end within the bank: with 100 sprites
  // and sets of 8, 93 is the last base accepted. Any other value becomes 0.
  if (s.SpriteBase < 1 || s.SpriteBase > kSpriteCount - kSpriteSetSize + 1) s.SpriteBase = 0;
  return s;
}

void SerializeTime(const TGameTime& T, uint8_t* out) {
  out[0] = T.Year;
  out[1] = T.Month;
  out[2] = T.Day;
  out[3] = T.Hour;
  out[4] = T.Minute;
  out[5] = T.Second;
}

TGameTime DeserializeTime(const uint8_t* in) { return TGameTime{in[0], in[1], in[2], in[3], in[4], in[5]}; }

// Eight flags share a byte, so flag 10 is bit 2 of byte 1. Only the value 1 sets a flag; every
// other value clears it.
void TGameSystem::SetFlag(int N, uint8_t Value) {
  if (N < 0 || N >= kFlagCount) return;
  const uint8_t bit = uint8_t(1u << (N % 8));
  if (Value == 1)
    Flags[N / 8] = uint8_t(Flags[N / 8] | bit);
  else
    Flags[N / 8] = uint8_t(Flags[N / 8] & ~bit);
}

bool TGameSystem::GetFlag(int N) const {
  if (N < 0 || N >= kFlagCount) return false;
  return (Flags[N / 8] >> (N % 8)) & 1;
}

void TGameSystem::SetVar(uint8_t N, uint8_t Value) {
  if (N < kVarCount) Vars[N] = Value;
}

uint8_t TGameSystem::GetVar(uint8_t N) const { return N < kVarCount ? Vars[N] : 0; }

// Carries run from the seconds upward, so one pass is enough: 23:59:60 becomes minute 60, then
// hour 24, then 0:00:00 of the next day. Days run from 0 to 29 and months from 0 to 11.
void TGameSystem::NormaliseTime(TGameTime& T) {
  // Each carry is an 8-bit addition, as the fields are bytes.
  if (T.Second >= 60) {
    T.Minute = uint8_t(T.Minute + T.Second / 60);
    T.Second = uint8_t(T.Second % 60);
  }
  if (T.Minute >= 60) {
    T.Hour = uint8_t(T.Hour + T.Minute / 60);
    T.Minute = uint8_t(T.Minute % 60);
  }
  if (T.Hour >= 24) {
    T.Day = uint8_t(T.Day + T.Hour / 24);
    T.Hour = uint8_t(T.Hour % 24);
  }
  if (T.Day >= 30) {
    T.Month = uint8_t(T.Month + T.Day / 30);
    T.Day = uint8_t(T.Day % 30);
  }
  if (T.Month >= 12) {
    T.Year = uint8_t(T.Year + T.Month / 12);
    T.Month = uint8_t(T.Month % 12);
  }
  // Other times can be normalised too, and they must not touch Night. Hours 0 to 5 and 19 to 23
  // are night; hour 18 is still day.
  if (&T == &Clock) Night = (Clock.Hour < 6 || Clock.Hour > 18) ? 1 : 0;
}

// Whole months are compared first, and the seconds within the month only when these are equal. A
// time equal to the clock counts as reached.
bool TGameSystem::TimeReached(const TGameTime& T) const {
  const int tm = T.Year * 12 + T.Month, cm = Clock.Year * 12 + Clock.Month;
  if (tm < cm) return true;
  if (tm > cm) return false;
  auto secs = [](const TGameTime& t) {
    return uint32_t(t.Day) * 86400u + uint32_t(t.Hour) * 3600u + uint32_t(t.Minute) * 60u + t.Second;
  };
  return secs(T) <= secs(Clock);
}

void TGameSystem::PassTime(uint8_t H, uint8_t M, uint8_t S) {
  Clock.Second = uint8_t(Clock.Second + S);
  Clock.Minute = uint8_t(Clock.Minute + M);
  Clock.Hour = uint8_t(Clock.Hour + H);
  NormaliseTime(Clock);
}

// The date stays as it is unless the values carry over: hour 24 gives hour 0 of the next day.
void TGameSystem::SetTime(uint8_t H, uint8_t M, uint8_t S) {
  Clock.Hour = H;
  Clock.Minute = M;
  Clock.Second = S;
  NormaliseTime(Clock);
}

TPerson* TGameSystem::Person(int Id) const {
  return Id >= 1 && Id <= kMaxPersons ? Persons[Id].get() : nullptr;
}

const TTile* TGameSystem::Sprite(int N) const {
  return N >= 1 && N <= kSpriteCount ? Sprites[N].get() : nullptr;
}

// The first empty slot takes the message. When all are taken, the message is dropped.
void TGameSystem::AddMessage(int X, int Y, const std::string& Text, int Value, uint8_t Mode,
                             int PersonId) {
  for (int i = 1; i <= kMessageSlots; ++i) {
    if (Messages[i]) continue;
    Messages[i] = FieldHooks.MakeFloatMessage(X, Y, Text, Value, Mode, PersonId);
    return;
  }
}

void TGameSystem::GetMousePos(TPoint& P) const { plat::GetCursorPos(&P.X, &P.Y); }

void TGameSystem::SetMousePos(TPoint P) const { plat::SetCursorPos(P.X, P.Y); }

void TGameSystem::PutPointer(TPoint P) {
  SetMousePos(P);
  RestPointer();
}

void TGameSystem::RestPointer() {
  GetMousePos(PointerRestAt);  // where the game reads it, held on the screen
  PointerResting = true;
}

void TGameSystem::LoadSprites(TImageBank&& bank) {
  // Slots the new bank does not fill must not keep old sprites.
  ReleaseSprites();
  for (int n = 1; n <= kSpriteCount && n <= bank.Count(); ++n)
    if (TBankImage* img = bank.Slot(n)) Sprites[n] = std::make_unique<TTile>(std::move(*img));
}

std::string TGameSystem::LoadSprites() {
  const std::string path = plat::ResolvePath(plat::Root::Data, kSpriteBankName);
  TImageBank bank;
  // A failure here throws before anything is released, so the present sprites stay.
  if (!LoadImageBankFile(path, kSpriteCount, Basic.PixelFormat == 0, &bank))
    throw std::runtime_error(std::string("File not found : ") + kSpriteBankName);
  std::string error = bank.Error;
  LoadSprites(std::move(bank));
  return error;
}

void TGameSystem::ReleaseSprites() {
  for (auto& s : Sprites) s.reset();
}

void TGameSystem::ValidateLoadedState() {
  if (!Person(ControlledId)) ControlledId = 1;
  if (EncounterLevel < kMinEncounterLevel) EncounterLevel = kMinEncounterLevel;
  if (EncounterLevel > kMaxEncounterLevel) EncounterLevel = kMaxEncounterLevel;
  // This also works out Night from the loaded clock.
  NormaliseTime(Clock);
}

}  // namespace ost
