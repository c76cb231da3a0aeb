// The command callback: the 56 command slots of the map scripts. The state
// commands (flags, variables, mailbox, clock, map cells, conversation lists)
// are here; the screen, sound and person commands have files of their own.
#include <algorithm>
#include <string>

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/script/imf_commands.h"
#include "field/script/imf_main.h"
#include "field/script/special_script.h"
#include "field/world/map.h"
#include "field/world/talk_data.h"
#include "shell/options.h"
#include "shell/present.h"

namespace ost {

namespace {

// The numbers are the slots that p.Index carries, so they must not be shifted. The gaps (8, 15 to
// 18, 28 and 30 to 38) do nothing and return 0.
enum Command : int32_t {
  kTest = 0,
  kDebugValue = 1,
  kExitTalk = 2,
  kSetFlag = 3,
  kResetFlag = 4,
  kSetVar = 5,
  kGetVar = 6,
  kAddVar = 7,
  kPrintHangul = 9,
  kTalk = 10,
  kWriteMap = 11,
  kWriteEventMap = 12,
  kFillMap = 13,
  kSetEventTime = 14,
  kInitializeTalk = 19,
  kAddTalk = 20,
  kRemoveTalk = 21,
  kRemoveAllTalk = 22,
  kSetColor = 23,
  kDefaultColor = 24,
  kPressAnyKey = 25,
  kPassTime = 26,
  kModifyTime = 27,
  kSetInternal = 29,
  kPlayMidi = 39,
  kStopMidi = 40,
  kPlayWav = 41,
  kFadeOut = 42,
  kFadeIn = 43,
  kIntensifyOut = 44,
  kIntensifyIn = 45,
  kDisplayMap = 46,
  kFlipPage = 47,
  kExecuteSpecialScript = 48,
  kWarpPerson = 49,
  kMovePerson = 50,
  kTurnPerson = 51,
  kAddMonologue = 52,
  kSetMonologue = 53,
  kClearMonologue = 54,
  kInitializePosition = 55,
};

constexpr int32_t kPrintHangulTime = 300;  // hundredths of a second

// Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
uint8_t Byte(int32_t v) { return uint8_t(v & 255); }

// "fill map": the rectangle clamped to the map first, so a huge rectangle
// costs no more than the map itself.
void FillMap(const TExcuteCommandParam& p) {
  TMap& map = GameSystem.Map;
  // Arguments 2 and 3 are the first corner, 4 and 5 the last one, which is filled too. On a map
  // 100 cells wide, columns -5 to 500 become 0 to 99. If the first corner lies past the last,
  // nothing is written.
  const int32_t x1 = std::max(p.IntArgs[2], 0);
  const int32_t y1 = std::max(p.IntArgs[3], 0);
  const int32_t x2 = std::min(p.IntArgs[4], map.Width() - 1);
  const int32_t y2 = std::min(p.IntArgs[5], map.Height() - 1);
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) map.SetCell(Byte(p.IntArgs[1]), x, y, int16_t(p.IntArgs[6]));
}

void SetEventTime(const TExcuteCommandParam& p) {
  SystemMessage.Set(kEventTimed);
  SystemMessage.EventNumber = p.IntArgs[1];
  // The arguments are a delay from now, not a time of day. At minute 50, a delay of 20 gives 70,
  // which is why NormaliseTime runs before the time is stored. Each sum is held in a byte and must
  // stay within 255.
  TGameTime t = GameSystem.Clock;
  t.Hour = uint8_t(t.Hour + Byte(p.IntArgs[2]));
  t.Minute = uint8_t(t.Minute + Byte(p.IntArgs[3]));
  t.Second = uint8_t(t.Second + Byte(p.IntArgs[4]));
  GameSystem.NormaliseTime(t);
  SystemMessage.EventTime = t;
}

// Adds the event's cell to the text: "Door" at column 12, row 7 is shown as "Door<12,7>".
void PrintHangul(const TExcuteCommandParam& p) {
  const std::string text = p.StrArgs[1] + "<" + std::to_string(SystemMessage.EventX) + "," +
                           std::to_string(SystemMessage.EventY) + ">";
  GameSystem.AddMessage(0, 0, text, kPrintHangulTime, 0, 0);
}

}  // namespace

