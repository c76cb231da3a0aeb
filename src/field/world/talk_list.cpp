// The conversation's lists: choices and lines.
#include "field/world/talk_data.h"
#include "shell/basic.h"

namespace ost {

TTalkData TalkData;

void TTalkData::ResetLists() {
  for (auto& c : Choices) c = TTalkChoice{};
  for (auto& l : Lines) l.clear();
  ChoiceCount = 0;
  Selected = 2;
  CursorPending = 1;
  Mode = 1;
  DefaultColour = kWhite;
  LineCount = 0;
  // Must follow DefaultColour, which it copies.
  Colour = DefaultColour;
  HeldArrow = 0;
  HeldArrowFromBefore = false;
}

void TTalkData::Reset() {
  ResetLists();
  ClearLines();
}

// The texts stay in Lines; only LineCount says which of them are valid. The last key is forgotten
// as well.
void TTalkData::ClearLines() {
  Basic.LastKey = 0;
  LineCount = 0;
  Colour = DefaultColour;
}

// Entries start at 1, and a choice beyond kMaxChoices is dropped silently.
void TTalkData::AddChoice(int32_t value, const std::string& text) {
  if (ChoiceCount >= kMaxChoices) return;
  ++ChoiceCount;
  Choices[ChoiceCount].Value = value;
  Choices[ChoiceCount].Text = text;
}

void TTalkData::AddLine(const std::string& text) {
  if (LineCount >= kMaxLines) return;
  ++LineCount;
  Lines[LineCount] = text;
}

// Removes the first match only and closes the gap: taking 7 from 5, 7, 9 leaves 5, 9 and an
// emptied third slot.
void TTalkData::RemoveChoice(int32_t value) {
  for (int32_t i = 1; i <= ChoiceCount; ++i) {
    if (Choices[i].Value != value) continue;
    for (int32_t j = i; j < ChoiceCount; ++j) Choices[j] = Choices[j + 1];
    Choices[ChoiceCount] = TTalkChoice{};
    --ChoiceCount;
    return;
  }
}

// An index out of range gives 0, the same as a choice whose value is 0.
int32_t TTalkData::ChoiceValue(int32_t i) const {
  return i >= 1 && i <= ChoiceCount ? Choices[i].Value : 0;
}

}  // namespace ost
