// The game's own message box, drawn in its window over the frame shown.
#pragma once
#include <string>

namespace ost {

// Draws the message (code page 949; lines split at '\n' and cut to the box)
// in a box over the frame shown and waits for a key or a click, which is
// taken by the box; F12 and the window's close end the wait and leave the
// game closing. The frame is put back as it was. Nothing is drawn without a
// back buffer and a screen to present it on.
void ShowMessageInWindow(const std::string& text_cp949);

}  // namespace ost