// Arguments count from 1, and numbers and strings share the positions: "add talk" takes its number
// from IntArgs[1] and its text from StrArgs[2]. The parameter is not const because the person
// commands replace a person number of 0 in it with the event's person.
int32_t ExecuteCommand(TExcuteCommandParam& p) {
  const int32_t a1 = p.IntArgs[1], a2 = p.IntArgs[2], a3 = p.IntArgs[3];
  switch (p.Index) {
    case kTest: return 1;
    case kDebugValue: TalkData.AddLine(std::to_string(a1)); break;
    // With this event cleared, the "time is" condition goes back to reading the running clock.
    case kExitTalk: SystemMessage.Clear(kEventTalk); break;
    // Flag numbers are passed whole, while variable numbers and values are cut to a byte.
    case kSetFlag: GameSystem.SetFlag(a1, 1); break;
    case kResetFlag: GameSystem.SetFlag(a1, 0); break;
    case kSetVar: GameSystem.SetVar(Byte(a1), Byte(a2)); break;
    case kGetVar: return GameSystem.GetVar(Byte(a1));
    // The sum wraps at 256: 250 plus 10 gives 4. Adding -1 therefore subtracts one, as 5 plus 255
    // also gives 4.
    case kAddVar: GameSystem.SetVar(Byte(a1), uint8_t(GameSystem.GetVar(Byte(a1)) + Byte(a2))); break;
    case kPrintHangul: PrintHangul(p); break;
    case kTalk: TalkData.AddLine(p.StrArgs[1]); break;
    case kWriteMap:
      GameSystem.Map.SetCell(Byte(a1), a2, a3, int16_t(p.IntArgs[4]));
      break;
    case kWriteEventMap:
      GameSystem.Map.SetEvent(Byte(a1), a2, a3, Byte(p.IntArgs[4]));
      break;
    case kFillMap: FillMap(p); break;
    case kSetEventTime: SetEventTime(p); break;
    case kInitializeTalk: TalkData.Reset(); break;
    case kAddTalk: TalkData.AddChoice(a1, p.StrArgs[2]); break;
    case kRemoveTalk: TalkData.RemoveChoice(a1); break;
    // Only the count is set to zero; the choices themselves are not touched here.
    case kRemoveAllTalk: TalkData.ChoiceCount = 0; break;
    case kSetColor: TalkData.Colour = MakeColour(Byte(a1), Byte(a2), Byte(a3)); break;
    case kDefaultColor: TalkData.DefaultColour = MakeColour(Byte(a1), Byte(a2), Byte(a3)); break;
    // Does not return until a key, a click or the game's closing, so the script stands still while
    // frames are drawn.
    case kPressAnyKey: PressAnyKey(); break;
    case kPassTime: GameSystem.PassTime(Byte(a1), Byte(a2), Byte(a3)); break;
    case kModifyTime: GameSystem.SetTime(Byte(a1), Byte(a2), Byte(a3)); break;
    case kSetInternal: SetInternalCommand(p); break;
    case kPlayMidi: PlayMidiCommand(p.StrArgs[1]); break;
    case kStopMidi: StopMidiCommand(); break;
    case kPlayWav: PlayWavCommand(p.StrArgs[1]); break;
    // In RunFade, kinds 2 and 3 fade with white, and the even kinds fade out.
    case kFadeOut: RunFade(0); break;
    case kFadeIn: RunFade(1); break;
    case kIntensifyOut: RunFade(2); break;
    case kIntensifyIn: RunFade(3); break;
    // Nonzero arguments count as true. The first draws the pointer and the third shows the picture
    // at once; with a third argument of 0 it stays in the back buffer until "flip page".
    case kDisplayMap: FieldHooks.DrawFrame(a1 != 0, a2 != 0, a3 != 0); break;
    case kFlipPage: FlipScreen(); break;
    case kExecuteSpecialScript: SpecialScript(a1); break;
    case kWarpPerson: WarpPersonCommand(p); break;
    case kMovePerson: MovePersonCommand(p); break;
    case kTurnPerson: TurnPersonCommand(p); break;
    case kAddMonologue: AddMonologueCommand(p); break;
    case kSetMonologue: SetMonologueCommand(p); break;
    case kClearMonologue: ClearMonologueCommand(p); break;
    case kInitializePosition: InitializePositionCommand(); break;
    default: break;  // the empty slots
  }
  // Only slots 0 and 6 return a value of their own; the rest end here.
  return 0;
}

}  // namespace ost
