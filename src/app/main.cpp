// The game: the form on the SDL display, running until it closes. The first
// argument "/H", "/h" or "/?" adds key help to the battle's side panel;
// "--editor" anywhere on the command line switches the map editor on.
// Without a window the game says why on standard error and exits with 1; a
// quit signal ends it as F12 does, with 0.
#include <string_view>

#include "app/game.h"
#include "battle/rules/turn.h"
#include "battle/draw/render.h"
#include "platform/quit_signals.h"
#include "shell/basic.h"

int main(int argc, char** argv) {
  // SIGTERM, SIGINT and SIGHUP end the game as F12 does.
  plat::CatchQuitSignals();
  if (argc > 1) ost::BattleKeyHelp = ost::IsKeyHelpArgument(argv[1]);
  ost::InitGame();
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--editor") ost::EnableEditorMode();
  return ost::RunApplication();
}
