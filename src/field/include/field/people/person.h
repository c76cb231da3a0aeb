// A person of the field: a character with a name, a facing, a walking
// animation drawn from a sprite set, nine script values, speech lines and a
// day schedule. Person 1 is the player's hero.
#pragma once
#include <cstdint>
#include <string>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/tile.h"
#include "shell/options.h"
#include "text/win_han.h"

namespace ost {

// The sprite sets a new person may draw (one at random).
constexpr int32_t kNewPersonSpriteSets[5] = {28, 48, 68, 128, 148};
// Sprite-set row of each facing.
constexpr int kFacingRow[4] = {3, 0, 2, 1};
constexpr int kFollowSlot = 8;

// The character table: the named persons and their sprite sets.
struct TCharacterName {
  const char* Utf8Name;
  int32_t SpriteBase;
};
extern const TCharacterName kCharacterTable[10];

class TPerson : public TCharacter {
 public:
  static constexpr int kInternalCount = 9;

  // Cell (0, 0), facing 0, one of the five sets of a new person at random;
  // person 1 is named as the hero.
  explicit TPerson(int32_t AId);

  // Persons of the map walking on their own count every second frame.
  bool WalksAtHalfSpeed() const override;

  int32_t FollowId() const { return Internal[kFollowSlot]; }
  // A name of the character table also gives its sprite set; the name is
  // kept in any case.
  void SetName(const std::string& AName);
  // The image of the current facing and frame, 0 when that lies outside the
  // bank's slots 1..461.
  int ImageIndex() const;

  // Puts the person where its schedule says for the current time: on the
  // last waypoint of the entry that holds it, or off stage at (0, 0)
  // (people/place.cpp).
  void PlaceBySchedule();

  // ---- Facing ----
  // Faces the direction of D; of a diagonal the column direction wins, and
  // (0, 0) keeps the facing.
  void FaceDelta(TPoint D);
  // 0 counter-clockwise on screen, 1 clockwise, 2 around; others nothing.
  void Turn(uint8_t Kind);
  // The cell step of the facing.
  TPoint FacingDelta() const;
  // Back to the facing the person had when a conversation with it began.
  void RestoreFacing() { Facing = TalkFacing; }

  // ---- Moving (people/move.cpp) ----
  // The move rules with IsPlayer set for the controlled person.
  void Move(int DX, int DY) override;
  // DX, DY is a unit step along one axis: leaving the map, bumping into a
  // person, pushing a follower aside, sliding along a wall, bump events.
  void TryMove(int DX, int DY, bool IsPlayer);
  // One frame of a step, with the step-on event at its end.
  void Step() override;
  // Begins a conversation with this person, who turns to the speaker.
  void StartTalk(uint8_t InitiatorFacing);

  // ---- The person's turn (people/process.cpp) ----
  // The clicked path, the player's keys, following or the day schedule.
  bool Process() override;
  // One frame of the walking animation.
  void Animate();

  // ---- Speech ----
  // The first empty line of three takes the text; a fourth is dropped.
  void AddSpeech(const std::string& Text, uint8_t R, uint8_t G, uint8_t B);
  // The lines vanish at the clock plus (H, M, S).
  void SetSpeechTime(uint8_t H, uint8_t M, uint8_t S);
  void ClearSpeech();

  std::string Name;
  uint8_t Facing = 0;  // 0 row - 1, 1 column - 1, 2 column + 1, 3 row + 1
  uint8_t TalkFacing = 0;
  int32_t Frame = 0;
  int32_t FrameStep = 1;
  int32_t SpriteBase = 28;
  TGameTime SpeechExpiry;
  int32_t Internal[kInternalCount] = {};  // [8] the follow target
  std::string SpeechLines[4];       // 1..3
  TColor SpeechColours[4] = {};     // 1..3
  // The controlled person's taps of each walking group made while a step
  // ran, each a cell still to walk once the step is over.
  uint8_t WalkTaps[4] = {};

 private:
  void LeaveMap(int NX, int NY);
  void BumpInto(TPerson& Other, int DX, int DY);
  TPoint SlideStep(int DX, int DY) const;
  TPoint SideStep(int DX) const;
  void CommitMove(int DX, int DY, TPoint D);
  void WalkClickedPath();
  bool PlayerTurn();
  void TakeWalkTaps();
  void DropWalkTaps();
  bool TalkToNeighbour();
  void NightMonologue();
  void Follow();
  void ScheduleWalk();
  // A step ran since the player's keys were last looked at.
  bool SteppedSinceKeys_ = false;
};

// A person with id Id, held as the game system holds its persons.
TPersonPtr MakePerson(int32_t Id);
// Makes the next person of the map; its id, or 0 when 100 persons exist.
int32_t AddPerson();

// The occupancy of Map's cells made anew from where the persons stand.
void RebuildOccupancy(TMap& Map);
// The snapshots of the persons (looks, place, facing, follow target), taken
// and put back; RestorePersons(false) gives back only the hero's looks and
// facing.
void SavePersons();
void RestorePersons(bool All);

}  // namespace ost
