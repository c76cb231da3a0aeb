// Message box and beep.
#pragma once
#include <string>

namespace plat {

// Where an error message is shown.
enum class ErrorBoxPlace {
  Shown,     // the backend showed or kept it (the system's box, the terminal, a test's record)
  InWindow,  // the game is to show it in its own window and wait there
};
// An error-type message (code page 949). The SDL backend with its window
// open writes it to the terminal too and leaves the box to the game (a box
// of the system's would block the window's events and run in a process of
// its own); without a window it shows the system's box. The headless
// backend keeps it for the tests.
ErrorBoxPlace ShowErrorBox(const std::string& title, const std::string& text_cp949);
void MessageBeep(int type);

}  // namespace plat
