// Message box and beep.
#pragma once
#include <string>

namespace plat {

// An error-type message box with an OK button; the text is code page 949.
void ShowErrorBox(const std::string& title, const std::string& text_cp949);
void MessageBeep(int type);

}  // namespace plat
