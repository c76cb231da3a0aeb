// The conversation's state: the answer choices, the message lines and their
// colours. The scripts fill the lists through the talk commands; the window
// that shows them and reads the player's pick is drawn from this state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "text/win_han.h"

namespace ost {

struct TTalkChoice {
  int32_t Value = 0;  // the answer number handed to the script
  std::string Text;
};

class TTalkData {
 public:
  static constexpr int32_t kMaxChoices = 10;
  static constexpr int32_t kMaxLines = 10;
  static constexpr TColor kWhite = 0x00FFFFFF;

  // Made reset, but without touching the main form (the one instance is
  // built before the program starts).
  TTalkData() { ResetLists(); }

  // Empties both lists; the second choice is selected first, the pointer is
  // put on it at the next drawing, the choices are shown, the colour white.
  void Reset();
  // Clears the last key of the main form and the lines; the colour returns
  // to the default colour.
  void ClearLines();
  // Appends a choice or a line; an eleventh is dropped.
  void AddChoice(int32_t value, const std::string& text);
  void AddLine(const std::string& text);
  // Removes the first choice of that value; the later ones move up.
  void RemoveChoice(int32_t value);
  // The value of choice i (1..ChoiceCount), else 0.
  int32_t ChoiceValue(int32_t i) const;

  std::array<TTalkChoice, kMaxChoices + 1> Choices;  // 1..10
  std::array<std::string, kMaxLines + 1> Lines;      // 1..10
  uint8_t CursorPending = 0;
  uint8_t Mode = 0;  // 0 over, 1 choices shown, 2 lines shown
  int32_t LineCount = 0;
  int32_t ChoiceCount = 0;
  int32_t Selected = 0;  // 1..ChoiceCount, 0 when none
  TColor DefaultColour = kWhite;
  TColor Colour = kWhite;
  // The arrow kept down and since when (system tick): a press moves the
  // choice once, a key kept down moves it again only after kArrowRepeatMs.
  static constexpr uint64_t kArrowRepeatMs = 400;
  int32_t HeldArrow = 0;
  uint64_t HeldArrowSince = 0;
  // The arrow was already down when the choices opened: it moves nothing
  // until it is let go and pressed again.
  bool HeldArrowFromBefore = false;
  // When the last talk ended (system tick; 0: none yet). The keys a player
  // presses in a talk's last moments, meant for the talk, arrive after it:
  // for kAfterTalkMs the field takes no Esc (the system menu) and no talk key.
  static constexpr uint64_t kAfterTalkMs = 600;
  uint64_t EndedAtMs = 0;
  bool JustEnded(uint64_t now) const { return EndedAtMs != 0 && now - EndedAtMs < kAfterTalkMs; }

 private:
  void ResetLists();
};

// RGB(r, g, b) as the text routines take it: 0x00BBGGRR.
inline TColor MakeColour(uint8_t r, uint8_t g, uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

extern TTalkData TalkData;

}  // namespace ost
