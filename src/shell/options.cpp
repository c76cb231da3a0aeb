// The start-up options and the request mailbox, with their save-file bytes.
#include "shell/options.h"

#include "platform/bytes.h"
#include "shell/pixel_layer.h"

namespace ost {

TOptions Options;
TSystemMessage SystemMessage;

using plat::Get32;
using plat::Put32;

// The position in this list is the file offset that Deserialize reads back, so a new field must
// take over one of the seven trailing zeros rather than shift the others.
std::array<uint8_t, TOptions::kSize> TOptions::Serialize() const {
  return {FullScreen, Use800x600, SystemMemory, AutoSpeed, EditorMode, Effects, EditorTool,
          Scene,      Spare,      0,            0,         0,          0,       0,
          0,          0};
}

// Reads b[0] to b[8] with no length check, so the caller must supply at least those nine bytes.
TOptions TOptions::Deserialize(const uint8_t* b) {
  TOptions o;
  o.FullScreen = b[0];
  o.Use800x600 = b[1];
  o.SystemMemory = b[2];
  o.AutoSpeed = b[3];
  o.EditorMode = b[4];
  o.Effects = b[5];
  o.EditorTool = b[6];
  o.Scene = b[7];
  o.Spare = b[8];
  return o;  // reserved bytes are never used
}

std::array<uint8_t, TSystemMessage::kSize> TSystemMessage::Serialize() const {
  // Zero-filled first, so the gaps no field covers (byte 3, bytes 30 to 43 and 45 to 47) are saved
  // as zeros.
  std::array<uint8_t, kSize> b{};
  b[0] = Request;
  // Low byte first: flags 0x1234 are stored as 0x34, 0x12, and Deserialize rebuilds them as 0x34 |
  // 0x12 << 8.
  b[1] = uint8_t(EventFlags);
  b[2] = uint8_t(EventFlags >> 8);
  Put32(&b[4], EventX);
  Put32(&b[8], EventY);
  Put32(&b[12], EventNumber);
  Put32(&b[16], EventPerson);
  Put32(&b[20], ChosenAnswer);
  b[24] = EventTime.Year;
  b[25] = EventTime.Month;
  b[26] = EventTime.Day;
  b[27] = EventTime.Hour;
  b[28] = EventTime.Minute;
  b[29] = EventTime.Second;
  b[44] = BattleKind;
  Put32(&b[48], BattleResult);
  return b;
}

TSystemMessage TSystemMessage::Deserialize(const uint8_t* b) {
  TSystemMessage m;
  m.Request = b[0];
  m.EventFlags = uint16_t(b[1] | b[2] << 8);
  m.EventX = Get32(&b[4]);
  m.EventY = Get32(&b[8]);
  m.EventNumber = Get32(&b[12]);
  m.EventPerson = Get32(&b[16]);
  m.ChosenAnswer = Get32(&b[20]);
  // Filled by position, so this depends on the member order of TGameTime.
  m.EventTime = {b[24], b[25], b[26], b[27], b[28], b[29]};
  m.BattleKind = b[44];
  m.BattleResult = Get32(&b[48]);
  return m;
}

void InitOptions() {
  // Both globals return to their defaults first, so fields not assigned below, such as the event
  // position and battle result, keep nothing from earlier use.
  Options = TOptions{};
  SystemMessage = TSystemMessage{};
  Options.FullScreen = 1;
  Options.Use800x600 = 0;
  Options.SystemMemory = 0;
  Options.AutoSpeed = 1;
  Options.EditorMode = 0;
  Options.Scene = kSceneField;
  if (Options.EditorMode)
    Options.AutoSpeed = 0;
  else
    Options.Use800x600 = 0;
  if (Options.Use800x600) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    BattleOriginX = int16_t(ScreenWidth / 2);
    BattleOriginY = int16_t(ScreenHeight / 2);
  }
  Options.Effects = 1;
  Options.EditorTool = 0;
  Options.Spare = 0;
  SystemMessage.Request = kRequestNone;
  SystemMessage.EventFlags = 0;
  // Outside the editor the title replaces the field scene chosen above.
  if (!Options.EditorMode) Options.Scene = kSceneTitle;
}

}  // namespace ost
