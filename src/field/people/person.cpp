/*
 * Gives a person its look: the constructor draws a random sprite set, a name found in the table
 * replaces it, and the sprite base then joins facing and frame in the image number.
 */
#include "field/people/person.h"

#include "field/world/game_system.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost {

const TCharacterName kCharacterTable[10] = {
    {"레미앙", 8},    {"리네르드", 28}, {"레다스", 48}, {"쥬농", 68},  {"바스칼", 88},
    {"아스가드", 108}, {"실마", 128},    {"엘피온", 148}, {"쥬리엘", 168}, {"밀레나", 188},
};

TPerson::TPerson(int32_t AId) : TCharacter(AId) {
  SpriteBase = kNewPersonSpriteSets[plat::Random(5)];
  if (AId == 1) SetName(Cp949FromUtf8(kCharacterTable[0].Utf8Name));
}

bool TPerson::WalksAtHalfSpeed() const { return Id != GameSystem.ControlledId && FollowId() <= 0; }

void TPerson::SetName(const std::string& AName) {
  // The table's names in code page 949, made once.
  static const auto names = [] {
    std::array<std::string, 10> n;
    for (size_t i = 0; i < n.size(); ++i) n[i] = Cp949FromUtf8(kCharacterTable[i].Utf8Name);
    return n;
  }();
  // A name outside the table is still taken but leaves the sprites alone.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == AName) SpriteBase = kCharacterTable[i].SpriteBase;
  Name = AName;
}

int TPerson::ImageIndex() const {
  // Added in 64 bits so that an extreme SpriteBase cannot overflow; a number outside
  // 1..kSpriteCount becomes 0.
  const int64_t n = int64_t(kFacingRow[Facing & 3]) * 4 + SpriteBase + Frame;
  return n >= 1 && n <= kSpriteCount ? int(n) : 0;
}

void TPerson::ClearSpeech() {
  for (auto& line : SpeechLines) line.clear();
}

}  // namespace ost
