// The field's game state: story flags, byte variables, the clock with its
// day and night, the encounter level, the map, the sprites and persons, the
// floating-message slots, the snapshots that carry persons across a map
// change, a battle or a saved game, and the field mouse's state. One
// instance, GameSystem, lives from program start to program end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "field/world/map.h"
#include "field/world/tile.h"
#include "platform/types.h"
#include "shell/options.h"
#include "platform/point.h"

namespace ost {

class TPerson;

// A person of the game system, made and released by people/ (MakePerson):
// the pointer carries the release it was made with, so the game system
// holds and drops persons without their whole type.
struct TPersonRelease {
  void (*Release)(TPerson*) = nullptr;
  void operator()(TPerson* p) const { Release(p); }
};
using TPersonPtr = std::unique_ptr<TPerson, TPersonRelease>;

constexpr int kMaxPersons = 100;
constexpr int kSpriteCount = 461;
constexpr int kMessageSlots = 5;
constexpr int kFlagCount = 400;
constexpr int kVarCount = 50;
constexpr int kShadowSprite = 1;
constexpr int kPlainFigureSprite = 108;
constexpr int kSpriteSetSize = 16;
constexpr int kMinEncounterLevel = 2;
constexpr int kMaxEncounterLevel = 12;
constexpr const char* kSpriteBankName = "Tosk.Dat";

// The highest person id in use on the current map (set by the map's person
// reader).
extern int32_t PersonCount;

// One person's looks and place, kept per person id; 20 bytes in the save
// file: i32 SpriteBase, i32 X, i32 Y, u8 Facing + 3 zero bytes, i32 FollowId.
struct TPersonSnapshot {
  int32_t SpriteBase = 0;  // 0: the slot holds no snapshot
  int32_t X = 0, Y = 0;
  uint8_t Facing = 0;
  int32_t FollowId = 0;

  static constexpr size_t kSize = 20;
  void Serialize(uint8_t* out20) const;
  // Reads a stored snapshot and validates it: a facing outside 0..3 becomes
  // 0; a sprite set whose 16 images do not all lie in 1..461 drops the
  // snapshot (SpriteBase 0).
  static TPersonSnapshot Deserialize(const uint8_t* in20);
  friend bool operator==(const TPersonSnapshot&, const TPersonSnapshot&) = default;
};

// The clock's six bytes as stored (year, month, day, hour, minute, second).
void SerializeTime(const TGameTime& T, uint8_t* out6);
TGameTime DeserializeTime(const uint8_t* in6);

class TGameSystem {
 public:
  TGameSystem();
  ~TGameSystem();
  TGameSystem(const TGameSystem&) = delete;
  TGameSystem& operator=(const TGameSystem&) = delete;

  // Flags 0..399 (Value 1 sets, anything else clears); others are ignored
  // and read False.
  void SetFlag(int N, uint8_t Value);
  bool GetFlag(int N) const;
  // Variables 0..49; the number arrives as a byte (a script's 300 is 44).
  void SetVar(uint8_t N, uint8_t Value);
  uint8_t GetVar(uint8_t N) const;

  // Carries overflowing fields with 8-bit additions; for the clock also
  // sets Night.
  void NormaliseTime(TGameTime& T);
  bool TimeReached(const TGameTime& T) const;
  void PassTime(uint8_t H, uint8_t M, uint8_t S);
  void SetTime(uint8_t H, uint8_t M, uint8_t S);

  // A floating message in the first free slot; dropped when all five are busy.
  void AddMessage(int X, int Y, const std::string& Text, int Value, uint8_t Mode, int PersonId);

  // The cursor in client coordinates of the game's screen.
  void GetMousePos(TPoint& P) const;
  void SetMousePos(TPoint P) const;
  // The game's own placement of the pointer (on a menu's row, a talk's
  // choice): it rests there, highlighting nothing, until the player moves it.
  void PutPointer(TPoint P);
  // The pointer rests where it lies now (see PointerResting).
  void RestPointer();

  // Reads the sprite bank "Tosk.Dat" from the executable's directory into
  // Sprites (converted to RGB555 when the display is). A missing bank raises
  // "File not found : Tosk.Dat"; a bank that ends early keeps what it held,
  // leaves the other slots empty and returns the error ("" when whole).
  std::string LoadSprites();
  void LoadSprites(TImageBank&& bank);
  void ReleaseSprites();

  // After reading a saved game: a ControlledId without a person becomes 1,
  // the encounter level is kept within 2..12, and the clock is normalised.
  void ValidateLoadedState();

  // Checked access: null outside the slots or for an empty one.
  const TTile* Sprite(int N) const;
  TPerson* Person(int Id) const;

  uint8_t Flags[kFlagCount / 8] = {};
  uint8_t Vars[kVarCount] = {};
  int32_t EncounterLevel = kMinEncounterLevel;
  uint8_t TalkActive = 0;
  int32_t ControlledId = 1;
  int32_t FrameCounter = 0;
  int32_t PointerPhase = 0;
  // The map editor.
  int32_t Brush = 1;
  int32_t BrushLevel = 0;
  int32_t EditMode = 0;
  int32_t PalettePage = 0;
  int32_t EditLayer = 0;
  uint8_t PaletteShown = 0;
  plat::Rect Selection;
  // Click-to-walk.
  uint8_t AutoWalk = 0;
  TPoint WalkTarget;
  TPoint PointerOffset;
  // The pointer's gate: once the view has followed the hero to another cell,
  // or the game has put the pointer, a pointer left lying (at PointerRestAt)
  // highlights nothing until it moves.
  bool PointerViewKnown = false, PointerResting = false;
  TPoint PointerView, PointerRestAt;

  TGameTime Clock{72, 10, 18, 8, 0, 0};
  uint8_t Night = 0;
  TMap Map;
  TPoint ViewOrigin;
  std::unique_ptr<TTile> Messages[kMessageSlots + 1];  // 1..5
  std::unique_ptr<TTile> Sprites[kSpriteCount + 1];    // 1..461
  TPersonPtr Persons[kMaxPersons + 1];                 // 1..100, by person id
  TPersonSnapshot Snapshots[kMaxPersons + 1];          // 1..100
};

extern TGameSystem GameSystem;

// Puts the field's world back as the program starts it: the game system made
// anew, no persons, the talk's lists, no pending map change, the walking
// speed and the tile table.
void ResetFieldWorld();

}  // namespace ost
