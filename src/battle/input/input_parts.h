// What the input's files share besides input.h: the records each keeps,
// put back by ResetBattleInput.
#pragma once
#include <cstdint>

namespace ost {

// The ring offsets (ring_menu.cpp).
void ResetRingRecords();

// The mouse latch (choosers.cpp): set once the buttons read up, cleared by
// a press, so that one press is one answer.
extern uint8_t MouseArmed;

// Both buttons pressed in a grid chooser or the unit picker while the hero
// answers (choosers.cpp): the answer gives the question up and ends the
// turn (TAnswer::EndsTurn, answer_hero.cpp).
extern bool BothButtonsEndTurn;

}  // namespace ost
