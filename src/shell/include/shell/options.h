// The fixed start-up options and the request mailbox through which the
// scenes ask for scene changes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace ost {

// 16 bytes; they head the save file as they stand.
struct TOptions {
  uint8_t FullScreen = 1;
  uint8_t Use800x600 = 0;
  uint8_t SystemMemory = 0;
  uint8_t AutoSpeed = 1;
  uint8_t EditorMode = 0;
  uint8_t Effects = 1;
  uint8_t EditorTool = 0;
  uint8_t Scene = 0;  // 0 title, 1 battle, 2 field, 3 ending
  uint8_t Spare = 0;
  std::array<uint8_t, 7> Reserved{};

  static constexpr size_t kSize = 16;
  // Reserved bytes are written as zero.
  std::array<uint8_t, kSize> Serialize() const;
  static TOptions Deserialize(const uint8_t* bytes16);
};

// Scene numbers.
enum : uint8_t { kSceneTitle = 0, kSceneBattle = 1, kSceneField = 2, kSceneEnding = 3 };

// Game time stamp: year, month 0..11, day 0..29, hour, minute, second.
struct TGameTime {
  uint8_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// Request codes of the mailbox.
enum : uint8_t {
  kRequestNone = 0,
  kRequestQuit = 1,
  kRequestBattle = 2,
  kRequestSwitching = 3,
  kRequestNewGame = 4,  // also: the battle is over
  kRequestLoadGame = 5,
  kRequestEnding = 7,
};

// EventFlags elements.
enum : int {
  kEventStepOn = 1,
  kEventBump = 2,
  kEventTalk = 8,
  kEventTimed = 9,
};

// 52 bytes in the save file, serialised field by field, little-endian, with
// padding and reserved bytes written as zero (and ignored when read).
struct TSystemMessage {
  uint8_t Request = 0;
  uint16_t EventFlags = 0;  // bit k = element k
  int32_t EventX = 0;
  int32_t EventY = 0;
  int32_t EventNumber = 0;
  int32_t EventPerson = 0;
  int32_t ChosenAnswer = 0;
  TGameTime EventTime;
  uint8_t BattleKind = 0;
  int32_t BattleResult = 0;

  bool Has(int element) const { return (EventFlags >> element) & 1; }
  void Set(int element) { EventFlags = uint16_t(EventFlags | (1u << element)); }
  void Clear(int element) { EventFlags = uint16_t(EventFlags & ~(1u << element)); }

  static constexpr size_t kSize = 52;
  std::array<uint8_t, kSize> Serialize() const;
  static TSystemMessage Deserialize(const uint8_t* bytes52);
};

extern TOptions Options;
extern TSystemMessage SystemMessage;

// Sets the options and the mailbox as the program's start-up does: full
// screen, 640 x 480, effects on, editor mode off, the title scene, no request.
// (The field's StepsPerCell and FrameDelay for the editor are the field's.)
void InitOptions();

}  // namespace ost
