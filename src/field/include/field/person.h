// A person of the field: a character with a name, a facing, a walking
// animation drawn from a sprite set, nine script values, speech lines and a
// day schedule. Person 1 is the player's hero. (Here the person's data and
// the little the game state needs of it; its movement, drawing and talk come
// with the persons' own code.)
#pragma once
#include <cstdint>
#include <string>

#include "field/tile.h"
#include "shell/options.h"
#include "text/win_han.h"

namespace ost {

// The sprite sets a new person may draw (one at random).
constexpr int32_t kNewPersonSpriteSets[5] = {28, 48, 68, 128, 148};
// Sprite-set row of each facing.
constexpr int kFacingRow[4] = {3, 0, 2, 1};
constexpr int kFollowSlot = 8;

class TPerson : public TCharacter {
 public:
  explicit TPerson(int32_t AId);

  // Persons of the map walking on their own count every second frame.
  bool WalksAtHalfSpeed() const override;

  int32_t FollowId() const { return Internal[kFollowSlot]; }
  // The image of the current facing and frame.
  int ImageIndex() const { return kFacingRow[Facing & 3] * 4 + SpriteBase + Frame; }
  void ClearSpeech();

  std::string Name;
  uint8_t Facing = 0;  // 0 row - 1, 1 column - 1, 2 column + 1, 3 row + 1
  uint8_t TalkFacing = 0;
  int32_t Frame = 0;
  int32_t FrameStep = 1;
  int32_t SpriteBase = 28;
  TGameTime SpeechExpiry;
  int32_t Internal[9] = {};  // [8] the follow target
  std::string SpeechLines[4];       // 1..3
  TColor SpeechColours[4] = {};     // 1..3
};

}  // namespace ost
