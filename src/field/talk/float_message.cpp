// Floating messages and the portraits of the game's characters.
#include "field/talk/float_message.h"

#include <memory>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/pixel_layer.h"
#include "text/win_han.h"

namespace ost {

namespace {

constexpr uint16_t kMessageColour = 0xFFFF;  // RGB565 white
constexpr uint16_t kPromptColour = 0x0FF0;
constexpr int kPortraitX = 40, kPortraitY = 110;
constexpr int kTextY = 160, kPromptY = 180;

// Eight pixels per byte, so a two-byte Korean character counts as 16.
int TextWidth(const std::string& s) { return 8 * int(s.size()); }

}  // namespace

// The pairs follow no formula (48 gives 427 but 68 gives 426), hence the table; 0 stands for a set
// without a portrait.
int32_t PortraitOfSprite(int32_t SpriteBase) {
  switch (SpriteBase) {
    case 8: return 434;
    case 28: return 425;
    case 68: return 426;
    case 48: return 427;
    case 88: return 428;
    case 108: return 429;
    case 128: return 430;
    case 148: return 431;
    case 168: return 432;
    case 188: return 433;
    default: return 0;
  }
}

// Value has two readings: in mode 0 it is how many ticks the message lasts, in mode 1 the key code
// that ends it. Any other mode ignores it.
TFloatMessage::TFloatMessage(int AX, int AY, const std::string& AText, int Value, uint8_t AMode)
    : TMirage(0), Mode(AMode), Text(AText), StartTick(GetTick()) {
  X = AX;
  Y = AY;
  if (Mode == 0)
    Duration = Value;
  else if (Mode == 1)
    Key = Value;
}

bool TFloatMessage::Process() {
  if (Text.empty()) return false;
  TPerson* person = PersonId > 0 ? GameSystem.Person(PersonId) : nullptr;
  if (person) {
    // A set without a portrait, or a portrait not loaded, shows none.
    if (const TTile* portrait = GameSystem.Sprite(PortraitOfSprite(person->SpriteBase)))
      PutSprite(kPortraitX, kPortraitY, portrait->Sprite());
  }
  // X shifts the text from the centred position, so X = 0 centres it.
  const int x = X + (ScreenWidth - TextWidth(Text)) / 2;
  DrawTextRGB565(x, Y + kTextY, Text, kMessageColour, 1);
  // Unsigned difference, widened: right across the tick's wrap.
  const int64_t elapsed = int64_t(uint32_t(GetTick() - StartTick));
  // While Enter is awaited the prompt blinks, shown for the first 50 of every 100 ticks and
  // right-aligned with the text's end.
  if (Mode == 1 && Key == 13 && elapsed % 100 < 50) {
    const std::string prompt = kEnterPrompt;
    DrawTextRGB565(x + TextWidth(Text) - TextWidth(prompt), Y + kPromptY, prompt, kPromptColour, 1);
  }
  // With a duration of 200 the message still lives at 199 ticks and ends at 200. This path leaves
  // the person's facing alone, unlike the key press below.
  if (Mode == 0) return elapsed < Duration;
  if (Mode == 1 && Basic.LastKey == Key) {
    if (person) person->RestoreFacing();
    return false;
  }
  return true;
}

std::unique_ptr<TTile> MakeFloatMessage(int X, int Y, const std::string& Text, int Value,
                                        uint8_t Mode, int PersonId) {
  auto m = std::make_unique<TFloatMessage>(X, Y, Text, Value, Mode);
  // Set after construction, before the first Process; an id of 0 or less means no portrait and
  // nobody to turn back.
  m->PersonId = PersonId;
  return m;
}

}  // namespace ost
