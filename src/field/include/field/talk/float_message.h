// A floating message: a line of text in the middle of the screen, shown for
// a time or until a key, optionally beside a person's portrait. It lives in
// one of GameSystem's five message slots until Process reports it finished.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "field/world/tile.h"

namespace ost {

// The portrait sprite of a person's sprite set; 0 for a set without one.
int32_t PortraitOfSprite(int32_t SpriteBase);

// The prompt of a message that waits for Enter.
constexpr const char* kEnterPrompt = "< ENTER >";

class TFloatMessage : public TMirage {
 public:
  // Mode 0 shows it for Value hundredths of a second, mode 1 until the key
  // Value. (X, Y) is a pixel offset added to the drawing positions.
  TFloatMessage(int AX, int AY, const std::string& AText, int Value, uint8_t AMode);

  // Draws the message; false once it is finished.
  bool Process() override;

  uint8_t Mode = 0;  // 0 timed, 1 until a key
  std::string Text;
  int32_t Duration = 0;  // mode 0, hundredths of a second
  int32_t Key = 0;       // mode 1; 13 makes the prompt blink
  uint32_t StartTick = 0;
  int32_t PersonId = 0;  // whose portrait is shown, 0 none
};

// Makes the floating message of a conversation or a script; null when none
// can be made.
std::unique_ptr<TTile> MakeFloatMessage(int X, int Y, const std::string& Text, int Value,
                                        uint8_t Mode, int PersonId);

}  // namespace ost
