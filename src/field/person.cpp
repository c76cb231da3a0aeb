/*
 * Picks a person's sprite set and name, and handles its pace and speech lines.
 */
#include "field/person.h"

#include "field/game_system.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost {

TPerson::TPerson(int32_t AId) : TCharacter(AId) {
  // Person 1 draws a number too, though 8 then replaces the result.
  SpriteBase = kNewPersonSpriteSets[plat::Random(5)];
  if (AId == 1) {
    Name = Cp949FromUtf8("레미앙");
    SpriteBase = 8;  // the hero's sprite set
  }
}

bool TPerson::WalksAtHalfSpeed() const { return Id != GameSystem.ControlledId && FollowId() <= 0; }

void TPerson::ClearSpeech() {
  for (auto& line : SpeechLines) line.clear();
}

}  // namespace ost
