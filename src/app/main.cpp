// The game: the form on the SDL display, running until it closes. The first
// argument "/H", "/h" or "/?" adds key help to the battle's side panel.
#include "app/game.h"
#include "battle/battle_turn.h"
#include "shell/basic.h"

int main(int argc, char** argv) {
  if (argc > 1) ost::BattleKeyHelp = ost::IsKeyHelpArgument(argv[1]);
  ost::InitGame();
  return ost::RunApplication();
}
