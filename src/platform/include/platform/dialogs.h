// Message box and beep.
#pragma once
#include <string>

namespace plat {

// Where an error message is shown.
enum class ErrorBoxPlace {
  Shown,     // the backend showed or kept it (the terminal, a test's record)
  InWindow,  // the game is to show it in its own window and wait there
};
// An error-type message (code page 949). The SDL backend writes it to
// standard error and, with its window open, leaves the box to the game;
// without a window the terminal is all (the system's boxes run in another
// process). The headless backend keeps it for the tests.
ErrorBoxPlace ShowErrorBox(const std::string& title, const std::string& text_cp949);
void MessageBeep(int type);

}  // namespace plat
