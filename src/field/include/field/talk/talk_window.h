// The talk window as the field scene runs it: drawn in a frame of a talk, and
// its input read (when the talk ends its mode becomes 0). It shows and reads
// the conversation's state, TalkData (field/world/talk_data.h).
#pragma once
#include <cstdint>

namespace ost {

// The window of the current mode: the choices with the portrait, or the
// lines centred; nothing when the mode's list is empty.
void DrawTalkWindow();
// The player's input of the current mode: arrows, Enter, Esc, clicks and the
// pointer's hover pick a choice; any key leaves the lines. The arrow kept
// down moves the choice again only after TTalkData::kArrowRepeatMs.
void ReadTalkInput();
// The frame of 20 x 20 pieces from tile sheet 3: style 1 (choices) or 2
// (lines), Columns x Rows inner pieces, growing upward from (20, 140).
void DrawTalkFrame(uint8_t Style, int32_t Columns, int32_t Rows);
// The screen row the text of answer i stands from (answer 1 the lowest);
// the answers stand kTalkChoiceRow pixels apart.
inline constexpr int kTalkChoiceRow = 22;
constexpr int TalkChoiceY(int32_t i) { return 142 - kTalkChoiceRow * i; }

}  // namespace ost
