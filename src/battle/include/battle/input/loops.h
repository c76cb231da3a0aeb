// What the battle's input loops share: key and mouse reads that end when the
// game closes, and the key help switch of the program's arguments.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

// Waits for a watched key; 0 when the game closes first. A mouse press
// answers mouse_code (0: mouse not read).
uint16_t BattleReadKey(uint16_t mouse_code = 0);
// The right button pressed since its previous look (the left one is left for
// its own reader).
bool RightButtonPressed();

// Key help in the side panel: set when the program's first argument is "/H",
// "/h" or "/?".
extern bool BattleKeyHelp;
bool IsKeyHelpArgument(const std::string& arg);

}  // namespace ost
