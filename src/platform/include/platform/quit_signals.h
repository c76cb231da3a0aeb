// The signals that ask the game to end (SIGTERM, SIGINT, SIGHUP: a logout,
// a kill, Ctrl+C in the terminal) end it as F12 does: the handler only notes
// the signal, and Terminated() of either backend reads the note, so that
// every frame loop and every wait ends at once, the files written whole, the
// exit status 0.
#pragma once

namespace plat {

// Installs the handler for the three signals (the game and the headless
// runner do at start).
void CatchQuitSignals();
// A quit signal has arrived since the start (or since ClearQuitSignal).
bool QuitSignalled();
// Tests: forgets a signal noted.
void ClearQuitSignal();

}  // namespace plat
