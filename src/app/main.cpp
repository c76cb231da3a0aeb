// The game: the form on the SDL display, running until it closes.
#include "app/game.h"
#include "shell/basic.h"

int main() {
  ost::InitGame();
  return ost::RunApplication();
}
